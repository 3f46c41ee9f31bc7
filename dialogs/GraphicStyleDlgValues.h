#pragma once
// How the graphic style editor shows a style's values and turns what a person enters back into them: opacity
// bytes as percents, effect intensities 1..10 as percents, angles in radians as degrees kept to hundredths, and
// the effects' blend-mode numbers as positions in the editor's list. Roundings are to the nearest whole number,
// halves away from zero.
#include "platform/win/WinTypes.h"

#include <QStringList>

namespace GraphicStyleDlgValues {

// An opacity 0..255 as a percent 0..100, and a percent back (held to 0..255).
int AlphaToPercent(double alpha);
int PercentToAlpha(double percent);
// An effect intensity 1..10 as a percent, and back.
double IntensityToPercent(double intensity);
double PercentToIntensity(double percent);
// Radians as degrees in whole hundredths, and degrees back to radians of whole hundredths of a degree.
double RadiansToDegrees(double radians);
double DegreesToRadians(double degrees);
// The bevel's depth shown relative to its blur (a depth equal to the blur shows 100); 0 without a blur.
double DepthToPercent(double depth, double blur);
double PercentToDepth(double percent, double blur);
// Effect colours keep red and blue the other way round from fills.
COLORREF SwapRedBlue(COLORREF colour);

// The effects' seventeen blend modes in the editor's order, and the line's (position = stored number).
QStringList EffectBlendModeNames();
QStringList LineBlendModeNames();
// The list position of a stored effect blend mode; -1 for a number the list lacks.
int EffectBlendModeToIndex(int stored);
// The stored effect blend mode of a list position; -1 outside the list.
int EffectBlendModeFromIndex(int position);

} // namespace GraphicStyleDlgValues
