/*
 * Evaluates a profile curve at a fraction of its x extent. The constructor copies points, types
 * and smart type, so later edits to the curve do not show here. A lookup turns t into an x, walks
 * the segments from node to node and solves the first one whose x range holds it.
 */
#include "platform/geom/O2DDblCurveMetrics.h"

#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/detail/Flatten.h"
#include "platform/geom/detail/NodeList.h"

#include <algorithm>
#include <cmath>

using namespace Orvex2D::detail;

O2DDblCurveMetrics::O2DDblCurveMetrics(const O2DDblCurve& curve, double tol)
    : m_points(curve.GetPoints()), m_types(curve.GetTypes()), m_function(curve.GetSmartCurveType() == 2),
      m_tol(tol > 0 ? std::min(tol, 1e-6) : 1e-6)
{
}

O2DDblPoint O2DDblCurveMetrics::GetPointAtParam(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (m_points.empty())
        return {t, t};
    const double x = m_points.front().x + t * (m_points.back().x - m_points.front().x);
    int a = 0;
    while (a < static_cast<int>(m_types.size()) && !IsNode(m_types, a))
        ++a;
    // NextNode gives back its own argument after the last node, which ends the walk.
    for (int b = NextNode(m_types, a); b != a; a = b, b = NextNode(m_types, a)) {
        const O2DDblPoint& p0 = m_points[a];
        const O2DDblPoint& p3 = m_points[b];
        if (x < std::min(p0.x, p3.x) || x > std::max(p0.x, p3.x))
            continue;
        const double dx = p3.x - p0.x;
        // A vertical segment has no x fraction, so its start point is taken.
        const double fraction = dx != 0 ? (x - p0.x) / dx : 0.0;
        if (!IsCubic(m_types, a, b))
            return p0 + (p3 - p0) * fraction;
        const O2DDblPoint c[4] = {p0, m_points[a + 1], m_points[a + 2], p3};
        if (m_function)
            return CubicPoint(c, fraction);
        // Bisect x(s) = x; the ends bracket it.
        double lo = 0;
        double hi = 1;
        const bool rising = p3.x >= p0.x;
        double s = fraction;
        for (int k = 0; k < 200; ++k) {
            s = (lo + hi) / 2;
            const double xs = CubicPoint(c, s).x;
            if (std::abs(xs - x) <= m_tol)
                break;
            // On a segment running towards smaller x the comparison flips: xs < x then means s is
            // already too far along, so hi comes down.
            if ((xs < x) == rising)
                lo = s;
            else
                hi = s;
        }
        return CubicPoint(c, s);
    }
    // Outside every segment (a curve that doubles back): the nearer end.
    return std::abs(x - m_points.front().x) <= std::abs(x - m_points.back().x) ? m_points.front() : m_points.back();
}
