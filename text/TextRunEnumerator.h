#pragma once
// CTextRunEnumerator: walks the composed lines of a text column and gathers neighbouring glyphs with the same
// attributes into runs, which subclasses draw, measure or outline. A run ends when the attributes change (the
// baseline shift included: a raised word is its own run, lifted by its shift), when characters and glyph ids
// alternate, at a tab, at the end of a line and after each glyph of rotated text. Lines are walked in display
// order, so a right-to-left stretch gives its glyphs left to right as they are drawn.
//
// Callers hold the story root's lock and drive one walk per enumerator (VisitColumn per column).
#include "platform/gdi/TextClusters.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/LogFont.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <limits>
#include <optional>
#include <vector>

class O2DCurve;
class O2DPolyPolyCurve;

namespace Lettrix {
class CColumn;
class CGlyphAtts;
struct CLaidGlyph;
class CLayout;
class CLinePart;
class CStory;
}
class OCFontFace;

// What text laid along a path asks of its object: for the column being walked (one column per curve), the point
// and direction at a distance from the column's start along its curve, the baseline offset and the chord
// offset applied. Callers hold the object's lock for the walk.
class ICurveGlyphPlacer {
public:
    struct Placement {
        O2DDblPoint point;
        double angle = 0.0;   // radians, anticlockwise on the page
    };
    virtual ~ICurveGlyphPlacer() = default;
    // x is in column space (the run's start on the curve added by the placer); chord is the line's baseline y.
    // None when the column has no placed curve.
    virtual std::optional<Placement> PlaceOnCurve(unsigned column, double x, double chord) const = 0;
    // Where the column starts along its curve and the curve's whole length; 0 for a column without a curve.
    virtual double GetRunStart(unsigned column) const = 0;
    virtual double GetCurveLength(unsigned column) const = 0;
};

class CTextRunEnumerator {
public:
    // transform maps layout space to the caller's space; null is the identity.
    explicit CTextRunEnumerator(const O2DLtGeneral* transform = nullptr);
    virtual ~CTextRunEnumerator();
    CTextRunEnumerator(const CTextRunEnumerator&) = delete;
    CTextRunEnumerator& operator=(const CTextRunEnumerator&) = delete;

    // Walk: the lines of a column (composing first), then one more column counted.
    void VisitColumn(const Lettrix::CColumn& column);
    virtual void VisitLine(const Lettrix::CLinePart& line);
    // Text on a path: every glyph becomes a run of its own, turned and placed on the curve of its column, with
    // the middle of its advance on the path. Null (the default) lays text straight. Tab leader lines are left
    // out on a curve.
    void SetCurvePlacer(const ICurveGlyphPlacer* placer) { m_curvePlacer = placer; }
    const ICurveGlyphPlacer* GetCurvePlacer() const { return m_curvePlacer; }
    // The column index the next VisitColumn walks (text on a path: the record index).
    void SetColumnIndex(unsigned index) { m_columnIndex = index; }
    // Limits the walk to the story's glyphs [first, end); every glyph by default.
    void SetGlyphRange(int first, int end)
    {
        m_rangeFirst = first;
        m_rangeEnd = end;
    }

    // What runs become.
    virtual void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances);
    virtual void DrawSquiggle(const CPoint& start, int width);
    virtual void FillPolygon(const std::vector<CPoint>& points);

