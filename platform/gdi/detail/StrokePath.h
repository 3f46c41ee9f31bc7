#pragma once
// The path of a stroke as lines and curves, so that line ends can be placed on it and the line shortened
// under them. Brings in cairo.h: include from sources only.
#include "platform/geom/O2DDblPoint.h"

#include <cairo.h>

#include <vector>

namespace OrvexGDI::detail {

struct PathSegment {
    bool curve = false;
    O2DDblPoint c1;   // control points of a curve
    O2DDblPoint c2;
    O2DDblPoint end;
};

struct SubPath {
    O2DDblPoint start;
    std::vector<PathSegment> segments;
    bool closed = false;
};

using StrokePath = std::vector<SubPath>;

// The current path of cr in user space.
StrokePath ReadPath(cairo_t* cr);
// Appends the path to cr's current path (user space).
void WritePath(cairo_t* cr, const StrokePath& path);
bool AllClosed(const StrokePath& path);

// The outlines of the start and finish ends of every open sub-path, in user space; with internal ends each
// end's line is shortened under its shape. size = the line width the shapes are measured in.
std::vector<std::vector<O2DDblPoint>> PlaceLineEnds(StrokePath& path, int startEnd, int finishEnd, double size,
                                                    bool internal);

// Points along the path, flattened, one polyline per sub-path (closed ones end on their start).
std::vector<std::vector<O2DDblPoint>> Flatten(cairo_t* cr);

} // namespace OrvexGDI::detail
