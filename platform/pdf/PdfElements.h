#pragma once
// What the page walk of a PDF hands to its visitor: paths, pictures and runs of text, each with the clips that
// hold it. Every coordinate is in page points with y growing downwards and the origin at the top-left corner of
// the page's trim box, the page's own rotation applied, so that callers need only scale and move.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

namespace OrvexPdfImport {

// One subpath: points in order; a curve segment takes three points (two controls and its end).
struct CSubPath {
    enum class Segment : unsigned char { Line, Curve };
    QPointF start;
    std::vector<Segment> segments;
    std::vector<QPointF> points;
    bool closed = false;

    int NodeCount() const { return 1 + int(segments.size()); }
    bool operator==(const CSubPath&) const = default;
};

class CPath {
public:
    // Build
    void MoveTo(const QPointF& p);
    void LineTo(const QPointF& p);
    void CurveTo(const QPointF& c1, const QPointF& c2, const QPointF& end);
    void Close();

    // Inspect
    const std::vector<CSubPath>& SubPaths() const { return m_subPaths; }
    bool IsEmpty() const { return m_subPaths.empty(); }
    // The bounds of every point (control points too); empty for an empty path.
    QRectF Bounds() const;
    // The rectangle when the path is one closed axis-aligned rectangle of straight sides, else none.
    std::optional<QRectF> GetAsRect() const;
    bool IsRect() const { return GetAsRect().has_value(); }
    bool operator==(const CPath&) const = default;

private:
    std::vector<CSubPath> m_subPaths;
};

// A clip: the area inside a path, by the non-zero rule or the even-odd rule.
struct CClip {
    CPath path;
    bool evenOdd = false;
    bool operator==(const CClip&) const = default;
};
// The clips an element is drawn under, outermost first. Elements drawn under one clip share it; a file may also
// set the same clip again for each element, so compare clips by value.
using ClipChain = std::vector<std::shared_ptr<const CClip>>;

// PDF's blend modes, in the order PDF lists them.
enum class CBlend {
    Normal, Multiply, Screen, Overlay, Darken, Lighten, ColorDodge, ColorBurn, HardLight, SoftLight, Difference,
    Exclusion, Hue, Saturation, Color, Luminosity
};

// How a transparency group is painted onto what lies below it.
struct CGroupStyle {
    double opacity = 1.0;
    CBlend blend = CBlend::Normal;
    bool isolated = false;
    bool knockout = false;
};

// A line style as PDF gives it, the width in page points.
struct CLineStyle {
    double width = 1.0;
    int cap = 0;    // 0 butt, 1 round, 2 square
    int join = 0;   // 0 mitre, 1 round, 2 bevel
    double miterLimit = 10.0;
    std::vector<double> dashes;
    double dashPhase = 0.0;
};

// A smooth shading: colours (their alpha the fill opacity) at offsets from 0 to 1 along a line from start to end,
// or outwards from the centre start to the circle through end; the end colours carry on beyond both ends.
struct CGradient {
    enum class Kind { Linear, Radial };
    Kind kind = Kind::Linear;
    QPointF start;
    QPointF end;
    std::vector<std::pair<double, QColor>> stops;   // offsets in order, at least two
};

class CPathObject {
public:
    CPath path;
    // The fill colour (its alpha the fill opacity); none when the path is not filled or is filled by a gradient.
    std::optional<QColor> fill;
    std::optional<CGradient> gradient;
    bool evenOdd = false;
    // The outline colour (alpha the stroke opacity) and style; none when the path is not stroked.
    std::optional<QColor> stroke;
    CLineStyle lineStyle;
    CBlend blend = CBlend::Normal;

    bool IsRect() const { return path.IsRect(); }
    std::optional<QRectF> GetAsRect() const { return path.GetAsRect(); }
};

class CBitmapObject {
public:
    // At most the pixel count the document allows: larger pictures arrive resampled.
    QImage image;
    // From the unit square (0,0 top-left .. 1,1 bottom-right of the picture) to the page.
    QTransform transform;
    // The picture's JPEG file, when the file holds it as one whose decode gives these pixels, whole; else empty.
    QByteArray jpeg;
    // The size of the picture in the file, before any resampling.
    QSize sourceSize;
    // Drawn with its pixels' hard edges when enlarged: a picture of one bit a sample (a scan, a stencil) that the
    // file does not ask to smooth.
    bool sharp = false;
    CBlend blend = CBlend::Normal;
};

// A font program the file embeds, made into a font that loads on its own: a TrueType or OpenType file whose one
// Unicode map sends each character the file's text names to the glyph the file draws for it, under a family name
// of its own (the file's family and a digest of the program, so that subsets of one family from different files
// never stand for one another).
struct CEmbeddedFont {
    QString family;
    QByteArray program;
    bool openType = false;   // CFF outlines (.otf) rather than TrueType ones (.ttf)
    bool type1 = false;      // the file's Type 1 program itself (.t1), its characters reached by glyph names
};

// A run of text in one font, size and colour along one baseline.
class CColumnObject {
public:
    QString text;
    QString family;   // without the subset tag and style suffixes
    int weight = 400;
    bool italic = false;
    // What the file's font descriptor says of the face's kind.
    bool serif = false;
    bool fixedPitch = false;
    // The file's own font program for the run's characters; null when the font is not embedded or its kind
    // cannot be drawn from (Type 1, Type 3, a map the file does not give).
    std::shared_ptr<const CEmbeddedFont> embeddedFont;
    // The size in points the text is laid out at, before the transform.
    double size = 12.0;
    // From layout space (points, y down, origin on the baseline where the text starts) to the page.
    QTransform transform;
    // The nominal box of the text in layout space: from the start of the baseline, ascent up, descent down.
    QRectF box;
    std::optional<QColor> fill;
    std::optional<QColor> stroke;
    CLineStyle lineStyle;   // the outline's, in layout space
    CBlend blend = CBlend::Normal;
    // What the file adds after each glyph, and after each space besides, in layout space (points along the
    // baseline): character and word spacing.
    double letterSpacing = 0.0;
    double wordSpacing = 0.0;

    bool IsEmpty() const { return text.trimmed().isEmpty(); }
};

// Receives the elements of a page in drawing order.
class CVisitor {
public:
    virtual ~CVisitor() = default;
    virtual void VisitPath(const CPathObject& path, const ClipChain& clips) = 0;
    virtual void VisitBitmap(const CBitmapObject& bitmap, const ClipChain& clips) = 0;
    virtual void VisitColumn(const CColumnObject& column, const ClipChain& clips) = 0;
    // A transparency group: the elements between its begin and end are composed together, then painted as
    // the style says. Groups nest.
    virtual void BeginGroup() {}
    virtual void EndGroup(const CGroupStyle&) {}
    // Asked now and then during the walk: true stops it (the user cancelled).
    virtual bool CheckTimeout() { return false; }
};

} // namespace OrvexPdfImport
