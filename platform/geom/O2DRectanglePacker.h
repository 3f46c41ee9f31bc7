#pragma once
// Orvex2D::RectanglePacker places rectangles, one after another and unrotated, inside an area so that none
// overlaps another and each keeps a gap to its neighbours (not to the area's edges). It keeps the maximal free
// rectangles left over (MaxRects) and puts each new one where it leaves the shortest side over (best short side
// fit). A rectangle it cannot place leaves the packer unchanged.
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <optional>
#include <vector>

namespace Orvex2D {

class RectanglePacker {
public:
    enum Kind { MaxRectsBestShortSideFit = 0 };

    // A negative gap counts as none; an empty area accepts nothing.
    RectanglePacker(const CRect& area, int gap, Kind kind = MaxRectsBestShortSideFit);

    // The place of a rectangle of that size, now taken; none when it fits nowhere (or is empty).
    std::optional<CRect> Insert(const CSize& size);

    const std::vector<CRect>& GetPlaced() const { return m_placed; }

private:
    // Free space in 64 bits: the area is widened by the gap so that a rectangle with its gap added fits flush.
    struct Span {
        long long left = 0, top = 0, right = 0, bottom = 0;
        long long Width() const { return right - left; }
        long long Height() const { return bottom - top; }
    };
    void splitFreeSpans(const Span& used);
    void pruneFreeSpans();

    CRect m_area;
    long long m_gap = 0;
    std::vector<Span> m_free;
    std::vector<CRect> m_placed;
};

} // namespace Orvex2D
