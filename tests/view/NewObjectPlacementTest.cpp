// Fitting new objects to the view: mapped onto the projection plane unless they keep their own geometry, and
// turned back by the view's rotation unless the plane took its place, decided object by object.
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtRotate.h"
#include "view/NewObjectPlacement.h"

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> PlacedCurve()
{
    O2DCurve square;
    square.AddRect(CRect(0, 0, 1000, 1000));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square).get());
}

CPtr<CBaseDo> PlacedQuickShape()
{
    return CPtr<CBaseDo>(MakePtr<CQShapeDo>().get());
}

NewObjectPlacement RotatedViewOnPlane(int plane, int* mapped)
{
    NewObjectPlacement placement;
    placement.plane = plane;
    placement.planeTransform = [mapped](const CPoint&) {
        ++*mapped;
        return O2DLtGeneral();
    };
    placement.rotationAngle = 9000;
    placement.spreadRotation = O2DLtRotate(9000);
    placement.undoViewRotation = true;
    placement.mapOntoPlane = true;
    return placement;
}

} // namespace

TEST(NewObjectPlacementTest, TheRotationStepIsDecidedForEachObject)
{
    int mapped = 0;
    const NewObjectPlacement placement = RotatedViewOnPlane(2, &mapped);
    // A quick shape first: mapped onto the plane, it keeps the plane's turn; the curve after it keeps its
    // geometry and must still be turned back.
    const std::vector<CPtr<CBaseDo>> objects{PlacedQuickShape(), PlacedCurve(), PlacedQuickShape()};
    PlaceNewObjects(objects, placement);
    EXPECT_EQ(mapped, 2);
    EXPECT_EQ(objects[0]->GetRotationAngle(), 0);
    EXPECT_EQ(objects[1]->GetRotationAngle(), 27000);
    EXPECT_EQ(objects[2]->GetRotationAngle(), 0);
    for (const CPtr<CBaseDo>& object : objects)
        EXPECT_EQ(object->GetPerspective(), 2);
}

TEST(NewObjectPlacementTest, WithoutAPlaneOrAtAGivenPlaceEveryObjectIsTurnedBack)
{
    struct Case {
        const char* name;
        int plane;
        bool planeReplacesRotation;
    };
    const Case cases[] = {{"no plane", 0, true}, {"insertion at a place", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int mapped = 0;
        NewObjectPlacement placement = RotatedViewOnPlane(c.plane, &mapped);
        placement.planeReplacesRotation = c.planeReplacesRotation;
        const std::vector<CPtr<CBaseDo>> objects{PlacedQuickShape(), PlacedCurve()};
        PlaceNewObjects(objects, placement);
        for (const CPtr<CBaseDo>& object : objects)
            EXPECT_EQ(object->GetRotationAngle(), 27000);
    }
}
