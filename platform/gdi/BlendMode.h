#pragma once
// Blend modes of fills (file names: Kernel::EnumTable::Blend).

namespace OrvexGDI::Fill {

enum BlendMode {
    Normal = 0,
    Darken = 1,
    Multiply = 2,
    ColourBurn = 3,
    Lighten = 4,
    Screen = 5,
    ColourDodge = 6,
    Overlay = 7,
    SoftLight = 8,
    HardLight = 9,
    Difference = 10,
    Exclusion = 11,
    Hue = 12,
    Saturation = 13,
    Colour = 14,
    Luminosity = 15,
    Erase = 16,      // removes what lies below, within the nearest blend background
    BlendModeCount = 17,   // this and above draw as Normal
};

// Erase is drawn apart from the other modes (it needs a blend background).
constexpr bool IsSpecialBlend(int mode) { return mode == Erase; }

} // namespace OrvexGDI::Fill

namespace Fill = OrvexGDI::Fill;
