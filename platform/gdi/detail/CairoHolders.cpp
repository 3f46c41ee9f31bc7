/*
 * Forwards the reference and destroy functions to Cairo out of line, so that the CairoRef template
 * can take them as arguments while the header declaring them needs no cairo.h.
 */
#include "platform/gdi/detail/CairoHolders.h"

#include <cairo.h>

namespace OrvexGDI::detail {

void DestroyCairo(cairo_t* p) noexcept { cairo_destroy(p); }
void DestroySurface(cairo_surface_t* p) noexcept { cairo_surface_destroy(p); }
void DestroyPattern(cairo_pattern_t* p) noexcept { cairo_pattern_destroy(p); }
cairo_t* ReferenceCairo(cairo_t* p) noexcept { return cairo_reference(p); }
cairo_surface_t* ReferenceSurface(cairo_surface_t* p) noexcept { return cairo_surface_reference(p); }
cairo_pattern_t* ReferencePattern(cairo_pattern_t* p) noexcept { return cairo_pattern_reference(p); }

} // namespace OrvexGDI::detail
