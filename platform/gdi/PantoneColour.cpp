/*
 * Keeps two separate packed values for one ink, an RGB value and a CMYK value, and applies the
 * tint to the inks when they are asked for. Comparing, hashing, saving and loading each run the
 * base colour's step first and then add this kind's own values.
 */
#include "platform/gdi/PantoneColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <QHashFunctions>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CPantoneColour, "CPantoneColour")

CPantoneColour::CPantoneColour(const QString& name, COLORREF rgb, DWORD cmyk, int tint)
    : CColour(name, 0, 255), m_rgb(rgb & 0xFFFFFF), m_cmyk(cmyk)
{
    SetTint(tint);   // the base constructor cannot see this kind's range
}

std::unique_ptr<CColour> CPantoneColour::Clone() const { return std::make_unique<CPantoneColour>(*this); }

DWORD CPantoneColour::GetCMYK() const { return TintCMYK(m_cmyk, GetTint()); }

bool CPantoneColour::EqualColourValue(const CColour& other, int flags) const
{
    if (!CColour::EqualColourValue(other, flags))
        return false;
    const auto* spot = dynamic_cast<const CPantoneColour*>(&other);
    // With CompareValueOnly the base's verdict stands, so a colour of another class can match.
    // Otherwise a failed cast leaves spot null and the answer is false.
    return (flags & CompareValueOnly) || (spot && spot->m_cmyk == m_cmyk);
}

// Mixes in the inks as the full comparison does; colours equal only under CompareValueOnly may
// hash differently.
size_t CPantoneColour::GetHash() const { return qHashMulti(CColour::GetHash(), m_cmyk); }

bool CPantoneColour::Accept(CColourVisitor& visitor) { return visitor.VisitPantoneColour(*this); }

bool CPantoneColour::GetProperties(IClassProperty* node)
{
    if (!CColour::GetProperties(node))
        return false;
    detail::PutUInt(node, "Value", m_rgb, 0);
    detail::PutUInt(node, "CMYK", m_cmyk, 0);
    return true;
}

bool CPantoneColour::SetProperties(IClassProperty* node)
{
    if (!CColour::SetProperties(node))
        return false;
    unsigned rgb = m_rgb;
    detail::GetUInt(node, "Value", rgb, 0);
    // Keeps the high byte clear, as the constructor does: 0x01FF8000 is stored as 0xFF8000.
    m_rgb = rgb & 0xFFFFFF;
    unsigned cmyk = m_cmyk;
    detail::GetUInt(node, "CMYK", cmyk, 0);
    m_cmyk = cmyk;
    // A file may hold a tint below this kind's range.
    SetTint(GetTint());
    return true;
}

} // namespace OrvexGDI
