#pragma once
// Composition of a story: CLayout flows the story's text through its columns (CColumn, each with a flow box in
// layout space, y down), breaking it into lines (CLinePart) at ICU line-break opportunities, around the wrap
// shapes of other objects (CWrapShape) or inside a flow shape. Composition is lazy: a layout composes when asked
// for geometry and the story changed since; it keeps the shaped glyphs of paragraphs that did not change and
// keeps the lines of every paragraph before the first one that did.
//
// Positions are logical glyph indices of the story; each line orders its runs for display by ICU's bidi
// algorithm, so right-to-left text reads right to left while indices, selections and hit tests stay logical.
//
// Callers hold the root's lock around every call (a render thread composing included).
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/textengine/FieldExpander.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/TabStops.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class OCFontFace;
class OCFontMap;

namespace Lettrix {

class CColumn;
class CFrame;
class CGlyphAtts;
class CLayout;
class CStory;
struct ShapedParagraph;

// A point or rectangle in layout space (text units, y down).
struct CLayPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const CLayPoint&, const CLayPoint&) = default;
};
struct CLayRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    void Union(const CLayRect& other);
    friend bool operator==(const CLayRect&, const CLayRect&) = default;
};

// An object text flows around (or, with style Inside, the shape text flows in).
class CWrapShape : public Kernel::CRefCount {
public:
    // Style WrapStyle::Type, side WrapToSide::Type.
    void SetWrapStyle(int style) { m_style = style; }
    int GetWrapStyle() const { return m_style; }
    void SetWrapToSide(int side) { m_side = side; }
    int GetWrapToSide() const { return m_side; }
    // The space kept clear around the shape on each side (left, top, right, bottom as distances).
    void SetBorders(const CLayRect& borders) { m_borders = borders; }
    void SetRectangle(const CLayRect& rect);
    // Closed polygons: counts[i] points each, one after another.
    void SetPolyPolygon(const std::vector<CLayPoint>& points, const std::vector<int>& counts);

    // The stretches [left, right) of the band [top, bottom) that the shape covers (its borders included); for
    // style Inside the stretches it leaves free. Empty when the band misses the shape.
    std::vector<std::pair<double, double>> Covered(double top, double bottom) const;
    CLayRect GetBounds() const;

private:
    int m_style = 2;
    int m_side = 0;
    CLayRect m_borders;
    std::vector<std::vector<CLayPoint>> m_polygons;
};

// One shaped glyph as a line shows it: the font glyph id, where its origin lies (layout space, baseline
// included), and the logical glyph it belongs to (the first of its cluster).
struct CShownGlyph {
    unsigned glyph = 0;
    double x = 0.0;
    double y = 0.0;
    double advance = 0.0;
    int index = 0;
    const OCFontFace* face = nullptr;
    double size = 0.0;   // em used to shape and draw, text units
};

// The composed state of one logical glyph of a line.
struct CLaidGlyph {
    int index = 0;           // story glyph index
    double x = 0.0;          // left edge of its advance box, layout space
    double advance = 0.0;
    double shift = 0.0;      // script displacement (superscript negative)
    bool rtl = false;
    bool hidden = false;     // composed with no width (a merged glyph or a soft hyphen not at the end)
};

