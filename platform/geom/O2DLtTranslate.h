#pragma once
// A move.
#include "platform/geom/O2DLtBase.h"

class O2DLtTranslate : public O2DLtBase {
public:
    constexpr O2DLtTranslate(double dx, double dy) : O2DLtBase(1, 0, dx, 0, 1, dy) {}
    constexpr explicit O2DLtTranslate(const CPoint& by) : O2DLtTranslate(by.x, by.y) {}
    constexpr explicit O2DLtTranslate(const CSize& by) : O2DLtTranslate(by.cx, by.cy) {}
    // A move of distance d at angle a, clockwise radians (as O2DVector::ClockwiseAngle): (d cos a, d sin a).
    static O2DLtTranslate FromPolar(double d, double a);

    double GetDx() const { return m_m13; }
    double GetDy() const { return m_m23; }
};
