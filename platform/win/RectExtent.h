#pragma once
// Whether a rectangle's width and height, computed in 64 bits, fit in 32 bits. A rectangle read from a file
// that fails this cannot be measured (CRect::Width would overflow) and is refused.
#include "platform/win/WinTypes.h"

#include <cstdint>

constexpr bool HasInt32Extent(const RECT& r)
{
    const long long width = static_cast<long long>(r.right) - r.left;
    const long long height = static_cast<long long>(r.bottom) - r.top;
    return width >= INT32_MIN && width <= INT32_MAX && height >= INT32_MIN && height <= INT32_MAX;
}
