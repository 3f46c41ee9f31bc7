/*
 * Gives the slider base four ink channels and the conversions between a colour and the slider
 * positions. Inks are bytes on the colour's side; toShown and toInk scale them to percent unless
 * byte values were asked for.
 */
#include "platform/ui/ColourCMYKSliderCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/CMYKColour.h"

#include <cmath>

namespace OrvexUiGdi {

namespace {

constexpr unsigned kCMYKSliderCtrlDescription = 1428;

// The order C, M, Y, K is also the index order in ValuesOf and ColourOf; change all three
// together.
std::vector<ColourSliderCtrl::Channel> inkChannels(int maximum)
{
    return {{QStringLiteral("C"), 0, maximum},
            {QStringLiteral("M"), 0, maximum},
            {QStringLiteral("Y"), 0, maximum},
            {QStringLiteral("K"), 0, maximum}};
}

} // namespace

// The range comes from the parameter because m_byteValues is not yet set while the base is
// constructed.
ColourCMYKSliderCtrl::ColourCMYKSliderCtrl(bool byteValues, QWidget* parent)
    : ColourSliderCtrl(inkChannels(byteValues ? 255 : 100), 10, parent), m_byteValues(byteValues)
{
}

QString ColourCMYKSliderCtrl::GetDescription() const
{
    return LoadResString(kCMYKSliderCtrlDescription);
}

std::vector<int> ColourCMYKSliderCtrl::ValuesOf(const OrvexGDI::CColour& colour) const
{
    // Cyan is in the top byte: 0xFF804000 shows as 100, 50, 25 and 0 percent.
    const DWORD cmyk = colour.GetCMYK();
    return {toShown(int(cmyk >> 24)), toShown(int((cmyk >> 16) & 0xFF)), toShown(int((cmyk >> 8) & 0xFF)),
            toShown(int(cmyk & 0xFF))};
}

std::unique_ptr<OrvexGDI::CColour> ColourCMYKSliderCtrl::ColourOf(const std::vector<int>& values) const
{
    auto colour = std::make_unique<OrvexGDI::CCMYKColour>(toInk(values[0]), toInk(values[1]), toInk(values[2]),
                                                          toInk(values[3]), KeptName());
    colour->SetAlpha(KeptAlpha());
    return colour;
}

int ColourCMYKSliderCtrl::toShown(int ink) const
{
    return m_byteValues ? ink : int(std::lround(ink * 100.0 / 255.0));
}

// 50 percent becomes 127.5, rounded to 128, which shows as 50 again. An ink of 127 also shows as
// 50, so it returns as 128.
BYTE ColourCMYKSliderCtrl::toInk(int shown) const
{
    return BYTE(m_byteValues ? shown : std::lround(shown * 255.0 / 100.0));
}

} // namespace OrvexUiGdi
