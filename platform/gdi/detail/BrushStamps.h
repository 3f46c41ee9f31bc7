#pragma once
// Painting a brush stroke's textures along a line: a bitmap brush stamps its texture close together, turned
// with the line; a spray brush scatters its nozzles as its values say. Both take the pressure profile's width
// and opacity along the line. The scatter comes from the line's seed alone, so a line paints alike on every
// redraw and in every output. Brings in cairo.h: include from sources only.
#include <cairo.h>

namespace OrvexGDI {
class CPressureProfile;
class CStroke_Brush;
}

namespace OrvexGDI::detail {

struct BrushStampLine {
    const CStroke_Brush* brush = nullptr;
    double width = 0.0;                      // user units
    double flow = 1.0;                       // share of a spray brush's copies that are laid
    int seed = 0;
    const CPressureProfile* pressure = nullptr;   // null or not valid: full width and opacity
};

// Paints along the current path of cr (cleared afterwards) with cr's source standing for the line colour: a grey
// texture is a mask of it, a colour texture paints its own colours. False (path left) when the brush has no
// texture, so that the caller draws a plain line.
bool PaintBrushStamps(cairo_t* cr, const BrushStampLine& line);

} // namespace OrvexGDI::detail
