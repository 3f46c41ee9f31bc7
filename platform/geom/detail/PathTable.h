#pragma once
// Arc-length tables over flattened curves, for the curve metrics.
#include "platform/geom/O2DDblPoint.h"

#include <vector>

class O2DCurve;

namespace Orvex2D::detail {

class PathTable {
public:
    // Appends the curve flattened at 1 unit, continuing the running length (sub-curves end to end).
    void Append(const O2DCurve& curve);

    double Length() const { return m_cum.empty() ? 0.0 : m_cum.back(); }
    // Arc length to each node, in order (all appended curves).
    const std::vector<double>& NodeDistances() const { return m_nodeDist; }
    // The point at distance d (clamped to [0, length]) and the direction of travel there, clockwise radians
    // in [0, 2pi). False when the table has no length.
    bool At(double d, O2DDblPoint& p, double& dir) const { return Locate(d, p, &dir); }
    // The point alone, for callers that need no direction.
    bool At(double d, O2DDblPoint& p) const { return Locate(d, p, nullptr); }

private:
    bool Locate(double d, O2DDblPoint& p, double* dir) const;

    // Vertices with their running length; a jump between appended curves is a zero-length step that is
    // never used for a direction.
    std::vector<O2DDblPoint> m_pts;
    std::vector<double> m_cum;
    std::vector<bool> m_startsCurve;
    std::vector<double> m_nodeDist;
};

} // namespace Orvex2D::detail
