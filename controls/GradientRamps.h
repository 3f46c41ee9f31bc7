#pragma once
// The ramps the gradient editor controls paint: a section of a gradient (its stops, read at positions 0..1)
// across a rectangle, horizontally or vertically, as colours or as transparency levels (the low byte of a stop's
// colour, 255 opaque). Each paints only where the ramp meets the clip and nothing where they do not meet;
// positions run across the whole ramp rectangle.
#include "platform/gdi/ColourIntPairs.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace GradientRamps {

// The colour and the level of the stops at t (0..1); black and 0 without stops.
QRgb ColourAt(const OrvexGDI::ColourIntPairs& stops, double t);
int LevelAt(const OrvexGDI::ColourIntPairs& stops, double t);

// Colours from left (from) to right (to).
void PaintColourRampH(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp, const QRect& clip,
                      double from, double to);
// Levels over a white and grey checkerboard of squares of side square, anchored at the ramp's top left (white).
void PaintTransparencyRampH(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp,
                            const QRect& clip, double from, double to, int square);
// From the bottom (from) up to the top (to): grey levels, or colours; stripes give every fifth and sixth line
// of each five the button face.
void PaintTransparencyRampV(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp,
                            const QRect& clip, double from, double to, bool stripes, QRgb face);
void PaintColourRampV(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp, const QRect& clip,
                      double from, double to, bool stripes, QRgb face);

} // namespace GradientRamps
