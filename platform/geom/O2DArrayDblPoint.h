#pragma once
// An ordered list of points in doubles.
#include "platform/geom/O2DArrayOf.h"
#include "platform/geom/O2DDblPoint.h"

class O2DArrayPoint;

class O2DArrayDblPoint : public O2DArrayOf<O2DDblPoint> {
public:
    O2DArrayDblPoint() = default;
    O2DArrayDblPoint(std::initializer_list<O2DDblPoint> points) { m_points = points; }
    explicit O2DArrayDblPoint(const O2DArrayPoint& points);

    // Rounded half away from zero.
    O2DArrayPoint ToArrayPoint() const;
};
