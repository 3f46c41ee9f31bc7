#include "platform/gdi/detail/Paint.h"

#include "platform/gdi/Fill.h"
#include "platform/gdi/detail/CairoPath.h"
#include "platform/geom/O2DLtGeneral.h"

#include <cairo.h>

#include <cmath>

namespace OrvexGDI::detail {

namespace {

std::unique_ptr<CFill> CloneOf(const CFill* f) { return f ? f->Clone() : nullptr; }

// A solid fill (a colour, or a flat transparency) makes its pattern without looking at the bounds.
bool FillUsesBounds(const CFill* f) { return f && !f->IsNone() && !f->IsSolid(); }

} // namespace

Paint::Paint() = default;

Paint::Paint(COLORREF colour, BYTE alpha) : m_kind(Kind::Solid), m_colour(colour), m_alpha(alpha) {}

// A fill or transparency that paints nothing is not copied: a brush is made for every object drawn.
Paint::Paint(const CFill* fill, const CFill* transparency)
    : m_kind(fill && !fill->IsNone() ? Kind::Fill : Kind::None)
    , m_blendMode(fill ? fill->GetBlendMode() : 0)
    , m_fill(m_kind == Kind::Fill ? fill->Clone() : nullptr)
    , m_transparency(transparency && !transparency->IsNone() ? transparency->Clone() : nullptr)
{
}

Paint::Paint(cairo_pattern_t* worldPattern, int blendMode)
    : m_kind(worldPattern ? Kind::Pattern : Kind::None)
    , m_blendMode(blendMode)
    , m_pattern(CairoPattern::Share(worldPattern))
{
}

Paint::Paint(const Paint& other)
    : m_kind(other.m_kind)
    , m_colour(other.m_colour)
    , m_alpha(other.m_alpha)
    , m_blendMode(other.m_blendMode)
    , m_pattern(other.m_pattern)
    , m_fill(CloneOf(other.m_fill.get()))
    , m_transparency(CloneOf(other.m_transparency.get()))
{
}

Paint& Paint::operator=(const Paint& other)
{
    if (this != &other) {
        Paint copy(other);
        std::swap(m_kind, copy.m_kind);
        std::swap(m_colour, copy.m_colour);
        std::swap(m_alpha, copy.m_alpha);
        std::swap(m_blendMode, copy.m_blendMode);
        std::swap(m_pattern, copy.m_pattern);
        std::swap(m_fill, copy.m_fill);
        std::swap(m_transparency, copy.m_transparency);
    }
    return *this;
}

Paint::~Paint() = default;

bool Paint::PaintsNothing() const { return m_kind == Kind::None || (m_kind == Kind::Solid && m_alpha == 0); }

int Paint::GetBlendMode() const { return m_blendMode; }

namespace {

// A pixel target lets the fill paint only what can be seen; other targets (PDF, SVG) keep the fill's own form.
CairoPattern createFillPattern(cairo_t* cr, const CFill& fill, const RECT& bounds, const O2DLtGeneral& toDevice)
{
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return fill.CreatePattern(bounds, toDevice);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const RECT clip{LONG(std::floor(x1)), LONG(std::floor(y1)), LONG(std::ceil(x2)), LONG(std::ceil(y2))};
    return fill.CreateRasterPattern(bounds, toDevice, clip);
}

} // namespace

bool Paint::SetSource(cairo_t* cr, const RECT& bounds, const O2DLtGeneral& toDevice) const
{
    cairo_identity_matrix(cr);
    switch (m_kind) {
    case Kind::Solid:
        cairo_set_source_rgba(cr, GetRValue(m_colour) / 255.0, GetGValue(m_colour) / 255.0, GetBValue(m_colour) / 255.0,
                              m_alpha / 255.0);
        return true;
    case Kind::Pattern: {
        // The pattern's matrix is read against the user space in force when it is set: world units.
        const cairo_matrix_t m = ToCairoMatrix(toDevice);
        cairo_set_matrix(cr, &m);
        cairo_set_source(cr, m_pattern.get());
        cairo_identity_matrix(cr);
        return true;
    }
    case Kind::Fill: {
        const CairoPattern pattern = createFillPattern(cr, *m_fill, bounds, toDevice);
        if (!pattern)
            return false;
        cairo_set_source(cr, pattern.get());
        return true;
    }
    case Kind::None: break;
    }
    return false;
}

bool Paint::UsesBounds() const
{
    return (m_kind == Kind::Fill && FillUsesBounds(m_fill.get())) || FillUsesBounds(m_transparency.get());
}

CairoPattern Paint::MakeMask(const RECT& bounds, const O2DLtGeneral& toDevice) const
{
    if (!m_transparency || m_transparency->IsNone())
        return {};
    return m_transparency->CreatePattern(bounds, toDevice);
}

} // namespace OrvexGDI::detail