class CLinePart {
public:
    // Glyphs: [first, end) of the story.
    int GetFirst() const { return m_first; }
    int GetEnd() const { return m_end; }
    CColumn* GetColumn() const { return m_column; }
    // The origin of a glyph on the baseline (script displacement included, baseline shift and offsets not);
    // index == end gives the end of the line's last glyph. None for a glyph the line does not hold.
    std::optional<CLayPoint> GetGlyphPos(int index) const;
    const CLaidGlyph* GetLaid(int index) const;
    CLayPoint GetBaselinePos() const { return {m_left, m_baseline}; }
    double GetTop() const { return m_top; }
    double GetBottom() const { return m_top + m_height; }
    double GetHeight() const { return m_height; }
    double GetAscent() const { return m_ascent; }
    double GetDescent() const { return m_descent; }
    double GetLeading() const { return m_height - m_ascent - m_descent; }
    // The descent of the glyphs [first, end) of the line.
    double GetDescent(int first, int end) const;
    // The stretch the line was given (after indents and wrap shapes) and its rectangle.
    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    CLayRect GetRect() const { return {m_left, m_top, m_right, GetBottom()}; }
    double GetLeftIndent() const { return m_leftIndent; }
    double GetRightIndent() const { return m_rightIndent; }
    // The ink-free box the glyphs take: their advances across, ascent to descent down.
    CLayRect GetBBox() const;
    double GetWidthUsed(bool withTrailingSpace) const;
    bool IsArtistic() const { return m_artistic; }
    bool IsHardLineEnd() const { return m_hardEnd; }
    bool BeginsParagraph() const { return m_beginsPara; }
    bool EndsParagraph() const { return m_endsPara; }
    // The tab stop a tab glyph of the line went to (its leader); none for other glyphs.
    std::optional<CTabStop> GetTabStop(int index) const;
    // Underline and strike-through of the line's largest face: thickness and offset below (strike: above) the
    // baseline.
    double GetUnderlineOffset() const { return m_underlineOffset; }
    double GetUnderlineThickness() const { return m_underlineThickness; }
    double GetStrikeOffset() const { return m_strikeOffset; }
    double GetStrikeThickness() const { return m_strikeThickness; }

    // Logical glyphs in logical order, and the shaped glyphs in display order (left to right).
    const std::vector<CLaidGlyph>& Laid() const { return m_laid; }
    const std::vector<CShownGlyph>& Shown() const { return m_shown; }
    // The set a glyph was composed with when composition gave it its own (initial words, a drop cap); null when
    // it is the story's.
    const CGlyphAtts* GetComposedAtts(int index) const;
    // A list label before the line (the first line of a list paragraph): its glyphs (index -1), text and set;
    // empty for other lines.
    const std::vector<CShownGlyph>& LabelGlyphs() const { return m_label; }
    const CGlyphAtts* GetLabelAtts() const { return m_labelAtts.get(); }
    const QString& GetLabelText() const { return m_labelText; }

private:
    friend class CLayout;
    friend struct Composer;
    CColumn* m_column = nullptr;
    int m_first = 0;
    int m_end = 0;
    int m_paragraph = 0;
    double m_top = 0.0;
    double m_height = 0.0;
    double m_baseline = 0.0;
    double m_ascent = 0.0;
    double m_descent = 0.0;
    double m_left = 0.0;
    double m_right = 0.0;
    double m_leftIndent = 0.0;
    double m_rightIndent = 0.0;
    double m_underlineOffset = 0.0;
    double m_underlineThickness = 0.0;
    double m_strikeOffset = 0.0;
    double m_strikeThickness = 0.0;
    bool m_artistic = false;
    bool m_hardEnd = false;
    bool m_beginsPara = false;
    bool m_endsPara = false;
    std::vector<CLaidGlyph> m_laid;
    std::vector<CShownGlyph> m_shown;
    std::vector<std::pair<int, CTabStop>> m_tabs;
    std::vector<std::pair<int, CPtr<CGlyphAtts>>> m_composedAtts;
    std::vector<CShownGlyph> m_label;
    CPtr<CGlyphAtts> m_labelAtts;
    QString m_labelText;
};

class CColumn : public Kernel::CRefCount {
public:
    // Flow box: where lines go, layout space. Changing it uncomposes the layout.
    const CLayRect& GetFlowBox() const { return m_flowBox; }
    void SetFlowBox(const CLayRect& box, bool uncompose = true);
    // Wrap shapes of a source (1 = other objects), replacing that source's earlier ones.
    void SetWrapShapes(const std::vector<CPtr<CWrapShape>>& shapes, int sourceType);
    void RemoveWrapShapes(int sourceType);
    void OnWrapShapesChanged();
    // Frame alignment: 0 top, 1 centre, 2 bottom, 3 spread lines over the box. A column with a frame takes the
    // frame's alignment (out-of-range answers count as top) in place of its own.
    void SetFrameAlign(int align);
    int GetFrameAlign() const;
    // The client object the column lays text into (not owned; copies and read columns have none).
    void SetFrame(CFrame* frame) { m_frame = frame; }
    CFrame* GetFrame() const { return m_frame; }
    void SetIsSingleLineOnly(bool single);
    // Left end of the first baseline of artistic text.
    CLayPoint GetArtisticOrigin() const { return m_artisticOrigin; }
    void SetArtisticOrigin(const CLayPoint& origin);
    // Width needed in wrapping mode 1 (the widest line).
    double GetMeasure() const { return m_measure; }
    // The column's owner, null when detached.
    CLayout* GetLayout() const { return m_layout; }
    // A column the text does not reach (renderers skip it).
    bool IsSkipped() const { return m_lines.empty(); }

