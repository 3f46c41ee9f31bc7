/*
 * Mixes three corner colours over the plane by their barycentric weights. The controls give a
 * frame whose inverse turns a point into two of the weights. When the triangle covers the bounds a
 * mesh patch draws it directly; otherwise a raster is computed pixel by pixel and kept in the
 * cache.
 */
#include "platform/gdi/FillThreeColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/MeshPaint.h"

#include <algorithm>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillThreeColour, "CFillThreeColour")

CFillThreeColour::CFillThreeColour() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillThreeColour::Clone() const { return std::make_unique<CFillThreeColour>(*this); }

std::vector<O2DDblPoint> CFillThreeColour::MakeDefaultControls(const CRect& r) const
{
    return {{double(r.left), double(r.top)}, {double(r.right), double(r.top)},
            {(r.left + r.right) / 2.0, double(r.bottom)}};
}

detail::CairoPattern CFillThreeColour::MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const
{
    const std::vector<detail::Rgba> paints = detail::CornerPaints(*this, GetColourIntPairs(), 3);
    const std::optional<cairo_matrix_t> frame = detail::FrameFromUnit(m_controls[0], m_controls[1], m_controls[2]);
    const std::optional<cairo_matrix_t> toFrame = frame ? detail::Inverse(*frame) : std::nullopt;
    if (!toFrame)
        return LastKeyPattern();
    // A patch paints nothing beyond its edge, hence the coverage test. It has four corners, so the
    // first control and its colour are given twice to make a triangle.
    if (detail::PolygonCovers(m_controls, bounds)) {
        return detail::PatchPattern({m_controls[0], m_controls[1], m_controls[2], m_controls[0]},
                                    {paints[0], paints[1], paints[2], paints[0]}, toDevice);
    }
    return m_cache.Get(GetHash(), bounds, toDevice, [&] {
        return detail::RasterPattern(bounds, toDevice, [&](double x, double y) {
            // Barycentric weights; outside the triangle the negative ones are dropped.
            cairo_matrix_transform_point(&*toFrame, &x, &y);
            const double w[3] = {std::max(0.0, 1.0 - x - y), std::max(0.0, x), std::max(0.0, y)};
            // Before clamping the weights add up to 1, so this sum is at least 1 and can divide.
            // For (1.5, 0) the weights become 0, 1.5 and 0, and the pixel takes the second colour
            // alone.
            const double sum = w[0] + w[1] + w[2];
            detail::Rgba c;
            for (int i = 0; i < 3; ++i) {
                const double k = w[i] / sum;
                c.r += paints[size_t(i)].r * k;
                c.g += paints[size_t(i)].g * k;
                c.b += paints[size_t(i)].b * k;
                c.a += paints[size_t(i)].a * k;
            }
            return detail::PremultipliedPixel(c);
        });
    });
}

} // namespace OrvexGDI
