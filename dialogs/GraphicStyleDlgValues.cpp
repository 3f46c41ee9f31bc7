/*
 * Converts between the numbers a style stores and those the editor shows, in pairs of functions
 * that undo each other up to rounding. They hold no state and can be called in any order.
 * Blend-mode names come from consecutive string ids, while one table maps stored effect modes to
 * list positions in both directions.
 */
#include "dialogs/GraphicStyleDlgValues.h"

#include "platform/common/OCResString.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace GraphicStyleDlgValues {

namespace {

// The list position of each stored effect blend mode 0..16.
constexpr std::array<int, 17> kEffectBlendPositions = {0, 2, 7, 8, 3, 9, 10, 13, 14, 11, 12, 5, 6, 1, 4, 15, 16};
constexpr unsigned kFirstEffectBlendName = 1679;
constexpr unsigned kFirstLineBlendName = 2871;

// The table's size sets how many names are read, so the strings must have consecutive ids starting
// at first.
QStringList BlendNamesFrom(unsigned first)
{
    QStringList names;
    for (unsigned id = first; id < first + kEffectBlendPositions.size(); ++id)
        names << LoadResString(id);
    return names;
}

} // namespace

int AlphaToPercent(double alpha) { return int(std::round(alpha * 100.0 / 255.0)); }

// 40 gives 102; 120 would give 306 and is held to 255, so the result still fits a byte.
int PercentToAlpha(double percent) { return std::clamp(int(std::round(percent * 2.55)), 0, 255); }

double IntensityToPercent(double intensity) { return (intensity - 1.0) / 9.0 * 100.0; }

// The range 1 to 10 is nine wide: 50 percent gives 1 + 4.5 = 5.5.
double PercentToIntensity(double percent) { return 1.0 + 9.0 * percent / 100.0; }

double RadiansToDegrees(double radians) { return std::round(radians * 18000.0 / std::numbers::pi) / 100.0; }

// Rounds before converting, so 45.678 degrees is kept as 45.68.
double DegreesToRadians(double degrees) { return std::round(degrees * 100.0) * std::numbers::pi / 18000.0; }

// A zero blur would divide by zero. PercentToDepth then gives 0 for any percent, so the old depth
// can't be recovered from the percent.
double DepthToPercent(double depth, double blur) { return blur == 0.0 ? 0.0 : depth * 100.0 / blur; }

double PercentToDepth(double percent, double blur) { return percent * blur / 100.0; }

// Swapping twice restores red, green and blue; the top byte is dropped. 0x112233 becomes 0x332211.
COLORREF SwapRedBlue(COLORREF colour)
{
    return (colour & 0xFF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

QStringList EffectBlendModeNames() { return BlendNamesFrom(kFirstEffectBlendName); }

QStringList LineBlendModeNames() { return BlendNamesFrom(kFirstLineBlendName); }

// Stored mode 2 is shown at position 7, and EffectBlendModeFromIndex searches the same table to
// turn 7 back into 2.
int EffectBlendModeToIndex(int stored)
{
    return stored >= 0 && stored < int(kEffectBlendPositions.size()) ? kEffectBlendPositions[size_t(stored)] : -1;
}

int EffectBlendModeFromIndex(int position)
{
    const auto* found = std::find(kEffectBlendPositions.begin(), kEffectBlendPositions.end(), position);
    return found == kEffectBlendPositions.end() ? -1 : int(found - kEffectBlendPositions.begin());
}

} // namespace GraphicStyleDlgValues
