/*
 * Gives a line style its flat nib, held as one angle in hundredths of a degree. Transform turns
 * that angle with the artwork, ShapePen turns it into a Cairo pen shape, and TweenOwn blends two
 * of them. Copying, comparing and tweening check the other style's type first, because they
 * receive it as a plain CLineStyle.
 */
#include "platform/gdi/LineStyleCalligraphic.h"

#include "platform/common/OCInterpolater.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/geom/O2DLtBase.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLineStyleCalligraphic, "CLineStyleCalligraphic")

CLineStyleCalligraphic::CLineStyleCalligraphic(double width) : CLineStyle(width) {}

std::unique_ptr<CLineStyle> CLineStyleCalligraphic::Clone() const
{
    return std::make_unique<CLineStyleCalligraphic>(*this);
}

void CLineStyleCalligraphic::Transform(const O2DLtBase& t)
{
    // The nib's direction on the page (y down, angles anticlockwise), mapped by the linear part of t.
    const double radians = m_nibAngle / 100.0 * std::numbers::pi / 180.0;
    const double x = std::cos(radians);
    const double y = -std::sin(radians);
    const double tx = t.GetM11() * x + t.GetM12() * y;
    const double ty = t.GetM21() * x + t.GetM22() * y;
    // A transform that flattens the nib's direction to nothing leaves no angle to measure, so the
    // old one stays.
    if (tx == 0.0 && ty == 0.0)
        return;
    // Negating ty undoes the flip made for y. Mirroring x takes 4500 to 13500.
    const double hundredths = std::atan2(-ty, tx) * 180.0 / std::numbers::pi * 100.0;
    int angle = static_cast<int>(std::lround(hundredths)) % 36000;
    // atan2 gives -180 to 180 degrees, so negative results are moved up into 0 to 35999.
    m_nibAngle = angle < 0 ? angle + 36000 : angle;
}

void CLineStyleCalligraphic::ShapePen(cairo_t* cr) const
{
    // The page's y axis points down: an anticlockwise nib turns the other way in Cairo's terms.
    cairo_rotate(cr, -m_nibAngle / 100.0 * std::numbers::pi / 180.0);
    // Scaling after the rotation acts in the turned frame, thinning the pen across the nib; the
    // other order would skew it.
    cairo_scale(cr, 1.0, kNibThickness);
}

void CLineStyleCalligraphic::CopyOwnMasked(const CLineStyle& other, int mask)
{
    const auto* calligraphic = dynamic_cast<const CLineStyleCalligraphic*>(&other);
    if (calligraphic && (mask & MaskOwnSettings))
        m_nibAngle = calligraphic->m_nibAngle;
}

bool CLineStyleCalligraphic::OwnEqualMasked(const CLineStyle& other, int) const
{
    const auto* calligraphic = dynamic_cast<const CLineStyleCalligraphic*>(&other);
    return calligraphic && calligraphic->m_nibAngle == m_nibAngle;
}

bool CLineStyleCalligraphic::GetProperties(IClassProperty* node)
{
    if (!CLineStyle::GetProperties(node))
        return false;
    detail::PutInt(node, "NibAngle", m_nibAngle, kDefaultNibAngle);
    return true;
}

bool CLineStyleCalligraphic::SetProperties(IClassProperty* node)
{
    if (!CLineStyle::SetProperties(node))
        return false;
    detail::GetInt(node, "NibAngle", m_nibAngle, kDefaultNibAngle);
    return true;
}

void CLineStyleCalligraphic::TweenOwn(const CLineStyle& from, const CLineStyle& to, const OCInterpolater& interp)
{
    const auto* a = dynamic_cast<const CLineStyleCalligraphic*>(&from);
    const auto* b = dynamic_cast<const CLineStyleCalligraphic*>(&to);
    if (!a || !b)
        return;
    // A nib is the same at 180 degrees: turn through at most 90 either way.
    int delta = (b->m_nibAngle - a->m_nibAngle) % 18000;
    if (delta > 9000)
        delta -= 18000;
    else if (delta < -9000)
        delta += 18000;
    m_nibAngle = a->m_nibAngle + interp.Between(0, delta);
}

} // namespace OrvexGDI
