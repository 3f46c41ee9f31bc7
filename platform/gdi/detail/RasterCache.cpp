#include "platform/gdi/detail/RasterCache.h"

#include <cairo.h>

namespace OrvexGDI::detail {

RasterCache::RasterCache() : m_store(std::make_shared<Store>()) {}

CairoPattern RasterCache::Get(size_t fillHash, const RECT& bounds, const cairo_matrix_t& toDevice,
                              const std::function<CairoPattern()>& make) const
{
    const Key key{fillHash, bounds, {toDevice.xx, toDevice.yx, toDevice.xy, toDevice.yy, toDevice.x0, toDevice.y0}};
    Store& store = *m_store;
    {
        std::lock_guard lock(store.mutex);
        if (store.key == key && store.surface) {
            // A fresh pattern over the kept image: patterns are not shared between threads, images only read.
            CairoPattern pattern(cairo_pattern_create_for_surface(store.surface.get()));
            cairo_matrix_t m;
            cairo_matrix_init(&m, store.matrix[0], store.matrix[1], store.matrix[2], store.matrix[3], store.matrix[4],
                              store.matrix[5]);
            cairo_pattern_set_matrix(pattern.get(), &m);
            cairo_pattern_set_extend(pattern.get(), cairo_extend_t(store.extend));
            cairo_pattern_set_filter(pattern.get(), cairo_filter_t(store.filter));
            return pattern;
        }
    }
    // Made without the lock: copies on other threads draw meanwhile; the last one made is kept.
    CairoPattern made = make();
    cairo_surface_t* surface = nullptr;
    if (!made || cairo_pattern_get_surface(made.get(), &surface) != CAIRO_STATUS_SUCCESS)
        return made;   // nothing worth keeping
    cairo_matrix_t m;
    cairo_pattern_get_matrix(made.get(), &m);
    std::lock_guard lock(store.mutex);
    store.surface = CairoSurface::Share(surface);
    store.matrix = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    store.extend = int(cairo_pattern_get_extend(made.get()));
    store.filter = int(cairo_pattern_get_filter(made.get()));
    store.key = key;
    return made;
}

} // namespace OrvexGDI::detail
