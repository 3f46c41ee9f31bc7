#pragma once
// Small owning holders for Cairo objects. Only the opaque types are declared here, so headers that keep a
// holder as a member stay free of cairo.h.
#include <utility>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace OrvexGDI::detail {

void DestroyCairo(cairo_t* p) noexcept;
void DestroySurface(cairo_surface_t* p) noexcept;
void DestroyPattern(cairo_pattern_t* p) noexcept;
cairo_surface_t* ReferenceSurface(cairo_surface_t* p) noexcept;
cairo_pattern_t* ReferencePattern(cairo_pattern_t* p) noexcept;

// Owns one Cairo reference. Copies take a further reference.
template <class T, void (*Destroy)(T*) noexcept, T* (*Reference)(T*) noexcept>
class CairoRef {
public:
    CairoRef() noexcept = default;
    // Adopts a reference the caller holds (the result of a cairo_..._create call).
    explicit CairoRef(T* p) noexcept : m_p(p) {}
    CairoRef(const CairoRef& o) noexcept : m_p(o.m_p ? Reference(o.m_p) : nullptr) {}
    CairoRef(CairoRef&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    CairoRef& operator=(CairoRef o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~CairoRef() { reset(); }

    // Takes a further reference to p (for objects Cairo only lends).
    static CairoRef Share(T* p) noexcept { return CairoRef(p ? Reference(p) : nullptr); }

    T* get() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    void reset() noexcept
    {
        if (m_p)
            Destroy(std::exchange(m_p, nullptr));
    }

private:
    T* m_p = nullptr;
};

cairo_t* ReferenceCairo(cairo_t* p) noexcept;

using CairoSurface = CairoRef<cairo_surface_t, DestroySurface, ReferenceSurface>;
using CairoPattern = CairoRef<cairo_pattern_t, DestroyPattern, ReferencePattern>;
using CairoContext = CairoRef<cairo_t, DestroyCairo, ReferenceCairo>;

} // namespace OrvexGDI::detail
