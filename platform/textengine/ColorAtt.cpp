/*
 * Keeps a plain colour in three bytes. The constructor, the setter and property reading all mask
 * off the top byte, so hashing and comparison see only blue, green and red.
 */
#include "platform/textengine/ColorAtt.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <functional>

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(CColorRGBAtt, "CColorRGBAtt")

CColorRGBAtt::CColorRGBAtt(COLORREF colour) : m_colour(colour & 0x00FFFFFFu) {}

void CColorRGBAtt::SetColour(COLORREF colour)
{
    // An attribute that is no longer mutable keeps its colour.
    if (CheckMutable())
        m_colour = colour & 0x00FFFFFFu;
}

std::size_t CColorRGBAtt::Hash() const { return std::hash<COLORREF>()(m_colour) ^ 0x9e3779b9u; }

bool CColorRGBAtt::IsEqual(const CAtt& other, int) const
{
    const auto* colour = dynamic_cast<const CColorRGBAtt*>(&other);
    return colour && colour->m_colour == m_colour;
}

CPtr<CAtt> CColorRGBAtt::Clone() const { return MakePtr<CColorRGBAtt>(m_colour); }

bool CColorRGBAtt::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    node->PutValue("Colour", CVariant(quint32(m_colour)));
    return true;
}

bool CColorRGBAtt::SetProperties(IClassProperty* node)
{
    if (!CAtt::SetProperties(node))
        return false;
    CVariant value;
    quint32 colour = 0;
    // A missing or unconvertible value fails before m_colour is touched; 0xFF112233 would be kept
    // as 0x00112233.
    if (!node->GetValue("Colour", value) || !value.ToUInt32(colour))
        return false;
    m_colour = colour & 0x00FFFFFFu;
    return true;
}

} // namespace Lettrix
