#pragma once
// The colour schemes of the palette designer: from a base colour and an angle, a scheme lists hues that keep
// the base colour's saturation and lightness; each scheme colour is then shown in five tints, from darker to
// lighter by the contrast, and runs of five are taken across that grid in one of eight directions.
#include "platform/win/WinTypes.h"

#include <QString>

#include <optional>
#include <vector>

namespace ColourSchemes {

enum Type { Monochromatic, Complementary, Triadic, Tetradic, Analogous, AccentedAnalogous, TypeCount };
constexpr int kTints = 5;
constexpr int kFirstDirection = 1;   // up, then clockwise
constexpr int kLastDirection = 8;

// The angle a scheme starts with: 45 for triadic and tetradic, else 20.
int DefaultAngle(int type);
// The scheme's hues in list order for base hue h and angle a; they may fall outside 0..360.
std::vector<double> Hues(int type, double h, double a);
// Where the triangle marks the scheme's other hues: whole-degree offsets from the base hue (a / 2 truncates).
std::vector<int> MarkerOffsets(int type, int angle);
// The scheme's colours as RGB values.
std::vector<COLORREF> Colours(int type, COLORREF base, int angle);
// Tint column t (0..4) of scheme colour i (clamped to the list): darker by contrast at 0, lighter towards 4.
COLORREF Tint(const std::vector<COLORREF>& colours, int contrast, int t, int i);
// Five tints taken along the direction (1 up ... 8 up-left, clockwise); another direction repeats the top-left
// tint.
std::vector<COLORREF> Range(const std::vector<COLORREF>& colours, int contrast, int direction);
// Every tint of the grid, in the order the direction reads it.
std::vector<COLORREF> All(const std::vector<COLORREF>& colours, int contrast, int direction);
// The direction before or after, wrapping round 1..8.
int PreviousDirection(int direction);
int NextDirection(int direction);

// Six hexadecimal digits, red, green, blue; none for any other text.
std::optional<COLORREF> ParseHexColour(const QString& text);
// The colour as six uppercase hexadecimal digits, red first.
QString HexText(COLORREF colour);
// A typed number ("0x" hexadecimal, a leading 0 octal) from 0 to max; none when text follows the number or it is
// out of range.
std::optional<int> ParseNumber(const QString& text, int max);

} // namespace ColourSchemes
