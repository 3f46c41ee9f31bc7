/*
 * Breaks a story's paragraphs into lines, places them in a chain of columns and answers where
 * glyphs lie. CLayout::Compose keeps the lines before the first changed paragraph where it can and
 * hands the rest to Composer, which shapes paragraphs, fills lines and appends them to
 * CColumn::m_lines. Results are lazy: settings call Uncompose, and readers such as Lines and
 * HitTest call Compose(false) first. A story edit is noticed by its change count instead, which
 * leaves the remembered paragraph starts in place for a partial pass. ParaCache carries shaped
 * paragraphs and those starts between passes.
 */
#include "platform/textengine/Layout.h"

#include "platform/fonts/Font.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontMap.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Frame.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/NumberFormatter.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ParagraphShaper.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace Lettrix {

namespace {

// Stands for "no edge on this side". It is finite, so widths such as right - left stay ordinary
// numbers when LineStretch adds it to a left edge.
constexpr double kUnbounded = 1.0e9;

// The narrowest stretch a line is put in beside a wrap shape, as a share of the line's em.
constexpr double kMinLineStretchEms = 2.0;

// Justification widens the glyphs this accepts, plain space characters. A tab or another kind of
// white space keeps its advance.
bool IsStretchingSpace(const ShapedGlyph& glyph) { return glyph.GetKind() == CGlyph::Char && glyph.GetChar() == U' '; }

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Rectangles and wrap shapes

void CLayRect::Union(const CLayRect& other)
{
    // An empty box must not pull the result towards its own edges, and an empty start takes the
    // other box over whole. This lets callers gather a union from a fresh box.
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void CWrapShape::SetRectangle(const CLayRect& r)
{
    // A rectangle is stored as one polygon of four corners, so GetBounds and Covered need no
    // separate case for it.
    m_polygons = {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}};
}

// points holds the polygons end to end and counts says how many points each takes: counts {4, 3}
// uses points 0 to 3, then 4 to 6. Reading stops at the first count that is below three or runs
// past the points, and the polygons read before it stay. The test against three comes first, so a
// negative count is refused before it is cast to an unsigned size.
void CWrapShape::SetPolyPolygon(const std::vector<CLayPoint>& points, const std::vector<int>& counts)
{
    m_polygons.clear();
    std::size_t at = 0;
    for (const int count : counts) {
        if (count < 3 || at + std::size_t(count) > points.size())
            break;
        m_polygons.emplace_back(points.begin() + at, points.begin() + at + count);
        at += std::size_t(count);
    }
}

CLayRect CWrapShape::GetBounds() const
{
    CLayRect box;
    bool first = true;
    for (const auto& polygon : m_polygons)
        for (const CLayPoint& p : polygon) {
            // The first point seeds the box, so a shape far from the origin does not get a box
            // that reaches back to it. With no points the box stays as constructed.
            if (first) {
                box = {p.x, p.y, p.x, p.y};
                first = false;
            }
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
    return box;
}

namespace {

// The x-extent of a polygon's area within the band [top, bottom): where its edges cross the band and the
// vertices inside it. None when the band misses it.
std::optional<std::pair<double, double>> PolygonBandExtent(const std::vector<CLayPoint>& polygon, double top, double bottom)
{
    // lo starts above hi, so a band that meets neither a vertex nor an edge is known afterwards by
    // lo > hi.
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
    const auto take = [&](double x) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    };
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CLayPoint& a = polygon[i];
        const CLayPoint& b = polygon[(i + 1) % n];
        if (a.y >= top && a.y <= bottom)
            take(a.x);
        for (const double y : {top, bottom}) {
            // The strict comparisons leave out edges that lie along y, so the division is by a
            // height other than zero. An edge from (0, 0) to (100, 50) crosses y = 20 at 0 + 100 *
            // 20 / 50 = 40.
            if ((a.y < y && b.y > y) || (a.y > y && b.y < y))
                take(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
        }
    }
    if (lo > hi)
        return std::nullopt;
    return std::make_pair(lo, hi);
}

// Where the band [top, bottom) lies inside the polygon: the stretch between its edges at the band's middle,
// narrowed to what is inside at its top and bottom too.
std::optional<std::pair<double, double>> PolygonBandInside(const std::vector<CLayPoint>& polygon, double top, double bottom)
{
    std::optional<std::pair<double, double>> inside;
    // The outer two lines sit 0.001 within the band, because a band flush with the polygon's foot
    // would find nothing there. For a square from y 0 to 100 and a band from 80 to 100, y = 100
    // crosses no side under the half-open test below, while y = 99.999 crosses both.
    for (const double y : {top + 0.001, (top + bottom) / 2.0, bottom - 0.001}) {
        std::vector<double> xs;
        const std::size_t n = polygon.size();
        for (std::size_t i = 0; i < n; ++i) {
            const CLayPoint& a = polygon[i];
            const CLayPoint& b = polygon[(i + 1) % n];
            // One end of an edge counts and the other does not, so a vertex between two edges that
            // both run downwards gives one crossing, not two.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                xs.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
        }
        if (xs.size() < 2)
            return std::nullopt;
        std::sort(xs.begin(), xs.end());
        const std::pair<double, double> here {xs.front(), xs.back()};
        // The spans at the three heights are intersected: 10 to 90 at the top and 20 to 80 at the
        // foot leave 20 to 80.
        inside = inside ? std::make_pair(std::max(inside->first, here.first), std::min(inside->second, here.second)) : here;
    }
    if (!inside || inside->first >= inside->second)
        return std::nullopt;
    return inside;
}

} // namespace

// Answers the x intervals that text may not use in the band, which LineStretch then cuts out of
// the column. An empty result means the band is free. An interval may run out to kUnbounded, which
// takes in the rest of the column on that side.
std::vector<std::pair<double, double>> CWrapShape::Covered(double top, double bottom) const
{
    std::vector<std::pair<double, double>> out;
    if (m_style == WrapStyle::None)
        return out;
    if (m_style == WrapStyle::Inside) {
        // Text flows only inside: everything but the inside is covered.
        for (const auto& polygon : m_polygons) {
            // The first polygon that holds the band decides. With an inside from 100 to 500 and
            // borders of 10, text may run from 110 to 490. A band that no polygon holds is covered
            // whole, which makes the composer step down and look again.
            if (const auto inside = PolygonBandInside(polygon, top, bottom)) {
                out.push_back({-kUnbounded, inside->first + m_borders.left});
                out.push_back({inside->second - m_borders.right, kUnbounded});
                return out;
            }
        }
        out.push_back({-kUnbounded, kUnbounded});
        return out;
    }
    const CLayRect box = GetBounds();
    // The borders keep text away above and below: with a box top of 100 and a top border of 10, a
    // band that ends at 90 passes over the shape and one that ends at 91 does not.
    if (bottom <= box.top - m_borders.top || top >= box.bottom + m_borders.bottom)
        return out;
    if (m_style == WrapStyle::TopAndBottom) {
        out.push_back({-kUnbounded, kUnbounded});
        return out;
    }
    double lo = box.left;
    double hi = box.right;
    // These two styles follow the outline at this height instead of the bounding box. The band is
    // grown by the top and bottom borders so the distance holds along slanted edges too. Where the
    // outline does not reach the grown band, nothing is covered.
    if (m_style == WrapStyle::Tight || m_style == WrapStyle::Edge) {
        lo = std::numeric_limits<double>::max();
        hi = std::numeric_limits<double>::lowest();
        for (const auto& polygon : m_polygons) {
            if (const auto extent = PolygonBandExtent(polygon, top - m_borders.top, bottom + m_borders.bottom)) {
                lo = std::min(lo, extent->first);
                hi = std::max(hi, extent->second);
            }
        }
        if (lo > hi)
            return out;
    }
    lo -= m_borders.left;
    hi += m_borders.right;
    switch (m_side) {
    case WrapToSide::Left:   // text only on the left
        // Covering everything from the shape's left edge rightwards leaves the room on the left.
        // With lo = 200 in a column from 0 to 500, the line gets 0 to 200.
        out.push_back({lo, kUnbounded});
        break;
    case WrapToSide::Right:
        out.push_back({-kUnbounded, hi});
        break;
    default:
        // Text may run on both sides. LargestSide comes here too; its choice needs the column's
        // edges, so LineStretch makes it.
        out.push_back({lo, hi});
        break;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Faces

namespace {

// The font map in force on this thread, or null for none. FontMapScope sets it for the length of a
// composition, so that FaceOf can use it without being passed a map.
thread_local const OCFontMap* t_fontMap = nullptr;

// The substitutes the map lists for a face, as one key: a map changed since gives other faces. Empty when the
// map has none for it.
QString SubstitutesKey(const OCFontMap* map, const LOGFONTW& request)
{
    const OCMappedFonts* entry = map ? map->Find(request) : nullptr;
    if (!entry)
        return QString();
    QString key;
    for (int i = 0; i < entry->GetSize(); ++i) {
        const LOGFONTW& substitute = entry->GetAt(i).GetLogFont();
        // Order, face, weight and slant of the substitutes all enter the key, so a change in one
        // of them leads FaceOf to a different entry.
        key += QStringLiteral("%1/%2/%3;").arg(OCLogFontFaceName(substitute)).arg(substitute.lfWeight).arg(int(substitute.lfItalic));
    }
    return key;
}

} // namespace

// Scopes nest: the constructor keeps the map that was in force and the destructor puts it back.
// They must therefore end in the reverse order of their start, on the thread they began on.
CLayout::FontMapScope::FontMapScope(const OCFontMap* map) : m_previous(std::exchange(t_fontMap, map)) {}

CLayout::FontMapScope::~FontMapScope()
{
    t_fontMap = m_previous;
}

// Finds the face for a glyph set in a table shared by the threads. The font configuration's
// generation and the map's substitutes are part of the key, so a change in either misses the old
// entry rather than returning an outdated face. Old entries stay in the table. The lock is held
// while a missing face is resolved, so two threads do not resolve the same key at once.
CPtr<OCFontFace> CLayout::FaceOf(const CGlyphAtts& atts)
{
    static std::mutex lock;
    static std::map<std::tuple<QString, int, bool, unsigned, QString>, CPtr<OCFontFace>> faces;
    const QString family = atts.Get(GlyphStringFace);
    const int weight = atts.Get(GlyphIntWeight);
    const bool italic = atts.Get(GlyphBoolItalic);
    const LOGFONTW request = OCMakeLogFont(family, weight, italic);
    QString substitutes = SubstitutesKey(t_fontMap, request);
    const auto key = std::make_tuple(family, weight, italic, OCFontConfig::Generation(), std::move(substitutes));
    std::lock_guard guard(lock);
    if (const auto it = faces.find(key); it != faces.end())
        return it->second;
    // The map is asked only when it lists the face; an installed face keeps its own file either way.
    CPtr<OCFontFace> face = (std::get<4>(key).isEmpty() ? OCResolveFont(request) : t_fontMap->Resolve(request)).face;
    faces.emplace(key, face);
    return face;
}

// ---------------------------------------------------------------------------------------------------------------
// Lines

std::optional<CLayPoint> CLinePart::GetGlyphPos(int index) const
{
    // One past the line is the caret's place after its last glyph: the right edge of a glyph that
    // reads left to right, the left edge of one that reads right to left.
    if (index == m_end && !m_laid.empty()) {
        const CLaidGlyph& last = m_laid.back();
        return CLayPoint {last.rtl ? last.x : last.x + last.advance, m_baseline + last.shift};
    }
    const CLaidGlyph* laid = GetLaid(index);
    if (!laid)
        return std::nullopt;
    return CLayPoint {laid->x, m_baseline + laid->shift};
}

const CGlyphAtts* CLinePart::GetComposedAtts(int index) const
{
    // Kept in glyph order: a plain editing window gives every glyph of a line a set of its own.
    const auto it = std::lower_bound(m_composedAtts.begin(), m_composedAtts.end(), index,
                                     [](const auto& entry, int at) { return entry.first < at; });
    // lower_bound stops at the first entry not below index, so equality must still be checked;
    // null means the layout gave this glyph no set of its own.
    return it != m_composedAtts.end() && it->first == index ? it->second.get() : nullptr;
}

const CLaidGlyph* CLinePart::GetLaid(int index) const
{
    if (index < m_first || index >= m_end)
        return nullptr;
    // m_laid is kept in glyph order, not display order, with one entry for each glyph of the line,
    // so the distance from m_first is the index.
    return &m_laid[std::size_t(index - m_first)];
}

double CLinePart::GetDescent(int first, int end) const
{
    // A face's descent is scaled from font units to the glyph's size: 512 of 2048 units at size
    // 12000 is 3000. A range without drawn glyphs, such as hidden text, falls back to the line's
    // own descent.
    double descent = 0.0;
    for (const CShownGlyph& shown : m_shown)
        if (shown.index >= first && shown.index < end && shown.face)
            descent = std::max(descent, shown.face->GetMetrics().descent * shown.size / shown.face->GetMetrics().unitsPerEm);
    return descent > 0.0 ? descent : m_descent;
}

CLayRect CLinePart::GetBBox() const
{
    if (m_laid.empty())
        return {};
    // In text of mixed direction the first and last glyphs need not be the outermost ones, so the
    // extent is gathered over the whole line.
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
    for (const CLaidGlyph& g : m_laid) {
        lo = std::min(lo, g.x);
        hi = std::max(hi, g.x + g.advance);
    }
    return {lo, m_baseline - m_ascent, hi, m_baseline + m_descent};
}

// Sums the advances and then takes off the run of spaces and separators at the end, unless they
// are asked for: advances of 10, 10, 5 for a space and 0 for the end glyph use 20, or 25 with the
// trailing space. The line holds no characters itself, so it reads them from the story through its
// column and layout.
double CLinePart::GetWidthUsed(bool withTrailingSpace) const
{
    double width = 0.0;
    double trailing = 0.0;
    for (const CLaidGlyph& g : m_laid) {
        width += g.advance;
        trailing = 0.0;
    }
    if (!withTrailingSpace) {
        // Trailing white space and the line's end glyph hang outside the measure.
        for (auto it = m_laid.rbegin(); it != m_laid.rend(); ++it) {
            const CGlyph& glyph = m_column && m_column->GetLayout() && m_column->GetLayout()->GetStory()
                                      ? m_column->GetLayout()->GetStory()->GetGlyph(it->index)
                                      : CGlyph();
            if (!(glyph.IsSeparator() || (glyph.GetKind() == CGlyph::Char && (glyph.GetChar() == U' ' || glyph.GetChar() == 0x3000))))
                break;
            trailing += it->advance;
        }
    }
    return width - trailing;
}

std::optional<CTabStop> CLinePart::GetTabStop(int index) const
{
    for (const auto& [at, stop] : m_tabs)
        if (at == index)
            return stop;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------
// Columns

void CColumn::SetFlowBox(const CLayRect& box, bool uncompose)
{
    // Frames are fitted on every draw; an unchanged box keeps what is composed.
    if (box == m_flowBox)
        return;
    m_flowBox = box;
    // Without uncompose the new box is stored while the lines stay as they were laid out for the
    // old one.
    if (uncompose)
        Uncompose();
}

// Shapes are grouped by sourceType: a new list replaces those of its own source and leaves the
// others alone. Null entries are dropped here because LineStretch follows the pointers without a
// test.
void CColumn::SetWrapShapes(const std::vector<CPtr<CWrapShape>>& shapes, int sourceType)
{
    RemoveWrapShapes(sourceType);
    for (const auto& shape : shapes)
        if (shape)
            m_wrapShapes.emplace_back(sourceType, shape);
    Uncompose();
}

void CColumn::RemoveWrapShapes(int sourceType)
{
    std::erase_if(m_wrapShapes, [sourceType](const auto& entry) { return entry.first == sourceType; });
    Uncompose();
}

// Shapes are held by pointer, so the column cannot see one being altered in place and has to be
// told.
void CColumn::OnWrapShapesChanged() { Uncompose(); }

void CColumn::SetFrameAlign(int align)
{
    m_frameAlign = std::clamp(align, 0, 3);
    Uncompose();
}

int CColumn::GetFrameAlign() const
{
    // A column with a frame goes by the frame's alignment and its own value is not consulted. A
    // frame value outside 0 to 3 reads as 0, which leaves the lines at the top.
    if (!m_frame)
        return m_frameAlign;
    const int align = m_frame->GetFrameAlign();
    return align >= 0 && align <= 3 ? align : 0;
}

void CColumn::SetIsSingleLineOnly(bool single)
{
    m_singleLine = single;
    Uncompose();
}

void CColumn::SetArtisticOrigin(const CLayPoint& origin)
{
    m_artisticOrigin = origin;
    Uncompose();
}

void CColumn::Uncompose()
{
    if (m_layout)
        m_layout->Uncompose();
}

bool CColumn::IsComposed() const { return m_layout && m_layout->IsComposedClient(); }

void CColumn::Compose(bool force)
{
    if (m_layout)
        m_layout->Compose(force);
}

// Composes first, so readers that come through here get current lines. The reference is good until
// the next composition or until the column is removed. Compose and Composer use m_lines directly,
// since a call to this from there would lead back into Compose.
const std::vector<CLinePart>& CColumn::Lines() const
{
    if (m_layout)
        m_layout->Compose(false);
    return m_lines;
}

const CLinePart* CColumn::GetFirstLine() const
{
    const auto& lines = Lines();
    return lines.empty() ? nullptr : &lines.front();
}

int CColumn::gbegin() const
{
    const auto& lines = Lines();
    return lines.empty() ? 0 : lines.front().GetFirst();
}

int CColumn::gend() const
{
    const auto& lines = Lines();
    return lines.empty() ? 0 : lines.back().GetEnd();
}

CLayRect CColumn::GetBBox() const
{
    CLayRect box;
    for (const CLinePart& line : Lines())
        box.Union(line.GetBBox());
    return box;
}

double CColumn::GetTextWidthUsed(bool withIndents) const
{
    double width = 0.0;
    // Trailing white space is left out, so a line that ends in a space measures the same as one
    // that does not. An empty column gives 0.
    for (const CLinePart& line : Lines())
        width = std::max(width, line.GetWidthUsed(false) + (withIndents ? line.GetLeftIndent() + line.GetRightIndent() : 0.0));
    return width;
}

// Measures from the first line's top to the last line's bottom or, without its descent, to its
// baseline. The space after is that of the last paragraph that ended in this column.
double CColumn::GetTextHeightUsed(bool withLastDescent, bool withSpaceAfter) const
{
    const auto& lines = Lines();
    if (lines.empty())
        return 0.0;
    const CLinePart& last = lines.back();
    double bottom = withLastDescent ? last.GetBottom() : last.GetBaselinePos().y;
    if (withSpaceAfter)
        bottom += m_spaceAfterLast;
    return bottom - lines.front().GetTop();
}

// ---------------------------------------------------------------------------------------------------------------
// The composer

struct CLayout::ParaCache {
    // Shaped paragraphs by paragraph object; checked against the paragraph before use.
    std::unordered_map<const CParagraph*, std::unique_ptr<ShapedParagraph>> shaped;
    // The font map they were shaped under: another map may give other faces, so they are shaped again.
    const OCFontMap* fontMap = nullptr;
    // What the last composition started each paragraph with: its object, its first glyph, its column and y.
    struct ParaStart {
        // Null in the entries that ComposeFrom leaves for paragraphs merged into an earlier one.
        // Compose finds no match at such an entry and stops keeping lines there.
        const CParagraph* para = nullptr;
        int first = 0;
        int column = 0;
        double y = 0.0;
        // The prevSpaceAfter in force before the paragraph, handed back to the composer when it
        // resumes from this start.
        double spaceAfterBefore = 0.0;
    };
    std::vector<ParaStart> starts;
    // Paragraphs run on together because the expander hides their ends, as one paragraph, by the first of them.
    std::unordered_map<const CParagraph*, CPtr<CParagraph>> runOn;
};

// Carries out one composition and knows where the next line goes. ComposeFrom walks the paragraphs
// and applies the keep rules, ComposeParagraph builds lines with FillLine and Arrange, and Save
// and Restore take a paragraph back so that it can be placed again. It holds references to the
// layout, story and cache, so it must not outlive the Compose call that made it.
struct Composer {
    CLayout& layout;
    CStory& story;
    CLayout::ParaCache& cache;
    int shapedCount = 0;

    // Where composition stands.
    int column = 0;
    double y = 0.0;
    double prevSpaceAfter = 0.0;
    // False at a column's head. There, space before is dropped, and a line is placed even when it
    // is too tall for the column, so composition gets on.
    bool columnHasLine = false;

    // The cache is keyed by address, and an address can come to belong to another paragraph, so
    // Matches decides whether an entry may be used. Each result sits behind a unique_ptr: the
    // reference returned stays good while the table grows, until this paragraph is shaped again or
    // its entry is erased.
    const ShapedParagraph& Shaped(const CParagraph& para)
    {
        auto& slot = cache.shaped[&para];
        if (!slot || !slot->Matches(para, layout.m_showHidden)) {
            slot = std::make_unique<ShapedParagraph>(ShapeParagraph(para, layout.m_showHidden, layout.m_expander.get()));
            ++shapedCount;
        }
        return *slot;
    }

    // Paragraph p, or, when the expander hides its end, p and the paragraphs that run on after it as one
    // paragraph (a space composed in place of each hidden end); last is the last paragraph it holds.
    const CParagraph& RunOn(int p, int& last)
    {
        last = p;
        const CParagraph& own = *story.GetParagraph(p);
        const int count = story.GetParagraphCount();
        // The story's last paragraph is not looked past even when its end is hidden, since nothing
        // follows for it to run on into.
        while (last + 1 < count && layout.m_expander->IsHiddenEop(*story.GetParagraph(last)))
            ++last;
        if (last == p) {
            cache.runOn.erase(&own);
            return own;
        }
        std::vector<CGlyph> glyphs;
        for (int i = p; i <= last; ++i) {
            const std::vector<CGlyph>& own = story.GetParagraph(i)->Glyphs();
            glyphs.insert(glyphs.end(), own.begin(), own.end());
            // A hidden end is replaced by exactly one space, so glyph offsets still match the
            // story: a, b, end, c, d, end becomes a, b, space, c, d, end, six glyphs both times.
            // The last end stays and closes the merged paragraph.
            if (i < last) {
                CGlyph space(CGlyph::Char, U' ');
                space.SetAtts(glyphs.back().GetAtts());
                glyphs.back() = std::move(space);
            }
        }
        CPtr<CParagraph>& slot = cache.runOn[&own];
        // A merge that comes out the same keeps its object and with it the shaping. When something
        // differs, the old shaping is erased before its paragraph is replaced, because the cache
        // knows it by that address.
        if (!slot || slot->Glyphs() != glyphs || slot->GetParaAtts() != own.GetParaAtts() || slot->GetIndex() != p
            || slot->GetStart() != own.GetStart()) {
            if (slot)
                cache.shaped.erase(slot.get());
            slot = MakePtr<CParagraph>(&story, std::move(glyphs), own.GetParaAtts(), p, own.GetStart());
        }
        return *slot;
    }

    // Artistic text runs on without wrapping whatever the column wrapping mode says.
    bool Wraps() const { return !layout.m_artistic && layout.m_wrapping == ColumnWrapping::Wrap; }
    // Where columns grow, the flow box's bottom is no limit and the checks against it are skipped.
    bool GrowsColumns() const { return layout.m_artistic || layout.m_artisticHeight; }

    CColumn* Column() const { return column < layout.GetColumnCount() ? layout.m_columns[std::size_t(column)].get() : nullptr; }

    double ColumnTop(const CColumn& col) const
    {
        return layout.m_artistic ? col.m_artisticOrigin.y : col.m_flowBox.top;
    }

    void StartColumn(int c)
    {
        column = c;
        columnHasLine = false;
        // Past the last column y keeps its value; Column() then answers null and ComposeParagraph
        // reports the text as left over.
        if (CColumn* col = Column())
            y = ColumnTop(*col);
    }

    // The stretch [left, right) a line of height h at y may use in the column, after indents and wrap shapes; none
    // when wrap shapes leave no stretch wide enough.
    std::optional<std::pair<double, double>> LineStretch(const CColumn& col, double top, double h, double startIndent,
                                                         double rightIndent, double minWidth) const
    {
        double left = (layout.m_artistic ? col.m_artisticOrigin.x : col.m_flowBox.left) + startIndent;
        // Without wrapping the right edge lies out of reach and the wrap shapes are passed over.
        double right = Wraps() ? col.m_flowBox.right - rightIndent : left + kUnbounded;
        if (!Wraps() || col.m_wrapShapes.empty())
            return std::make_pair(left, right);
        std::vector<std::pair<double, double>> free {{left, right}};
        for (const auto& [source, shape] : col.m_wrapShapes) {
            for (const auto& [lo, hi] : shape->Covered(top, top + h)) {
                std::vector<std::pair<double, double>> next;
                for (const auto& [a, b] : free) {
                    // Cuts the covered interval out of a free stretch, which leaves up to two
                    // parts: 0 to 500 less 200 to 300 gives 0 to 200 and 300 to 500. A stretch the
                    // interval does not touch goes through whole. The parts stay in order from
                    // left to right.
                    if (hi <= a || lo >= b) {
                        next.push_back({a, b});
                        continue;
                    }
                    if (lo > a)
                        next.push_back({a, lo});
                    if (hi < b)
                        next.push_back({hi, b});
                }
                free = std::move(next);
            }
            // Picks among the stretches left so far, which also carry the cuts of shapes earlier
            // in the list. Of two equally wide ones the left one stays.
            if (shape->GetWrapToSide() == WrapToSide::LargestSide && free.size() > 1) {
                const auto widest = std::max_element(free.begin(), free.end(), [](const auto& a, const auto& b) {
                    return a.second - a.first < b.second - b.first;
                });
                free = {*widest};
            }
        }
        // The leftmost stretch that is wide enough takes the line; one line is not divided over
        // both sides of a shape.
        for (const auto& stretch : free)
            if (stretch.second - stretch.first >= minWidth)
                return stretch;
        return std::nullopt;
    }

    // The advance a tab at x (from the line's start) gets, and the stop it goes to.
    static std::pair<double, CTabStop> TabAdvance(const CParaAtts& para, double x, double restWidth, double unitInterval)
    {
        if (const auto* stops = dynamic_cast<const CTabStops*>(para.Get(ParaAttTabStops))) {
            for (const CTabStop& stop : stops->Stops()) {
                const double pos = stop.GetPosition();
                double target = pos;
                if (stop.GetType() == Tab::Right || stop.GetType() == Tab::Decimal)
                    target = pos - restWidth;
                else if (stop.GetType() == Tab::Centre)
                    target = pos - restWidth / 2.0;
                // The first stop in list order that lies beyond x and whose text would not start
                // left of x is taken. A right stop at 100000 with 30000 of text after the tab puts
                // that text at 70000: from x = 50000 the tab is 20000 wide, while from x = 80000
                // the stop is passed over. A centre stop there would put the text at 85000.
                if (pos > x + 0.5 && target >= x)
                    return {target - x, stop};
            }
        }
        const double interval = para.Get(ParaIntTabInterval) > 0 ? para.Get(ParaIntTabInterval) : unitInterval;
        // Goes to the next multiple beyond x, so a tab standing on a multiple moves a whole
        // interval: with 36000, both x = 36000 and x = 50000 go to 72000. The small addend keeps a
        // quotient that rounding left just below a whole number from giving a tab of almost no
        // width.
        const double next = (std::floor(x / interval + 1e-9) + 1.0) * interval;
        return {next - x, CTabStop(std::int32_t(std::lround(next)))};
    }

    struct LineMetrics {
        double ascent = 0.0;
        double descent = 0.0;
        double gap = 0.0;
        double size = 0.0;
        double underlineOffset = 0.0;
        double underlineThickness = 0.0;
        double strikeOffset = 0.0;
        double strikeThickness = 0.0;
    };

    // Takes the largest ascent, descent, gap and size over the glyph offsets [first, end). With
    // allowAdvances a baseline shift counts towards the height: a shift of -3000 raises a glyph,
    // so its ascent of 9000 counts as 12000. Hidden glyphs add nothing, so a range of them gives
    // zeros.
    LineMetrics MetricsOf(const ShapedParagraph& sp, int first, int end, bool allowAdvances) const
    {
        LineMetrics m;
        for (int i = first; i < end; ++i) {
            const ShapedGlyphInfo& info = sp.info[std::size_t(i)];
            const ShapedMetrics& metrics = sp.MetricsOf(i);
            const double shift = allowAdvances ? metrics.shift : 0.0;
            // A dropped cap reaches down over the lines beside it; it sets no line's height.
            if (info.hidden || (info.dropCap && sp.dropCap == 1))
                continue;
            // Underline and strike measures come as a set from the glyph that reaches highest, so
            // one line has one position for each. This has to run before m.ascent is raised below.
            if (metrics.ascent - shift > m.ascent) {
                m.underlineOffset = metrics.underlineOffset;
                m.underlineThickness = metrics.underlineThickness;
                m.strikeOffset = metrics.strikeOffset;
                m.strikeThickness = metrics.strikeThickness;
            }
            m.ascent = std::max(m.ascent, metrics.ascent - shift);
            m.descent = std::max(m.descent, metrics.descent + shift);
            m.gap = std::max(m.gap, metrics.lineGap);
            m.size = std::max(m.size, double(sp.glyphs[std::size_t(i)].GetAtts()->Get(GlyphIntSize)));
        }
        return m;
    }

    // With an ascent of 9000, a descent of 2500 and a gap of 500, a single line is 12000. A factor
    // of 1.2 then gives 14400, "at least 15000" gives 15000, and "exactly 10000" gives 10000 even
    // though that is less than single. Type 3 goes by the em size and ignores the font's own
    // measures. A factor of zero or less counts as 1, and an exact leading of zero or less falls
    // back to single.
    static double LineHeight(const CParaAtts& para, const LineMetrics& m)
    {
        const double single = m.ascent + m.descent + m.gap;
        const double factor = para.Get(ParaFloatLeadingFactor) > 0.0 ? para.Get(ParaFloatLeadingFactor) : 1.0;
        const double spacing = para.Get(ParaIntLeading);
        switch (para.GetLeadingType()) {
        case 1:
            return std::max(single, spacing);
        case 2:
            return spacing > 0 ? spacing : single;
        case 3:
            return m.size * factor;
        default:
            return single * factor;
        }
    }

    // Fills one line of paragraph sp from glyph offset g, given the stretch width; returns the end offset and
    // whether the line ends hard (a paragraph end or a line break).
    std::pair<int, bool> FillLine(const ShapedParagraph& sp, int g, double width, double firstX, bool wrap,
                                  std::vector<double>& advances, std::vector<std::pair<int, CTabStop>>& tabs) const
    {
        const int n = static_cast<int>(sp.glyphs.size());
        const CParaAtts& para = *sp.atts;
        // Default tabs are half an inch apart. A story without a root uses 36000, which is half of
        // 72000 units per inch.
        const double unitInterval = story.GetRoot() ? story.GetRoot()->GetUnit().PerInch() / 2.0 : 36000.0;
        double x = firstX;
        // x starts at firstX so that tab stops can be compared with it; the limit moves along with
        // it, so width is still the room for text.
        const double limit = firstX + width;
        int lastBreak = -1;
        advances.clear();
        tabs.clear();
        for (int i = g; i < n; ++i) {
            const ShapedGlyph& glyph = sp.glyphs[std::size_t(i)];
            const ShapedGlyphInfo& info = sp.info[std::size_t(i)];
            double adv = info.advance;
            if (glyph.GetKind() == CGlyph::Tab && !info.hidden) {
                // Right, centre and decimal stops measure what follows up to the next tab or the line's end.
                double rest = 0.0;
                for (int k = i + 1; k < n; ++k) {
                    const ShapedGlyph& next = sp.glyphs[std::size_t(k)];
                    if (next.IsSeparator() || (next.GetKind() == CGlyph::Char && next.GetChar() == U'.'))
                        break;
                    rest += sp.info[std::size_t(k)].advance;
                }
                auto [tabAdv, stop] = TabAdvance(para, x, rest, unitInterval);
                adv = tabAdv;
                tabs.emplace_back(i, stop);
            }
            // A break before the line's first glyph would leave the line empty, so it is not
            // noted.
            if (info.breakBefore && i > g)
                lastBreak = i;
            if (glyph.IsParagraphEnd() || glyph.GetKind() == CGlyph::LineBreak || glyph.GetKind() == CGlyph::ColumnBreak) {
                advances.push_back(adv);
                return {i + 1, true};
            }
            // White space does not start a new line; it hangs beyond the limit instead. The test i
            // > g keeps at least one glyph on the line: without it, a glyph wider than the stretch
            // would bring ComposeParagraph back to the same place without end. The 0.01 absorbs
            // rounding in the sum.
            if (wrap && i > g && !info.space && x + adv > limit + 0.01) {
                // Without a break place on this line it is cut right before the glyph that did not
                // fit.
                int end = lastBreak > g ? lastBreak : i;
                // Never split a cluster.
                while (end > g + 1 && sp.info[std::size_t(end)].cluster >= 0
                       && sp.info[std::size_t(end)].cluster == sp.info[std::size_t(end - 1)].cluster)
                    --end;
                // Glyphs between the break and the overflow go to the next line, so their advances
                // and tabs are dropped. advances must match [g, end) one to one, since Arrange
                // indexes it by offset from the line's start.
                advances.resize(std::size_t(end - g));
                std::erase_if(tabs, [end](const auto& t) { return t.first >= end; });
                return {end, false};
            }
            advances.push_back(adv);
            x += adv;
        }
        return {n, true};
    }

    // Places the glyphs [first, end) of paragraph sp on line: justification, alignment within [left, right) and
    // display order.
    // Returns where the text starts (after startX).
    double Arrange(CLinePart& line, const ShapedParagraph& sp, int paraStart, int first, int end, std::vector<double> advances,
                   double left, double right, bool lastOfPara, double startX) const
    {
        const CParaAtts& para = *sp.atts;
        int align = para.Get(ParaIntAlign);
        if (layout.m_artistic && layout.m_artisticAlignOverrides)
            align = layout.m_artisticAlign;
        // Trailing white space hangs.
        int contentEnd = end;
        while (contentEnd > first && sp.info[std::size_t(contentEnd - 1)].space)
            --contentEnd;
        double used = startX;
        for (int i = first; i < contentEnd; ++i)
            used += advances[std::size_t(i - first)];
        const double width = right - left;
        // Justify leaves a paragraph's last line ragged and ForceJustify does not.
        // ComposeParagraph also passes lastOfPara for a line that ends in a line break, so its few
        // words are not pulled apart.
        const bool justify = (align == Align::Justify && !lastOfPara) || align == Align::ForceJustify;
        if (justify && Wraps() && used < width) {
            std::vector<int> spaces;
            for (int i = first; i < contentEnd; ++i)
                if (IsStretchingSpace(sp.glyphs[std::size_t(i)]))
                    spaces.push_back(i);
            if (!spaces.empty()) {
                const double opt = std::max(para.Get(ParaFloatOptWordSpacing), 0.01);
                const double maxRatio = std::max(para.Get(ParaFloatMaxWordSpacing), opt) / opt;
                // Spaces first grow in proportion to their width, up to the widest word spacing,
                // and then share the remainder equally. Spaces of 10 and 20 with 30 to fill and a
                // ratio of 1.5 get extra = 15, grow by 5 and 10, and then take 7.5 more each,
                // ending at 22.5 and 37.5.
                const double extra = (width - used) / double(spaces.size());
                for (const int i : spaces) {
                    double& adv = advances[std::size_t(i - first)];
                    const double grow = std::min(extra, adv * (maxRatio - 1.0));
                    adv += grow;
                    used += grow;
                }
                // A justified line reaches both edges: what the widest word spacing leaves the spaces share.
                const double rest = (width - used) / double(spaces.size());
                for (const int i : spaces)
                    advances[std::size_t(i - first)] += rest;
                used = width;
            }
        }
        double x0 = left;
        if (!justify || used < width - 0.5) {
            // A line that does not wrap has no width of its own to align in: it starts at left, and once every
            // line is laid RealignToMeasure aligns it within the widest one (artistic text, mode 1).
            const double slack = Wraps() ? width - used : 0.0;
            if (align == Align::Centre)
                x0 = left + slack / 2.0;
            else if (align == Align::Right)
                x0 = left + slack;
        }
        x0 += startX;

        // Display order by bidi levels; trailing white space takes the paragraph's level.
        const int count = end - first;
        // Trailing white space at the paragraph's level lands at the line's end in reading
        // direction. At its own level it could end up next to a run of the other direction, inside
        // the visible text.
        std::vector<UBiDiLevel> levels(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            levels[std::size_t(i)] = (first + i >= contentEnd) ? sp.baseLevel : sp.info[std::size_t(first + i)].level;
        std::vector<int32_t> visual(static_cast<std::size_t>(count));
        if (count > 0)
            ubidi_reorderVisual(levels.data(), count, visual.data());

        // The loop below walks in display order with x growing to the right, but stores by glyph
        // offset, which is what GetLaid relies on. The entries must therefore exist beforehand.
        line.m_laid.assign(std::size_t(count), CLaidGlyph());
        line.m_shown.clear();
        double x = x0;
        std::vector<char> done(static_cast<std::size_t>(count), 0);
        for (int v = 0; v < count; ++v) {
            const int k = visual[std::size_t(v)];
            // A cluster is laid whole as soon as display order reaches one of its glyphs; the flag
            // then skips the others.
            if (done[std::size_t(k)])
                continue;
            const int i = first + k;
            const ShapedGlyphInfo& info = sp.info[std::size_t(i)];
            // Glyphs outside a cluster get a place for the caret and for hit tests, but nothing to
            // draw.
            if (info.cluster < 0) {
                done[std::size_t(k)] = 1;
                line.m_laid[std::size_t(k)] = {paraStart + i, x, advances[std::size_t(k)], sp.MetricsOf(i).shift,
                                               (info.level & 1) != 0, info.hidden};
                x += advances[std::size_t(k)];
                continue;
            }
            // The whole cluster, in the order its characters go.
            const ShapedCluster& cluster = sp.clusters[std::size_t(info.cluster)];
            // The cluster is cut to the line's own range, since advances and m_laid hold entries
            // for that range alone.
            const int cFirst = std::max(cluster.first, first);
            const int cEnd = std::min(cluster.first + cluster.count, end);
            double clusterWidth = 0.0;
            for (int c = cFirst; c < cEnd; ++c)
                clusterWidth += advances[std::size_t(c - first)];
            const auto [piecesBegin, piecesEnd] = sp.PiecesOf(cluster);
            double shapedWidth = 0.0;
            for (const ShapedPiece* p = piecesBegin; p != piecesEnd; ++p)
                shapedWidth += p->advance;
            double offsetInCluster = 0.0;
            for (int c = cFirst; c < cEnd; ++c) {
                const double adv = advances[std::size_t(c - first)];
                // In a right-to-left cluster the characters are laid from its right edge. At x =
                // 100 with advances of 10 and 20, the first gets 100 + 30 - 0 - 10 = 120 and the
                // second 100 + 30 - 10 - 20 = 100.
                const double gx = cluster.rtl ? x + clusterWidth - offsetInCluster - adv : x + offsetInCluster;
                line.m_laid[std::size_t(c - first)] = {paraStart + c, gx, adv, sp.MetricsOf(c).shift, cluster.rtl,
                                                       sp.info[std::size_t(c)].hidden};
                done[std::size_t(c - first)] = 1;
                offsetInCluster += adv;
            }
            // Extra width (letter spacing, justification) goes after the glyphs, in reading order.
            const double lead = cluster.rtl ? clusterWidth - shapedWidth : 0.0;
            const bool drawn = !sp.info[std::size_t(cFirst)].hidden;
            const double shift = sp.MetricsOf(cFirst).shift;
            for (const ShapedPiece* p = piecesBegin; drawn && p != piecesEnd; ++p) {
                // Pieces carry the index of the cluster's first character on the line, so
                // GetDescent and PlaceDropCap take or leave a cluster as a whole.
                line.m_shown.push_back({p->glyph, x + lead + p->dx, line.m_baseline + p->dy + shift, p->advance,
                                        paraStart + cFirst, cluster.face, cluster.size});
            }
            x += clusterWidth;
        }
        return x0;
    }

    // ---- List labels ----

    // What a list paragraph's label is: its glyphs with the numbers written out, and its level's attribute.
    struct ParaLabel {
        std::vector<CGlyph> glyphs;
        CPtr<CListAtt> att;
    };

    // The labels of paragraphs from first on. Numbers count list paragraphs from the story's start: a level
    // counts on from its last number, restarts where the paragraph asks (ParaBool 0) and where it comes in
    // below a shallower level; paragraphs without a list leave the counts alone.
    std::vector<std::optional<ParaLabel>> LabelsFrom(int first) const
    {
        const int paraCount = story.GetParagraphCount();
        std::vector<std::optional<ParaLabel>> labels(std::size_t(std::max(paraCount - first, 0)));
        std::array<std::int32_t, CListAtts::kLevels> counts {};
        std::array<bool, CListAtts::kLevels> counting {};
        // Paragraphs before first are counted too, though they get no label, so the numbers are
        // right when composition resumes midway. With levels 0, 1, 1, 0, 1 and starts at 1, the
        // counts run 1, 1, 2, 2, 1.
        for (int p = 0; p < paraCount; ++p) {
            const CParaAttsFlat& flat = story.GetParagraph(p)->GetParaAtts()->GetFlat();
            const CListAtts* list = flat.GetListAtts();
            if (!list || list->IsNone())
                continue;
            const int level = std::clamp(int(flat.Get(ParaIntListLevel)), 0, CListAtts::kLevels - 1);
            const CPtr<CListAtt> att = list->GetAt(level);
            if (!att)
                continue;
            auto& count = counts[std::size_t(level)];
            // A level that is not counting, or is told to restart, takes its start value;
            // otherwise it steps on by one. The bound keeps the count from growing until it
            // overflows.
            if (!counting[std::size_t(level)] || flat.Get(ParaBoolRestartNumbering))
                count = att->GetStartAt();
            else if (count < 1000000)
                ++count;
            counting[std::size_t(level)] = true;
            // A paragraph at this level ends the count of the deeper ones, so the next paragraph
            // below it starts afresh.
            std::fill(counting.begin() + level + 1, counting.end(), false);
            if (p < first || att->GetType() == ParaList::None)
                continue;
            ParaLabel label;
            label.att = att;
            for (const CGlyph& g : att->GetString().Glyphs()) {
                if (!IsListNumber(g)) {
                    label.glyphs.push_back(g);
                    continue;
                }
                const int k = ListNumberLevel(g);
                const CPtr<CListAtt> numbered = list->GetAt(k);
                // A label may show the numbers of other levels, as in 2.1. A level that is
                // counting gives its current number; one that is not gives the number it would
                // start at, or 1 when the list has no such level.
                const std::int32_t value = counting[std::size_t(k)] ? counts[std::size_t(k)] : (numbered ? numbered->GetStartAt() : 1);
                const QString text = CNumberFormatter::Get(numbered ? numbered->GetFormat() : 0, value);
                for (const char32_t ch : text.toUcs4())
                    label.glyphs.emplace_back(CGlyph::Char, ch);
            }
            labels[std::size_t(p - first)] = std::move(label);
        }
        return labels;
    }

    // The set a label is drawn in: the paragraph's first glyph's, then the level's own formatting, marked as a
    // label the layout made.
    static CPtr<CGlyphAtts> LabelAttsOf(const CParagraph& para, const CListAtt& att)
    {
        // Reads the first glyph, so the paragraph must hold at least one. Without a set there is
        // nothing to draw the label in, and ComposeParagraph then leaves the label out.
        CPtr<CGlyphAtts> atts = para.Glyphs().front().GetAtts();
        if (!atts)
            return nullptr;
        if (const CGlyphAttsDelta* delta = att.GetGlyphAttsDelta())
            atts = atts->ApplyToCopy(*delta);
        // The marks are applied last, so the level's own formatting cannot switch them off.
        auto marks = CGlyphAttsDelta::Make();
        marks->Add(GlyphBoolListLabel, true);
        marks->Add(GlyphBoolFromExpander, true);
        return atts->ApplyToCopy(*marks);
    }

    // ---- Paragraphs, with the keep rules ----

    struct Snapshot {
        int column = 0;
        double y = 0.0;
        double prevSpaceAfter = 0.0;
        bool columnHasLine = false;
        std::vector<std::size_t> lineCounts;
    };

    // Line counts are enough to undo a paragraph, because composing it appends lines at the ends
    // of the columns; Restore cuts them back to the old lengths. The snapshot has to be taken
    // before the paragraph's first line is placed.
    Snapshot Save() const
    {
        Snapshot s {column, y, prevSpaceAfter, columnHasLine, {}};
        for (const auto& c : layout.m_columns)
            s.lineCounts.push_back(c->m_lines.size());
        return s;
    }

    void Restore(const Snapshot& s)
    {
        for (std::size_t i = 0; i < layout.m_columns.size() && i < s.lineCounts.size(); ++i)
            layout.m_columns[i]->m_lines.resize(s.lineCounts[i]);
        column = s.column;
        y = s.y;
        prevSpaceAfter = s.prevSpaceAfter;
        columnHasLine = s.columnHasLine;
    }

    // How many lines a paragraph composed since s put into each column it reached: (column, count, first line).
    struct Part {
        int column = 0;
        std::size_t count = 0;
        std::size_t first = 0;
    };
    std::vector<Part> PartsSince(const Snapshot& s) const
    {
        std::vector<Part> parts;
        for (std::size_t i = 0; i < layout.m_columns.size() && i < s.lineCounts.size(); ++i) {
            const std::size_t now = layout.m_columns[i]->m_lines.size();
            if (now > s.lineCounts[i])
                parts.push_back({int(i), now - s.lineCounts[i], s.lineCounts[i]});
        }
        return parts;
    }

    // Starts the next column for a paragraph moved off the one it began in; false when there is none (then the
    // paragraph is left over).
    bool MoveToNextColumn(const Snapshot& s)
    {
        // Restoring comes first, so the next column is counted from where the paragraph began, not
        // from where it ended. The lines are gone even when the answer is false, so the paragraph
        // is left over whole rather than in part.
        Restore(s);
        if (column + 1 >= layout.GetColumnCount())
            return false;
        StartColumn(column + 1);
        return true;
    }

    // Composes paragraphs from index p on; false when text was left over.
    bool ComposeFrom(int p)
    {
        const int paraCount = story.GetParagraphCount();
        const int first = p;
        // Labels are worked out once for the whole pass, since a number depends on the paragraphs
        // before it and not on where lines fall.
        const std::vector<std::optional<ParaLabel>> labels = LabelsFrom(first);
        // The start of the paragraph before, while it must stay with this one.
        std::optional<Snapshot> keepWithPrevious;
        bool previousMoved = false;
        for (; p < paraCount; ++p) {
            int lastRunOn = p;
            const CParagraph& para = RunOn(p, lastRunOn);
            const CParaAtts& atts = *para.GetParaAtts();
            const ParaLabel* label = labels[std::size_t(p - first)] ? &*labels[std::size_t(p - first)] : nullptr;
            const Snapshot before = Save();
            const bool atColumnTop = !columnHasLine;
            // Starts from p on belong to the composition before and are dropped. After a merge p
            // has jumped ahead; the gap is filled with empty entries, so the index remains the
            // paragraph's number.
            cache.starts.resize(std::size_t(p));
            cache.starts.push_back({&para, para.GetStart(), column, y, prevSpaceAfter});
            bool done = ComposeParagraph(para, label, -1);
            std::vector<Part> parts = PartsSince(before);
            // Running out of columns halfway counts as a split too, although the lines then lie in
            // a single column.
            const bool split = parts.size() > 1 || (!done && !parts.empty());
            // Keep together, and a first line left alone at a column's foot: the whole paragraph moves on.
            const bool orphan = atts.Get(ParaBoolWidowControl) && split && parts.front().count == 1;
            // A paragraph that began at a column's head is left split, since moving it on would
            // leave that column empty.
            if (split && !atColumnTop && (atts.Get(ParaBoolKeepTogether) || orphan)) {
                if (!MoveToNextColumn(before))
                    return false;
                // The paragraph now starts in another place; a later partial composition would
                // otherwise resume from the old one.
                cache.starts.back() = {&para, para.GetStart(), column, y, prevSpaceAfter};
                done = ComposeParagraph(para, label, -1);
                parts = PartsSince(before);
            } else if (atts.Get(ParaBoolWidowControl) && parts.size() > 1 && parts.back().count == 1 && parts[parts.size() - 2].count >= 3) {
                // A last line alone at a column's head takes the line before it along.
                const Part& lastFull = parts[parts.size() - 2];
                // With 4 lines in one column and 1 in the next, the break moves to the start of
                // the fourth line, which gives 3 and 2 where the widths agree. Asking for three
                // lines or more makes sure two stay behind. The offset counts from the paragraph's
                // start, as forceBreakAt expects, and must be read before Restore drops the line.
                const int breakAt = layout.m_columns[std::size_t(lastFull.column)]->m_lines[lastFull.first + lastFull.count - 1].m_first - para.GetStart();
                Restore(before);
                done = ComposeParagraph(para, label, breakAt);
                parts = PartsSince(before);
            }
            // The paragraph before wanted to stay with this one: both move on when this one starts elsewhere.
            if (keepWithPrevious && !previousMoved && !parts.empty() && keepWithPreviousColumn != parts.front().column) {
                // Copied because the reset on the next line destroys the original. Composition
                // then goes back to the paragraph before and places it at the next column's head.
                const Snapshot back = *keepWithPrevious;
                keepWithPrevious.reset();
                if (!MoveToNextColumn(back))
                    return false;
                previousMoved = true;
                p -= 2;   // the loop steps on to the paragraph before again
                continue;
            }
            // The lines placed so far stay; Compose records the rest as overflow.
            if (!done)
                return false;
            // Steps over the paragraphs that were merged into this one, which have been composed
            // with it.
            p = lastRunOn;
            previousMoved = false;
            keepWithPrevious.reset();
            // A paragraph at a column's head is not held for its successor. One that has just been
            // moved stands there, so the same pair is not moved again and the loop comes to an
            // end.
            if (atts.Get(ParaBoolKeepWithNext) && !atColumnTop && !parts.empty()) {
                keepWithPrevious = before;
                keepWithPreviousColumn = parts.back().column;
            }
        }
        return true;
    }
    int keepWithPreviousColumn = 0;

    bool ComposeParagraph(const CParagraph& para, const ParaLabel* label, int forceBreakAt)
    {
        const ShapedParagraph& sp = Shaped(para);
        const CParaAtts& atts = *sp.atts;
        const int n = static_cast<int>(sp.glyphs.size());
        if (atts.Get(ParaBoolColumnBreakBefore) && columnHasLine && column + 1 < layout.GetColumnCount())
            StartColumn(column + 1);
        // The space before adds to the space after that y already holds: 6000 after and 12000
        // before leave 18000 between the paragraphs. At a column's head it is dropped.
        if (columnHasLine)
            y += std::max(0.0, double(atts.Get(ParaIntSpaceBefore)));
        const bool allowAdvances = atts.Get(ParaBoolAllowForTextAdvances);
        // The label goes before the first line; the text starts after it at the level's tab stop, or the gap on.
        std::optional<ShapedLabel> shapedLabel;
        if (label) {
            if (CPtr<CGlyphAtts> labelAtts = LabelAttsOf(para, *label->att))
                shapedLabel = ShapeLabel(label->glyphs, labelAtts);
        }
        // A drop cap stands apart: its lines are indented by its width and distance, unless it hangs in the margin.
        const bool capInMargin = atts.Get(ParaBoolDropCapInMargin);
        const double capDistance = std::max(0.0, double(atts.Get(ParaIntDropCapDistance)));
        // A dropped cap is taken out of the line, and so is one that hangs in the margin. A raised
        // cap outside the margin stays in the line as ordinary glyphs.
        const bool capApart = sp.dropCapEnd > 0 && (sp.dropCap == 1 || capInMargin);
        // A cap 30000 wide at a distance of 5000 indents the lines beside it by 35000; in the
        // margin it takes no room from them.
        const double capIndent = capApart && !capInMargin ? sp.dropCapWidth + capDistance : 0.0;
        std::optional<std::pair<int, std::size_t>> capLine;   // column and line of the paragraph's first line
        double capX = 0.0;
        bool capPlaced = !capApart;
        int lineNo = 0;
        int g = 0;
        std::vector<double> advances;
        std::vector<std::pair<int, CTabStop>> tabs;
        while (g < n) {
            // Reached at the start of a line, so the break takes effect only where a line of this
            // pass begins at that glyph. It is cleared once used.
            if (g > 0 && g == forceBreakAt && columnHasLine && column + 1 < layout.GetColumnCount()) {
                forceBreakAt = -1;
                StartColumn(column + 1);
            }
            CColumn* col = Column();
            if (!col)
                return false;
            const bool firstLine = g == 0;
            const double startIndent = std::max(0.0, double(atts.Get(ParaIntStartIndent)));
            const double firstOffset = firstLine ? double(atts.Get(ParaIntFirstIndent)) : 0.0;
            const double rightIndent = std::max(0.0, double(atts.Get(ParaIntRightIndent)));
            const double capShift = lineNo < sp.dropCapLines ? capIndent : 0.0;
            // The line's height from the glyph it starts with, then again from the glyphs it took.
            LineMetrics m = MetricsOf(sp, g, std::min(g + 1, n), allowAdvances);
            double height = LineHeight(atts, m);
            std::optional<std::pair<double, double>> stretch;
            std::pair<int, bool> filled;
            double top = y;
            // A hanging first line is stopped at the column's edge: a start indent of 18000 with a
            // first indent of -36000 gives 0, not -18000. The room for a drop cap is added after
            // that, so it is kept in full.
            const double lineStart = std::max(0.0, startIndent + firstOffset) + capShift;
            // The search steps down a quarter of a line at a time until a stretch is wide enough.
            // The flow box's bottom ends it in ordinary columns; the number of tries ends it in
            // columns that grow, which have no foot.
            for (int attempt = 0; attempt < 400; ++attempt) {
                // At a size of 12000 the least width accepted is 2.0 * 12000 * 0.5 = 12000. The
                // lower bound of 1.0 on the size keeps the minimum above zero when the first glyph
                // gives no metrics.
                stretch = LineStretch(*col, top, height, lineStart, rightIndent,
                                      kMinLineStretchEms * std::max(m.size, 1.0) * 0.5);
                if (stretch)
                    break;
                top += std::max(height / 4.0, 1.0);   // step down past the shape
                if (!GrowsColumns() && top + height > col->m_flowBox.bottom)
                    break;
            }
            const bool fits = stretch.has_value();
            // The loop goes round with the same g, so the line is tried again from scratch in the
            // new column.
            if (!fits) {
                if (column + 1 < layout.GetColumnCount()) {
                    StartColumn(column + 1);
                    continue;
                }
                return false;
            }
            // The text of a labelled first line starts this far into the line.
            double startX = 0.0;
            double labelLeft = 0.0;
            if (firstLine && shapedLabel) {
                const CListAtt& att = *label->att;
                const double w = shapedLabel->width;
                // The label begins at the line's start, is centred on it for 1, or ends at it for
                // 2.
                labelLeft = att.GetAlign() == 1 ? -w / 2.0 : att.GetAlign() == 2 ? -w : 0.0;
                const double afterLabel = labelLeft + w + att.GetNumberGap();
                // Converts the level's tab stop into a distance from the line's start. With a
                // start indent of 36000, a line that starts at 18000 and a stop position of 0, it
                // is 18000. A label 9000 wide with a gap of 3000 ends at 12000, so the text begins
                // at 18000, level with the lines below. A wider label pushes the text on.
                const double tabStop = startIndent + att.GetTabStopPosition() - (lineStart - capShift);
                startX = std::max(afterLabel, tabStop);
            }
            // Tabs measure from the start indent, so a first line that starts elsewhere starts at its offset.
            filled = FillLine(sp, g, stretch->second - stretch->first - startX, lineStart - startIndent + startX, Wraps(), advances, tabs);
            // The first estimate used one glyph; the real height takes in whatever larger glyphs
            // ended up on the line.
            m = MetricsOf(sp, g, filled.first, allowAdvances);
            if (m.ascent <= 0.0 && m.descent <= 0.0)
                m = MetricsOf(sp, filled.first - 1, filled.first, true);
            if (firstLine && shapedLabel) {
                m.ascent = std::max(m.ascent, shapedLabel->ascent);
                m.descent = std::max(m.descent, shapedLabel->descent);
            }
            height = LineHeight(atts, m);
            const bool lastColumn = column + 1 >= layout.GetColumnCount();
            // Checked with the final height, so a line that seemed to fit may still move on. A
            // column without lines takes the line regardless: a line taller than the columns would
            // otherwise be passed along until none was left.
            if (!GrowsColumns() && columnHasLine && top + height > col->m_flowBox.bottom + 0.5) {
                if (!lastColumn) {
                    StartColumn(column + 1);
                    continue;
                }
                return false;   // overflow: the rest stays uncomposed
            }
            CLinePart line;
            line.m_column = col;
            line.m_paragraph = para.GetIndex();
            line.m_first = para.GetStart() + g;
            line.m_end = para.GetStart() + filled.first;
            line.m_top = top;
            line.m_height = height;
            line.m_ascent = m.ascent;
            line.m_descent = m.descent;
            // The first artistic line has its baseline on the origin point. Other lines hang from
            // their top: at top 0 with a height of 14400 and a descent of 2500 the baseline is
            // 11900, so extra leading goes above the text.
            line.m_baseline = layout.m_artistic && !col->m_lines.size() && !columnHasLine
                                  ? col->m_artisticOrigin.y
                                  : top + height - m.descent;
            if (layout.m_artistic && !columnHasLine)
                line.m_top = line.m_baseline - (height - m.descent);
            line.m_left = stretch->first;
            line.m_right = Wraps() ? stretch->second : stretch->first + std::max(0.0, stretch->second - stretch->first);
            // A label's width counts as indent: measures of unwrapped text then make room for it.
            line.m_leftIndent = startIndent + (firstLine ? firstOffset : 0.0) + capShift + startX;
            line.m_rightIndent = rightIndent;
            line.m_artistic = layout.m_artistic;
            line.m_hardEnd = filled.second;
            line.m_beginsPara = firstLine;
            line.m_endsPara = filled.first >= n;
            line.m_underlineOffset = m.underlineOffset;
            line.m_underlineThickness = m.underlineThickness;
            line.m_strikeOffset = m.strikeOffset;
            line.m_strikeThickness = m.strikeThickness;
            // Offsets within the paragraph become story indexes here, because lines are queried by
            // story index.
            for (auto& [index, stop] : tabs)
                line.m_tabs.emplace_back(para.GetStart() + index, stop);
            for (const auto& [offset, set] : sp.composedAtts)
                if (offset >= g && offset < filled.first)
                    line.m_composedAtts.emplace_back(para.GetStart() + offset, set);
            // An unwrapped line is given no width, so Arrange neither stretches nor aligns it.
            const double right = Wraps() ? stretch->second : stretch->first;
            const double textX = Arrange(line, sp, para.GetStart(), g, filled.first, advances, stretch->first, right,
                                         filled.first >= n || sp.glyphs[std::size_t(filled.first - 1)].GetKind() == CGlyph::LineBreak,
                                         startX);
            if (firstLine && shapedLabel) {
                // Taking startX off the text's position gives the line's start after alignment, so
                // a label moves along with centred or right-aligned text.
                const double labelX = textX - startX + labelLeft;
                for (const ShapedPiece& piece : shapedLabel->pieces)
                    line.m_label.push_back({piece.glyph, labelX + piece.dx, line.m_baseline + piece.dy, piece.advance, -1,
                                            shapedLabel->face.get(), shapedLabel->size});
                line.m_labelAtts = shapedLabel->atts;
                line.m_labelText = shapedLabel->text;
            }
            if (firstLine && capApart) {
                // Kept as column and line numbers because a later push_back may move the lines in
                // memory. It is noted before this line is pushed, when the size is the index the
                // line will get.
                capLine = std::make_pair(column, col->m_lines.size());
                // The cap goes back over its own indent to the stretch's left edge or, in the
                // margin, to the left of that edge by its width and distance.
                capX = stretch->first - capShift - (capInMargin ? sp.dropCapWidth + capDistance : 0.0);
            }
            col->m_lines.push_back(std::move(line));
            columnHasLine = true;
            // Taken from the finished line, which may stand lower than the old y if it had to step
            // down past a shape.
            y = col->m_lines.back().GetBottom();
            g = filled.first;
            ++lineNo;
            // A dropped cap's baseline comes from the last line it reaches, so it waits until
            // those lines exist or the paragraph has run out.
            if (!capPlaced && (lineNo >= sp.dropCapLines || g >= n)) {
                PlaceDropCap(sp, *capLine, capX, lineNo);
                capPlaced = true;
            }
            // In a single-line column the next line goes to the column after it. The last column
            // has none to hand on to and takes the remaining lines itself.
            if (col->m_singleLine && g < n && column + 1 < layout.GetColumnCount())
                StartColumn(column + 1);
        }
        const double after = std::max(0.0, double(atts.Get(ParaIntSpaceAfter)));
        y += after;
        // Noted for the column in which the paragraph ended, where GetTextHeightUsed adds it when
        // asked.
        if (CColumn* col = Column())
            col->m_spaceAfterLast = after;
        prevSpaceAfter = after;
        return true;
    }

    // Moves the cap's glyphs from the head of the paragraph's first line to capX, their baseline onto the last
    // line the cap drops through (or where that line would be); text that follows starts below the cap.
    void PlaceDropCap(const ShapedParagraph& sp, std::pair<int, std::size_t> where, double capX, int linesComposed)
    {
        CColumn& firstColumn = *layout.m_columns[std::size_t(where.first)];
        CLinePart& first = firstColumn.m_lines[where.second];
        double baseline = first.m_baseline;
        if (sp.dropCap == 1) {
            const CColumn* col = Column();
            const bool sameColumn = col == &firstColumn;
            // When the paragraph has too few lines or went on in another column, the baseline is
            // worked out from the first line: three cap lines of 14400 with a first baseline at
            // 12000 give 12000 + 2 * 14400 = 40800.
            if (sameColumn && linesComposed >= sp.dropCapLines)
                baseline = firstColumn.m_lines.back().m_baseline;
            else
                baseline = first.m_baseline + (sp.dropCapLines - 1) * first.m_height;
            // Moves the next line below the cap, so the text of a short paragraph's successor does
            // not run into it. A column started since has nothing to clear.
            if (sameColumn)
                y = std::max(y, baseline + sp.dropCapDescent);
        }
        const int capFirst = first.m_first;
        const int capEnd = capFirst + sp.dropCapEnd;
        double originX = capX;
        bool haveOrigin = false;
        for (CLaidGlyph& laid : first.m_laid) {
            if (laid.index < capFirst || laid.index >= capEnd)
                continue;
            // The cap's old position is read from its first glyph before that glyph is moved; the
            // drawn pieces are then shifted by the difference and keep their places relative to
            // each other.
            if (!haveOrigin) {
                originX = laid.x;
                haveOrigin = true;
            }
            laid.x = capX;
            // The first character takes the cap's whole width and the others none, so the caret
            // meets one wide glyph.
            laid.advance = laid.index == capFirst ? sp.dropCapWidth : 0.0;
        }
        for (CShownGlyph& shown : first.m_shown) {
            if (shown.index < capFirst || shown.index >= capEnd)
                continue;
            shown.x += capX - originX;
            shown.y += baseline - first.m_baseline;
        }
    }
};

// ---------------------------------------------------------------------------------------------------------------
// Layouts

CPtr<CGlyphAtts> CFieldExpander::SetGlyphAtts(const CPtr<CGlyphAtts>& atts) const { return atts; }

OC_IMPLEMENT_DYNCREATE(CLayout, "Lettrix::CLayout")

CLayout::CLayout()
    : m_cache(std::make_unique<ParaCache>()),
      m_invalidater(std::make_unique<CVInvalidater>()),
      m_expander(std::make_unique<CFieldExpander>())
{
}

void CLayout::SetFieldExpander(std::unique_ptr<CFieldExpander> expander)
{
    // A null argument puts the plain expander back, because RunOn and Clone call through the
    // pointer without a test.
    m_expander = expander ? std::move(expander) : std::make_unique<CFieldExpander>();
    // The expander may give glyphs other sets: every paragraph is shaped anew.
    m_cache->shaped.clear();
    Uncompose();
}

// ---- Invalid areas ----

void CVBBox::UnionBBox(const CLayRect& rect)
{
    if (!m_box)
        m_box = rect;
    else
        m_box->Union(rect);
}

void CVInvalidater::VisitLine(const CLinePart& line)
{
    CLayRect area = line.GetRect();
    // Glyphs that hang out of the line (italics, a wide last word of an overset frame) are drawn too.
    if (!line.Laid().empty())
        area.Union(line.GetBBox());
    UnionBBox(area);
}

std::unique_ptr<CVInvalidater> CVInvalidater::Clone() const { return std::make_unique<CVInvalidater>(*this); }

void CLayout::SetVInvalidater(std::unique_ptr<CVInvalidater> invalidater)
{
    m_invalidater = invalidater ? std::move(invalidater) : std::make_unique<CVInvalidater>();
}

// Composes first, since that is when changed lines report their areas. The box is copied and reset
// before the event goes out, so areas reported while handlers draw are kept for the next call.
// Without a box, a root or a column no event is raised.
void CLayout::DrawInvalidArea(int)
{
    Compose(false);
    const std::optional<CLayRect> box = m_invalidater->GetBBox();
    m_invalidater->ResetBBox();
    CRoot* root = m_story ? m_story->GetRoot() : nullptr;
    if (!box || !root || m_columns.empty())
        return;
    CDrawEvent event {m_columns.front().get(), *box, false};
    root->GetEventRouter().Raise(EventId::Draw, &event);
}

std::optional<CLayout::GlyphPos> CLayPos::GetPos() const
{
    return m_layout ? m_layout->GetGlyphPos(m_index) : std::nullopt;
}

const CLinePart* CLayPos::GetLinePart() const
{
    const auto pos = GetPos();
    if (!pos)
        return nullptr;
    const CColumn* column = m_layout->GetColumn(pos->column);
    // Lines() may compose again, so the line number is checked against the list as it is now.
    return column && pos->line < int(column->Lines().size()) ? &column->Lines()[std::size_t(pos->line)] : nullptr;
}

// Copies the settings and columns but not the story, the lines or the cache, so the copy composes
// for itself once it has a story. The columns are new objects that share their wrap shapes with
// the originals. Fields are set directly, before each column is attached.
CPtr<CLayout> CLayout::Clone(bool) const
{
    auto copy = MakePtr<CLayout>();
    copy->m_wrapping = m_wrapping;
    copy->m_artistic = m_artistic;
    copy->m_artisticHeight = m_artisticHeight;
    copy->m_artisticAlignOverrides = m_artisticAlignOverrides;
    copy->m_artisticAlign = m_artisticAlign;
    copy->m_showHidden = m_showHidden;
    copy->m_expander = m_expander->BaseClone();
    for (const auto& column : m_columns) {
        auto c = MakePtr<CColumn>();
        c->m_flowBox = column->m_flowBox;
        c->m_wrapShapes = column->m_wrapShapes;
        c->m_frameAlign = column->m_frameAlign;
        c->m_singleLine = column->m_singleLine;
        c->m_artisticOrigin = column->m_artisticOrigin;
        copy->ClientAppend(c);
    }
    return copy;
}

namespace {

void PutLayoutInt(IClassProperty* node, const char* name, int value) { node->PutValue(name, CVariant(qint32(value))); }

// A value that is missing or cannot be read gives the fallback, while one that can be read is
// forced into lo to hi: a stored 7 with a range of 0 to 2 reads as 2.
int GetLayoutInt(const IClassProperty* node, const char* name, int fallback, int lo, int hi)
{
    CVariant v;
    qint32 value = 0;
    if (!node->GetValue(name, v) || !v.ToInt32(value))
        return fallback;
    return std::clamp(int(value), lo, hi);
}

double GetLayoutDouble(const IClassProperty* node, const char* name, double fallback)
{
    CVariant v;
    double value = 0.0;
    // Values that are not finite or lie beyond 1.0e9 are replaced, since a NaN would make the
    // comparisons in the composer meaningless.
    if (!node->GetValue(name, v) || !v.ToDouble(value) || !std::isfinite(value) || std::abs(value) > 1.0e9)
        return fallback;
    return value;
}

} // namespace

// Writes the settings into node; the setting and column names must stay the same as those
// SetProperties looks up. Wrap shapes, composed lines and the field expander are not written.
bool CLayout::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    PutLayoutInt(node, "Schema", 1);
    PutLayoutInt(node, "Wrapping", m_wrapping);
    PutLayoutInt(node, "Artistic", m_artistic);
    PutLayoutInt(node, "ArtisticHeight", m_artisticHeight);
    PutLayoutInt(node, "ArtisticAlignOverrides", m_artisticAlignOverrides);
    PutLayoutInt(node, "ArtisticAlign", m_artisticAlign);
    PutLayoutInt(node, "ShowHidden", m_showHidden);
    IClassProperty* columns = node->PutChild("Columns");
    for (const auto& column : m_columns) {
        IClassProperty* item = columns->PutChild("Column");
        const CLayRect& box = column->m_flowBox;
        item->PutValue("Left", CVariant(box.left));
        item->PutValue("Top", CVariant(box.top));
        item->PutValue("Right", CVariant(box.right));
        item->PutValue("Bottom", CVariant(box.bottom));
        PutLayoutInt(item, "FrameAlign", column->m_frameAlign);
        PutLayoutInt(item, "SingleLine", column->m_singleLine);
        item->PutValue("OriginX", CVariant(column->m_artisticOrigin.x));
        item->PutValue("OriginY", CVariant(column->m_artisticOrigin.y));
    }
    return true;
}

bool CLayout::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    m_wrapping = GetLayoutInt(node, "Wrapping", 0, 0, 2);
    m_artistic = GetLayoutInt(node, "Artistic", 0, 0, 1) != 0;
    m_artisticHeight = GetLayoutInt(node, "ArtisticHeight", 0, 0, 1) != 0;
    m_artisticAlignOverrides = GetLayoutInt(node, "ArtisticAlignOverrides", 0, 0, 1) != 0;
    m_artisticAlign = GetLayoutInt(node, "ArtisticAlign", 0, 0, 4);
    m_showHidden = GetLayoutInt(node, "ShowHidden", 0, 0, 1) != 0;
    // The old columns go before the stored ones are added. With no columns the last index is -1
    // and Remove returns at once.
    Remove(0, GetColumnCount() - 1);
    if (const IClassProperty* columns = node->GetChild("Columns")) {
        std::vector<IClassProperty*> items;
        columns->GetItems("Column", items);
        for (const IClassProperty* item : items) {
            if (!item)
                continue;
            auto column = MakePtr<CColumn>();
            // Missing coordinates read as 0.0, so an incomplete entry still gives a column and the
            // ones after it keep their positions.
            column->m_flowBox = {GetLayoutDouble(item, "Left", 0.0), GetLayoutDouble(item, "Top", 0.0),
                                 GetLayoutDouble(item, "Right", 0.0), GetLayoutDouble(item, "Bottom", 0.0)};
            column->m_frameAlign = GetLayoutInt(item, "FrameAlign", 0, 0, 3);
            column->m_singleLine = GetLayoutInt(item, "SingleLine", 0, 0, 1) != 0;
            column->m_artisticOrigin = {GetLayoutDouble(item, "OriginX", 0.0), GetLayoutDouble(item, "OriginY", 0.0)};
            ClientAppend(column);
        }
    }
    Uncompose();
    return true;
}

CLayout::~CLayout()
{
    // Columns are shared and may outlive the layout. With the link cleared, their Compose and
    // Uncompose do nothing and Lines answers what they hold.
    for (const auto& column : m_columns)
        column->m_layout = nullptr;
}

void CLayout::AttachStory(CStory* story)
{
    m_story = story;
    Uncompose();
}

void CLayout::DetachStory()
{
    m_story = nullptr;
    // Cached entries are known by the addresses of the story's paragraphs, which may be freed and
    // used again once the story is let go.
    m_cache = std::make_unique<ParaCache>();
    Uncompose();
}

void CLayout::ClientAppend(CPtr<CColumn> column) { Insert(GetColumnCount(), std::move(column)); }

void CLayout::Insert(int pos, CPtr<CColumn> column)
{
    // A column belongs to one layout at a time, because it has a single link back. A null column
    // or one that still has a layout is refused; it has to be removed from the other first.
    if (!OC_VERIFY(column && !column->m_layout))
        return;
    column->m_layout = this;
    m_columns.insert(m_columns.begin() + std::clamp(pos, 0, GetColumnCount()), std::move(column));
    Uncompose();
}

void CLayout::Remove(int first, int last)
{
    // Both ends are included and are cut to the existing columns: Remove(1, 9) on three columns
    // takes out 1 and 2.
    first = std::max(first, 0);
    last = std::min(last, GetColumnCount() - 1);
    if (first > last)
        return;
    for (int i = first; i <= last; ++i) {
        // Other holders may keep the column alive, so its link and lines are cleared before it
        // leaves the list.
        m_columns[std::size_t(i)]->m_layout = nullptr;
        m_columns[std::size_t(i)]->m_lines.clear();
    }
    m_columns.erase(m_columns.begin() + first, m_columns.begin() + last + 1);
    Uncompose();
}

CColumn* CLayout::GetColumn(int i) const
{
    if (i < 0 || i >= GetColumnCount())
        return nullptr;
    return m_columns[std::size_t(i)].get();
}

void CLayout::SetColumnWrapping(int mode)
{
    m_wrapping = std::clamp(mode, 0, 2);
    Uncompose();
}

void CLayout::SetIsArtistic(bool artistic)
{
    m_artistic = artistic;
    Uncompose();
}

void CLayout::SetIsArtisticHeight(bool grow)
{
    m_artisticHeight = grow;
    Uncompose();
}

void CLayout::SetArtisticAlignOveridesPara(bool overrides)
{
    m_artisticAlignOverrides = overrides;
    Uncompose();
}

void CLayout::SetArtisticAlign(int align)
{
    m_artisticAlign = std::clamp(align, 0, 4);
    Uncompose();
}

void CLayout::Set(int n, bool on)
{
    if (n == 10) {
        m_showHidden = on;
        Uncompose();
    }
}

void CLayout::Uncompose()
{
    m_composed = false;
    // Settings changed: nothing composed before can be kept (the shaped paragraphs still can).
    m_cache->starts.clear();
}

// An edit shows here as a different change count, without Uncompose having run. The paragraph
// starts therefore survive, and Compose can keep the lines ahead of the edit.
bool CLayout::IsComposedClient() const { return m_composed && m_story && m_composedChange == m_story->GetChangeCount(); }

void CLayout::Compose(bool force)
{
    // Without a story the old lines are reported for redrawing and then removed, so nothing stays
    // on view.
    if (!m_story) {
        for (const auto& column : m_columns) {
            for (const CLinePart& line : column->m_lines)
                m_invalidater->VisitLine(line);
            column->m_lines.clear();
        }
        return;
    }
    const CRoot* root = m_story->GetRoot();
    const OCFontMap* map = root ? root->GetFontMap() : nullptr;
    // Shapings made under another map are discarded. Composition is forced as well, because the
    // kept lines point at faces chosen under that map.
    if (m_cache->fontMap != map) {
        m_cache->shaped.clear();
        m_cache->fontMap = map;
        force = true;
    }
    if (!force && IsComposedClient())
        return;
    const FontMapScope fontMap(map);
    Composer composer {*this, *m_story, *m_cache};
    // Keep every line of the paragraphs before the first one that changed; wrapping modes that measure the
    // widest line and aligned frames place every line again.
    int keepParas = 0;
    const bool canKeep = !force && !m_artistic && m_wrapping != ColumnWrapping::NoWrapMeasureWidest
                         && std::all_of(m_columns.begin(), m_columns.end(), [](const auto& c) { return c->GetFrameAlign() == 0; });
    if (canKeep) {
        const auto& starts = m_cache->starts;
        const int paraCount = m_story->GetParagraphCount();
        // A paragraph is kept while its object, its first glyph and its shaping are those of the
        // last pass. The loop stops short of the last paragraph, which is composed again even when
        // unchanged, so there is a start to resume from.
        while (keepParas < int(starts.size()) && keepParas + 1 < paraCount) {
            const CParagraph* para = m_story->GetParagraph(keepParas);
            const auto it = m_cache->shaped.find(para);
            if (starts[std::size_t(keepParas)].para != para || starts[std::size_t(keepParas)].first != para->GetStart()
                || it == m_cache->shaped.end() || !it->second->Matches(*para, m_showHidden))
                break;
            ++keepParas;
        }
        // The next paragraph starts where the old one at its place did, if that one was composed at all.
        if (keepParas >= int(starts.size()))
            keepParas = 0;
        // A paragraph kept with the next one moves with it, so it composes again with the first changed one.
        while (keepParas > 0 && m_story->GetParagraph(keepParas - 1)->GetParaAtts()->Get(ParaBoolKeepWithNext))
            --keepParas;
    }
    int kept = 0;
    if (keepParas > 0) {
        // Copied, because ComposeFrom cuts and extends starts while it runs.
        const CLayout::ParaCache::ParaStart start = m_cache->starts[std::size_t(keepParas)];
        for (const auto& column : m_columns) {
            // Lines about to go report their areas first, so the places they leave are redrawn.
            std::erase_if(column->m_lines, [this, keepParas](const CLinePart& line) {
                if (line.m_paragraph < keepParas)
                    return false;
                m_invalidater->VisitLine(line);
                return true;
            });
            kept += int(column->m_lines.size());
        }
        composer.column = start.column;
        composer.y = start.y;
        composer.prevSpaceAfter = start.spaceAfterBefore;
        const CColumn* col = composer.Column();
        // Read from the lines that were really kept, since it decides whether the next paragraph
        // gets its space before.
        composer.columnHasLine = col && !col->m_lines.empty();
    } else {
        for (const auto& column : m_columns) {
            for (const CLinePart& line : column->m_lines)
                m_invalidater->VisitLine(line);
            column->m_lines.clear();
        }
        composer.StartColumn(0);
    }
    // Without columns there is nowhere to put text, so just an empty story counts as finished.
    const bool done = m_columns.empty() ? m_story->IsClientEmpty() : composer.ComposeFrom(keepParas);
    m_overflowed = !done;
    // Forget shaped paragraphs the story no longer has.
    if (m_cache->shaped.size() > std::size_t(m_story->GetParagraphCount()) * 2 + 8) {
        // The table is cleared out only when it has well outgrown the story: with 100 paragraphs,
        // from 209 entries on. Shapings of merged paragraphs go as well and are made again when
        // needed.
        std::unordered_map<const CParagraph*, std::unique_ptr<ShapedParagraph>> live;
        for (int p = 0; p < m_story->GetParagraphCount(); ++p) {
            const CParagraph* para = m_story->GetParagraph(p);
            if (auto it = m_cache->shaped.find(para); it != m_cache->shaped.end())
                live.emplace(para, std::move(it->second));
        }
        m_cache->shaped = std::move(live);
    }
    // Measures, frame alignment and overset.
    m_overset = false;
    for (const auto& column : m_columns) {
        CColumn& col = *column;
        col.m_measure = 0.0;
        // The widest line, indents included. It must be known before RealignToMeasure can place
        // any line within it.
        for (const CLinePart& line : col.m_lines)
            col.m_measure = std::max(col.m_measure, line.GetWidthUsed(false) + line.GetLeftIndent() + line.GetRightIndent());
        if ((m_wrapping == ColumnWrapping::NoWrapMeasureWidest || m_artistic) && !col.m_lines.empty())
            RealignToMeasure(col);
        if (!col.m_lines.empty() && col.GetFrameAlign() != 0 && !GrowsColumnsOf(*this))
            AlignInFrame(col);
        for (const CLinePart& line : col.m_lines) {
            if (m_artistic || m_artisticHeight)
                continue;
            const CLayRect box = line.GetBBox();
            // Overset is a placed line that sticks out of its box, such as one too tall for its
            // column; overflow is text that found no place. The test follows frame alignment,
            // which changes the lines' bottoms, and allows half a unit for rounding.
            if (line.GetBottom() > col.m_flowBox.bottom + 0.5 || box.right > col.m_flowBox.right + 0.5)
                m_overset = true;
        }
        // The lines laid out afresh (all of them when none was kept) are to be drawn.
        for (const CLinePart& line : col.m_lines)
            if (line.m_paragraph >= keepParas)
                m_invalidater->VisitLine(line);
    }
    // Recorded last, so the layout does not count as composed while the lines are still being
    // moved.
    m_composedChange = m_story->GetChangeCount();
    m_composed = true;
    m_lastShaped = composer.shapedCount;
    m_lastKept = kept;
}

bool CLayout::GrowsColumnsOf(const CLayout& layout) { return layout.m_artistic || layout.m_artisticHeight; }

void CLayout::RealignToMeasure(CColumn& col)
{
    // Lines that do not wrap align within the widest line.
    for (CLinePart& line : col.m_lines) {
        const CParaAtts& para = *m_story->GetParagraph(line.m_paragraph)->GetParaAtts();
        int align = para.Get(ParaIntAlign);
        if (m_artistic && m_artisticAlignOverrides)
            align = m_artisticAlign;
        // In a measure of 500, a line that uses 300 moves by 100 when centred and by 200 when set
        // right. Other alignments keep their place.
        const double used = line.GetWidthUsed(false) + line.GetLeftIndent() + line.GetRightIndent();
        double shift = 0.0;
        if (align == Align::Centre)
            shift = (col.m_measure - used) / 2.0;
        else if (align == Align::Right)
            shift = col.m_measure - used;
        if (shift == 0.0)
            continue;
        for (CLaidGlyph& g : line.m_laid)
            g.x += shift;
        for (CShownGlyph& s : line.m_shown)
            s.x += shift;
    }
}

void CLayout::AlignInFrame(CColumn& col)
{
    const double used = col.m_lines.back().GetBottom() - col.m_lines.front().GetTop();
    // A box 700 high with 400 of text leaves 300: centred lines move by 150, bottom-aligned ones
    // by 300, and four spread lines by 0, 100, 200 and 300. Text taller than the box stays at the
    // top, and a single spread line does not move.
    const double slack = col.m_flowBox.Height() - used;
    if (slack <= 0.0)
        return;
    const int count = int(col.m_lines.size());
    const int align = col.GetFrameAlign();
    for (int i = 0; i < count; ++i) {
        double dy = 0.0;
        if (align == 1)
            dy = slack / 2.0;
        else if (align == 2)
            dy = slack;
        else if (align == 3 && count > 1)
            dy = slack * i / (count - 1);
        CLinePart& line = col.m_lines[std::size_t(i)];
        line.m_top += dy;
        line.m_baseline += dy;
        // Shown glyphs store their own y and must follow the line. Laid glyphs need no change,
        // since their height is read as m_baseline plus a shift.
        for (CShownGlyph& s : line.m_shown)
            s.y += dy;
    }
}

bool CLayout::IsOverflowed()
{
    Compose(false);
    return m_overflowed;
}

bool CLayout::IsOverset()
{
    Compose(false);
    return m_overset;
}

std::optional<CLayout::GlyphPos> CLayout::GetGlyphPos(int index)
{
    Compose(false);
    if (!m_story)
        return std::nullopt;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const auto& lines = m_columns[std::size_t(c)]->m_lines;
        // Finds the first line that starts after index, so the line before it is the candidate.
        // This depends on a column's lines being in glyph order.
        const auto it = std::upper_bound(lines.begin(), lines.end(), index,
                                         [](int i, const CLinePart& line) { return i < line.m_first; });
        if (it == lines.begin())
            continue;
        const CLinePart& line = *(it - 1);
        // An index equal to a line's end belongs to the line that starts there. At the story's end
        // no such line exists, so the last line answers with the place after its last glyph.
        if (index < line.m_end || (index == line.m_end && index >= m_story->GetClientGlyphCount())) {
            if (const auto point = line.GetGlyphPos(index))
                return GlyphPos {c, int(it - 1 - lines.begin()), *point};
        }
    }
    return std::nullopt;
}

std::optional<CHitResult> CLayout::HitTest(const CLayPoint& point)
{
    Compose(false);
    std::optional<CHitResult> best;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const auto& lines = m_columns[std::size_t(c)]->m_lines;
        for (int l = 0; l < int(lines.size()); ++l) {
            const CLinePart& line = lines[std::size_t(l)];
            // The distance is 0 while the point is level with the line, so a point beside the text
            // goes to the nearest glyph of that line.
            const double dy = point.y < line.GetTop() ? line.GetTop() - point.y
                              : point.y > line.GetBottom() ? point.y - line.GetBottom() : 0.0;
            for (const CLaidGlyph& g : line.m_laid) {
                const double dx = point.x < g.x ? g.x - point.x : point.x > g.x + g.advance ? point.x - g.x - g.advance : 0.0;
                const double distance = std::hypot(dx, dy);
                // On equal distance the glyph found first stays, so a point between two columns
                // goes to the earlier one.
                if (best && distance >= best->distance)
                    continue;
                // The caret goes before the glyph on its leading half, after it on its trailing half; a line's end
                // glyph takes the caret before it.
                const bool leading = g.rtl ? point.x >= g.x + g.advance / 2.0 : point.x < g.x + g.advance / 2.0;
                // For a glyph at 100 that is 20 wide, a point at 105 answers its own index and one
                // at 115 the next.
                int index = leading ? g.index : g.index + 1;
                const CGlyph& glyph = m_story->GetGlyph(g.index);
                if (glyph.IsSeparator() && glyph.GetKind() != CGlyph::Tab)
                    index = g.index;
                // Keeps the caret from going past the end of the story's text.
                index = std::min(index, m_story->GetClientGlyphCount());
                best = CHitResult {index, c, l, distance};
            }
        }
    }
    return best;
}

} // namespace Lettrix
