#pragma once
// The lines the composition guides draw, built in their rectangle before it is placed on the page. Both give
// nothing for a rectangle without area; a reversed rectangle gives the lines of its normalised form.
#include "platform/geom/O2DPolyCurve.h"

class CRect;

// The rectangle's outline, then two vertical and two horizontal lines at its thirds.
O2DPolyCurve BuildThirdsLines(const CRect& box);

// The rectangle's outline, then the golden rectangles: one square after another is cut from the longer side
// of what is left (alternately from its start and its end), each cut a line, until what is left is thinner
// than minSide or kMaxGoldenCuts were made.
inline constexpr int kMaxGoldenCuts = 12;
O2DPolyCurve BuildGoldenRectangleLines(const CRect& box, int minSide);
