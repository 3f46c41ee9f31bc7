/*
 * Decides whether a pixel grid is worth showing and lists its lines. The two functions share no
 * state and do not call each other. Vertical lines come first, then horizontal ones.
 */
#include "view/PixelGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr long long kPixelGridMinDevicePixels = 8;
}

bool IsPixelGridShown(double pagesWidthOnDevice, int pictureWidth)
{
    if (pictureWidth <= 0 || !std::isfinite(pagesWidthOnDevice))
        return false;
    // The cap keeps the cast within long long. With a picture 100 wide, 899 across gives 8 and no
    // grid, while 900 gives 9 and shows it.
    const auto across = static_cast<long long>(std::min(std::abs(pagesWidthOnDevice), 1e15));
    return across / pictureWidth > kPixelGridMinDevicePixels;
}

std::vector<PixelGridLine> PixelGridLines(const CRect& pages, const CSize& size, const CRect& visible)
{
    std::vector<PixelGridLine> lines;
    if (size.cx <= 0 || size.cy <= 0 || pages.IsRectEmpty())
        return lines;
    const int top = std::max(pages.top, visible.top);
    const int bottom = std::min(pages.bottom, visible.bottom);
    const int left = std::max(pages.left, visible.left);
    const int right = std::min(pages.right, visible.right);
    if (top > bottom || left > right)
        return lines;
    // The pitch stays fractional and each boundary is rounded by itself, so errors do not add up:
    // pages 100 wide with 3 pixels give lines at 0, 33, 67 and 100.
    const double pitchX = static_cast<double>(pages.Width()) / size.cx;
    const double pitchY = static_cast<double>(pages.Height()) / size.cy;
    // Only the boundaries that fall within the visible part are visited, however large the picture.
    const auto firstK = [](int from, int origin, double pitch) {
        return std::max(0, static_cast<int>(std::floor((from - origin) / pitch)));
    };
    for (int k = firstK(left, pages.left, pitchX); k <= size.cx; ++k) {
        const int x = pages.left + static_cast<int>(std::lround(k * pitchX));
        if (x > right)
            break;
        // The first k is rounded down, so its line may lie before the visible part.
        if (x >= left)
            lines.push_back({POINT{x, top}, POINT{x, bottom}});
    }
    for (int k = firstK(top, pages.top, pitchY); k <= size.cy; ++k) {
        const int y = pages.top + static_cast<int>(std::lround(k * pitchY));
        if (y > bottom)
            break;
        if (y >= top)
            lines.push_back({POINT{left, y}, POINT{right, y}});
    }
    return lines;
}
