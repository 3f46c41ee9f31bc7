#pragma once
// One cubic Bezier segment over integer points, evaluated in doubles.
#include "platform/win/Point.h"

#include <array>

class O2DParametricBezier {
public:
    // Create: all four points at the origin
    O2DParametricBezier() = default;
    void Set(const CPoint& p0, const CPoint& p1, const CPoint& p2, const CPoint& p3);

    // Evaluate: the point at t (0 start, 1 end), rounded half away from zero.
    void GetPoint(float t, CPoint& out) const;

private:
    std::array<CPoint, 4> m_p{};
};
