/*
 * Draws the lights' preview in two passes over one surface: pixels written straight into memory
 * for the half sphere, then cairo shapes for the dots. It works from its arguments alone, so it
 * takes no lock and touches no cached picture.
 */
#include "platform/threed/BaseEffects.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/threed/detail/Solid.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace O3dApplet {

CPtr<OrvexGDI::CLtBitmap> BaseEffects::DrawLights(int size, const Parameters& parameters, int selected)
{
    if (size < 2)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const double r = size / 2.0;
    // The half sphere: each pixel lit as the surface under it faces.
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x) {
            // Pixel centres map to -1..1: with size 8, x = 0 gives u = (0.5 - 4) / 4 = -0.875.
            // Past m = 1 there is no sphere, and the square root below would be of a negative
            // number.
            const double u = (x + 0.5 - r) / r, v = (y + 0.5 - r) / r, m = u * u + v * v;
            if (m > 1.0) {
                row[x] = 0;
                continue;
            }
            const std::uint32_t c = detail::Solid::Shade(parameters, {u, v, std::sqrt(1.0 - m)}, 0xFFC0C0C0u);
            row[x] = c;
        }
    }
    // Cairo must be told of the direct writes before it draws on the same surface.
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    constexpr double kDegree = std::numbers::pi / 180.0;
    for (int i = 0; i < Parameters::kLightCount; ++i) {
        const Light& light = parameters.lights[i];
        if (!light.active)
            continue;
        const double a = light.angle * kDegree, e = light.elevation * kDegree;
        // Angle runs clockwise from the top and elevation pulls the dot inwards: elevation 90 sits
        // at the centre, while angle 315 with elevation 50 lands at about 0.55 r on both axes,
        // upper left.
        const double x = r + r * std::cos(e) * std::sin(a), y = r - r * std::cos(e) * std::cos(a);
        cairo_arc(cr, x, y, std::max(2.0, size / 24.0), 0, 2 * std::numbers::pi);
        // Light colours keep red in the low byte, unlike the pixels above.
        cairo_set_source_rgb(cr, (light.colour & 0xFF) / 255.0, ((light.colour >> 8) & 0xFF) / 255.0,
                             ((light.colour >> 16) & 0xFF) / 255.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, i == selected ? 2.0 : 1.0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    CPtr<OrvexGDI::CLtBitmap> bitmap = MakePtr<OrvexGDI::CLtBitmap>();
    const bool ok = bitmap->SetFromSurface(surface);
    cairo_surface_destroy(surface);
    return ok ? bitmap : nullptr;
}

} // namespace O3dApplet
