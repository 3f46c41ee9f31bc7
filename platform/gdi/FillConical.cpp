#include "platform/gdi/FillConical.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/FillPaint.h"

#include <cmath>
#include <numbers>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillConical, "CFillConical")

CFillConical::CFillConical() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillConical::Clone() const { return std::make_unique<CFillConical>(*this); }

std::vector<O2DDblPoint> CFillConical::MakeDefaultControls(const CRect& r) const
{
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    return {{cx, cy}, {double(r.right), cy}};
}

detail::CairoPattern CFillConical::MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const
{
    const O2DDblPoint centre = m_controls[0];
    O2DDblPoint start = m_controls[1] - centre;
    if (start == O2DDblPoint())
        start = O2DDblPoint(1.0, 0.0);
    return m_cache.Get(GetHash(), bounds, toDevice, [&] {
        const detail::GradientRamp ramp(detail::StopsOf(*this, GetColourIntPairs()));
        return detail::RasterPattern(bounds, toDevice, [&](double x, double y) {
            const double dx = x - centre.x, dy = y - centre.y;
            // The keys run half a turn from the seam to the point opposite it; the other half mirrors them, so
            // the angle either way round from the seam is what counts.
            const double turn = std::abs(std::atan2(start.x * dy - start.y * dx, start.x * dx + start.y * dy));
            return ramp.PixelAt(turn / std::numbers::pi);
        });
    });
}

} // namespace OrvexGDI
