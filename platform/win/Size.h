#pragma once
// CSize: an extent in int32 units, the SIZE the program's code passes around.
#include "platform/win/WinTypes.h"

class CSize : public SIZE {
public:
    // Create
    constexpr CSize() = default;
    constexpr CSize(LONG cx0, LONG cy0) : SIZE{cx0, cy0} {}
    constexpr CSize(const SIZE& s) : SIZE(s) {}

    // Combine
    constexpr CSize operator+(const CSize& o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(const CSize& o) const { return {cx - o.cx, cy - o.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }

    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};
