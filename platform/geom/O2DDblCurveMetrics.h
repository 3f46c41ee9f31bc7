#pragma once
// Reading a profile curve as a function of x.
#include "platform/geom/O2DDblPoint.h"

#include <cstdint>
#include <vector>

class O2DDblCurve;

class O2DDblCurveMetrics {
public:
    // tol: how closely x is solved on a segment (at most 1e-6 is used).
    O2DDblCurveMetrics(const O2DDblCurve& curve, double tol);

    // The point at x = x_first + t (x_last - x_first), t clamped to [0, 1], on the first segment whose x range
    // holds it; for smart type 2 the segment parameter is the x fraction itself. An empty curve gives (t, t).
    O2DDblPoint GetPointAtParam(double t) const;

private:
    std::vector<O2DDblPoint> m_points;
    std::vector<std::uint8_t> m_types;
    bool m_function = false;
    double m_tol = 1e-6;
};
