/*
 * Gives the slider base hue, saturation and lightness channels, reading a colour into rounded
 * slider positions and building an HSL colour from them after an edit.
 */
#include "platform/ui/ColourHSLSliderCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/HSLColour.h"

#include <cmath>

namespace OrvexUiGdi {

namespace {

constexpr unsigned kHSLSliderCtrlDescription = 1425;

// Rounds first and wraps afterwards, so 359.6 becomes 360 and then 0, within the slider's 0..359.
// The remainder keeps the sign, so -30 needs the added 360 to give 330.
int wrappedHue(double hue)
{
    const int degrees = int(std::lround(hue)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

ColourHSLSliderCtrl::ColourHSLSliderCtrl(QWidget* parent)
    : ColourSliderCtrl({{QStringLiteral("H"), 0, 359}, {QStringLiteral("S"), 0, 100}, {QStringLiteral("L"), 0, 100}}, 10,
                       parent)
{
}

QString ColourHSLSliderCtrl::GetDescription() const
{
    return LoadResString(kHSLSliderCtrlDescription);
}

std::vector<int> ColourHSLSliderCtrl::ValuesOf(const OrvexGDI::CColour& colour) const
{
    // An untinted HSL colour shows its own values, so that a grey keeps its hue.
    const auto* hsl = dynamic_cast<const OrvexGDI::CHSLColour*>(&colour);
    // Used for other kinds of colour and for tinted HSL ones, whose own values differ from the
    // colour seen.
    const OrvexGDI::CHSLColour converted(colour.GetRGB(), QString());
    const OrvexGDI::CHSLColour& shown = (hsl && hsl->GetTint() == 0) ? *hsl : converted;
    return {wrappedHue(shown.GetHue()), int(std::lround(shown.GetSaturation())), int(std::lround(shown.GetLightness()))};
}

std::unique_ptr<OrvexGDI::CColour> ColourHSLSliderCtrl::ColourOf(const std::vector<int>& values) const
{
    auto colour = std::make_unique<OrvexGDI::CHSLColour>(values[0], values[1], values[2], KeptName());
    colour->SetAlpha(KeptAlpha());
    return colour;
}

} // namespace OrvexUiGdi
