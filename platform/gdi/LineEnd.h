#pragma once
// Line ends: arrowheads, tails and markers at the ends of open lines. Only the numbers are fixed; the shapes
// are ours, in units of the line width.
#include "platform/geom/O2DDblPoint.h"

#include <vector>

namespace OrvexGDI::LineEnd {

enum Type {
    None = 0,
    Arrow = 1,         // filled triangle
    NarrowArrow = 2,   // long, slim triangle
    BarbedArrow = 3,   // triangle with a notched base
    Tail = 19,         // triangle pointing back along the line
    Dot = 20,          // round marker
    Box = 21,          // square marker
    Diamond = 24,      // diamond marker
    Bar = 25,          // bar across the line
};

// The outline of an end with its tip at (0, 0), the line arriving from -x, in line widths.
struct Shape {
    std::vector<O2DDblPoint> outline;
    // Tip to back: how far an end outside the line reaches beyond its end point.
    double length = 0.0;
    // How much an end inside the line shortens it, so the line stops under the shape.
    double inset = 0.0;
};

// Whether type is one of the end kinds above (None included).
bool IsKnown(int type);
// The shape of type; empty for None and for unknown kinds, which draw nothing.
const Shape& GetShape(int type);

} // namespace OrvexGDI::LineEnd

namespace LineEnd = OrvexGDI::LineEnd;
