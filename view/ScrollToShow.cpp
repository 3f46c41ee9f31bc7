#include "view/ScrollToShow.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

bool meets(const CRect& a, const CRect& b)
{
    return !a.IsRectEmpty() && !b.IsRectEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom
           && b.top < a.bottom;
}

// The shift d, nearest to 0, that brings [low, high) inside [bandLow + d, bandHigh + d) with margin to spare;
// the margin shrinks when the band has no room for it, and an area wider than the band keeps its start in view.
LONG shiftOnAxis(LONG low, LONG high, LONG bandLow, LONG bandHigh, int margin)
{
    const LONG room = (bandHigh - bandLow) - (high - low);
    if (room < 0)
        return low - bandLow;
    const LONG m = std::min<LONG>(margin, room / 2);
    const LONG least = high + m - bandHigh;
    const LONG most = low - m - bandLow;
    if (least <= 0 && 0 <= most)
        return 0;
    return least > 0 ? least : most;
}

CSize shiftInto(const CRect& band, const CRect& area, int margin)
{
    return CSize(shiftOnAxis(area.left, area.right, band.left, band.right, margin),
                 shiftOnAxis(area.top, area.bottom, band.top, band.bottom, margin));
}

bool hasRoomFor(const CRect& band, const CRect& area)
{
    return band.Width() >= area.Width() && band.Height() >= area.Height() && band.Width() > 0 && band.Height() > 0;
}

} // namespace

bool IsAreaShownClear(const CRect& shown, const CRect& keepClear, const CRect& area)
{
    const bool inside = area.left >= shown.left && area.right <= shown.right && area.top >= shown.top
                        && area.bottom <= shown.bottom;
    return inside && !meets(area, keepClear);
}

CSize ScrollToShowArea(const CRect& shown, const CRect& keepClear, const CRect& area, int margin)
{
    if (IsAreaShownClear(shown, keepClear, area))
        return CSize(0, 0);
    // The bands keep their place on screen as the view scrolls, so they are where the area has to land.
    std::vector<CRect> bands;
    if (meets(shown, keepClear)) {
        bands.emplace_back(shown.left, shown.top, keepClear.left, shown.bottom);
        bands.emplace_back(keepClear.right, shown.top, shown.right, shown.bottom);
        bands.emplace_back(shown.left, shown.top, shown.right, keepClear.top);
        bands.emplace_back(shown.left, keepClear.bottom, shown.right, shown.bottom);
    } else {
        bands.push_back(shown);
    }
    std::optional<CSize> best;
    long long bestLength = std::numeric_limits<long long>::max();
    for (const CRect& band : bands) {
        if (!hasRoomFor(band, area))
            continue;
        const CSize shift = shiftInto(band, area, margin);
        const long long length = std::llabs(shift.cx) + std::llabs(shift.cy);
        if (length < bestLength) {
            best = shift;
            bestLength = length;
        }
    }
    return best ? *best : shiftInto(shown, area, margin);
}
