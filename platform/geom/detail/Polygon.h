#pragma once
// Exact integer polygon tests shared by the geometry sources.
#include "platform/win/Point.h"

#include <cstddef>

namespace Orvex2D::detail {

enum class PointClass { Outside, Inside, OnBoundary };

// Even-odd class of p against the polygon pts[0..n) closed by its first point (a repeated closing point is
// harmless). Exact: 128-bit cross products.
PointClass ClassifyPoint(const CPoint* pts, std::size_t n, const CPoint& p);
// Toggles inside for each edge of the closed polygon that a ray from p to the right crosses; true when p lies
// on an edge (boundary).
bool CrossingParity(const CPoint* pts, std::size_t n, const CPoint& p, bool& inside);
// +1 for a positive shoelace sum (clockwise on screen), -1 for negative, 0 for none.
int Direction(const CPoint* pts, std::size_t n);
// Sign of (b - a) x (c - a), exact.
int Orientation(const CPoint& a, const CPoint& b, const CPoint& c);
// Whether the closed segments a-b and c-d share a point.
bool SegmentsTouch(const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d);

} // namespace Orvex2D::detail
