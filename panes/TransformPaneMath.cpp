/*
 * Turns the transform pane's field values and anchor choice into geometry and command arguments,
 * and decides which fields may be edited. The functions keep no state: results depend on the
 * arguments and one constant table. The nine anchor indexes tie the point, kind and shift
 * functions together, so their cases and the table rows must keep the same order. Angles pass
 * between hundredths of a degree, held as integers, and degrees for the fields.
 */
#include "panes/TransformPaneMath.h"

#include "platform/common/OCAngle.h"

#include <cmath>
#include <numbers>

namespace {

struct TransformAnchorKinds {
    int pivot;
    int shear;
};
// Row n belongs to anchor n; a row moved here would give an anchor another one's pivot and shear.
constexpr TransformAnchorKinds kTransformAnchorKinds[kTransformAnchorCount] = {
    {6, 3}, {9, 0}, {7, 4}, {8, 4}, {2, 3}, {3, 3}, {4, 0}, {5, 0}, {1, 4},
};

bool isTransformAnchor(int anchor)
{
    return anchor >= 0 && anchor < kTransformAnchorCount;
}

} // namespace

CPoint TransformAnchorPoint(const CRect& r, int anchor)
{
    const LONG cx = (r.left + r.right) / 2;
    const LONG cy = (r.top + r.bottom) / 2;
    switch (anchor) {
    case 0: return {cx, r.top};
    case 1: return {cx, r.bottom};
    case 2: return {r.left, cy};
    case 3: return {r.right, cy};
    case 4: return {r.left, r.top};
    case 5: return {r.right, r.top};
    case 6: return {r.left, r.bottom};
    case 7: return {r.right, r.bottom};
    case 8: return r.CenterPoint();
    default: return {-1, -1};
    }
}

int TransformPivotKind(int anchor)
{
    return isTransformAnchor(anchor) ? kTransformAnchorKinds[anchor].pivot : -1;
}

int TransformShearKind(int anchor)
{
    return isTransformAnchor(anchor) ? kTransformAnchorKinds[anchor].shear : -1;
}

double TransformFieldAngle(int hundredths)
{
    // The remainder keeps the sign of the input, so negatives are lifted by one turn before the
    // upper half is folded down: 27000 becomes -9000 and shows as -90, while exactly 18000 stays
    // 180.
    int turned = hundredths % OCAngle::kFullTurn;
    if (turned < 0)
        turned += OCAngle::kFullTurn;
    if (turned > OCAngle::kFullTurn / 2)
        turned -= OCAngle::kFullTurn;
    return turned / 100.0;
}

int TransformRotationDelta(int target, int start)
{
    // Folding the difference gives the short way round: from 1000 to 35000 the difference 34000
    // becomes -2000. Rounding absorbs the error of the trip through degrees.
    return static_cast<int>(std::lround(TransformFieldAngle(target - start) * 100.0));
}

void TransformAnchorShift(int anchor, double dx, double dy, double& ex, double& ey)
{
    switch (anchor) {
    case 0: ex = dx / 2; ey = 0; return;
    case 1: ex = dx / 2; ey = dy; return;
    case 2: ex = 0; ey = dy / 2; return;
    case 3: ex = dx; ey = dy / 2; return;
    case 4: ex = 0; ey = 0; return;
    case 5: ex = dx; ey = 0; return;
    case 6: ex = 0; ey = dy; return;
    case 7: ex = dx; ey = dy; return;
    case 8: ex = dx / 2; ey = dy / 2; return;
    default: ex = 0; ey = 0; return;
    }
}

bool TransformResizeScale(double width, double height, double fw, double fh, bool aspectLock, bool widthChanged,
                          double& sx, double& sy)
{
    // A side left at its present size divides to exactly 1, so the exact comparison at the end
    // detects no change. Width 50 on a frame 100 wide gives 0.5, and with the lock on the height
    // takes 0.5 too.
    sx = width != 0.0 && fw > 0.0 ? width / fw : 1.0;
    sy = height != 0.0 && fh > 0.0 ? height / fh : 1.0;
    if (aspectLock) {
        if (widthChanged)
            sy = sx;
        else
            sx = sy;
    }
    return sx != 1.0 || sy != 1.0;
}

TransformShearSteps TransformShearStepsFor(double fieldDegrees, double presentShearFactor)
{
    // The shear factor is the tangent of the angle: a factor of 1 gives 4500, so a field of 30
    // yields the steps -4500 and 3000.
    const int present = static_cast<int>(std::lround(std::atan(presentShearFactor) * 18000.0 / std::numbers::pi));
    return {-present, static_cast<int>(std::trunc(fieldDegrees * 100.0))};
}

TransformFieldStates ComputeTransformFieldStates(const TransformFieldFacts& facts)
{
    const bool sizeFixed = facts.widthFixed || facts.heightFixed;
    // With the lock on, one fixed side blocks both, since changing the free side would scale the
    // fixed one. With it off, only the fixed side is blocked.
    const bool allowW = !(facts.aspectLock && sizeFixed) && !facts.widthFixed;
    const bool allowH = !(facts.aspectLock && sizeFixed) && !facts.heightFixed;
    TransformFieldStates states;
    if (!facts.hasSpreads)
        return states;
    const bool usable = !facts.selectionEmpty && !facts.lockedObject;
    states.position = usable;
    states.width = usable && allowW && !facts.keyCamera;
    states.height = usable && allowH && !facts.keyCamera;
    states.angle = usable && facts.canRotate;
    states.shear = usable && !facts.keyCamera && facts.canShear;
    return states;
}
