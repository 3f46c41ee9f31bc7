/*
 * Draws the grid in world coordinates over a clip rectangle. Each slice first chooses a spacing
 * that suits the target's zoom, which is expanded into a list of positions inside the clip. The
 * two lists are then either combined into crosses at their crossings or drawn as full-length
 * lines, with the slice deciding which are major.
 */
#include "render/SnapGrid.h"

#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <cmath>
#include <vector>

namespace {

// World dash and gap of the dashed style.
constexpr double kGridDashLength = 300.0;

// The positions of lines that fall inside [from, to]; the spacing begins at or before from.
std::vector<double> snapGridPositions(const SnapGridLines& lines, double from, double to)
{
    std::vector<double> positions;
    for (int i = 0; i < lines.count; ++i) {
        // Multiplying instead of adding step repeatedly keeps rounding errors from building up
        // along the axis. With origin 0, step 100 and a clip from 250 to 450, first is 200, which
        // the test below drops, leaving 300 and 400.
        const double at = lines.first + i * lines.step;
        if (at >= from && at <= to)
            positions.push_back(at);
    }
    return positions;
}

POINT snapGridPoint(double x, double y)
{
    return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

CPtr<OrvexGDI::CGDIPen> snapGridPen(COLORREF colour, bool dashed)
{
    CPtr<OrvexGDI::CGDIPen> pen = MakePtr<OrvexGDI::CGDIPen>(colour, 255, 0.0);
    if (dashed)
        pen->SetDashes({kGridDashLength, kGridDashLength});
    return pen;
}

} // namespace

void CSnapGrid::Render(OrvexGDI::IRenderTarget& target, const CRect& clip) const
{
    if (clip.IsRectEmpty())
        return;
    const O2DLtGeneral toWorld = target.GetDeviceToWorldTransform();
    const SnapGridLines across = m_horizontal.GetDrawSpacing(clip.left, clip.right, toWorld);
    const SnapGridLines down = m_vertical.GetDrawSpacing(clip.top, clip.bottom, toWorld);
    const std::vector<double> xs = snapGridPositions(across, clip.left, clip.right);
    const std::vector<double> ys = snapGridPositions(down, clip.top, clip.bottom);
    // One axis without lines still lets the other draw its own, though dots need both.
    if (xs.empty() && ys.empty())
        return;
    // Switched on only after the early returns, so that none of them leaves the target aligned.
    target.SetPixelAligned(true);
    if (m_style == kDots) {
        // A cross one device pixel to each side of every crossing.
        const double arm = std::fabs(toWorld.ApplyTo(1.0));
        const CPtr<OrvexGDI::CGDIPen> pen = snapGridPen(m_colour, false);
        for (const double y : ys) {
            for (const double x : xs) {
                target.DrawLine(snapGridPoint(x - arm, y), snapGridPoint(x + arm, y), pen.get());
                target.DrawLine(snapGridPoint(x, y - arm), snapGridPoint(x, y + arm), pen.get());
            }
        }
    } else {
        const bool dashed = m_style == kDashedLines;
        const CPtr<OrvexGDI::CGDIPen> major = snapGridPen(m_colour, dashed);
        const CPtr<OrvexGDI::CGDIPen> minor = snapGridPen(GetMinorColour(), dashed);
        for (const double y : ys) {
            // The drawn step is passed, not the gap, so major lines thin out with the zoom. With
            // origin 0, five subdivisions and step 200, y = 1000 has index 5 and is major, while
            // 1200 is minor.
            const OrvexGDI::CGDIPen* pen = m_vertical.IsMajorLine(y, down.step) ? major.get() : minor.get();
            target.DrawLine(snapGridPoint(clip.left, y), snapGridPoint(clip.right, y), pen);
        }
        for (const double x : xs) {
            const OrvexGDI::CGDIPen* pen = m_horizontal.IsMajorLine(x, across.step) ? major.get() : minor.get();
            target.DrawLine(snapGridPoint(x, clip.top), snapGridPoint(x, clip.bottom), pen);
        }
    }
    target.SetPixelAligned(false);
}
