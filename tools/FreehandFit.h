#pragma once
// The geometry of a freehand stroke: how smoothness becomes a fitting tolerance, the fit itself in the pixels
// the stroke was drawn in, the joins of a stroke onto an end of an existing curve, and the pen's pressure along
// the stroke as a curve over its relative length.
#include "platform/geom/O2DDblPoint.h"

#include <vector>

class O2DArrayDblPoint;
class O2DCurve;
class O2DDblCurve;
class O2DLtGeneral;

// The fitting error of a smoothness (0..100): 90 s below 25, else 470 s - 9500, rounded; 750 per pixel.
int SmoothnessToFitError(int smoothness);
double SmoothnessToPixels(int smoothness);

// Fits the stroke's points (client pixels) within the smoothness's tolerance and maps the curve into spread
// coordinates; closed gives a closed curve. True when the curve has points.
bool FitFreehandCurve(O2DCurve& out, const O2DArrayDblPoint& clientPoints, int smoothness,
                      const O2DLtGeneral& clientToSpread, bool closed);

// A stroke that began on the target's last node continues it: the stroke's first node is dropped and the rest
// follows the target's points. The target stays open.
void JoinAtCurveEnd(O2DCurve& target, O2DCurve stroke);
// As JoinAtCurveEnd for a stroke that began on the target's first node: it runs back into the target's start.
void JoinAtCurveStart(O2DCurve& target, O2DCurve stroke);

// One pen sample along a stroke: where it lay (spread units) and its pressure on the sample scale.
struct StrokePressure {
    O2DDblPoint at;
    int pressure = 0;
};
// Pressure over the stroke's relative length (0..1), for strokes of more than one sample and a full pressure
// above 0. A stroke longer than 10000 units leaves out its first and last 5000 units, where a pen lands and
// lifts. False, the curve left empty, when there is nothing to fit.
bool BuildPressureCurve(const std::vector<StrokePressure>& samples, int fullPressure, O2DDblCurve& out);
