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
    if (radius == 0.0)
        return LastKeyPattern();
    // The circle of radius 1 in a frame scaled by the radius: the rasteriser keeps a circle's centre and radius in
    // a fixed-point range that object coordinates of more than about half an inch overflow, drawing nothing.
    const std::optional<cairo_matrix_t> frame = detail::FrameFromUnit(
        centre, O2DDblPoint(centre.x + radius, centre.y), O2DDblPoint(centre.x, centre.y + radius));
    const std::optional<cairo_matrix_t> toFrame = frame ? detail::Inverse(detail::Then(*frame, toDevice))
                                                        : std::nullopt;
    if (!toFrame)
        return LastKeyPattern();
    detail::CairoPattern pattern(cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0));
    detail::AddStops(pattern.get(), detail::StopsOf(*this, GetColourIntPairs()));
    cairo_pattern_set_matrix(pattern.get(), &*toFrame);
    ApplySpread(pattern.get());
    return pattern;
}

} // namespace OrvexGDI
