#pragma once
// CSvgPrepared: an SVG document rewritten into the forms Qt SVG lays out faithfully, before it does. Styles are
// resolved into attributes, colours and opacities into the forms it reads, gradients into stand-alone ones in plain
// numbers, nested viewports (the root's and images' aspect too) into clipped groups, markers into copies at the
// vertices, text whose glyphs turn, whose spans are placed or that runs on a path into one text per glyph or run,
// elements with filter effects or masks the recorder cannot hold into pictures, and what it cannot draw itself
// (clipping paths, masks, pattern paints, blend modes) is announced to the recording engine by markers: tiny pictures
// drawn where the effect starts and ends, each naming an entry of the tables kept here. Elements SVG does not render
// (an ellipse with a negative radius, a path that does not start with a moveto) are removed.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <map>

#include <memory>
#include <vector>

namespace OrvexSVG {

struct SvgNode;

enum class SvgMarkerKind {
    ClipGeometry,    // the shapes that follow, up to ClipContent, make the clipping area
    ClipContent,     // what follows, up to ClipEnd, is clipped
    ClipEnd,
    MaskGeometry,    // likewise for a mask: its shapes give the area and the opacity
    MaskContent,
    MaskEnd,
    PaintBegin,      // the shapes that follow, up to PaintEnd, take a pattern as fill or line paint, or blend
    PaintEnd,
    Picture,         // an embedded JPEG drawn here; the marker's region names its bytes (CSvgPrepared::Picture)
    TextBegin,       // the glyphs that follow, up to TextEnd, show a plain text (CSvgPrepared::Text), placed here
    TextEnd,
};

// A text element of one run in one font, with nothing that moves its glyphs apart: the recorder can set it as text.
struct SvgTextRun {
    QString text;       // its characters, spaces collapsed as SVG shows them
    QString family;     // the first family the element names
    double size = 16.0; // in the element's user units
    bool bold = false;
    bool italic = false;
    int anchor = 0;     // 0 start, 1 middle, 2 end
};

struct SvgMarker {
    SvgMarkerKind kind = SvgMarkerKind::ClipEnd;
    int region = 0;
};

struct SvgRegion {
    // Clipping and masks: geometry given in fractions of the content's box.
    bool objectBoundingBox = false;
    // Masks: the rectangle outside which nothing shows (x, y, width, height), in fractions of the content's box
    // or in its user space.
    bool hasMaskArea = false;
    bool maskAlpha = false;   // the mask reads only its opacity, not its brightness
    bool maskAreaInBox = false;
    QRectF maskArea;
    // Pattern paints: which pattern, for the fill and/or the line.
    int pattern = -1;
    // Blending: the fills' blend mode (a Fill::BlendMode; 0 normal).
    int blendMode = 0;
    bool fill = false;
    bool stroke = false;
};

class CSvgPrepared {
public:
    CSvgPrepared();
    ~CSvgPrepared();

    // Rewrites the document; false when it does not parse or the rewrite would exceed maxElements. Pictures the
    // drawing names by a path (relative to folder, the drawing's own) are read and embedded where they are plain
    // local files that hold pictures, never by an address; with no folder, only embedded pictures show.
    bool Prepare(const QByteArray& xml, qsizetype maxElements, const QString& folder = QString());
    const QByteArray& GetXml() const { return m_xml; }
    // The drawing's size in pixels as its root gives it, to the fraction; empty where the root gives none (Qt SVG
    // rounds it down to whole pixels).
    const QSizeF& GetSize() const { return m_size; }

    // The marker a picture stands for, or null when it is a real picture.
    const SvgMarker* MarkerOf(const QImage& image) const;
    const SvgRegion* Region(int index) const;
    // The file of an embedded JPEG picture that a Picture marker stands for; null when there is none.
    const QByteArray* Picture(int index) const;
    // The text that a TextBegin marker stands for; null when there is none.
    const SvgTextRun* Text(int index) const;

    // One tile of a pattern for a shape whose box (in its own space) is bbox, at about pixelsPerUnit: the
    // picture, the tile's rectangle in pattern space and the pattern's own transform. False when nothing shows.
    bool PatternTile(int pattern, const QRectF& bbox, double pixelsPerUnit, QImage& image, QRectF& tile,
                     QTransform& transform) const;

    struct Pattern;
    struct Builder;

private:
    QByteArray m_xml;
    QSizeF m_size;
    quint32 m_nonce = 0;
    std::vector<SvgMarker> m_markers;
    std::vector<SvgRegion> m_regions;
    std::vector<QByteArray> m_pictures;
    std::vector<SvgTextRun> m_texts;
    std::vector<std::unique_ptr<Pattern>> m_patterns;
    QByteArray m_paintServers;   // gradients, for the tiles of patterns
    mutable std::map<QString, QImage> m_tiles;
};

} // namespace OrvexSVG
