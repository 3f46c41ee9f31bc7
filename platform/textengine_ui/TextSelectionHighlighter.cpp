/*
 * Narrows a selection step by step to filled rectangles: story range, then the lines of each
 * column, then stretches of glyphs that touch on screen. Each level clips the range before calling
 * the next, so VisitLine gets a non-empty part of its own line. All filling goes through
 * FillPolygon, which also keeps the count, so overrides of VisitLine that use it are counted too.
 */
#include "platform/textengine_ui/TextSelectionHighlighter.h"

#include "platform/gdi/RenderConstants.h"
#include "platform/gdi/RenderContext.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

#include <algorithm>
#include <cmath>

namespace OuiLettrix {

namespace {

LONG roundedHighlightCoord(double v)
{
    // Rounds to the nearest whole unit, so rectangles that share an edge value also share the
    // rounded edge and leave no gap.
    return static_cast<LONG>(std::lround(v));
}

} // namespace

CTextSelectionHighlighter::CTextSelectionHighlighter(CRenderContext& rc) : m_rc(rc) {}

CTextSelectionHighlighter::~CTextSelectionHighlighter() = default;

void CTextSelectionHighlighter::VisitSelection(const Lettrix::CSelection& selection)
{
    const Lettrix::CStory* story = selection.GetStory();
    if (!story || selection.empty())
        return;
    // Other layouts of the same story are not highlighted from here; a caller can pass one to
    // VisitRange itself.
    if (const Lettrix::CLayout* layout = story->GetFirstLayout())
        VisitRange(*layout, selection.gbegin().GetIndex(), selection.gend().GetIndex());
}

void CTextSelectionHighlighter::VisitRange(const Lettrix::CLayout& layout, int first, int end)
{
    if (first >= end)
        return;
    // Composing changes the layout, hence the cast. It must come before the columns and lines are
    // read, since they are its result.
    const_cast<Lettrix::CLayout&>(layout).Compose();
    for (int c = 0; c < layout.GetColumnCount(); ++c) {
        const Lettrix::CColumn* column = layout.GetColumn(c);
        if (!column)
            continue;
        for (const Lettrix::CLinePart& line : column->Lines()) {
            // Clips the range to the line: glyphs [15, 40) on a line holding [10, 20) give [15,
            // 20), and a line outside the range gives from >= to and is skipped.
            const int from = std::max(first, line.GetFirst());
            const int to = std::min(end, line.GetEnd());
            if (from < to)
                VisitLine(line, from, to);
        }
    }
}

void CTextSelectionHighlighter::VisitLine(const Lettrix::CLinePart& line, int first, int end)
{
    // Glyphs in display order: a stretch of selected glyphs next to each other on screen is one rectangle, so
    // mixed-direction lines give one rectangle per visual stretch.
    std::vector<const Lettrix::CLaidGlyph*> selected;
    for (const Lettrix::CLaidGlyph& laid : line.Laid()) {
        // Hidden glyphs are left out, so they neither widen a stretch nor start one.
        if (laid.index >= first && laid.index < end && !laid.hidden)
            selected.push_back(&laid);
    }
    std::sort(selected.begin(), selected.end(),
              [](const Lettrix::CLaidGlyph* a, const Lettrix::CLaidGlyph* b) { return a->x < b->x; });
    const double top = line.GetTop();
    const double bottom = line.GetBottom();
    constexpr double kTouching = 0.5;
    size_t i = 0;
    while (i < selected.size()) {
        double left = selected[i]->x;
        double right = left + selected[i]->advance;
        size_t j = i + 1;
        // The tolerance bridges small gaps. A glyph at 0 with advance 10 reaches 10.5, so one at
        // 10.3 with advance 8 joins and moves the right edge to 18.3; one at 20 is beyond 18.8 and
        // starts a new rectangle.
        while (j < selected.size() && selected[j]->x <= right + kTouching) {
            // The maximum keeps the edge from moving back when an overlapping glyph ends earlier
            // than the one before it.
            right = std::max(right, selected[j]->x + selected[j]->advance);
            ++j;
        }
        // A stretch made up of glyphs without advance has no width and is not filled or counted.
        if (right > left) {
            FillPolygon({{roundedHighlightCoord(left), roundedHighlightCoord(top)},
                         {roundedHighlightCoord(right), roundedHighlightCoord(top)},
                         {roundedHighlightCoord(right), roundedHighlightCoord(bottom)},
                         {roundedHighlightCoord(left), roundedHighlightCoord(bottom)}});
        }
        i = j;
    }
}

void CTextSelectionHighlighter::FillPolygon(const std::vector<POINT>& points)
{
    // Fewer than three points enclose no area; such a call leaves the count unchanged.
    if (points.size() < 3)
        return;
    // The caller's fill mode is read first and put back afterwards, as the render context is
    // shared with other drawing.
    const int oldMode = m_rc.GetPolygonFillMode();
    m_rc.SetPolygonFillMode(OrvexGDI::FillModeNonZero);
    m_rc.Polygon(points.data(), static_cast<int>(points.size()));
    m_rc.SetPolygonFillMode(oldMode);
    ++m_polygons;
}

} // namespace OuiLettrix
