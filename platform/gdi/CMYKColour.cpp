/*
 * Implements a colour stored as four packed inks. The stored value stays untinted: GetCMYK applies
 * the tint on each call through TintCMYK, while GetUntintedRGB asks CCMYK_Mapper, so the shown
 * colour follows the installed transform.
 */
#include "platform/gdi/CMYKColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/CMYKMapper.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CCMYKColour, "CCMYKColour")

DWORD TintCMYK(DWORD cmyk, int t)
{
    t = std::clamp(t, CColour::kMinTint, CColour::kMaxTint);
    if (t == 0)
        return cmyk;
    // Rounded per ink: a tint of 50 turns an ink of 200 into 100. A tint of -50 leaves C, M and Y
    // alone and raises a K of 55 by half of the remaining 200, to 155.
    BYTE inks[4] = {BYTE(cmyk >> 24), BYTE(cmyk >> 16), BYTE(cmyk >> 8), BYTE(cmyk)};
    if (t > 0) {
        for (BYTE& ink : inks)
            ink = BYTE(std::lround(ink * (100 - t) / 100.0));
    } else {
        inks[3] = BYTE(std::lround(inks[3] + (255 - inks[3]) * -t / 100.0));
    }
    return DWORD(inks[0]) << 24 | DWORD(inks[1]) << 16 | DWORD(inks[2]) << 8 | DWORD(inks[3]);
}

CCMYKColour::CCMYKColour(DWORD cmyk, const QString& name, int tint, BYTE alpha)
    : CColour(name, tint, alpha), m_cmyk(cmyk)
{
}

CCMYKColour::CCMYKColour(BYTE c, BYTE m, BYTE y, BYTE k, const QString& name)
    : CCMYKColour(DWORD(c) << 24 | DWORD(m) << 16 | DWORD(y) << 8 | DWORD(k), name)
{
}

std::unique_ptr<CColour> CCMYKColour::Clone() const { return std::make_unique<CCMYKColour>(*this); }

DWORD CCMYKColour::GetCMYK() const { return TintCMYK(m_cmyk, GetTint()); }

COLORREF CCMYKColour::GetUntintedRGB() const { return CCMYK_Mapper::Instance().CMYKToRGB(m_cmyk); }

void CCMYKColour::Invert() { m_cmyk = ~m_cmyk; }

bool CCMYKColour::EqualColourValue(const CColour& other, int flags) const
{
    if (!CColour::EqualColourValue(other, flags))
        return false;
    // Several ink mixes show as one RGB value: the same class must also have the same inks.
    const auto* cmyk = dynamic_cast<const CCMYKColour*>(&other);
    // With CompareValueOnly the base class's answer is enough, and a colour of another class may
    // match.
    return (flags & CompareValueOnly) || (cmyk && cmyk->m_cmyk == m_cmyk);
}

// Includes the inks, so colours equal only under CompareValueOnly can have different hashes.
size_t CCMYKColour::GetHash() const { return qHashMulti(CColour::GetHash(), m_cmyk); }

bool CCMYKColour::Accept(CColourVisitor& visitor) { return visitor.VisitCMYKColour(*this); }

bool CCMYKColour::GetProperties(IClassProperty* node)
{
    if (!CColour::GetProperties(node))
        return false;
    detail::PutUInt(node, "CMYK", m_cmyk, 0);
    return true;
}

bool CCMYKColour::SetProperties(IClassProperty* node)
{
    if (!CColour::SetProperties(node))
        return false;
    // GetUInt fills an unsigned, which may be a different type from DWORD, hence the local copy.
    unsigned cmyk = m_cmyk;
    detail::GetUInt(node, "CMYK", cmyk, 0);
    m_cmyk = cmyk;
    return true;
}

} // namespace OrvexGDI
