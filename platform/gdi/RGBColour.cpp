/*
 * Holds one packed RGB value, cut to its low 24 bits wherever it is set, and adds it to what the
 * base colour saves and loads.
 */
#include "platform/gdi/RGBColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/detail/AttributeProps.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CRGBColour, "CRGBColour")

CRGBColour::CRGBColour(COLORREF value, const QString& name, int tint, BYTE alpha)
    : CColour(name, tint, alpha), m_value(value & 0xFFFFFF)
{
}

std::unique_ptr<CColour> CRGBColour::Clone() const { return std::make_unique<CRGBColour>(*this); }

// No byte borrows from the next, so each becomes 255 minus itself: 0x102030 turns into 0xEFDFCF
// and the high byte stays 0.
void CRGBColour::Invert() { m_value = 0xFFFFFF - m_value; }

bool CRGBColour::Accept(CColourVisitor& visitor) { return visitor.VisitRGBColour(*this); }

bool CRGBColour::GetProperties(IClassProperty* node)
{
    if (!CColour::GetProperties(node))
        return false;
    detail::PutUInt(node, "Value", m_value, 0);
    return true;
}

bool CRGBColour::SetProperties(IClassProperty* node)
{
    if (!CColour::SetProperties(node))
        return false;
    unsigned value = m_value;
    detail::GetUInt(node, "Value", value, 0);
    // Goes through the setter so a stored high byte is dropped.
    SetRGB(value);
    return true;
}

} // namespace OrvexGDI
