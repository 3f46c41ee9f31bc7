#include "platform/geom/O2DCurveMetrics.h"

#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/PathTable.h"

#include <algorithm>

O2DCurveMetrics::O2DCurveMetrics(const O2DCurve& curve) : m_table(std::make_unique<Orvex2D::detail::PathTable>())
{
    m_table->Append(curve);
}

O2DCurveMetrics::~O2DCurveMetrics() = default;

double O2DCurveMetrics::GetLength() const { return m_table->Length(); }

double O2DCurveMetrics::GetDistanceAtNode(int n) const
{
    const auto& nodes = m_table->NodeDistances();
    if (nodes.empty())
        return 0.0;
    return nodes[static_cast<size_t>(std::clamp(n, 0, static_cast<int>(nodes.size()) - 1))];
}

bool O2DCurveMetrics::GetDataAtDistance(double d, O2DDblPoint& p, double& dir) const { return m_table->At(d, p, dir); }

bool O2DCurveMetrics::GetPositionAtDistance(double d, O2DDblPoint& p) const { return m_table->At(d, p); }

bool O2DCurveMetrics::GetPointAtDistance(double d, CPoint& p) const
{
    O2DDblPoint at;
    double dir = 0;
    if (!m_table->At(d, at, dir))
        return false;
    p = Orvex2D::detail::RoundPoint(at);
    return true;
}
