#include "platform/gdi/detail/RasterCache.h"

#include <cairo.h>

namespace OrvexGDI::detail {

CairoPattern RasterCache::Get(size_t fillHash, const RECT& bounds, const cairo_matrix_t& toDevice,
                              const std::function<CairoPattern()>& make) const
{
    const Key key{fillHash, bounds, {toDevice.xx, toDevice.yx, toDevice.xy, toDevice.yy, toDevice.x0, toDevice.y0}};
    std::lock_guard lock(m_mutex);
    if (m_key != key || !m_surface) {
        m_key.reset();
        m_surface.reset();
        CairoPattern made = make();
        cairo_surface_t* surface = nullptr;
        if (!made || cairo_pattern_get_surface(made.get(), &surface) != CAIRO_STATUS_SUCCESS)
            return made;   // nothing worth keeping
        m_surface = CairoSurface::Share(surface);
        cairo_matrix_t m;
        cairo_pattern_get_matrix(made.get(), &m);
        m_matrix = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
        m_extend = int(cairo_pattern_get_extend(made.get()));
        m_filter = int(cairo_pattern_get_filter(made.get()));
        m_key = key;
        return made;
    }
    // A fresh pattern over the kept image: patterns are not shared between threads, images only read.
    CairoPattern pattern(cairo_pattern_create_for_surface(m_surface.get()));
    cairo_matrix_t m;
    cairo_matrix_init(&m, m_matrix[0], m_matrix[1], m_matrix[2], m_matrix[3], m_matrix[4], m_matrix[5]);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_extend(pattern.get(), cairo_extend_t(m_extend));
    cairo_pattern_set_filter(pattern.get(), cairo_filter_t(m_filter));
    return pattern;
}

} // namespace OrvexGDI::detail