    // Composed state (composing first when needed).
    bool IsComposed() const;
    void Compose(bool force = false);
    bool empty() const { return m_lines.empty(); }
    const std::vector<CLinePart>& Lines() const;
    const CLinePart* GetFirstLine() const;
    int gbegin() const;
    int gend() const;
    CLayRect GetBBox() const;
    double GetTextWidthUsed(bool withIndents) const;
    double GetTextHeightUsed(bool withLastDescent = true, bool withSpaceAfter = false) const;

private:
    friend class CLayout;
    friend struct Composer;
    void Uncompose();

    CLayout* m_layout = nullptr;
    CFrame* m_frame = nullptr;
    CLayRect m_flowBox;
    std::vector<std::pair<int, CPtr<CWrapShape>>> m_wrapShapes;
    int m_frameAlign = 0;
    bool m_singleLine = false;
    CLayPoint m_artisticOrigin;
    double m_measure = 0.0;
    std::vector<CLinePart> m_lines;
    double m_spaceAfterLast = 0.0;
};

// The area of a layout that needs drawing again, in layout space. The layout shows its invalidater every line it
// lays out afresh and every line it throws away; the box grows over them until DrawInvalidArea reports and clears
// it. A layout with no invalidater of its own uses this one, which takes each line's rectangle and glyph box.
class CVBBox {
public:
    void UnionBBox(const CLayRect& rect);
    const std::optional<CLayRect>& GetBBox() const { return m_box; }
    void ResetBBox() { m_box.reset(); }

private:
    std::optional<CLayRect> m_box;
};

class CVInvalidater : public CVBBox {
public:
    virtual ~CVInvalidater() = default;
    virtual void VisitLine(const CLinePart& line);
    // A copy with the same box (layouts cloned with their invalidater keep what is still to draw).
    virtual std::unique_ptr<CVInvalidater> Clone() const;
};

// The payload of the root's Draw event: a column of a layout to draw again within rect (layout space).
struct CDrawEvent {
    CColumn* column = nullptr;
    CLayRect rect;
    bool flag = false;
};

// Where a hit test landed: the logical position (caret before that glyph), the column and line, how far away.
struct CHitResult {
    int index = 0;
    int column = -1;
    int line = -1;
    double distance = 0.0;
};

