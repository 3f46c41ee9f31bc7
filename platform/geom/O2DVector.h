#pragma once
// A direction and length in doubles. Screen sense throughout: y grows downwards, "clockwise" is as seen.
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/Point.h"

class O2DVector {
public:
    double dx = 0.0;
    double dy = 0.0;

    // Create
    constexpr O2DVector() = default;
    constexpr O2DVector(double dx0, double dy0) : dx(dx0), dy(dy0) {}
    // to - from.
    constexpr O2DVector(const O2DDblPoint& from, const O2DDblPoint& to) : dx(to.x - from.x), dy(to.y - from.y) {}
    // Length len at angle a: a anticlockwise in radians when clockwise is false, (L cos a, -L sin a);
    // clockwise in radians when true, (L cos a, L sin a).
    O2DVector(double a, bool clockwise, double len);

    // Change
    // Scales to length len; a zero vector stays zero.
    void Normalize(double len = 1.0);

    // Derive
    // Turned a quarter clockwise on screen: (-dy, dx).
    constexpr O2DVector CWPerpendicular() const { return {-dy, dx}; }
    // Turned a quarter anticlockwise on screen: (dy, -dx).
    constexpr O2DVector ACPerpendicular() const { return {dy, -dx}; }
    // first = CWPerpendicular, second = ACPerpendicular. The first of a bottom edge run left to right points
    // down; the first of a left edge run top to bottom points left.
    void Perpendiculars(O2DVector& first, O2DVector& second) const;

    // Measure
    double Length() const;
    // Clockwise angle from the x axis, raw atan2(dy, dx), in [0, 2pi); 0 for a zero vector.
    double ClockwiseAngle() const;
    // The angle turned clockwise from this direction to to's, in [0, 2pi).
    double ClockwiseAngle(const O2DVector& to) const;
    // Anticlockwise angle from the x axis in hundredths of a degree, 0..35999 (rounded).
    int AntiClockwiseAngle() const;

    // Use
    // p moved by d along this direction (nothing for a zero vector).
    CPoint Project(const CPoint& p, double d) const;
    O2DDblPoint Project(const O2DDblPoint& p, double d) const;
    // Rounded half away from zero.
    CPoint AsCPoint() const;

    friend constexpr bool operator==(const O2DVector&, const O2DVector&) = default;
};
