#pragma once
// The rules of the colour pane that do not need its windows: which parts of an object an edit reaches, how the
// transparency slider and its percentage field meet, the order of the blend-mode list, which colour model
// shows a colour, and the tint a slider or a point of the tint bar stands for.
#include <QString>

#include <array>
#include <optional>

namespace OrvexGDI {
class CColour;
}

constexpr int kColourModelCount = 7;
constexpr int kColourModelTriangle = 0;
constexpr int kColourModelHSL = 2;
constexpr int kColourModelRGB = 3;
constexpr int kColourModelCMYK = 5;
constexpr int kColourModelTint = 6;

// The parts an edit reaches: bit 0 the fill, bit 1 the line. selection: 0 the fill swatch, 1 the line swatch.
int ColourPaneTargetMask(int selection, bool linked);

// The field's text for a slider value (0 opaque .. 255 fully transparent), in whole percent.
QString ColourPaneTransparencyText(int sliderValue);
// The slider value of a typed percentage, clamped to 0..100 %; nothing for text that is no percentage.
std::optional<int> ColourPaneParseTransparency(const QString& text);

// A stored model index brought into the models there are.
int ClampColourModel(int stored);
// The model that shows colour: linked and spot colours need the tint model; leaving the tint model goes back
// to the model used before it (or the colour's own kind when there was none).
int ChooseColourModel(const OrvexGDI::CColour& colour, int current, int previous);

struct BlendModeRow {
    int mode;
    unsigned textId;
    const char* image;
    bool separatorBelow;
};
// The blend-mode list in its order: Normal, then Erase, then the modes by family.
const std::array<BlendModeRow, 17>& BlendModeRows();
// The list item of a blend mode; a mode the list does not hold shows as Normal (item 0).
int BlendModeItem(int mode);
// The blend mode of a list item; Normal for an item outside the list.
int BlendModeOfItem(int item);

// The tint of a tint-slider position: a few percent either side of the swatch snap to the swatch itself.
int SnapTint(int sliderValue);
// The tint of a point at fraction of the tint bar (0 its left end, 1 its right), clamped to the mode's range:
// black to swatch to white, or swatch to white for spot colours.
int TintAtBarFraction(double fraction, bool spot);
