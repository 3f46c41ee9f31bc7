/*
 * Highlights selected text on a path by filling one turned box per glyph, as a single rectangle
 * could not follow the bends. Each box is built around the glyph's pen position on the curve,
 * turned by the direction there, and mapped through the transform before it is filled. Without a
 * placer, the base class highlights the line as straight text.
 */
#include "text/CurvedTextSelectionHighlighter.h"

#include "platform/textengine/Layout.h"
#include "text/TextRunEnumerator.h"

#include <cmath>

CCurvedTextSelectionHighlighter::CCurvedTextSelectionHighlighter(CRenderContext& rc, const ICurveGlyphPlacer* placer,
                                                                 const O2DLtGeneral& transform, unsigned run)
    : CTextSelectionHighlighter(rc), m_placer(placer), m_transform(transform), m_run(run)
{
}

void CCurvedTextSelectionHighlighter::VisitLine(const Lettrix::CLinePart& line, int first, int end)
{
    if (!m_placer) {
        CTextSelectionHighlighter::VisitLine(line, first, end);
        return;
    }
    const double baseline = line.GetBaselinePos().y;
    const double ascent = baseline - line.GetTop();
    const double descent = line.GetBottom() - baseline;
    for (const Lettrix::CLaidGlyph& laid : line.Laid()) {
        // The selection is half-open: the glyph at end is not included.
        if (laid.index < first || laid.index >= end || laid.hidden || laid.advance <= 0.0)
            continue;
        // As the glyph is placed: the middle of its advance on the path, turned by the direction there.
        const double half = laid.advance / 2.0;
        const auto placed = m_placer->PlaceOnCurve(m_run, laid.x + half, baseline);
        if (!placed)
            continue;
        const double c = std::cos(placed->angle);
        const double s = std::sin(placed->angle);
        // Steps back half an advance from the middle to the pen position: at angle 0 with advance
        // 10, x moves by 5 and y stays.
        const double penX = placed->point.x - std::round(c * half);
        const double penY = placed->point.y + std::round(s * half);
        const double xs[4] = {0.0, laid.advance, laid.advance, 0.0};
        const double ys[4] = {-ascent, -ascent, descent, descent};
        std::vector<POINT> corners;
        for (int k = 0; k < 4; ++k) {
            // Corners are relative to the pen, with y growing downwards, so the ascent is
            // negative.
            O2DDblPoint p(penX + c * xs[k] + s * ys[k], penY - s * xs[k] + c * ys[k]);
            m_transform.ApplyTo(p);
            corners.push_back(POINT {LONG(std::lround(p.x)), LONG(std::lround(p.y))});
        }
        FillPolygon(corners);
    }
}
