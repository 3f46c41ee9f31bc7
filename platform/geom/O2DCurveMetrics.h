#pragma once
// Lengths and positions along one curve, measured on its flattening at 1 unit.
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/Point.h"

#include <memory>

class O2DCurve;
namespace Orvex2D::detail { class PathTable; }

class O2DCurveMetrics {
public:
    explicit O2DCurveMetrics(const O2DCurve& curve);
    ~O2DCurveMetrics();
    O2DCurveMetrics(const O2DCurveMetrics&) = delete;
    O2DCurveMetrics& operator=(const O2DCurveMetrics&) = delete;

    double GetLength() const;
    // Arc length to the n-th node (n clamped to the nodes there are); 0 for an empty curve.
    double GetDistanceAtNode(int n) const;
    // The point at distance d (clamped to [0, length]) and the direction of travel, clockwise radians in
    // [0, 2pi). False for an empty or zero-length curve.
    bool GetDataAtDistance(double d, O2DDblPoint& p, double& dir) const;
    // The point alone, as GetDataAtDistance gives it.
    bool GetPositionAtDistance(double d, O2DDblPoint& p) const;
    // The same point, rounded.
    bool GetPointAtDistance(double d, CPoint& p) const;

private:
    std::unique_ptr<Orvex2D::detail::PathTable> m_table;
};
