#pragma once
// The sums of the transform pane: the anchor points of a rectangle and the pivot and shear kinds they stand for,
// the angle shown for an object's rotation, the shift that keeps the anchor in place while resizing, the scale a
// size asks for, and the two shear steps that replace the present shear.
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

// Anchor indexes: 0 top centre, 1 bottom centre, 2 left centre, 3 right centre, 4 top left, 5 top right,
// 6 bottom left, 7 bottom right, 8 centre.
constexpr int kTransformAnchorCount = 9;
constexpr int kTransformAnchorCentre = 8;

// The anchor's point of rect; (-1, -1) for an index outside 0 to 8.
CPoint TransformAnchorPoint(const CRect& rect, int anchor);
// The pivot kind the rotate command takes for an anchor; -1 outside 0 to 8.
int TransformPivotKind(int anchor);
// The shear kind the shear command takes for an anchor; -1 outside 0 to 8.
int TransformShearKind(int anchor);

// The angle field's value, in degrees from -180 (excluded) to 180, for a rotation in hundredths of a degree
// of any size or sign.
double TransformFieldAngle(int hundredths);
// The turn from start to target (both hundredths), the short way round: -17999 to 18000; 0 when they are the
// same angle.
int TransformRotationDelta(int target, int start);

// How far the selection must move back, after growing by (dx, dy) from its top-left corner, to keep the anchor
// where it was.
void TransformAnchorShift(int anchor, double dx, double dy, double& ex, double& ey);

// The scale a typed width or height asks of a frame fw × fh: a field of 0 or a frame side of 0 keeps that
// side; with the aspect lock the changed side's factor goes to both. False when the scale is the identity.
bool TransformResizeScale(double width, double height, double fw, double fh, bool aspectLock, bool widthChanged,
                          double& sx, double& sy);

// The shear steps that replace the selection's shear (factor) by the field's angle: first undo the present
// shear, then apply the new one (both hundredths).
struct TransformShearSteps {
    int removePresent;
    int applyNew;
};
TransformShearSteps TransformShearStepsFor(double fieldDegrees, double presentShearFactor);

// Which fields the pane enables.
struct TransformFieldFacts {
    bool hasSpreads = true;
    bool selectionEmpty = true;
    bool lockedObject = false;
    bool keyCamera = false;
    bool canRotate = false;
    bool canShear = false;
    bool aspectLock = false;
    bool widthFixed = false;
    bool heightFixed = false;
};
struct TransformFieldStates {
    bool position = false;   // X, Y and the anchor
    bool width = false;
    bool height = false;
    bool angle = false;
    bool shear = false;
};
TransformFieldStates ComputeTransformFieldStates(const TransformFieldFacts& facts);
