#pragma once
// Tracing a mask of pixels into closed curves with potrace: the outline of the cropper's opaque area and of each
// colour of an auto-trace.
#include "platform/geom/O2DLtGeneral.h"

#include <functional>

class O2DPolyCurve;

namespace OrvexTrace {

struct OutlineSettings {
    int turd = -1;       // areas of at most this many pixels are ignored (-1: 2)
    int alphaMax = -1;   // corner threshold times 1000 (-1: 1000); lower keeps more corners
    int speckle = 0;     // traced parts that enclose fewer pixels are dropped
};

// Traces the pixels of a width x height grid for which inside(x, y) holds (rows top down) into closed curves,
// each point mapped from pixel coordinates by t. Outer boundaries and holes alternate in direction. 0 when
// curves were found; non-zero on failure or when nothing was found (curves are then left empty).
int TraceMaskOutline(int width, int height, const std::function<bool(int x, int y)>& inside, const O2DLtGeneral& t,
                     const OutlineSettings& settings, O2DPolyCurve& curves);

} // namespace OrvexTrace
