#pragma once
// Union of rectangles in which a rectangle without area adds nothing.
#include "platform/win/Rect.h"

#include <algorithm>

inline void UniteRect(CRect& into, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    if (into.IsRectEmpty()) {
        into = rect;
        return;
    }
    into.SetRect(std::min(into.left, rect.left), std::min(into.top, rect.top), std::max(into.right, rect.right),
                 std::max(into.bottom, rect.bottom));
}
