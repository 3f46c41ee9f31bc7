/*
 * Paints a gradient that grows outwards in squares from a centre. Three controls set a frame; each
 * pixel is taken into it, and the larger of its two absolute coordinates picks the colour from the
 * ramp. Results are cached by hash, bounds and device matrix.
 */
#include "platform/gdi/FillSquare.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/FillPaint.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillSquare, "CFillSquare")

CFillSquare::CFillSquare() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillSquare::Clone() const { return std::make_unique<CFillSquare>(*this); }

std::vector<O2DDblPoint> CFillSquare::MakeDefaultControls(const CRect& r) const
{
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    return {{cx, cy}, {double(r.right), cy}, {cx, double(r.bottom)}};
}

detail::CairoPattern CFillSquare::MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const
{
    const std::optional<cairo_matrix_t> frame = detail::FrameFromUnit(m_controls[0], m_controls[1], m_controls[2]);
    const std::optional<cairo_matrix_t> toFrame = frame ? detail::Inverse(*frame) : std::nullopt;
    // Controls that lie on one line give no invertible frame; the last key's pattern stands in.
    if (!toFrame)
        return LastKeyPattern();
    return m_cache.Get(GetHash(), bounds, toDevice, [&] {
        const detail::GradientRamp ramp(detail::StopsOf(*this, GetColourIntPairs()));
        return detail::RasterPattern(bounds, toDevice, [&](double x, double y) {
            cairo_matrix_transform_point(&*toFrame, &x, &y);
            // The frame point (0.5, -0.8) reads the ramp at 0.8.
            return ramp.PixelAt(std::max(std::abs(x), std::abs(y)));
        });
    });
}

} // namespace OrvexGDI
