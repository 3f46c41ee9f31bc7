#pragma once
// Fitting a pen's pressure samples with a smooth pressure profile: a curve of cubic segments, y (pressure,
// 0..1) over x (position along the stroke, 0..1). Nodes are inserted where the error is largest until it falls
// below the tolerance (a squared error) or stops falling; then every node the profile does not need is
// removed again. The freehand tool fits with a tolerance of 0.0064.
#include "platform/geom/O2DDblPoint.h"

#include <memory>
#include <span>

class O2DDblCurve;

struct PressureProfileErrors {
    double sum = 0.0;        // of the squared errors
    double largest = 0.0;    // the largest squared error
    int worstSample = -1;    // the sample with the largest error; -1 when none exceeds 0
    int worstSegment = -1;   // the index of the node that starts its segment
};

// The samples [first, end) measured against the profile (each value clamped to 0..1 first). Samples must be
// in increasing x within the profile's x range; a segment narrower than 1e-6 in x contributes nothing.
PressureProfileErrors PressureProfileError(const O2DDblCurve& profile, std::span<const O2DDblPoint> samples,
                                           int first, int end);

// Fills the (empty) profile from at least two samples in increasing x, the first and last being its ends.
// Returns 0; -1, the profile left empty, for fewer than two samples or samples that are not finite.
int FitPressureProfile(O2DDblCurve& profile, std::span<const O2DDblPoint> samples, double tolerance);

// The curve a caller fits into.
std::unique_ptr<O2DDblCurve> MakeDoubleCurve();
