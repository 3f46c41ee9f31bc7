#include "platform/geom/O2DScissorPath.h"

#include "platform/geom/O2DScissorManager.h"

#include <algorithm>
#include <cmath>

namespace {

O2DDblPoint leftNormal(const CPoint& a, const CPoint& b)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    // Left of travel on screen, where y runs down.
    return length > 0 ? O2DDblPoint(dy / length, -dx / length) : O2DDblPoint();
}

// std::lround without the library call: a cut makes two of these per point.
long roundAway(double v)
{
    if (!(std::abs(v) < 4.0e18))
        return std::lround(v);
    const long whole = static_cast<long>(v);
    // Exact: whole is v without its fraction.
    const double fraction = v - static_cast<double>(whole);
    // Without branches: which way a point rounds is a coin toss to the processor.
    return whole + long(fraction >= 0.5) - long(fraction <= -0.5);
}

// O2DScissorProfile::OffsetAt, for a u that mostly lies next to the motif's point near: a motif point's own u
// comes out of the division a hair before or after it, so a search that had to guess would guess wrong half the
// time.
inline double offsetNear(const std::vector<O2DDblPoint>& motif, double u, size_t near)
{
    if (motif.empty())
        return 0;
    u -= std::floor(u);
    // The first point beyond u, as std::upper_bound finds it.
    size_t after = near + size_t(!(u < motif[near].x));
    if ((after > 0 && u < motif[after - 1].x) || (after < motif.size() && !(u < motif[after].x))) {
        after = size_t(std::upper_bound(motif.begin(), motif.end(), u,
                                        [](double value, const O2DDblPoint& p) { return value < p.x; }) -
                       motif.begin());
    }
    if (after == 0)
        return motif[0].y;
    if (after == motif.size())
        return motif.back().y;
    const O2DDblPoint& a = motif[after - 1];
    const O2DDblPoint& b = motif[after];
    const double span = b.x - a.x;
    return span <= 0 ? b.y : a.y + (b.y - a.y) * (u - a.x) / span;
}

} // namespace

O2DScissorPath::O2DScissorPath(const std::vector<CPoint>& points, bool closed) : m_closed(closed)
{
    for (const CPoint& p : points) {
        if (m_points.empty() || !(m_points.back() == p))
            m_points.push_back(p);
    }
    if (closed && m_points.size() > 1 && m_points.back() == m_points.front())
        m_points.pop_back();
    const int count = static_cast<int>(m_points.size());
    if (count < 2)
        return;
    const int edges = closed ? count : count - 1;
    auto at = [&](int i) -> const CPoint& { return m_points[size_t(i % count)]; };
    m_start.assign(size_t(edges) + 1, 0.0);
    m_edgeNormals.reserve(size_t(edges));
    for (int i = 0; i < edges; ++i) {
        m_start[size_t(i) + 1] =
            m_start[size_t(i)] + std::hypot(double(at(i + 1).x) - at(i).x, double(at(i + 1).y) - at(i).y);
        m_edgeNormals.push_back(leftNormal(at(i), at(i + 1)));
    }
    // A corner leans halfway between its edges; an end takes its one edge's normal.
    m_cornerNormals.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i < count - 1;
        const O2DDblPoint before = hasPrev ? leftNormal(at((i + count - 1) % count), at(i)) : O2DDblPoint();
        const O2DDblPoint after = hasNext ? leftNormal(at(i), at(i + 1)) : O2DDblPoint();
        const O2DDblPoint sum(before.x + after.x, before.y + after.y);
        const double n = std::hypot(sum.x, sum.y);
        m_cornerNormals.push_back(n > 1e-9 ? O2DDblPoint(sum.x / n, sum.y / n) : (hasNext ? after : before));
    }
}

bool O2DScissorPath::Cut(int wavelength, int amplitude, const O2DScissorProfile& profile, int phase,
                         std::vector<CPoint>& out) const
{
    out.clear();
    const int count = static_cast<int>(m_points.size());
    if (wavelength <= 0 || count < 2)
        return false;
    const double length = m_start.back();
    if (length <= 0)
        return false;
    const int edges = m_closed ? count : count - 1;
    double period = wavelength;
    if (m_closed)
        period = length / std::max(1.0, std::round(length / wavelength));
    const double shift = std::fmod(double(phase), period);
    const std::vector<O2DDblPoint>& motif = profile.motif;
    out.reserve(std::min<size_t>(size_t(1) << 20, size_t(count) + motif.size() * size_t(length / period + 2)));

    auto add = [&](const O2DDblPoint& base, const O2DDblPoint& normal, double offset) {
        const CPoint p(int(roundAway(base.x + normal.x * offset)), int(roundAway(base.y + normal.y * offset)));
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    };
    // Every point of the path, and every motif point along it, in order of arc length; a point of the path
    // goes before a motif point at the same length. Both come in order, so they are merged as they come.
    int vertex = 0;
    auto addVerticesUpTo = [&](double s) {
        for (; vertex < count && m_start[size_t(vertex)] <= s; ++vertex) {
            const double u = (m_start[size_t(vertex)] + shift) / period;
            add(O2DDblPoint(m_points[size_t(vertex)]), m_cornerNormals[size_t(vertex)],
                amplitude * offsetNear(motif, u, 0));
        }
    };
    size_t after = 0;   // the first start beyond the motif point
    int edge = -1;
    CPoint a;
    CPoint b;
    double edgeStart = 0;
    double span = 0;
    O2DDblPoint normal;
    double last = 0;   // no motif point lies at 0
    for (double k = std::floor((0 + shift) / period); k * period - shift <= length; k += 1) {
        for (size_t j = 0; j < motif.size(); ++j) {
            const double s = (k + motif[j].x) * period - shift;
            // A period's start is the last one's end: the same point again.
            if (s <= 0 || s >= length || s == last)
                continue;
            last = s;
            if (vertex < count && m_start[size_t(vertex)] <= s)
                addVerticesUpTo(s);
            while (after < m_start.size() && m_start[after] <= s)
                ++after;
            const int on = std::clamp(static_cast<int>(after) - 1, 0, edges - 1);
            if (on != edge) {
                edge = on;
                a = m_points[size_t(edge)];
                b = m_points[size_t((edge + 1) % count)];
                edgeStart = m_start[size_t(edge)];
                span = m_start[size_t(edge) + 1] - edgeStart;
                normal = m_edgeNormals[size_t(edge)];
            }
            const double t = span > 0 ? (s - edgeStart) / span : 0;
            add(O2DDblPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t), normal,
                amplitude * offsetNear(motif, (s + shift) / period, j));
        }
    }
    addVerticesUpTo(length);
    return true;
}
