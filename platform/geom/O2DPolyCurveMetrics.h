#pragma once
// Lengths and positions along a poly-curve, its curves taken end to end (the jumps between them count
// nothing), measured on the flattening at 1 unit.
#include "platform/win/Point.h"

#include <memory>

class O2DPolyCurve;
namespace Orvex2D::detail { class PathTable; }

class O2DPolyCurveMetrics {
public:
    explicit O2DPolyCurveMetrics(const O2DPolyCurve& curves);
    ~O2DPolyCurveMetrics();
    O2DPolyCurveMetrics(const O2DPolyCurveMetrics&) = delete;
    O2DPolyCurveMetrics& operator=(const O2DPolyCurveMetrics&) = delete;

    double GetLength() const;
    // The point at distance d (clamped to [0, length]), rounded, and the direction of travel there in
    // hundredths of a degree, anticlockwise, 0..35999. False ("no point") for an empty or zero-length path.
    bool GetPointAtDistance(double d, CPoint& p, int& tangent) const;

private:
    std::unique_ptr<Orvex2D::detail::PathTable> m_table;
};
