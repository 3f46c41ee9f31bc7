#pragma once
// The Cairo operator that draws a blend mode. Included by the drawing code only: it brings in cairo.h.
#include <cairo.h>

namespace OrvexGDI {

// Modes 1-15 are the Cairo operators of the same names; Erase (16) is DEST_OUT, to be drawn inside the nearest
// blend background; Normal, 17 and above, and negative modes are OVER.
cairo_operator_t CairoOperatorForBlendMode(int mode);

} // namespace OrvexGDI
