#include "panes/NavigatorZoom.h"

#include <algorithm>
#include <cstdint>

namespace {

// MulDiv: zoom × numerator / denominator rounded to the nearest, held above 0 and inside int.
int navigatorMulDiv(int zoom, int numerator, int denominator)
{
    const std::int64_t product = static_cast<std::int64_t>(std::max(zoom, 1)) * numerator;
    const std::int64_t result = (product + denominator / 2) / denominator;
    return static_cast<int>(std::clamp<std::int64_t>(result, 1, INT32_MAX));
}

} // namespace

int NavigatorZoomIn(int zoom)
{
    const int next = navigatorMulDiv(zoom, 5, 4);
    // Small zooms would round back to themselves: always move at least one step.
    return next == zoom && zoom < INT32_MAX ? zoom + 1 : next;
}

int NavigatorZoomOut(int zoom)
{
    const int next = navigatorMulDiv(zoom, 4, 5);
    return next == zoom && zoom > 1 ? zoom - 1 : next;
}
