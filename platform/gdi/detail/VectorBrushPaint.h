#pragma once
// Painting a vector brush along a line: its shapes, drawn in the unit square, are bent along the path, as long
// as the line and as wide as it (narrower where the pressure is lower). Brings in cairo.h: include from sources
// only.
#include "platform/gdi/detail/BrushStamps.h"

namespace OrvexGDI::detail {

// Paints along the current path of cr (cleared afterwards) in the shapes' own colours. False (path left) when the
// brush has no vector description, so that the caller draws a plain line.
bool PaintVectorBrush(cairo_t* cr, const BrushStampLine& line);

} // namespace OrvexGDI::detail