protected:
    // The pending run's state, for subclasses while a run is output.
    const Lettrix::CGlyphAtts* RunAtts() const { return m_runAtts.get(); }
    const OCFontFace* RunFace() const { return m_runFace; }
    double RunFaceSize() const { return m_runSize; }
    const Lettrix::CLinePart* CurrentLine() const { return m_line; }
    const Lettrix::CLayout* CurrentLayout() const { return m_layout; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    // The characters behind the pending run's glyphs, cluster by cluster (empty for a run of characters).
    const OrvexGDI::CTextClusters& RunClusters() const { return m_clusters; }
    // The polygon (layout space) as one closed curve through the enumerator's transform; empty below 3 points.
    O2DCurve TransformedPolygon(const std::vector<CPoint>& points) const;
    unsigned GetColumnIndex() const { return m_columnIndex; }
    // The baseline origin of the pending run in layout space (offsets, script displacement and baseline shift in).
    O2DDblPoint GetRunOrigin() const;
    // The run's transform: slant (when asked) about the baseline, the rotation about the origin, then the
    // enumerator's transform.
    O2DLtGeneral GetRunTransform(bool withSlant) const;
    // The run's box in layout space (advances across, ascent to descent, the underline bar) and mapped.
    CRect GetRunTextBox(const std::vector<int>& advances) const;
    CRect GetRunBox(const std::vector<int>& advances) const;
    // The run's LOGFONT: its face, its size, weight and slant; underline as the line decides.
    LOGFONTW GetLogFont() const;
    // The outline of the pending run, appended.
    void GetOutline(const std::vector<WORD>& glyphs, const std::vector<int>& advances, O2DPolyPolyCurve& out) const;
    bool IsRunUnderlined() const;

private:
    struct Pending;
    void VisitGlyph(const Lettrix::CLaidGlyph& laid);
    void VisitLabel(const Lettrix::CLinePart& line);
    bool AttsDiffer(const Lettrix::CGlyphAtts& atts, const OCFontFace* face) const;
    void AddChar(char32_t ch, double x, double advance);
    // A glyph of the run; cluster, when given, holds the characters of the cluster the glyph begins, else
    // the glyph carries on the cluster before it.
    void AddGlyphIndex(int glyph, char32_t ch, double x, double y, double advance,
                       const QString* cluster = nullptr);
    // The characters of the story's glyphs from index to the next cluster's first (or the line's end).
    QString ClusterText(int index) const;
    void AddBlank(double x, double advance);
    void AddLeaderChars(char32_t ch, double x, double width);
    void AddLeaderLine(int kind, double x, double width);
    void Flush();
    // Text on a path: the pending glyph's move from its place on the straight line onto the curve.
    bool PlaceGlyphOnCurve(double x, double advance);
    void DrawUnderline(const std::vector<int>& advances);
    void EndSquiggle(double endX, int index);
    bool LineNeedsDrawnUnderline() const;

    O2DLtGeneral m_transform;
    const ICurveGlyphPlacer* m_curvePlacer = nullptr;
    std::optional<O2DLtGeneral> m_curveTransform;   // the pending run's placement on the curve
    unsigned m_columnIndex = 0;
    int m_rangeFirst = 0;
    int m_rangeEnd = std::numeric_limits<int>::max();
    const Lettrix::CLinePart* m_line = nullptr;
    const Lettrix::CLayout* m_layout = nullptr;
    const Lettrix::CStory* m_story = nullptr;
    CPtr<Lettrix::CGlyphAtts> m_runAtts;
    const OCFontFace* m_runFace = nullptr;
    double m_runSize = 0.0;
    double m_glyphX = 0.0;
    double m_lineShift = 0.0;        // baseline shift of the line's first glyph
    double m_penX = 0.0;
    double m_penY = 0.0;
    double m_runY = 0.0;             // y offset of the pending glyphs (mark positioning)
    QString m_text;
    std::vector<WORD> m_glyphs;
    OrvexGDI::CTextClusters m_clusters;
    std::vector<double> m_xs;        // layout x of each pending glyph
    double m_runEnd = 0.0;
    bool m_misspelt = false;
    double m_squiggleStart = 0.0;
    int m_underlineMode = 3;
};

// The union of the runs' boxes (and of drawn bars), in the enumerator's space.
class CTextRunBBoxGetter : public CTextRunEnumerator {
public:
    explicit CTextRunBBoxGetter(const O2DLtGeneral* transform = nullptr) : CTextRunEnumerator(transform) {}
    const CRect& GetResult() const { return m_box; }
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void FillPolygon(const std::vector<CPoint>& points) override;

private:
    CRect m_box;
};

// Glyph outlines of the runs (and drawn bars as closed curves), appended to a poly-poly-curve.
class CTextRunOutlineGetter : public CTextRunEnumerator {
public:
    CTextRunOutlineGetter(O2DPolyPolyCurve& out, const O2DLtGeneral* transform = nullptr);
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void FillPolygon(const std::vector<CPoint>& points) override;

private:
    O2DPolyPolyCurve& m_out;
};

class CPlainTextOutlineGetter : public CTextRunOutlineGetter {
public:
    using CTextRunOutlineGetter::CTextRunOutlineGetter;
};
