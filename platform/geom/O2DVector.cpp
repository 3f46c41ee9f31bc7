/*
 * Angles come from atan2 on the screen components, where y grows downwards, so a positive result
 * is clockwise and anticlockwise values need dy negated. Zero vectors are caught before they are
 * divided by their length.
 */
#include "platform/geom/O2DVector.h"

#include "platform/geom/detail/GeomMath.h"

#include <cmath>

using namespace Orvex2D::detail;

O2DVector::O2DVector(double a, bool clockwise, double len)
    : dx(len * std::cos(a)), dy(clockwise ? len * std::sin(a) : -len * std::sin(a))
{
}

void O2DVector::Normalize(double len)
{
    const double l = Length();
    if (l == 0)
        return;
    dx = dx / l * len;
    dy = dy / l * len;
}

void O2DVector::Perpendiculars(O2DVector& first, O2DVector& second) const
{
    first = CWPerpendicular();
    second = ACPerpendicular();
}

double O2DVector::Length() const { return std::hypot(dx, dy); }

double O2DVector::ClockwiseAngle() const
{
    if (dx == 0 && dy == 0)
        return 0.0;
    return NormaliseRadians(std::atan2(dy, dx));
}

double O2DVector::ClockwiseAngle(const O2DVector& to) const
{
    // A zero vector counts as angle 0. Turning from 270 to 0 degrees gives -270, which normalising
    // makes 90.
    return NormaliseRadians(to.ClockwiseAngle() - ClockwiseAngle());
}

int O2DVector::AntiClockwiseAngle() const
{
    if (dx == 0 && dy == 0)
        return 0;
    // An upward vector (0,-1) becomes atan2(1, 0), a quarter turn, hence 9000.
    return RadiansToHundredths(std::atan2(-dy, dx));
}

O2DDblPoint O2DVector::Project(const O2DDblPoint& p, double d) const
{
    O2DVector unit = *this;
    unit.Normalize();
    return {p.x + unit.dx * d, p.y + unit.dy * d};
}

CPoint O2DVector::Project(const CPoint& p, double d) const { return RoundPoint(Project(O2DDblPoint(p), d)); }

CPoint O2DVector::AsCPoint() const { return RoundPoint(dx, dy); }
