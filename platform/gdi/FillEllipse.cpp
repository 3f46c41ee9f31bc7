/*
 * Paints a gradient in ellipses by giving Cairo a radial pattern of radius 1 and a matrix that
 * leads from the device back to the frame of the three controls.
 */
#include "platform/gdi/FillEllipse.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/FillPaint.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillEllipse, "CFillEllipse")

CFillEllipse::CFillEllipse() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillEllipse::Clone() const { return std::make_unique<CFillEllipse>(*this); }

std::vector<O2DDblPoint> CFillEllipse::MakeDefaultControls(const CRect& r) const
{
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    return {{cx, cy}, {double(r.right), cy}, {cx, double(r.bottom)}};
}

detail::CairoPattern CFillEllipse::MakePattern(const RECT&, const cairo_matrix_t& toDevice) const
{
    // A circle of radius 1 in the frame of the axes.
    const std::optional<cairo_matrix_t> frame = detail::FrameFromUnit(m_controls[0], m_controls[1], m_controls[2]);
    // Cairo wants device to pattern, hence the inverse of unit frame to device. Axes that collapse
    // onto a line have none, and the last key's pattern is used instead.
    const std::optional<cairo_matrix_t> toFrame = frame ? detail::Inverse(detail::Then(*frame, toDevice))
                                                        : std::nullopt;
    if (!toFrame)
        return LastKeyPattern();
    detail::CairoPattern pattern(cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0));
    detail::AddStops(pattern.get(), detail::StopsOf(*this, GetColourIntPairs()));
    cairo_pattern_set_matrix(pattern.get(), &*toFrame);
    // Beyond the outer ellipse the last stop's colour carries on.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    return pattern;
}

} // namespace OrvexGDI
