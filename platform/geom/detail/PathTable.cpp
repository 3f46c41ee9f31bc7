/*
 * Builds a running-length table from flattened curves and answers distance queries by binary
 * search in it. Append keeps vertices, lengths and curve starts in step, index by index, and
 * Locate depends on that.
 */
#include "platform/geom/detail/PathTable.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/detail/Flatten.h"
#include "platform/geom/detail/GeomMath.h"

#include <algorithm>
#include <cmath>

namespace Orvex2D::detail {

void PathTable::Append(const O2DCurve& curve)
{
    std::vector<FlatVertex> flat;
    FlattenNodes(curve.GetPoints(), curve.GetTypes(), 1.0, 16, flat);
    bool first = true;
    for (const FlatVertex& v : flat) {
        const bool isNode = first || v.t == 1.0;
        // A repeated vertex is not stored, but a node there still gets its distance below, so node
        // distances stay one per node.
        if (first || !(v.at == m_pts.back())) {
            const double step = (first || m_pts.empty()) ? 0.0 : m_pts.back().Distance(v.at);
            m_cum.push_back(m_cum.empty() ? 0.0 : m_cum.back() + step);
            m_pts.push_back(v.at);
            m_startsCurve.push_back(first);
        }
        if (isNode)
            m_nodeDist.push_back(m_cum.back());
        first = false;
    }
}

bool PathTable::Locate(double d, O2DDblPoint& p, double* dir) const
{
    const double total = Length();
    if (m_pts.size() < 2 || total <= 0)
        return false;
    d = std::clamp(d, 0.0, total);
    // The last edge starting at or before d that has length (and is no jump between curves).
    size_t i = static_cast<size_t>(std::upper_bound(m_cum.begin(), m_cum.end(), d) - m_cum.begin());
    i = std::clamp<size_t>(i, 1, m_pts.size() - 1);
    // Edge i runs from vertex i - 1 to i. With lengths 0, 5, 5, where the last vertex is a
    // one-point curve, d = 5 is clamped to i = 2, a jump, and backs up to edge 1.
    while (i > 1 && (m_cum[i] == m_cum[i - 1] || m_startsCurve[i]))
        --i;
    while (i + 1 < m_pts.size() && (m_cum[i] == m_cum[i - 1] || m_startsCurve[i]))
        ++i;
    const O2DDblPoint a = m_pts[i - 1];
    const O2DDblPoint b = m_pts[i];
    const double len = m_cum[i] - m_cum[i - 1];
    const double u = len > 0 ? std::clamp((d - m_cum[i - 1]) / len, 0.0, 1.0) : 0.0;
    p = a + (b - a) * u;
    if (dir)
        *dir = NormaliseRadians(std::atan2(b.y - a.y, b.x - a.x));
    return true;
}

} // namespace Orvex2D::detail
