#pragma once
// ParametricBezier: one cubic segment of a pen-pressure response curve with the range of input values it
// covers. A response curve becomes an ordered vector of them; an input maps through the segment whose range
// holds it.
#include "platform/geom/O2DParametricBezier.h"

class ParametricBezier : public O2DParametricBezier {
public:
    // Create: all four points at the origin (the caller sets them) and the input range.
    ParametricBezier(double xStart, double xEnd) : m_xStart(xStart), m_xEnd(xEnd) {}

    // The input values at which the segment starts and ends.
    double m_xStart = 0.0;
    double m_xEnd = 0.0;
};
