#pragma once
// The last image a const fill drew, reused while the fill, bounds and transform stay the same. Copies share what
// is kept: a fill is copied into every brush that draws it, so a redraw of an unchanged fill finds the image its
// last brush made. A copy that has changed misses (the key holds the fill's hash) and its image takes the
// store's place. Any thread.
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

typedef struct _cairo_matrix cairo_matrix_t;

namespace OrvexGDI::detail {

class RasterCache {
public:
    RasterCache();
    RasterCache(const RasterCache& other) = default;
    // An assigned fill keeps its own store.
    RasterCache& operator=(const RasterCache&) { return *this; }

    // make's pattern when the key is new, else a fresh pattern over the kept image with make's matrix, extend
    // and filter. Only surface patterns are kept. make runs without the lock held.
    // With refine, the first time the kept image is drawn again refine is given its pattern and what it answers
    // (a surface pattern that draws the same) is kept in its place: an image worth making cheaper to draw is
    // refined only once it is drawn more than once. refine runs without the lock held.
    using Refine = std::function<CairoPattern(const CairoPattern&)>;
    CairoPattern Get(size_t fillHash, const RECT& bounds, const cairo_matrix_t& toDevice,
                     const std::function<CairoPattern()>& make, const Refine& refine = {}) const;

private:
    struct Key {
        size_t hash = 0;
        RECT bounds;
        std::array<double, 6> matrix{};
        friend bool operator==(const Key&, const Key&) = default;
    };
    // The mutex guards every other member.
    struct Store {
        std::mutex mutex;
        std::optional<Key> key;
        CairoSurface surface;
        std::array<double, 6> matrix{};
        int extend = 0;
        int filter = 0;
        // The kept image was refined (or is being refined) since it was made.
        bool refined = false;
    };
    static void Keep(Store& store, const CairoPattern& pattern, cairo_surface_t* surface);
    std::shared_ptr<Store> m_store;
};

} // namespace OrvexGDI::detail
