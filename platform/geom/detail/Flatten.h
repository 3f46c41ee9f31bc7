#pragma once
// Adaptive flattening of node lists into polylines, in doubles.
#include "platform/geom/O2DDblPoint.h"

#include <cstdint>
#include <vector>

namespace Orvex2D::detail {

// Where a vertex of a flattened curve lies: on the segment starting at node index seg, at parameter t
// (the very first vertex: its own node at t = 0).
struct FlatVertex {
    O2DDblPoint at;
    int seg = 0;
    double t = 0.0;
};

// Appends every node and the subdivision points of each cubic: halved until both control points lie within
// tol of the chord (so the curve does), at most maxDepth times. A segment with other than two control points
// between its nodes is taken as straight.
void FlattenNodes(const std::vector<CPoint>& pts, const std::vector<std::uint8_t>& types, double tol, int maxDepth,
                  std::vector<FlatVertex>& out);

// The point at t of a cubic, and its split at t (left and right halves, de Casteljau).
O2DDblPoint CubicPoint(const O2DDblPoint c[4], double t);
void SplitCubic(const O2DDblPoint c[4], double t, O2DDblPoint left[4], O2DDblPoint right[4]);

} // namespace Orvex2D::detail
