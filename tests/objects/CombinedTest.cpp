/*
 * Checks how a combination merges closed shapes into one path, keeps open curves apart, and wraps
 * a lone shape in a hidden frame. The helpers build poly-curve objects and add them to a
 * combination, and most checks then read the result through GetCurves. The children are shared
 * pointers, so a test that keeps one can change it directly or see what the combination did to it.
 * After such a direct change the combination has to be told through ChildGeometryChanged before
 * its curves are read. The later tests cover saving, shallow copying and cloning.
 */
#include "BaseDoTestObjects.h"

#include "objects/CombineDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> ClosedShape(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return MakePtr<CPolyCurveDo>(curves);
}

CPtr<CBaseDo> OpenLine(const CPoint& a, const CPoint& b)
{
    O2DCurve curve;
    curve.StartCurve(a);
    curve.AddLine(b);
    curve.EndCurve();
    return MakePtr<CPolyCurveDo>(curve);
}

// Reports the change once, after the last Add, so the combination is brought up to date with its
// full list of children. With one shape in the list the result has a hidden frame, with more it
// has none.
CPtr<CCombineDo> Combine(std::initializer_list<CPtr<CBaseDo>> shapes)
{
    const CPtr<CCombineDo> combined = MakePtr<CCombineDo>();
    for (const CPtr<CBaseDo>& shape : shapes)
        combined->Add(shape);
    combined->ChildrenChanged();
    return combined;
}

TEST(Combined, ClosedShapesBecomeOnePathAndOpenCurvesStaySeparate)
{
    // The open line is added between the two closed shapes but comes out first, so the output
    // order does not follow the order of adding.
    const CPtr<CCombineDo> combined =
        Combine({ClosedShape(CRect(0, 0, 100, 100)), OpenLine(CPoint(0, 200), CPoint(100, 200)),
                 ClosedShape(CRect(50, 50, 150, 150))});
    O2DPolyPolyCurve curves;
    combined->GetCurves(curves);
    ASSERT_EQ(curves.GetSize(), 2);
    EXPECT_FALSE(curves.GetAt(0).IsClosed()) << "the open curve comes first";
    EXPECT_EQ(curves.GetAt(1).GetSize(), 2) << "both closed shapes are sub-paths of one poly-curve";
    EXPECT_EQ(curves.GetAt(1).GetBBox(), CRect(0, 0, 150, 150));
    EXPECT_FALSE(combined->HasHiddenFrame());
}

TEST(Combined, ASingleShapeGainsAHiddenFrameATenthLargerOnEachSide)
{
    const CPtr<CCombineDo> combined = Combine({ClosedShape(CRect(0, 0, 100, 200))});
    EXPECT_TRUE(combined->HasHiddenFrame());
    EXPECT_EQ(combined->GetCount(), 1);
    EXPECT_TRUE(combined->GetChild(0));
    EXPECT_FALSE(combined->GetChild(1)) << "the frame is never handed out";
    O2DPolyPolyCurve curves;
    combined->GetCurves(curves);
    ASSERT_EQ(curves.GetSize(), 1);
    EXPECT_EQ(curves.GetAt(0).GetSize(), 2);
    // The margin is a tenth of each dimension by itself: 10 units for the width of 100 and 20 for
    // the height of 200.
    EXPECT_EQ(curves.GetAt(0).GetBBox(), CRect(-10, -20, 110, 220));
}

TEST(Combined, MovingTheShapeMovesTheChildAndTheFrameAlike)
{
    const CPtr<CBaseDo> shape = ClosedShape(CRect(0, 0, 100, 100));
    const CPtr<CCombineDo> combined = Combine({shape});
    combined->Transform(O2DLtGeneral(1, 0, 1000, 0, 1, 0));
    // The test still holds the child it passed in, so its bounds show that the transform reached
    // the shape itself. The frame keeps its 10-unit margin, which gives 990 to 1110 across.
    EXPECT_EQ(shape->GetBounds(), CRect(1000, 0, 1100, 100));
    O2DPolyPolyCurve curves;
    combined->GetCurves(curves);
    EXPECT_EQ(curves.GetAt(0).GetBBox(), CRect(990, -10, 1110, 110));
}

TEST(Combined, EditingTheSingleShapeRefitsTheFrameAroundIt)
{
    const CPtr<CBaseDo> shape = ClosedShape(CRect(0, 0, 100, 100));
    const CPtr<CCombineDo> combined = Combine({shape});
    shape->Transform(O2DLtGeneral(2, 0, 0, 0, 1, 0));
    // The shape was transformed behind the combination's back, and this call makes it refit the
    // frame. The width is now 200, so the side margins grow to 20 while those above and below stay
    // at 10.
    combined->ChildGeometryChanged();
    O2DPolyPolyCurve curves;
    combined->GetCurves(curves);
    EXPECT_EQ(curves.GetAt(0).GetBBox(), CRect(-20, -10, 220, 110));
}

