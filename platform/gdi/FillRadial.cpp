#include "platform/gdi/FillRadial.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/FillPaint.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillRadial, "CFillRadial")

CFillRadial::CFillRadial() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillRadial::Clone() const { return std::make_unique<CFillRadial>(*this); }

std::vector<O2DDblPoint> CFillRadial::MakeDefaultControls(const CRect& r) const
{
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    return {{cx, cy}, {double(r.right), cy}};
}

detail::CairoPattern CFillRadial::MakePattern(const RECT&, const cairo_matrix_t& toDevice) const
{
    const O2DDblPoint& centre = m_controls[0];
    const double radius = centre.Distance(m_controls[1]);
    const std::optional<cairo_matrix_t> toWorld = detail::Inverse(toDevice);
    if (radius == 0.0 || !toWorld)
        return LastKeyPattern();
    detail::CairoPattern pattern(cairo_pattern_create_radial(centre.x, centre.y, 0.0, centre.x, centre.y, radius));
    detail::AddStops(pattern.get(), detail::StopsOf(*this, GetColourIntPairs()));
    cairo_pattern_set_matrix(pattern.get(), &*toWorld);
    ApplySpread(pattern.get());
    return pattern;
}

} // namespace OrvexGDI
