/*
 * Turns a base colour into a list of scheme colours, picks tints from that list, and converts
 * typed colours and numbers. Colours passes the base's hue through Hues and keeps its saturation
 * and lightness; Tint, Range and All then index the resulting list. MarkerOffsets has to stay in
 * step with Hues, since it gives the same spread for drawing. No state is held between calls.
 */
#include "dialogs/ColourSchemes.h"

#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ColourSchemes {

int DefaultAngle(int type) { return type == Triadic || type == Tetradic ? 45 : 20; }

std::vector<double> Hues(int type, double h, double a)
{
    switch (type) {
    case Monochromatic:
        return {h - a, h - a / 2, h, h + a / 2, h + a};
    case Complementary:
        return {h - a, h, h + a, h - 180};
    case Triadic:
        // The default angle of 45 gives 2 * 45 + 30 = 120 degrees to either side, an even triad.
        return {h + (2 * a + 30), h, h - (2 * a + 30)};
    case Tetradic:
        return {h, h + a, h + 180, h + 180 + a};
    case Analogous:
        return {h - 2 * a, h - a, h, h + a, h + 2 * a};
    case AccentedAnalogous:
        return {h - 2 * a, h - a, h, h + a, h + 2 * a, h + 180};
    default:
        return {h};
    }
}

std::vector<int> MarkerOffsets(int type, int a)
{
    switch (type) {
    case Monochromatic:
        return {-a / 2, -a, a / 2, a};
    case Complementary:
        return {-a, a, 180};
    case Triadic:
        return {2 * a + 30, -2 * a - 30};
    case Tetradic:
        return {a, 180, a + 180};
    case Analogous:
        return {-2 * a, -a, a, 2 * a};
    case AccentedAnalogous:
        return {-2 * a, -a, a, 2 * a, 180};
    default:
        return {};
    }
}

std::vector<COLORREF> Colours(int type, COLORREF base, int angle)
{
    const OrvexGDI::CHSLColour hsl(base, QString());
    std::vector<COLORREF> colours;
    for (const double hue : Hues(type, hsl.GetHue(), angle))
        colours.push_back(OrvexGDI::CHSLColour(hue, hsl.GetSaturation(), hsl.GetLightness()).GetRGB());
    return colours;
}

COLORREF Tint(const std::vector<COLORREF>& colours, int contrast, int t, int i)
{
    // With no colours the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow.
    if (colours.empty())
        return RGB(255, 255, 255);
    i = std::clamp(i, 0, static_cast<int>(colours.size()) - 1);
    // Contrast 20 gives -20, -10, 0, 10 and 20 for t from 0 to 4.
    return OrvexGDI::CRGBColour(colours[static_cast<size_t>(i)]).GetTintedRGB(t * (contrast / 2) - contrast);
}

std::vector<COLORREF> Range(const std::vector<COLORREF>& colours, int contrast, int direction)
{
    const int n = static_cast<int>(colours.size());
    // Five steps are stretched over n rows. Four colours make s 0.8, so direction 4 visits rows 0,
    // 0, 1, 2, 3; six make it 1.2 and visit 0, 1, 2, 3, 5. The 0.2 added to k keeps the products
    // off whole numbers where n is 5, so a rounding error cannot truncate to the row before.
    const double s = n / 5.0;
    const int m = (n - 1) / 2;
    struct Walk {
        int t0, dt, i0;
        double di;
    };
    Walk walk{0, 0, 0, 0};
    switch (direction) {
    case 1: walk = {2, 0, n - 1, -s}; break;
    case 2: walk = {0, 1, n - 1, -s}; break;
    case 3: walk = {0, 1, m, 0}; break;
    case 4: walk = {0, 1, 0, s}; break;
    case 5: walk = {2, 0, 0, s}; break;
    case 6: walk = {4, -1, 0, s}; break;
    case 7: walk = {4, -1, m, 0}; break;
    case 8: walk = {4, -1, n - 1, -s}; break;
    default: break;
    }
    std::vector<COLORREF> range;
    for (int k = 0; k < kTints; ++k)
        range.push_back(Tint(colours, contrast, walk.t0 + k * walk.dt, walk.i0 + static_cast<int>((k + 0.2) * walk.di)));
    return range;
}

std::vector<COLORREF> All(const std::vector<COLORREF>& colours, int contrast, int direction)
{
    const int n = static_cast<int>(colours.size());
    std::vector<COLORREF> all;
    // The two vertical directions read the grid column by column, 1 from the last colour up; the
    // others read it row by row, darkest tint first.
    if (direction == 1 || direction == 5) {
        for (int t = 0; t < kTints; ++t)
            for (int k = 0; k < n; ++k)
                all.push_back(Tint(colours, contrast, t, direction == 1 ? n - 1 - k : k));
        return all;
    }
    for (int i = 0; i < n; ++i)
        for (int t = 0; t < kTints; ++t)
            all.push_back(Tint(colours, contrast, t, i));
    return all;
}

int PreviousDirection(int direction) { return direction <= kFirstDirection ? kLastDirection : direction - 1; }

int NextDirection(int direction) { return direction >= kLastDirection ? kFirstDirection : direction + 1; }

std::optional<COLORREF> ParseHexColour(const QString& text)
{
    if (text.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // toUInt accepts a leading plus, so "+12345" would otherwise pass as six digits.
    if (!ok || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        return std::nullopt;
    // Red comes first in the text but lies in the low byte of a COLORREF: "FF8000" becomes
    // 0x000080FF.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QString HexText(COLORREF colour)
{
    return QStringLiteral("%1%2%3")
        .arg(GetRValue(colour), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(colour), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<int> ParseNumber(const QString& text, int max)
{
    const std::string digits = text.trimmed().toStdString();
    if (digits.empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 0);
    // A stop before the terminator means trailing text, as in "12px". strtol turns an overflow
    // into LONG_MAX, which the range check refuses for any smaller max.
    if (!end || *end != '\0' || value < 0 || value > max)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace ColourSchemes
