#include "platform/gdi/LineStyleCalligraphic.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <cairo.h>

#include <numbers>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLineStyleCalligraphic, "CLineStyleCalligraphic")

CLineStyleCalligraphic::CLineStyleCalligraphic(double width) : CLineStyle(width) {}

std::unique_ptr<CLineStyle> CLineStyleCalligraphic::Clone() const
{
    return std::make_unique<CLineStyleCalligraphic>(*this);
}

void CLineStyleCalligraphic::ShapePen(cairo_t* cr) const
{
    // The page's y axis points down: an anticlockwise nib turns the other way in Cairo's terms.
    cairo_rotate(cr, -m_nibAngle / 100.0 * std::numbers::pi / 180.0);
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

} // namespace OrvexGDI
