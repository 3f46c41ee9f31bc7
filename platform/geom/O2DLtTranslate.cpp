/*
 * Converts a distance and angle to a move; pi / 2 points down the screen.
 */
#include "platform/geom/O2DLtTranslate.h"

#include <cmath>

O2DLtTranslate O2DLtTranslate::FromPolar(double d, double a) { return {d * std::cos(a), d * std::sin(a)}; }
