#include "platform/gdi/detail/RasterCache.h"

#include <cairo.h>

#include <utility>

namespace OrvexGDI::detail {

RasterCache::RasterCache() : m_store(std::make_shared<Store>()) {}

void RasterCache::Keep(Store& store, const CairoPattern& pattern, cairo_surface_t* surface)
{
    cairo_matrix_t m;
    cairo_pattern_get_matrix(pattern.get(), &m);
    store.surface = CairoSurface::Share(surface);
    store.matrix = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    store.extend = int(cairo_pattern_get_extend(pattern.get()));
    store.filter = int(cairo_pattern_get_filter(pattern.get()));
}

CairoPattern RasterCache::Get(size_t fillHash, const RECT& bounds, const cairo_matrix_t& toDevice,
                              const std::function<CairoPattern()>& make, const Refine& refine) const
{
    const Key key{fillHash, bounds, {toDevice.xx, toDevice.yx, toDevice.xy, toDevice.yy, toDevice.x0, toDevice.y0}};
    Store& store = *m_store;
    CairoPattern kept;
    {
        std::lock_guard lock(store.mutex);
        if (store.key == key && store.surface) {
            // A fresh pattern over the kept image: patterns are not shared between threads, images only read.
            kept = CairoPattern(cairo_pattern_create_for_surface(store.surface.get()));
            cairo_matrix_t m;
            cairo_matrix_init(&m, store.matrix[0], store.matrix[1], store.matrix[2], store.matrix[3], store.matrix[4],
                              store.matrix[5]);
            cairo_pattern_set_matrix(kept.get(), &m);
            cairo_pattern_set_extend(kept.get(), cairo_extend_t(store.extend));
            cairo_pattern_set_filter(kept.get(), cairo_filter_t(store.filter));
            if (!refine || std::exchange(store.refined, true))
                return kept;
        }
    }
    if (kept) {
        // Drawn a second time: refined once, by the first thread to get here.
        CairoPattern better = refine(kept);
        cairo_surface_t* surface = nullptr;
        if (!better || cairo_pattern_get_surface(better.get(), &surface) != CAIRO_STATUS_SUCCESS)
            return kept;
        std::lock_guard lock(store.mutex);
        if (store.key == key)
            Keep(store, better, surface);
        return better;
    }
    // Made without the lock: copies on other threads draw meanwhile; the last one made is kept.
    CairoPattern made = make();
    cairo_surface_t* surface = nullptr;
    if (!made || cairo_pattern_get_surface(made.get(), &surface) != CAIRO_STATUS_SUCCESS)
        return made;   // nothing worth keeping
    std::lock_guard lock(store.mutex);
    Keep(store, made, surface);
    store.key = key;
    store.refined = false;
    return made;
}

} // namespace OrvexGDI::detail
