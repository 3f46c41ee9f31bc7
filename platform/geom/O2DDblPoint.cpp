/*
 * Converts between whole-unit points and fractions of a rectangle, using signed extents so a
 * flipped rectangle works too: with left 100 and right 50, x 75 gives -25 / -50 = 0.5.
 */
#include "platform/geom/O2DDblPoint.h"

#include "platform/geom/detail/GeomMath.h"

#include <cmath>

namespace {

double fraction(double v, double extent) { return extent == 0 ? 0.0 : v / extent; }

} // namespace

// Edges become double before subtracting, so far-apart coordinates cannot overflow an integer.
O2DDblPoint::O2DDblPoint(const CPoint& p, const CRect& r)
    : x(fraction(double(p.x) - r.left, double(r.right) - r.left)),
      y(fraction(double(p.y) - r.top, double(r.bottom) - r.top))
{
}

CPoint O2DDblPoint::AsCPoint() const { return Orvex2D::detail::RoundPoint(x, y); }

O2DDblPoint O2DDblPoint::GetMappedPoint(const CRect& r) const
{
    return {r.left + x * (double(r.right) - r.left), r.top + y * (double(r.bottom) - r.top)};
}

double O2DDblPoint::Distance(const O2DDblPoint& p) const { return std::hypot(p.x - x, p.y - y); }

O2DDblSize::O2DDblSize(const CSize& s, const CRect& r)
    : cx(fraction(s.cx, double(r.right) - r.left)), cy(fraction(s.cy, double(r.bottom) - r.top))
{
}
