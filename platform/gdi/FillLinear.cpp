#include "platform/gdi/FillLinear.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/FillPaint.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillLinear, "CFillLinear")

CFillLinear::CFillLinear() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillLinear::Clone() const { return std::make_unique<CFillLinear>(*this); }

std::vector<O2DDblPoint> CFillLinear::MakeDefaultControls(const CRect& r) const
{
    const double cy = (r.top + r.bottom) / 2.0;
    return {{double(r.left), cy}, {double(r.right), cy}};
}

detail::CairoPattern CFillLinear::MakePattern(const RECT&, const cairo_matrix_t& toDevice) const
{
    const O2DDblPoint& p0 = m_controls[0];
    const O2DDblPoint& p1 = m_controls[1];
    const std::optional<cairo_matrix_t> toWorld = detail::Inverse(toDevice);
    if (p0 == p1 || !toWorld)
        return LastKeyPattern();
    detail::CairoPattern pattern(cairo_pattern_create_linear(p0.x, p0.y, p1.x, p1.y));
    detail::AddStops(pattern.get(), detail::StopsOf(*this, GetColourIntPairs()));
    cairo_pattern_set_matrix(pattern.get(), &*toWorld);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    return pattern;
}

} // namespace OrvexGDI
