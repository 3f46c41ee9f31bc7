/*
 * Resolves a colour to RGB in steps: the subclass supplies the untinted value, GetTintedRGB mixes
 * it with white or black, and GetRGB gives the result that CMYK, intensity, comparison and
 * tweening build on. MakeTween works from these tinted values, so its result carries no tint of
 * its own. Every path that sets the tint goes through SetTint, which keeps it in the range of the
 * colour's kind.
 */
#include "platform/gdi/Colour.h"

#include "platform/common/OCInterpolater.h"
#include "platform/gdi/CMYKMapper.h"
#include "platform/gdi/GDIColourTransform.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

namespace {

// The cast to BYTE does not clamp, so f must lie in 0..1; beyond that a channel could wrap round.
BYTE MixChannel(int a, int b, double f) { return BYTE(std::lround(a + (b - a) * f)); }

// The hue change from h0 to h1 (degrees) in the direction the colour mode asks for.
double HueTravel(double h0, double h1, int mode)
{
    // fmod keeps the sign of its first operand, so a negative result is lifted into 0..360. From
    // 350 to 10 it gives -340, then 20: clockwise and shortest travel +20, anticlockwise and
    // longest -340.
    double d = std::fmod(h1 - h0, 360.0);
    if (d < 0.0)
        d += 360.0;
    // Equal hues must stop here, or the anticlockwise and longest modes would make a full turn of
    // -360.
    if (d == 0.0)
        return 0.0;
    switch (mode) {
    case OCInterpolater::ColourClockwise:
        return d;
    case OCInterpolater::ColourAntiClockwise:
        return d - 360.0;
    case OCInterpolater::ColourShortest:
        return d > 180.0 ? d - 360.0 : d;
    case OCInterpolater::ColourLongest:
        return d > 180.0 ? d : d - 360.0;
    default:
        return d;
    }
}

COLORREF TweenRGB(COLORREF a, COLORREF b, const OCInterpolater& interp)
{
    const int mode = interp.GetColourMode();
    // Modes outside the hue range mix straight through RGB. The position is clamped because MixRGB
    // does not do it.
    if (mode < OCInterpolater::ColourClockwise || mode > OCInterpolater::ColourLongest)
        return MixRGB(a, b, std::clamp(interp.GetPos(), 0.0, 1.0));
    const CHSLColour from(a, {}), to(b, {});
    // A grey has no hue of its own: it takes the other side's, so only saturation and lightness change.
    double h0 = from.GetHue(), h1 = to.GetHue();
    if (from.GetSaturation() == 0.0)
        h0 = h1;
    // With two greys the step above has already made the hues equal, so the hue does not travel.
    if (to.GetSaturation() == 0.0)
        h1 = h0;
    const double hue = h0 + HueTravel(h0, h1, mode) * interp.GetPos();
    return CHSLColour(hue, interp.Between(from.GetSaturation(), to.GetSaturation()),
                      interp.Between(from.GetLightness(), to.GetLightness()))
        .GetUntintedRGB();
}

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

// A channel of 100 becomes 178 at tint 50 (100 + 155 * 0.5, rounded) and 50 at tint -50.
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

COLORREF CColour::GetRGB(const CGDIColourTransform* transform) const
{
    if (!transform)
        return GetRGB();
    return PrefersCMYK() ? transform->CMYKToRGB(GetCMYK()) : transform->TransformRGB(GetRGB());
}

DWORD CColour::GetCMYK() const { return CCMYK_Mapper::Instance().RGBToCMYK(GetRGB()); }

int CColour::GetIntensity() const
{
    const COLORREF c = GetRGB();
    // The weights add up to 1000 and the 500 rounds to nearest: pure red gives 76745 / 1000 = 76.
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) + 500) / 1000;
}

void CColour::SetTint(int tint) { m_tint = std::clamp(tint, GetMinTint(), kMaxTint); }

bool CColour::EqualColourValue(const CColour& other, int flags) const
{
    if (GetRGB() != other.GetRGB() || m_alpha != other.m_alpha || m_tint != other.m_tint)
        return false;
    if (flags & CompareValueOnly)
        return true;
    // The untinted values are compared too, because different colours can meet once tinted: at
    // tint 100 every one is white.
    return GetRuntimeClassName() == other.GetRuntimeClassName() && m_name == other.m_name
           && GetUntintedRGB() == other.GetUntintedRGB();
}

// Uses only what a full comparison also checks, so colours equal under CompareAll hash alike.
// Colours equal under CompareValueOnly may not.
size_t CColour::GetHash() const { return qHashMulti(0, GetUntintedRGB(), m_tint, m_alpha); }

std::unique_ptr<CColour> CColour::MakeTween(const CColour& other, const OCInterpolater& interp) const
{
    const BYTE alpha = BYTE(std::clamp(interp.Between(int(m_alpha), int(other.m_alpha)), 0, 255));
    // Transparency keys must stay grey levels: their level is read from the low byte.
    if (dynamic_cast<const CMonoColour*>(this) && dynamic_cast<const CMonoColour*>(&other)) {
        auto grey = std::make_unique<CMonoColour>(interp.Between(GetIntensity(), other.GetIntensity()));
        grey->SetAlpha(alpha);
        return grey;
    }
    // GetRGB already includes the tint, so the new colour gets tint 0; passing a tint on would
    // apply it twice.
    return std::make_unique<CRGBColour>(TweenRGB(GetRGB(), other.GetRGB(), interp), QString(), 0, alpha);
}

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
    // Read as an int and clamped before narrowing: 300 becomes 255, where a bare cast would give
    // 44.
    int alpha = m_alpha;
    detail::GetInt(node, "Alpha", alpha, 255);
    m_alpha = BYTE(std::clamp(alpha, 0, 255));
    return true;
}

} // namespace OrvexGDI
