#include "commands/FitTransform.h"

#include <algorithm>

O2DLtGeneral FitRectTransform(const CRect& source, const CRect& destination, bool cover)
{
    // Nothing to measure from, or nothing to scale onto: scaling would divide by zero or flatten the content
    // beyond undoing.
    if (source.Width() == 0 || source.Height() == 0 || destination.Width() == 0 || destination.Height() == 0)
        return {};
    // Integer centres, truncated toward zero, as page rectangles are placed.
    const long sx = (static_cast<long>(source.left) + source.right) / 2;
    const long sy = (static_cast<long>(source.top) + source.bottom) / 2;
    const long dx = (static_cast<long>(destination.left) + destination.right) / 2;
    const long dy = (static_cast<long>(destination.top) + destination.bottom) / 2;
    const double fx = static_cast<double>(destination.Width()) / source.Width();
    const double fy = static_cast<double>(destination.Height()) / source.Height();
    const double s = cover ? std::max(fx, fy) : std::min(fx, fy);
    return O2DLtGeneral(s, 0, dx - s * sx, 0, s, dy - s * sy);
}
