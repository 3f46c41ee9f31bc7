#include "platform/gdi/Colour.h"

#include "platform/gdi/detail/AttributeProps.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

namespace {

BYTE MixChannel(int a, int b, double f) { return BYTE(std::lround(a + (b - a) * f)); }

} // namespace

COLORREF MixRGB(COLORREF a, COLORREF b, double f)
{
    return RGB(MixChannel(GetRValue(a), GetRValue(b), f), MixChannel(GetGValue(a), GetGValue(b), f),
               MixChannel(GetBValue(a), GetBValue(b), f));
}

CColour::CColour(const QString& name, int tint, BYTE alpha) : m_name(name), m_alpha(alpha) { SetTint(tint); }

COLORREF CColour::GetBGR() const
{
    const COLORREF c = GetRGB();
    return RGB(GetBValue(c), GetGValue(c), GetRValue(c));
}

COLORREF CColour::GetTintedRGB(int t) const
{
    t = std::clamp(t, kMinTint, kMaxTint);
    const COLORREF c = GetUntintedRGB();
    if (t > 0)
        return MixRGB(c, RGB(255, 255, 255), t / 100.0);
    if (t < 0)
        return MixRGB(c, RGB(0, 0, 0), -t / 100.0);
    return c;
}

DWORD CColour::GetCMYK() const
{
    const COLORREF c = GetRGB();
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int k = 255 - std::max({r, g, b});
    if (k == 255)
        return 255;
    // Grey component replaced in full by black; the rest scaled back to full strength.
    const auto ink = [k](int channel) { return DWORD(std::lround(255.0 * (255 - channel - k) / (255 - k))); };
    return ink(r) << 24 | ink(g) << 16 | ink(b) << 8 | DWORD(k);
}

int CColour::GetIntensity() const
{
    const COLORREF c = GetRGB();
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) + 500) / 1000;
}

void CColour::SetTint(int tint) { m_tint = std::clamp(tint, kMinTint, kMaxTint); }

bool CColour::EqualColourValue(const CColour& other, int flags) const
{
    if (GetRGB() != other.GetRGB() || m_alpha != other.m_alpha || m_tint != other.m_tint)
        return false;
    if (flags & CompareValueOnly)
        return true;
    return GetRuntimeClassName() == other.GetRuntimeClassName() && m_name == other.m_name
           && GetUntintedRGB() == other.GetUntintedRGB();
}

size_t CColour::GetHash() const { return qHashMulti(0, GetUntintedRGB(), m_tint, m_alpha); }

bool CColour::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    detail::PutString(node, "Name", m_name);
    detail::PutInt(node, "Tint", m_tint, 0);
    detail::PutInt(node, "Alpha", m_alpha, 255);
    return true;
}

bool CColour::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    detail::GetString(node, "Name", m_name);
    int tint = m_tint;
    detail::GetInt(node, "Tint", tint, 0);
    SetTint(tint);
    int alpha = m_alpha;
    detail::GetInt(node, "Alpha", alpha, 255);
    m_alpha = BYTE(std::clamp(alpha, 0, 255));
    return true;
}

} // namespace OrvexGDI
