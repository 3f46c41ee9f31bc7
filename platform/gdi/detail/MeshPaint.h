#pragma once
// Colour patches for the three- and four-colour fills: a Cairo mesh where the patch covers the object, the
// rasteriser elsewhere. Brings in cairo.h: include from sources only.
#include "platform/gdi/detail/FillPaint.h"

#include <optional>
#include <vector>

namespace OrvexGDI::detail {

// Whether the convex polygon (3 or 4 corners, either turning) holds the four corners of bounds; false for a
// polygon that is not convex or has no area.
bool PolygonCovers(const std::vector<O2DDblPoint>& polygon, const RECT& bounds);

// One bilinear patch with straight sides p0 p1 p2 p3 (p3 = p0 makes a triangle) and a paint per corner, in
// document units, as a device-space pattern. Two device pixels beyond its sides are painted in the colours of
// the nearest side or corner, so that the object's anti-aliased edge is painted too.
CairoPattern PatchPattern(const std::vector<O2DDblPoint>& corners, const std::vector<Rgba>& paints,
                          const cairo_matrix_t& toDevice);

// The place (u, v) of point p in the bilinear patch p0 p1 p2 p3, both clamped to 0..1.
O2DDblPoint BilinearPlace(const std::vector<O2DDblPoint>& corners, const O2DDblPoint& p);

Rgba Bilinear(const std::vector<Rgba>& paints, double u, double v);

} // namespace OrvexGDI::detail
