#pragma once
// Brush stamps laid on a raster target. Painting each stamp as its own transformed, masked composite costs far
// more than the stamp's few pixels, so a line's stamps are gathered in one scratch picture and composited once.
// Each texture is resampled and turned once per device size and angle step and then copied by plain pixel
// loops. Laying stamps one over another and compositing the result equals compositing each in turn (over is
// associative), so the line looks as before, short of the angle step and whole-pixel placing. Brings in
// cairo.h: include from sources only.
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/geom/O2DDblPoint.h"

#include <cairo.h>

#include <vector>

namespace OrvexGDI::detail {

// One texture as a line paints it: a grey one as an A8 coverage of the line colour, a colour one as ARGB32.
struct StampTexture {
    CairoSurface surface;
    double width = 0.0;
    double height = 0.0;
    bool colour = false;
};

// One stamp in user space: centre, turn (radians), size (the texture's longer side) and opacity (0..1].
struct StampMark {
    O2DDblPoint at;
    double angle = 0.0;
    double size = 0.0;
    double opacity = 1.0;
    unsigned texture = 0;
};

// Paints the marks on cr with its source as the line colour. False, with nothing painted, when the gathered
// form does not apply: a target that is not an image (vector output keeps each stamp), an operator other than
// over, a matrix that shears or mirrors, or textures of both kinds.
bool PaintStampsGathered(cairo_t* cr, const std::vector<StampTexture>& textures, const std::vector<StampMark>& marks);

// Paints one mark straight on cr: the form for any target.
void PaintStampDirect(cairo_t* cr, const StampTexture& texture, const StampMark& mark);

} // namespace OrvexGDI::detail
