/*
 * Blends four corner colours across the quadrilateral of the controls, as a single patch where it
 * covers the bounds and otherwise pixel by pixel.
 */
#include "platform/gdi/FillFourColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/MeshPaint.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillFourColour, "CFillFourColour")

CFillFourColour::CFillFourColour() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillFourColour::Clone() const { return std::make_unique<CFillFourColour>(*this); }

std::vector<O2DDblPoint> CFillFourColour::MakeDefaultControls(const CRect& r) const
{
    return {{double(r.left), double(r.top)}, {double(r.right), double(r.top)},
            {double(r.right), double(r.bottom)}, {double(r.left), double(r.bottom)}};
}

detail::CairoPattern CFillFourColour::MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const
{
    const std::vector<detail::Rgba> paints = detail::CornerPaints(*this, GetColourIntPairs(), 4);
    if (detail::PolygonCovers(m_controls, bounds))
        return detail::PatchPattern(m_controls, paints, toDevice);
    // The per-pixel picture is costly, so it is cached by hash, bounds and transform. A pixel is
    // placed within the quadrilateral first, and that place then weights the four colours.
    return m_cache.Get(GetHash(), bounds, toDevice, [&] {
        return detail::RasterPattern(bounds, toDevice, [&](double x, double y) {
            const O2DDblPoint place = detail::BilinearPlace(m_controls, {x, y});
            return detail::PremultipliedPixel(detail::Bilinear(paints, place.x, place.y));
        });
    });
}

} // namespace OrvexGDI
