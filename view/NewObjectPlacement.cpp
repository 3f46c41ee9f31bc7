/*
 * Fits objects to the view in two optional steps, the plane mapping first and then the undoing of
 * the view's rotation. MapOntoPlane reports back whether the second step still applies to that
 * object. Exempt objects skip the mapping but still take the plane number and, when asked for, the
 * rotation step.
 */
#include "view/NewObjectPlacement.h"

#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DLtBase.h"
#include "render/ObjectKinds.h"

namespace {

constexpr const char* kWebObjectClass = "CWebObjectDo";

// Fits one object; false when its rotation step is to be skipped.
bool MapOntoPlane(CBaseDo& object, const NewObjectPlacement& placement)
{
    const bool exempt = IsExemptFromPlaneMapping(object);
    if (!exempt) {
        object.UpdateCachedGeometry();
        if (placement.planeTransform)
            object.Transform(placement.planeTransform(object.GetBounds().TopLeft()));
    }
    object.SetPerspective(placement.plane);
    // With plane 0 nothing replaces the rotation, so the result is true whatever the flag says.
    return !(placement.planeReplacesRotation && placement.plane != 0 && !exempt);
}

void UndoViewRotation(CBaseDo& object, const NewObjectPlacement& placement)
{
    // Without an inverse, neither the geometry nor the angle is touched, so the two stay in step.
    const std::optional<O2DLtGeneral> back = placement.spreadRotation.GetInverse();
    if (!back)
        return;
    object.Transform(*back);
    object.RotateBy(-placement.rotationAngle);
}

} // namespace

bool IsExemptFromPlaneMapping(const CBaseDo& object)
{
    return dynamic_cast<const CPolyCurveDo*>(&object) || ObjectKind::Is(&object, kWebObjectClass) ||
           ObjectKind::Is(&object, ObjectKind::ImageMap) || ObjectKind::Is(&object, ObjectKind::ImageSlice);
}

void PlaceNewObjects(const std::vector<CPtr<CBaseDo>>& objects, const NewObjectPlacement& placement)
{
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        bool rotate = placement.undoViewRotation;
        if (placement.mapOntoPlane && !MapOntoPlane(*object, placement))
            rotate = false;
        if (rotate)
            UndoViewRotation(*object, placement);
    }
}
