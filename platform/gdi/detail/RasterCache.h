#pragma once
// The last image a const fill drew, reused while the fill, bounds and transform stay the same. Copies start
// empty; any thread.
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>

typedef struct _cairo_matrix cairo_matrix_t;

namespace OrvexGDI::detail {

class RasterCache {
public:
    RasterCache() = default;
    RasterCache(const RasterCache&) {}
    RasterCache& operator=(const RasterCache&) { return *this; }

    // make's pattern when the key is new, else a fresh pattern over the kept image with make's matrix, extend
    // and filter. Only surface patterns are kept.
    CairoPattern Get(size_t fillHash, const RECT& bounds, const cairo_matrix_t& toDevice,
                     const std::function<CairoPattern()>& make) const;

private:
    struct Key {
        size_t hash = 0;
        RECT bounds;
        std::array<double, 6> matrix{};
        friend bool operator==(const Key&, const Key&) = default;
    };
    mutable std::mutex m_mutex;
    mutable std::optional<Key> m_key;
    mutable CairoSurface m_surface;
    mutable std::array<double, 6> m_matrix{};
    mutable int m_extend = 0;
    mutable int m_filter = 0;
};

} // namespace OrvexGDI::detail
