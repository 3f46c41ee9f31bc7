/*
 * Walks a node list from node to node and emits a polyline: a straight segment adds its end point,
 * a cubic is halved recursively until it is flat or the depth runs out. Each piece adds just its
 * end, so neighbouring pieces share a vertex without repeating it, and the left half goes first to
 * keep path order.
 */
#include "platform/geom/detail/Flatten.h"

#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/NodeList.h"

#include <algorithm>

namespace Orvex2D::detail {

namespace {

// Distances are to the chord as a segment, not an endless line, so a control point beyond either
// end still counts as deviation.
bool isFlat(const O2DDblPoint c[4], double tol)
{
    return SegmentDistance(c[1], c[0], c[3]) <= tol && SegmentDistance(c[2], c[0], c[3]) <= tol;
}

void flattenCubic(const O2DDblPoint c[4], double t0, double t1, int seg, double tol, int depthLeft,
                  std::vector<FlatVertex>& out)
{
    if (depthLeft <= 0 || isFlat(c, tol)) {
        out.push_back({c[3], seg, t1});
        return;
    }
    O2DDblPoint left[4];
    O2DDblPoint right[4];
    SplitCubic(c, 0.5, left, right);
    // Halving keeps t exact in binary and the right half passes t1 on untouched, so a cubic's last
    // piece ends at exactly 1.0, which PathTable::Append compares against to spot nodes.
    const double mid = (t0 + t1) / 2;
    flattenCubic(left, t0, mid, seg, tol, depthLeft - 1, out);
    flattenCubic(right, mid, t1, seg, tol, depthLeft - 1, out);
}

} // namespace

O2DDblPoint CubicPoint(const O2DDblPoint c[4], double t)
{
    const double u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

void SplitCubic(const O2DDblPoint c[4], double t, O2DDblPoint left[4], O2DDblPoint right[4])
{
    const O2DDblPoint a = c[0] + (c[1] - c[0]) * t;
    const O2DDblPoint b = c[1] + (c[2] - c[1]) * t;
    const O2DDblPoint d = c[2] + (c[3] - c[2]) * t;
    const O2DDblPoint e = a + (b - a) * t;
    const O2DDblPoint f = b + (d - b) * t;
    const O2DDblPoint m = e + (f - e) * t;
    left[0] = c[0];
    left[1] = a;
    left[2] = e;
    left[3] = m;
    right[0] = m;
    right[1] = f;
    right[2] = d;
    right[3] = c[3];
}

void FlattenNodes(const std::vector<CPoint>& pts, const std::vector<std::uint8_t>& types, double tol, int maxDepth,
                  std::vector<FlatVertex>& out)
{
    const int n = static_cast<int>(std::min(pts.size(), types.size()));
    int a = 0;
    while (a < n && !IsNode(types, a))
        ++a;
    if (a >= n)
        return;
    out.push_back({ToDbl(pts[a]), a, 0.0});
    for (;;) {
        const int b = NextNode(types, a);
        // NextNode returns its argument when no node follows, which ends the walk; trailing
        // control points are dropped.
        if (b == a)
            return;
        if (IsCubic(types, a, b)) {
            const O2DDblPoint c[4] = {ToDbl(pts[a]), ToDbl(pts[a + 1]), ToDbl(pts[a + 2]), ToDbl(pts[b])};
            flattenCubic(c, 0.0, 1.0, a, tol, maxDepth, out);
        } else {
            out.push_back({ToDbl(pts[b]), a, 1.0});
        }
        a = b;
    }
}

} // namespace Orvex2D::detail
