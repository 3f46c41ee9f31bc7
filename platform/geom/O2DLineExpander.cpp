/*
 * Builds a parallel line at distance d from a polyline or polygon, to the left of travel for
 * positive d. GenerateOffsetPolyline first removes repeated points, then shifts the open ends
 * squarely and passes the other points to addCorner, which meets the shifted edges on the inner
 * side and applies the join style on the outer one.
 */
#include "platform/geom/O2DLineExpander.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/detail/GeomMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Orvex2D::detail;

namespace {

// With y down, travel to the right, (1, 0), gives (0, -1), which is up on screen.
O2DDblPoint leftNormal(const O2DDblPoint& u) { return {u.y, -u.x}; }

// Where the lines p + s u and q + t v meet; false when parallel.
bool meet(const O2DDblPoint& p, const O2DDblPoint& u, const O2DDblPoint& q, const O2DDblPoint& v, O2DDblPoint& at)
{
    const double den = Cross(u, v);
    if (std::abs(den) < 1e-12)
        return false;
    at = p + u * (Cross(q - p, v) / den);
    return true;
}

// Twice the area, positive for clockwise on screen; the caller needs only the sign.
double signedArea(const std::vector<O2DDblPoint>& pts)
{
    double sum = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const O2DDblPoint& a = pts[i];
        const O2DDblPoint& b = pts[(i + 1) % pts.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// An arc of radius r about p from a to b, the short way round, flattened to 0.25 units.
void addRound(const O2DDblPoint& p, const O2DDblPoint& a, const O2DDblPoint& b, double r, std::vector<O2DDblPoint>& out)
{
    // A chord of this angle strays 0.25 from the arc. Radius 100 gives about 0.141 radians, so a
    // quarter turn takes 12 parts. Very small radii would push the acos argument below -1 and get
    // a half turn instead.
    const double step = r > 0.25 ? 2 * std::acos(1 - 0.25 / r) : kPi;
    const double a0 = std::atan2(a.y - p.y, a.x - p.x);
    const double sweep = std::remainder(std::atan2(b.y - p.y, b.x - p.x) - a0, kTwoPi);
    const int parts = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / step)));
    for (int k = 0; k <= parts; ++k) {
        const double ang = a0 + sweep * k / parts;
        out.push_back(p + O2DDblPoint(std::cos(ang), std::sin(ang)) * r);
    }
}

// Joins the offset edges before and after p (unit directions u and v).
void addCorner(const O2DDblPoint& p, const O2DDblPoint& u, const O2DDblPoint& v, double d, int join, double miterLimit,
               std::vector<O2DDblPoint>& out)
{
    const O2DDblPoint a = p + leftNormal(u) * d;
    const O2DDblPoint b = p + leftNormal(v) * d;
    const double turn = Cross(u, v);
    // A path that doubles straight back has no turn but still needs a join round its tip, so it
    // counts as outer.
    const bool outer = turn * d > 0 || (turn == 0 && Dot(u, v) < 0);
    O2DDblPoint at;
    if (!outer) {
        out.push_back(meet(a, u, b, v, at) ? at : a);
        return;
    }
    if (join == O2DLineExpander::JoinRound) {
        addRound(p, a, b, std::abs(d), out);
        return;
    }
    // For a right angle and d = 10 the tip lies 14.14 from p: a limit of 1.5 keeps it, while 1.4
    // falls through to the bevel below.
    if (join == O2DLineExpander::JoinMiter && meet(a, u, b, v, at) && Length(at - p) <= miterLimit * std::abs(d)) {
        out.push_back(at);
        return;
    }
    out.push_back(a);
    out.push_back(b);
}

} // namespace

void O2DLineExpander::GenerateOffsetPolyline(
    const O2DArrayDblPoint& in, bool closed, double d, O2DArrayDblPoint& out) const
{
    // Working on a copy lets in and out be the same array, and dropping repeats gives each edge a
    // direction.
    std::vector<O2DDblPoint> pts;
    for (const O2DDblPoint& p : in) {
        if (pts.empty() || !(pts.back() == p))
            pts.push_back(p);
    }
    if (closed && pts.size() > 1 && pts.back() == pts.front())
        pts.pop_back();
    out.RemoveAll();
    if (pts.size() < 2)
        return;
    // Left of travel is inside for a negative (anticlockwise on screen) polygon.
    if (closed && m_directionTest && signedArea(pts) > 0)
        d = -d;
    // With the direction test on, positive d moves inwards for either winding: a square from 0 to
    // 10 with d = 2 becomes 2 to 8.
    const size_t n = pts.size();
    auto dir = [&](size_t i) { return Unit(pts[(i + 1) % n] - pts[i]); };
    std::vector<O2DDblPoint> result;
    if (!closed)
        result.push_back(pts[0] + leftNormal(dir(0)) * d);
    // A closed shape has a corner at each point, the first taking the last edge as its
    // predecessor; an open one only between its ends.
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
        addCorner(pts[i], dir((i + n - 1) % n), dir(i), d, m_joinStyle, m_miterLimit, result);
    if (!closed)
        result.push_back(pts[n - 1] + leftNormal(dir(n - 2)) * d);
    for (const O2DDblPoint& p : result) {
        if (out.IsEmpty() || !(out[out.GetSize() - 1] == p))
            out.Add(p);
    }
    if (closed)
        out.AddClose();
}
