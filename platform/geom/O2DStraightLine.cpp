/*
 * Every query works on the parameter t of a point along a to b. A point is projected to get its t,
 * the extent supplies the bounds of t, and the result is turned back into a point. Bounded queries
 * such as Distance clamp or test t against minT and maxT, while the signed distance, IntersectPerp
 * and EvaluateY treat the line as infinite. Coinciding ends give no direction, so queries either
 * check IsValid first or have a fallback for zero length.
 */
#include "platform/geom/O2DStraightLine.h"

#include "platform/geom/detail/GeomMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Orvex2D::detail;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

void O2DStraightLine::set(const O2DDblPoint& a, const O2DDblPoint& b, Extent e)
{
    m_a = a;
    m_b = b;
    m_extent = e;
}

void O2DStraightLine::SetFinite(const O2DDblPoint& a, const O2DDblPoint& b) { set(a, b, Extent::Finite); }
void O2DStraightLine::SetInfinite(const O2DDblPoint& a, const O2DDblPoint& b) { set(a, b, Extent::Infinite); }
void O2DStraightLine::SetHalfInfinite(const O2DDblPoint& a, const O2DDblPoint& b) { set(a, b, Extent::HalfInfinite); }

// The second end is p plus the direction turned a quarter: for a line from (0,0) to (10,0) and p =
// (3,4) it is (3,14). An invalid line has a zero direction, so the result is invalid too.
void O2DStraightLine::SetPerpendicular(const O2DStraightLine& line, const O2DDblPoint& p)
{
    const O2DDblPoint d = line.m_b - line.m_a;
    set(p, {p.x - d.y, p.y + d.x}, Extent::Infinite);
}

double O2DStraightLine::GetAngle() const
{
    const O2DDblPoint d = m_b - m_a;
    if (d.x == 0 && d.y == 0)
        return 0.0;
    return NormaliseRadians(std::atan2(d.y, d.x));
}

O2DDblPoint O2DStraightLine::GetParametricPoint(double t) const { return m_a + (m_b - m_a) * t; }

double O2DStraightLine::GetParametricValue(const O2DDblPoint& p) const
{
    const O2DDblPoint d = m_b - m_a;
    const double len2 = Dot(d, d);
    // Projection onto the direction, scaled so that b is at 1: with a = (0,0), b = (10,0) and p =
    // (5,3) it is 50 / 100 = 0.5. The value is not clamped to the extent.
    return len2 == 0 ? 0.0 : Dot(p - m_a, d) / len2;
}

double O2DStraightLine::minT() const { return m_extent == Extent::Infinite ? -kInf : 0.0; }
double O2DStraightLine::maxT() const { return m_extent == Extent::Finite ? 1.0 : kInf; }
double O2DStraightLine::clampT(double t) const { return std::clamp(t, minT(), maxT()); }

// Zero for an invalid line, which is what makes GetDistanceAtPoint return 0 and GetPointAtDistance
// return the start there.
O2DDblPoint O2DStraightLine::unitNormal() const
{
    const O2DDblPoint d = m_b - m_a;
    const double len = Length(d);
    return len == 0 ? O2DDblPoint() : O2DDblPoint(-d.y / len, d.x / len);
}

O2DDblPoint O2DStraightLine::ClosestPointOnLine(const O2DDblPoint& p) const
{
    if (!IsValid())
        return m_a;
    return GetParametricPoint(clampT(GetParametricValue(p)));
}

double O2DStraightLine::Distance(const O2DDblPoint& p) const { return p.Distance(ClosestPointOnLine(p)); }

double O2DStraightLine::GetDistanceAtPoint(const O2DDblPoint& p, O2DDblPoint* foot) const
{
    const O2DDblPoint f = GetParametricPoint(GetParametricValue(p));
    if (foot)
        *foot = f;
    // The foot is taken on the infinite line, so p - f is parallel to the normal and the product
    // is its signed length. For (0,0) to (10,0) and p = (5,3) the normal is (0,1) and the result
    // 3.
    return Dot(p - f, unitNormal());
}

O2DDblPoint O2DStraightLine::GetPointAtDistance(const O2DDblPoint& q, double d) const
{
    return GetParametricPoint(GetParametricValue(q)) + unitNormal() * d;
}

bool O2DStraightLine::IntersectPerp(const O2DDblPoint& p, O2DDblPoint& foot) const
{
    if (!IsValid())
        return false;
    foot = GetParametricPoint(GetParametricValue(p));
    return true;
}

bool O2DStraightLine::Intersect(const O2DStraightLine& other, O2DDblPoint& at, double tol) const
{
    if (!IsValid() || !other.IsValid())
        return false;
    const O2DDblPoint d = m_b - m_a;
    const O2DDblPoint e = other.m_b - other.m_a;
    const double den = Cross(d, e);
    // Cross grows with both lengths, so the limit is scaled by them and the test depends on the
    // angle alone. It also keeps den from being zero below.
    if (std::abs(den) <= 1e-12 * Length(d) * Length(e))
        return false;
    const O2DDblPoint w = other.m_a - m_a;
    // Solves a + t d = other.a + u e by crossing both sides with e, then with d. For (0,0)-(10,0)
    // and (5,-5)-(5,5), den is 100 and both t and u are 0.5.
    const double t = Cross(w, e) / den;
    const double u = Cross(w, d) / den;
    if (t < minT() - tol || t > maxT() + tol || u < other.minT() - tol || u > other.maxT() + tol)
        return false;
    at = GetParametricPoint(t);
    return true;
}

bool O2DStraightLine::Intersect(const CRect& r) const
{
    if (!IsValid())
        return false;
    // Clip the parameter range against the four slabs.
    double t0 = minT();
    double t1 = maxT();
    const O2DDblPoint d = m_b - m_a;
    const double lo[2] = {double(std::min(r.left, r.right)), double(std::min(r.top, r.bottom))};
    const double hi[2] = {double(std::max(r.left, r.right)), double(std::max(r.top, r.bottom))};
    const double start[2] = {m_a.x, m_a.y};
    const double dir[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Running along the slab, the line has no entry or exit parameter and dividing would fail;
        // it is either inside for its whole length or misses.
        if (dir[axis] == 0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis])
                return false;
            continue;
        }
        double ta = (lo[axis] - start[axis]) / dir[axis];
        double tb = (hi[axis] - start[axis]) / dir[axis];
        // With a negative direction the high side is reached first, so the two are put in order of
        // travel.
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // Equal values are a single touching point, such as a corner, and count as a hit.
        if (t0 > t1)
            return false;
    }
    return true;
}

bool O2DStraightLine::IsParallel(const O2DStraightLine& other, double tol) const
{
    if (!IsValid() || !other.IsValid())
        return false;
    const O2DDblPoint d = m_b - m_a;
    const O2DDblPoint e = other.m_b - other.m_a;
    // The absolute value makes opposite directions parallel as well. IsValid above guarantees that
    // neither length is zero.
    return std::abs(Cross(d, e)) / (Length(d) * Length(e)) <= tol;
}

bool O2DStraightLine::IsPointOnLine(const O2DDblPoint& p, double tol) const
{
    if (!IsValid())
        return false;
    return Distance(p) <= tol * Length(m_b - m_a);
}

bool O2DStraightLine::EvaluateY(double x, double& y) const
{
    const double dx = m_b.x - m_a.x;
    // Covers coinciding ends too, so IsValid is not asked; y is left untouched on failure.
    if (std::abs(dx) < 1e-9)
        return false;
    y = m_a.y + (x - m_a.x) * (m_b.y - m_a.y) / dx;
    return true;
}
