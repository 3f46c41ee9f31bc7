/*
 * Keeps the geometry of a three-axis rotation control and turns a mouse drag on it into angles.
 * Setup places the square and handles, HitTest picks the drag mode and remembers the start point,
 * and UpdateDrag measures from that start, so they have to run in this order. Draw reads the same
 * square and handles but changes nothing.
 */
#include "tools/MtRotation.h"

#include "tools/MtCanvasMetrics.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr UINT kMtRotationVerticalCursor = 731;
constexpr UINT kMtRotationHorizontalCursor = 729;
constexpr UINT kMtRotationRingCursor = 733;
constexpr UINT kMtRotationDefaultCursor = 477;

// Halving drops the odd unit, and the far edge is added from the near one, so the full size is
// kept: a width of 7 about x 10 runs from 7 to 14.
CRect MtBoxAround(const CPoint& centre, int width, int height)
{
    const int left = centre.x - width / 2;
    const int top = centre.y - height / 2;
    return CRect(left, top, left + width, top + height);
}

} // namespace

CPoint CMtRotation::centre() const
{
    return CPoint((m_square.left + m_square.right) / 2, (m_square.top + m_square.bottom) / 2);
}

void CMtRotation::Setup(const CRect& rect)
{
    // Half of the shorter side: a rectangle of 100 by 61 gives 30, hence a square 60 across.
    const int e = std::min(rect.Width(), rect.Height()) / 2;
    const CPoint c((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    m_square = CRect(c.x - e, c.y - e, c.x + e, c.y + e);
    m_handles[kTopHandle] = CPoint(c.x, c.y - e);
    m_handles[kBottomHandle] = CPoint(c.x, c.y + e);
    m_handles[kLeftHandle] = CPoint(c.x - e, c.y);
    m_handles[kRightHandle] = CPoint(c.x + e, c.y);
}

bool CMtRotation::HitTest(const CPoint& p)
{
    return HitTest(p, MtCanvasMetrics::ActiveViewPixelsToTile(MtCanvasMetrics::HandleSize() + 3),
                   MtCanvasMetrics::ActiveViewPixelsToTile(1));
}

bool CMtRotation::HitTest(const CPoint& p, int box, int pixelUnits)
{
    const auto grabs = [&](HandleIndex index) { return MtBoxAround(m_handles[index], box, box).PtInRect(p); };
    int mode = -1;
    // The handles go before the ring because their centres lie on it; a press there would fit
    // both.
    if (grabs(kTopHandle) || grabs(kBottomHandle))
        mode = kVerticalHandles;
    else if (grabs(kLeftHandle) || grabs(kRightHandle))
        mode = kHorizontalHandles;
    else {
        const double r = m_square.Width() / 2.0;
        const CPoint c = centre();
        const double d = std::hypot(double(p.x - c.x), double(p.y - c.y));
        // The tolerance counts on both sides of the line: with a radius of 30 and 2 units,
        // distances above 28 and below 32 hit.
        if (std::abs(d - r) < pixelUnits)
            mode = kRing;
    }
    if (mode < 0)
        return false;
    // Reached on a hit only, so a miss leaves the mode and start of the last hit in place.
    m_mode = mode;
    m_dragStart = p;
    return true;
}

HCURSOR CMtRotation::GetCursor() const
{
    switch (m_mode) {
    case kVerticalHandles: return LoadCursor(kMtRotationVerticalCursor);
    case kHorizontalHandles: return LoadCursor(kMtRotationHorizontalCursor);
    case kRing: return LoadCursor(kMtRotationRingCursor);
    default: return LoadCursor(kMtRotationDefaultCursor);
    }
}

void CMtRotation::UpdateDrag(const CPoint& p)
{
    // The angles are totals since the press, not steps to add up, so each call starts again from
    // zero.
    m_angleX = m_angleY = m_angleZ = 0.0;
    constexpr double pi = std::numbers::pi;
    switch (m_mode) {
    case kVerticalHandles:
        // The whole height of the square is half a turn: 50 units down in a square 100 high gives
        // pi / 2.
        if (m_square.Height() != 0)
            m_angleX = double(p.y - m_dragStart.y) / m_square.Height() * pi;
        break;
    case kHorizontalHandles:
        if (m_square.Width() != 0)
            m_angleY = double(p.x - m_dragStart.x) / m_square.Width() * pi;
        break;
    case kRing: {
        const CPoint c = centre();
        // With x passed first, the angle is measured from the positive y axis towards positive x.
        // A drag from (0, r) to (r, 0) about the centre gives pi / 2.
        m_angleZ = std::atan2(double(p.x - c.x), double(p.y - c.y))
                   - std::atan2(double(m_dragStart.x - c.x), double(m_dragStart.y - c.y));
        break;
    }
    default:
        break;
    }
}

void CMtRotation::Draw(OrvexGDI::CAlphaBitmapRC& context) const
{
    const double pixel = MtCanvasMetrics::ContextPixelsToWorld(context, 1.0);
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(m_colour, BYTE(255), pixel));
    {
        // Scoped to the circle, so that the white brush below fills only the handles.
        OrvexGDI::CBrushSession noFill(context, MakePtr<CGDIBrush>());
        context.Ellipse(m_square, 0, 36000);
    }
    OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(RGB(255, 255, 255)));
    const int a = MtCanvasMetrics::HandleSize();
    const int b = a + 2;
    const int along = int(std::lround(MtCanvasMetrics::ContextPixelsToWorld(context, a)));
    const int across = int(std::lround(MtCanvasMetrics::ContextPixelsToWorld(context, b)));
    for (int index = 0; index < 4; ++index) {
        // A box is two device pixels longer across the ring than along it: for a size of 3, the
        // top one is 3 wide and 5 high, the left one 5 wide and 3 high.
        const bool topOrBottom = index == kTopHandle || index == kBottomHandle;
        const CRect box = topOrBottom ? MtBoxAround(m_handles[size_t(index)], along, across)
                                      : MtBoxAround(m_handles[size_t(index)], across, along);
        context.Rectangle(box);
        const POINT diagonals[2][2] = {{{box.left, box.top}, {box.right, box.bottom}},
                                       {{box.right, box.top}, {box.left, box.bottom}}};
        for (const auto& line : diagonals)
            context.PolyLine(line, 2);
    }
}