TEST(Combined, OnlyFilledObjectsAreTaken)
{
    const CPtr<CCombineDo> combined = MakePtr<CCombineDo>();
    EXPECT_FALSE(combined->CanAdd(CPtr<CBaseDo>(MakePtr<CTestRectDo>()).get()));
    // Add turns down an unsuitable object without an error, so a caller that needs to know must
    // ask CanAdd first or look at the count.
    combined->Add(CPtr<CBaseDo>(MakePtr<CTestRectDo>(CRect(0, 0, 5, 5))));
    EXPECT_EQ(combined->GetCount(), 0);
    EXPECT_TRUE(combined->CanAdd(ClosedShape(CRect(0, 0, 5, 5)).get()));
}

TEST(Combined, ASavedCombinationComesBackWithItsShapes)
{
    // The single case matters because its path has two sub-paths but only one shape. Reading it
    // back must give a count of 1 and a frame, not two shapes.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single shape" : "two shapes");
        const CPtr<CCombineDo> combined = single
            ? Combine({ClosedShape(CRect(0, 0, 100, 100))})
            : Combine({ClosedShape(CRect(0, 0, 100, 100)), ClosedShape(CRect(50, 50, 150, 150))});
        PropertyTree tree;
        tree.Root()->PutObject(combined.get(), combined->GetRuntimeClassName());
        tree.SetResetsMissing(true);
        IPropHandler* handler = nullptr;
        int error = 0;
        // The object is created from what was stored under the root, so a failure here ends the
        // test before the handler is used.
        ASSERT_TRUE(tree.Root()->CreateObject(handler, error));
        const CPtr<CCombineDo> copy = CPtr<CBaseDo>(dynamic_cast<CBaseDo*>(handler)).Cast<CCombineDo>();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetCount(), combined->GetCount());
        EXPECT_EQ(copy->HasHiddenFrame(), single);
        O2DPolyPolyCurve before, after;
        combined->GetCurves(before);
        copy->GetCurves(after);
        ASSERT_EQ(after.GetSize(), before.GetSize());
        EXPECT_EQ(after.GetAt(0).GetBBox(), before.GetAt(0).GetBBox());
        EXPECT_EQ(copy->GetBounds(), combined->GetBounds());
    }
}

TEST(Combined, AShallowCopyStopsAtTheShorterList)
{
    const CPtr<CCombineDo> source =
        Combine({ClosedShape(CRect(0, 0, 10, 10)), ClosedShape(CRect(0, 0, 20, 20)), ClosedShape(CRect(0, 0, 30, 30))});
    const CPtr<CBaseDo> kept = ClosedShape(CRect(0, 0, 1, 1));
    const CPtr<CCombineDo> target = Combine({kept, ClosedShape(CRect(5, 5, 6, 6))});
    // With the children flag off, CopyFrom writes into the children the target already has instead
    // of replacing them.
    target->SetChildrenFlag(false);
    const long before = OCAssertFailureCount();
    target->CopyFrom(source.get());
    // Three source shapes against two in the target raise exactly one assertion. The first two
    // pairs are still copied and the third source shape is dropped.
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    ASSERT_EQ(target->GetCount(), 2);
    // Same object as before the copy, now with the geometry of the first source shape.
    EXPECT_EQ(target->GetChild(0).get(), kept.get());
    EXPECT_EQ(kept->GetBounds(), CRect(0, 0, 10, 10));
    EXPECT_EQ(target->GetChild(1)->GetBounds(), CRect(0, 0, 20, 20));
}

TEST(Combined, ADeepCopyClonesTheShapes)
{
    const CPtr<CCombineDo> source = Combine({ClosedShape(CRect(0, 0, 10, 10))});
    const CPtr<CBaseDo> copy = source->Clone();
    const CPtr<CCombineDo> combined = copy.Cast<CCombineDo>();
    ASSERT_TRUE(combined);
    // The hidden frame is not counted, so the clone reports one shape just as its source does.
    EXPECT_EQ(combined->GetCount(), 1);
    EXPECT_TRUE(combined->HasHiddenFrame());
    EXPECT_NE(combined->GetChild(0).get(), source->GetChild(0).get());
    EXPECT_EQ(combined->GetTypeName(), QStringLiteral("Combination"));
}

} // namespace
