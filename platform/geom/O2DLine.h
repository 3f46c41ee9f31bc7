#pragma once
// A line between two integer points.
#include "platform/geom/O2DDblPoint.h"

#include <cstdint>

class O2DLine {
public:
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;

    // Create
    constexpr O2DLine() = default;
    constexpr O2DLine(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by)
        : x1(ax), y1(ay), x2(bx), y2(by)
    {
    }
    constexpr O2DLine(const CPoint& a, const CPoint& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}

    // Inspect
    // Both ends equal.
    constexpr bool IsEmpty() const { return x1 == x2 && y1 == y2; }

    // Test
    // Where this line, taken as infinite, crosses seg, whose parameter range 0..1 is widened by tol on either
    // side. False when either line is empty, they are parallel, or the crossing lies outside seg.
    bool Intersect(const O2DLine& seg, O2DDblPoint& at, double tol) const;

    friend constexpr bool operator==(const O2DLine&, const O2DLine&) = default;
};