class CLayout : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    CLayout();
    ~CLayout() override;
    CLayout(const CLayout&) = delete;
    CLayout& operator=(const CLayout&) = delete;

    // Story: set by CStory::Append; null when the layout belongs to no story.
    CStory* GetStory() const { return m_story; }
    void AttachStory(CStory* story);
    void DetachStory();

    // Columns, in flow order.
    void ClientAppend(CPtr<CColumn> column);
    void Insert(int pos, CPtr<CColumn> column);
    void Remove(int first, int last);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CColumn* GetColumn(int i) const;
    CColumn* GetFirstColumn() const { return GetColumn(0); }

    // The invalidater that collects the area to draw again (owned, replaces the one before; null: the plain one).
    void SetVInvalidater(std::unique_ptr<CVInvalidater> invalidater);
    CVInvalidater& GetVInvalidater() const { return *m_invalidater; }
    // What is composed in place of the story's glyphs (owned, replaces the one before and uncomposes; null:
    // the plain expander).
    void SetFieldExpander(std::unique_ptr<CFieldExpander> expander);
    const CFieldExpander& GetFieldExpander() const { return *m_expander; }
    // Composes when stale, then, when some area changed, raises the root's Draw event for it (mode 0: the first
    // column with the whole box) and clears the box. Nothing is raised for a layout outside a root.
    void DrawInvalidArea(int mode = 0);

    // Settings (each uncomposes).
    void SetColumnWrapping(int mode);   // ColumnWrapping::Type
    int GetColumnWrapping() const { return m_wrapping; }
    // Artistic text: lines size themselves and never wrap; with artistic height columns grow to the text.
    void SetIsArtistic(bool artistic);
    bool IsArtistic() const { return m_artistic; }
    void SetIsArtisticHeight(bool grow);
    bool IsArtisticHeight() const { return m_artisticHeight; }
    void SetArtisticAlignOveridesPara(bool overrides);
    bool GetArtisticAlignOveridesPara() const { return m_artisticAlignOverrides; }
    void SetArtisticAlign(int align);
    int GetArtisticAlign() const { return m_artisticAlign; }
    // Layout switches: 10 shows hidden text.
    bool Get(int n) const { return n == 10 && m_showHidden; }
    void Set(int n, bool on);

    // Composition
    void Compose(bool force = false);
    void ComposeClient(bool force = false) { Compose(force); }
    bool IsComposedClient() const;
    void Uncompose();
    // Text was left after the last column.
    bool IsOverflowed();
    // A line lies past its flow box.
    bool IsOverset();
    // How many paragraphs the last composition shaped afresh, and how many lines it kept (for tests and the bench).
    int GetLastShapedParagraphs() const { return m_lastShaped; }
    int GetLastKeptLines() const { return m_lastKept; }

    // Geometry
    // The column, line and origin of a glyph (index == client count: after the last glyph); none when the glyph
    // is not composed (overflowed).
    struct GlyphPos {
        int column = 0;
        int line = 0;
        CLayPoint point;
    };
    std::optional<GlyphPos> GetGlyphPos(int index);
    // The logical position nearest to point (layout space) in the composed lines.
    std::optional<CHitResult> HitTest(const CLayPoint& point);

    // A plain layout with the same settings and copies of the columns (flow boxes, wrap shapes, alignment), in
    // no story; deep or not, composed lines are not copied (the copy composes when asked).
    CPtr<CLayout> Clone(bool deep) const;
    // Persistence: "Schema", the settings, and "Columns" with one "Column" each ("FlowBox", "FrameAlign",
    // "ArtisticOrigin"). Reading replaces the columns; damaged values keep their defaults.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // The face a glyph set shapes with (cached per process): its own when installed, else the first installed
    // substitute the font map in force on this thread lists for it, else fontconfig's nearest.
    static CPtr<OCFontFace> FaceOf(const CGlyphAtts& atts);
    // While it lives, FaceOf on this thread takes the substitutes of missing faces from map (null: none).
    // Composition puts its story's root's map in force.
    class FontMapScope {
    public:
        explicit FontMapScope(const OCFontMap* map);
        ~FontMapScope();
        FontMapScope(const FontMapScope&) = delete;
        FontMapScope& operator=(const FontMapScope&) = delete;

    private:
        const OCFontMap* m_previous;
    };

private:
    friend class CColumn;
    friend struct Composer;
    struct ParaCache;
    static bool GrowsColumnsOf(const CLayout& layout);
    void RealignToMeasure(CColumn& col);
    void AlignInFrame(CColumn& col);

    CStory* m_story = nullptr;
    std::vector<CPtr<CColumn>> m_columns;
    int m_wrapping = 0;
    bool m_artistic = false;
    bool m_artisticHeight = false;
    bool m_artisticAlignOverrides = false;
    int m_artisticAlign = 0;
    bool m_showHidden = false;
    bool m_composed = false;
    bool m_overflowed = false;
    bool m_overset = false;
    std::uint64_t m_composedChange = 0;
    int m_lastShaped = 0;
    int m_lastKept = 0;
    std::unique_ptr<ParaCache> m_cache;
    std::unique_ptr<CVInvalidater> m_invalidater;
    std::unique_ptr<CFieldExpander> m_expander;
};

// A logical position as one layout shows it. The column, line and point come from the layout's composition
// (composing first when it is stale); none for a glyph the layout does not reach.
class CLayPos {
public:
    CLayPos() = default;
    CLayPos(CLayout* layout, int index) : m_layout(layout), m_index(index) {}

    CLayout* GetLayout() const { return m_layout; }
    int GetIndex() const { return m_index; }
    bool IsValid() const { return m_layout != nullptr; }
    std::optional<CLayout::GlyphPos> GetPos() const;
    // The line part that shows the position; null when none does.
    const CLinePart* GetLinePart() const;

    friend bool operator==(const CLayPos&, const CLayPos&) = default;

private:
    CLayout* m_layout = nullptr;
    int m_index = 0;
};

} // namespace Lettrix
