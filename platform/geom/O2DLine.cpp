/*
 * Crosses an infinite line with a finite segment by solving for the position along the segment.
 */
#include "platform/geom/O2DLine.h"

#include "platform/geom/detail/GeomMath.h"

#include <cmath>

using namespace Orvex2D::detail;

bool O2DLine::Intersect(const O2DLine& seg, O2DDblPoint& at, double tol) const
{
    if (IsEmpty() || seg.IsEmpty())
        return false;
    const O2DDblPoint a(x1, y1);
    const O2DDblPoint d = O2DDblPoint(x2, y2) - a;
    const O2DDblPoint s(seg.x1, seg.y1);
    const O2DDblPoint e = O2DDblPoint(seg.x2, seg.y2) - s;
    const double den = Cross(d, e);
    // Scaled by both lengths, so the test depends on the angle alone.
    if (std::abs(den) <= 1e-12 * Length(d) * Length(e))
        return false;
    // s + u e lies on the line through a along d.
    const double u = Cross(a - s, d) / -den;
    // tol is a fraction: 0.01 allows 10 units beyond a segment of 1000.
    if (u < -tol || u > 1.0 + tol)
        return false;
    at = s + e * u;
    return true;
}
