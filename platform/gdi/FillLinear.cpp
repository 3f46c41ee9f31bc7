#include "platform/gdi/FillLinear.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/FillPaint.h"

#include <cmath>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillLinear, "CFillLinear")

CFillLinear::CFillLinear() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillLinear::Clone() const { return std::make_unique<CFillLinear>(*this); }

std::vector<O2DDblPoint> CFillLinear::MakeDefaultControls(const CRect& r) const
{
    const double cy = (r.top + r.bottom) / 2.0;
    return {{double(r.left), cy}, {double(r.right), cy}};
}

// The line is handed to Cairo in device space: given in document units under the device matrix, a short line on a
// large page lies far outside the fixed-point range Cairo's gradients are computed in, and the gradient is lost.
// A position along the line is t(p) = (p - p0).d / |d|^2 in document units; through the inverse matrix L it is
// t(q) = (q - q0).g in device space with g = L^T d / |d|^2, so the device line runs from q0 to q0 + g / |g|^2.
detail::CairoPattern CFillLinear::MakePattern(const RECT&, const cairo_matrix_t& toDevice) const
{
    const O2DDblPoint& p0 = m_controls[0];
    const O2DDblPoint& p1 = m_controls[1];
    const std::optional<cairo_matrix_t> toWorld = detail::Inverse(toDevice);
    if (p0 == p1 || !toWorld)
        return LastKeyPattern();
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    const double length2 = dx * dx + dy * dy;
    const double gx = (toWorld->xx * dx + toWorld->yx * dy) / length2;
    const double gy = (toWorld->xy * dx + toWorld->yy * dy) / length2;
    const double g2 = gx * gx + gy * gy;
    if (!(g2 > 0) || !std::isfinite(g2))
        return LastKeyPattern();
    double qx = p0.x;
    double qy = p0.y;
    cairo_matrix_transform_point(&toDevice, &qx, &qy);
    detail::CairoPattern pattern(cairo_pattern_create_linear(qx, qy, qx + gx / g2, qy + gy / g2));
    detail::AddStops(pattern.get(), detail::StopsOf(*this, GetColourIntPairs()));
    ApplySpread(pattern.get());
    return pattern;
}

} // namespace OrvexGDI
