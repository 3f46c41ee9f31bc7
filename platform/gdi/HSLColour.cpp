/*
 * Converts between a stored hue, saturation and lightness and the RGB values used for drawing. The
 * stored numbers are kept as given, and GetUntintedRGB wraps or clamps its own copies at each
 * call. SetFromRGB goes the other way and serves both the COLORREF constructor and Invert.
 */
#include "platform/gdi/HSLColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CHSLColour, "CHSLColour")

namespace {

// One channel of the colour: rises from p to q over the first sixth of the turn, stays at q up to
// a half, falls back to p at two thirds. The single wrap suffices because callers pass a hue in
// 0..1 shifted by at most a third.
double HueToChannel(double p, double q, double h)
{
    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    if (h < 1.0 / 6.0)
        return p + (q - p) * 6.0 * h;
    if (h < 0.5)
        return q;
    if (h < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - h) * 6.0;
    return p;
}

BYTE ToByte(double v) { return BYTE(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

} // namespace

CHSLColour::CHSLColour(double hue, double saturation, double lightness, const QString& name)
    : CColour(name, 0, 255), m_hue(hue), m_saturation(saturation), m_lightness(lightness)
{
}

CHSLColour::CHSLColour(COLORREF value, const QString& name, int tint) : CColour(name, tint, 255)
{
    SetFromRGB(value);
}

std::unique_ptr<CColour> CHSLColour::Clone() const { return std::make_unique<CHSLColour>(*this); }

void CHSLColour::SetHSL(double hue, double saturation, double lightness)
{
    m_hue = hue;
    m_saturation = saturation;
    m_lightness = lightness;
}

void CHSLColour::SetFromRGB(COLORREF value)
{
    const double r = GetRValue(value) / 255.0, g = GetGValue(value) / 255.0, b = GetBValue(value) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double l = (hi + lo) / 2.0;
    const double d = hi - lo;
    m_lightness = l * 100.0;
    // A grey has no hue, and the divisions by d below would fail, so hue and saturation become 0.
    if (d == 0.0) {
        m_hue = 0.0;
        m_saturation = 0.0;
        return;
    }
    m_saturation = 100.0 * (l > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo));
    double h = 0.0;
    // The 6 keeps reds leaning to blue positive: r 1, g 0, b 0.5 gives -0.5 + 6 = 5.5, hue 330.
    if (hi == r)
        h = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (hi == g)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    m_hue = h * 60.0;
}

COLORREF CHSLColour::GetUntintedRGB() const
{
    // The inner fmod keeps the sign, so -30 becomes 330 after adding 360; the outer one brings
    // sums of 360 and more back into range.
    const double h = std::fmod(std::fmod(m_hue, 360.0) + 360.0, 360.0) / 360.0;
    const double s = std::clamp(m_saturation, 0.0, 100.0) / 100.0;
    const double l = std::clamp(m_lightness, 0.0, 100.0) / 100.0;
    if (s == 0.0)
        return RGB(ToByte(l), ToByte(l), ToByte(l));
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return RGB(ToByte(HueToChannel(p, q, h + 1.0 / 3.0)), ToByte(HueToChannel(p, q, h)),
               ToByte(HueToChannel(p, q, h - 1.0 / 3.0)));
}

// Each byte is subtracted from 255 without a borrow. An inverted black or white comes back with
// hue and saturation 0.
void CHSLColour::Invert() { SetFromRGB(0xFFFFFF - GetUntintedRGB()); }

bool CHSLColour::Accept(CColourVisitor& visitor) { return visitor.VisitHSLColour(*this); }

bool CHSLColour::GetProperties(IClassProperty* node)
{
    if (!CColour::GetProperties(node))
        return false;
    detail::PutDouble(node, "Hue", m_hue, 0.0);
    detail::PutDouble(node, "Saturation", m_saturation, 0.0);
    detail::PutDouble(node, "Lightness", m_lightness, 0.0);
    return true;
}

bool CHSLColour::SetProperties(IClassProperty* node)
{
    if (!CColour::SetProperties(node))
        return false;
    detail::GetDouble(node, "Hue", m_hue, 0.0);
    detail::GetDouble(node, "Saturation", m_saturation, 0.0);
    detail::GetDouble(node, "Lightness", m_lightness, 0.0);
    return true;
}

} // namespace OrvexGDI
