/*
 * Gives the slider base its RGB side: three rows from 0 to 255, the split of a colour into them
 * and the building of a new colour from them.
 */
#include "platform/ui/ColourRGBSliderCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/RGBColour.h"

namespace OrvexUiGdi {

namespace {

constexpr unsigned kDecimalDescription = 1426;
constexpr unsigned kHexDescription = 1427;

} // namespace

ColourRGBSliderCtrl::ColourRGBSliderCtrl(int base, QWidget* parent)
    : ColourSliderCtrl({{QStringLiteral("R"), 0, 255}, {QStringLiteral("G"), 0, 255}, {QStringLiteral("B"), 0, 255}},
                       base, parent),
      m_base(base)
{
}

QString ColourRGBSliderCtrl::GetDescription() const
{
    return LoadResString(m_base == 16 ? kHexDescription : kDecimalDescription);
}

std::vector<int> ColourRGBSliderCtrl::ValuesOf(const OrvexGDI::CColour& colour) const
{
    const COLORREF value = colour.GetRGB();
    return {GetRValue(value), GetGValue(value), GetBValue(value)};
}

// The values come in the constructor's row order. The BYTE casts lose nothing, because the base
// clamps each value to its row's 0..255 first.
std::unique_ptr<OrvexGDI::CColour> ColourRGBSliderCtrl::ColourOf(const std::vector<int>& values) const
{
    const COLORREF value = RGB(BYTE(values[0]), BYTE(values[1]), BYTE(values[2]));
    return std::make_unique<OrvexGDI::CRGBColour>(value, KeptName(), 0, KeptAlpha());
}

} // namespace OrvexUiGdi
