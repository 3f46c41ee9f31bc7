#pragma once
// Rectangle sums the tools need, with empty rectangles counting as nothing.
#include "platform/win/Rect.h"

#include <algorithm>

namespace ToolRects {

// The smallest rectangle holding both; an empty one is left out.
inline CRect Union(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

// The common part; empty when they do not overlap.
inline CRect Intersect(const CRect& a, const CRect& b)
{
    const CRect out(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom));
    return out.IsRectEmpty() ? CRect() : out;
}

} // namespace ToolRects
