/*
 * Conversions between what the pane's controls show and what a colour or object stores, with no
 * state beyond one constant table. A whole percentage survives the trip from text to slider value
 * and back, and a listed blend mode the trip to its item and back. The tint functions serve
 * ColourTintSliderCtrl, which stores their results without checking them again.
 */
#include "panes/ColourPaneRules.h"

#include "attributes/LinkedColour.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/PantoneColour.h"
#include "platform/gdi/RGBColour.h"

#include <algorithm>
#include <cmath>

// Linked gives 3 whatever the selection; unlinked, a selection other than 0 or 1 gives 0, so
// nothing is reached.
int ColourPaneTargetMask(int selection, bool linked)
{
    int mask = 0;
    if (linked || selection == 0)
        mask |= 1;
    if (linked || selection == 1)
        mask |= 2;
    return mask;
}

QString ColourPaneTransparencyText(int sliderValue)
{
    // Several slider values share a percentage: 127 and 128 both read 50, and 50 parses back to
    // 128.
    const double percent = std::round(std::clamp(sliderValue, 0, 255) * 100.0 / 255.0);
    return OCUnit(percent, OCUnit::kPercent).Format({OCUnit::kPercent, 1.0}, 0, 0);
}

std::optional<int> ColourPaneParseTransparency(const QString& text)
{
    OCUnit value(0.0, OCUnit::kPercent);
    if (text.trimmed().isEmpty() || !value.ParseUnits(text.trimmed(), {OCUnit::kPercent, 1.0}))
        return std::nullopt;
    const double percent = value.GetValue();
    // A NaN would pass through the clamp below, and casting it to int is undefined.
    if (!std::isfinite(percent))
        return std::nullopt;
    // 255 / 100 in one step: 50 % is exactly 127.5 and rounds up.
    return static_cast<int>(std::round(std::clamp(percent, 0.0, 100.0) * 255.0 / 100.0));
}

int ClampColourModel(int stored)
{
    return std::clamp(stored, 0, kColourModelCount - 1);
}

int ChooseColourModel(const OrvexGDI::CColour& colour, int current, int previous)
{
    if (dynamic_cast<const CLinkedColour*>(&colour) || dynamic_cast<const OrvexGDI::CPantoneColour*>(&colour))
        return kColourModelTint;
    // Outside the tint model an ordinary colour never switches the model, whatever its own kind.
    if (current != kColourModelTint)
        return current;
    if (previous < 0) {
        if (dynamic_cast<const OrvexGDI::CRGBColour*>(&colour))
            return kColourModelRGB;
        if (dynamic_cast<const OrvexGDI::CCMYKColour*>(&colour))
            return kColourModelCMYK;
        if (dynamic_cast<const OrvexGDI::CHSLColour*>(&colour))
            return kColourModelTriangle;
        return current;
    }
    // With previous at 3, a colour of tint 0 goes back to RGB, while one of tint 20 stays where
    // its tint can be seen.
    return colour.GetTint() == 0 ? previous : current;
}

const std::array<BlendModeRow, 17>& BlendModeRows()
{
    // Erase in second place makes items and modes differ: mode 1 is item 2 and mode 15 is item 16,
    // so neither number can stand for the other.
    static const std::array<BlendModeRow, 17> kRows = {{
        {0, 2871, "Normal", false},
        {16, 2887, "Erase", true},
        {1, 2872, "Darken", false},
        {2, 2873, "Multiply", false},
        {3, 2874, "Colour Burn", true},
        {4, 2875, "Lighten", false},
        {5, 2876, "Screen", false},
        {6, 2877, "Colour Dodge", true},
        {7, 2878, "Overlay", false},
        {8, 2879, "Soft Light", false},
        {9, 2880, "Hard Light", true},
        {10, 2881, "Difference", false},
        {11, 2882, "Exclusion", true},
        {12, 2883, "Hue", false},
        {13, 2884, "Saturation", false},
        {14, 2885, "Colour", false},
        {15, 2886, "Luminosity", false},
    }};
    return kRows;
}

int BlendModeItem(int mode)
{
    const auto& rows = BlendModeRows();
    const auto found = std::find_if(rows.begin(), rows.end(), [mode](const BlendModeRow& row) { return row.mode == mode; });
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin());
}

int BlendModeOfItem(int item)
{
    const auto& rows = BlendModeRows();
    return item >= 0 && item < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(item)].mode : 0;
}

int SnapTint(int sliderValue)
{
    return sliderValue >= -4 && sliderValue <= 4 ? 0 : std::clamp(sliderValue, -100, 100);
}

int TintAtBarFraction(double fraction, bool spot)
{
    if (!std::isfinite(fraction))
        fraction = 0.0;
    // At 0.25 a spot bar gives 25 and the other -100 + 50 = -50; at 0.5 the latter gives 0, the
    // swatch. Fractions beyond the ends are clamped below.
    const int tint = spot ? static_cast<int>(std::trunc(fraction * 100.0))
                          : -100 - static_cast<int>(std::trunc(fraction * -200.0));
    return spot ? std::clamp(tint, 0, 100) : std::clamp(tint, -100, 100);
}
