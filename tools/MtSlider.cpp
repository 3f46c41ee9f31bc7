/*
 * Converts between a mouse x and a value along a line, and draws the line with its knob. Both
 * conversions measure from the stored ends, so SetEnds comes first. Draw takes the knob's place
 * from GetKnobPoint, which keeps the picture in step with the value.
 */
#include "tools/MtSlider.h"

#include "tools/MtCanvasMetrics.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"

#include <algorithm>
#include <cmath>

void CMtSlider::SetEnds(const CPoint& start, const CPoint& end)
{
    m_start = start;
    m_end = end;
}

void CMtSlider::SetValueFromX(int x)
{
    const int span = m_end.x - m_start.x;
    // Without a span there is nothing to divide by, so the value jumps from 0 to 1 at the line
    // itself.
    if (span == 0) {
        m_value = x < m_start.x ? 0.0 : 1.0;
        return;
    }
    // From 100 to 300, an x of 150 gives 0.25 and 350 is held at 1. Ends running right to left
    // work too, as both differences change sign.
    m_value = std::clamp(double(x - m_start.x) / span, 0.0, 1.0);
}

CPoint CMtSlider::GetKnobPoint() const
{
    // std::lround rounds halves away from zero.
    return CPoint(m_start.x + int(std::lround((m_end.x - m_start.x) * m_value)), m_start.y);
}

void CMtSlider::Draw(OrvexGDI::CRenderContextStack& context, COLORREF colour, int knobKind) const
{
    const int c = int(std::lround(MtCanvasMetrics::ContextPixelsToWorld(context, 3.0)));
    const double penWidth = MtCanvasMetrics::ContextPixelsToWorld(context, 1.0);
    // The offsets below need a whole number of at least 1, while the pen keeps its fractional
    // width.
    const int pen = std::max(1, int(std::lround(penWidth)));
    OrvexGDI::CPenSession line(context, MakePtr<CGDIPen>(colour, BYTE(255), penWidth));
    OrvexGDI::CBrushSession noFill(context, MakePtr<CGDIBrush>());
    const auto segment = [&context](int x0, int y0, int x1, int y1) {
        const POINT points[2] = {{x0, y0}, {x1, y1}};
        context.PolyLine(points, 2);
    };
    // Equal x coordinates mean a vertical line with level ticks; otherwise the line is drawn level
    // at the start's y.
    if (m_start.x == m_end.x) {
        const int x = m_start.x;
        segment(x, m_start.y + pen, x, m_end.y);
        segment(x - c, m_start.y, x + pen + c, m_start.y);
        segment(x - c, m_end.y, x + pen + c, m_end.y);
    } else {
        const int y = m_start.y;
        segment(m_start.x + pen, y, m_end.x, y);
        segment(m_start.x, y - c, m_start.x, y + pen + c);
        segment(m_end.x, y - c, m_end.x, y + pen + c);
    }
    // The knob: a white handle of the preference's size, square or round.
    const CPoint knob = GetKnobPoint();
    // Never below 1, so a small handle size still leaves a box 2 units wide.
    const int half = std::max(1, int(std::lround(MtCanvasMetrics::ContextPixelsToWorld(
                                     context, MtCanvasMetrics::HandleSize()))) / 2);
    OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(RGB(255, 255, 255)));
    const CRect box(knob.x - half, knob.y - half, knob.x + half, knob.y + half);
    if (knobKind == kRoundKnob)
        context.Ellipse(box);
    else
        context.Rectangle(box);
}
