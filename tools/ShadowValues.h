#pragma once
// ShadowValues: the drop shadow the shadow tool edits, as eight numbers, and the geometry of its handles: the
// shadow's placement about an anchor and what a drag of each handle makes of the numbers. Spread coordinates
// (y down), document units (1000 a point).
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

class CShadowEffect;

struct ShadowValues {
    // The longest blur a handle or field gives (200 points) and the steepest shear (89 degrees).
    static constexpr double kMaxBlur = 200000.0;
    static double MaxShear();

    double distance = 0.0;
    // Direction of the offset, clockwise radians as O2DVector::ClockwiseAngle measures it, 0 to 2 pi.
    double angle = 0.0;
    double shearX = 0.0;   // x gains shearX per unit of height above the anchor
    double shearY = 0.0;   // y gains shearY per unit of width right of the anchor
    double opacity = 0.5;  // 0 to 1
    double blur = 6000.0;
    double scaleX = 1.0;
    double scaleY = 1.0;

    // What an object without a shadow shows and Remove Shadow leaves.
    static ShadowValues Defaults() { return {}; }
    // The numbers of an effect.
    static ShadowValues FromEffect(const CShadowEffect& shadow);
    // Writes every number into an effect (its colour and enabled flag stay).
    void ApplyTo(CShadowEffect& shadow) const;
    // The opacity as an effect stores it: 0 to 255, rounded half away from zero.
    int EffectOpacity() const;

    // The offset as a vector.
    O2DDblPoint Offset() const;
    // The placement of the shadow in spread coordinates about anchor: scales and shears about it, then the offset.
    O2DLtGeneral Transform(const CPoint& anchor) const;
    // The same without the shear along x and the y scale, and without the shear along y and the x scale: what a
    // drag of the shear X and the shear Y handle measures against.
    O2DLtGeneral ShearXDragTransform(const CPoint& anchor) const;
    O2DLtGeneral ShearYDragTransform(const CPoint& anchor) const;

    // ---- Drags (bounds: the selection's, anchor: the first object's bottom-left corner) ----
    // Moves the shadow's centre to centre + offset; a centre back on the selection's leaves the angle.
    void DragBody(const CRect& bounds, const O2DDblPoint& shadowCentre);
    // The shear X handle (top middle) at p; with scaling the y scale follows the height, within -2 to 2.
    void DragShearX(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p, bool scaling);
    // The shear Y handle (right middle) at p; with scaling the x scale follows the width, within -2 to 2.
    void DragShearY(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p, bool scaling);
    // The opacity handle at p, projected onto the line from 10% to 90% of the way from the selection's centre to
    // the shadow's; the point it lands on. Nothing changes while the two centres meet.
    O2DDblPoint DragOpacity(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p);
    // The blur handle at p, projected onto its ray, which starts handle units from the centre; the point.
    O2DDblPoint DragBlur(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p, double handle);

    // ---- Handle points (spread) ----
    // Centre of the selection and of the shadow.
    static O2DDblPoint Centre(const CRect& bounds);
    O2DDblPoint ShadowCentre(const CRect& bounds, const CPoint& anchor) const;
    // The bounds through the placement.
    CRect ShadowBounds(const CRect& bounds, const CPoint& anchor) const;
    O2DDblPoint ShearXHandle(const CRect& bounds, const CPoint& anchor) const;
    O2DDblPoint ShearYHandle(const CRect& bounds, const CPoint& anchor) const;
    // At 10% and 90% of the way from the selection's centre to the shadow's.
    O2DDblPoint OpacityTick(const CRect& bounds, const CPoint& anchor, double fraction) const;
    O2DDblPoint OpacityHandle(const CRect& bounds, const CPoint& anchor) const;
    O2DDblPoint BlurHandle(const CRect& bounds, const CPoint& anchor, double handle) const;
    // Whether the shadow's centre lies off the selection's: only then do the opacity and blur handles show.
    bool HasDirection(const CRect& bounds, const CPoint& anchor) const;
};
