#pragma once
// The arithmetic of in-between frames: easing, the motion path through a run's key objects, whether two keys
// tween by transform and colour or must change shape, and the making of one in-between object.
#include "platform/kernel/Ptr.h"

#include <vector>

class CAnimationRun;
class CBaseDo;
class CVantilDoc;
class O2DCurve;
class O2DCurveMetrics;

namespace OrvexGDI {
class CTweenOptions;
}

namespace KeyFrameHelper {

// The eased fraction of one tweened quantity (CTweenOptions::Envelope) at t, in 0..1.
double GetTweenFactor(const OrvexGDI::CTweenOptions& options, int kind, double t);
// t for frame k of the stretch from frame a to frame b: by frame count, or by the frames' durations when the
// options time by duration. 0 for an empty stretch.
double GetTweenParameter(const CVantilDoc& document, const OrvexGDI::CTweenOptions& options, int a, int b, int k);
// The path through the centres of the run's key objects (and its last member), and for every member the index of
// its node: a ghost shares the node of the key before it. Segments are curved after a key whose options say so.
void BuildMotionPath(const CAnimationRun& run, O2DCurve& path, std::vector<int>& nodes);
// Turns a key member whose options rotate on the path to the path's direction at its node: its normal angle
// plus that direction becomes its rotation angle, the member turned about its rotation centre to match. On a
// path of a point the direction is 0. A member on no frame is left as it is.
void OrientToPath(CVantilDoc& document, const CPtr<CBaseDo>& member);
// The rotation (hundredths, 0..35999) to add at eased fraction f going from one angle to another, in the
// direction the options choose.
int TweenRotation(const OrvexGDI::CTweenOptions& options, int fromAngle, int toAngle, double f);
// Which of n in-between shapes stands at eased fraction f: 1..n.
int MorphStep(int n, double f);
// Whether the outlines have the same build, so one scales into the other; gives the x and y scales (1 when they
// differ).
bool OutlinesDiffer(CBaseDo& from, CBaseDo& to, double& xScale, double& yScale);
// Whether the two keys differ in more than place, size, turn, shear and colour.
bool DiffersBeyondTween(CBaseDo& from, CBaseDo& to, double& xScale, double& yScale);
// Blends a solid fill's colour and alpha, and a flat transparency's level, onto the in-between object.
void TweenFillAndTransparency(CBaseDo& tween, CBaseDo& from, CBaseDo& to, const OrvexGDI::CTweenOptions& options,
                              double t);

// Where the stretch lies on the run's motion path; no metrics for a path of a point.
struct TweenPath {
    const O2DCurveMetrics* metrics = nullptr;
    double fromDistance = 0;
    double toDistance = 0;
};

// What two keys give every in-between of their stretch alike, worked out once for the stretch. The keys must
// not change while it is in use.
struct TweenKeyPair {
    TweenKeyPair(CBaseDo& from, CBaseDo& to);
    bool differ = false;   // DiffersBeyondTween
    double xScale = 1.0;
    double yScale = 1.0;
};

// Makes the target member the in-between of from and to at t: rebuilt from a copy of from (rebuild), or only
// placed on the path. Returns the object that now stands on the target's frame (the target, or its
// replacement when the in-between is of another kind); null when an argument is missing. The pair, when
// given, is that of from and to; the options, when given, are the run's for the target (GetTweenOptions).
CPtr<CBaseDo> MakeTweenObject(const CPtr<CBaseDo>& target, const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to,
                              bool rebuild, double t, const TweenPath& path, const TweenKeyPair* pair = nullptr,
                              const OrvexGDI::CTweenOptions* targetOptions = nullptr);

} // namespace KeyFrameHelper
