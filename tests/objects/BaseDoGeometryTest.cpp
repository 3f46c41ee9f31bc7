/*
 * Checks the geometry, naming, copying and ownership rules of CBaseDo through CTestRectDo, a plain
 * rectangle whose RecalcBounds counts its own runs. Most tests follow one pattern: fill the cached
 * rectangles through a getter, apply a transform or a setter, then read the cache state, the
 * recalculation count and the bounds to see whether the cache was moved, kept or dropped. The
 * order inside a test therefore matters, because a getter can itself fill the cache, fix a
 * rotation centre or store a generated name. The later tests add a layer, a group or a key-frame
 * document where the rule depends on an owner.
 */
#include "BaseDoTestObjects.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

namespace {

CPtr<CTestRectDo> MakeRect(const CRect& r, int line = 0)
{
    return MakePtr<CTestRectDo>(r, 0x0000FF, line);
}

// The cache never holds a zero-sized rectangle here: RecalcBounds passes on an empty one and it
// comes back as (0, 0, 1, 1). IsEmpty has to recognise that stored unit, so a 1 by 1 result counts
// as empty while 2 by 1 does not.
TEST(BaseDoGeometry, AnEmptyShapeIsStoredAsOneUnitAndReportsEmpty)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect());
    EXPECT_EQ(object->GetBounds(), CRect(0, 0, 1, 1));
    EXPECT_EQ(object->GetRenderBounds(), CRect(0, 0, 1, 1));
    EXPECT_TRUE(object->IsEmpty());
    EXPECT_FALSE(MakeRect(CRect(0, 0, 2, 1))->IsEmpty());
}

TEST(BaseDoGeometry, TheCacheFillsInOrderAndRecomputesOnlyWhenInvalid)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 100, 50), 10);
    EXPECT_EQ(object->GetCacheState(), CBaseDo::kCacheInvalid);
    // Half the line width of 10 is added on each side, so 0 becomes -5, 100 becomes 105 and 50
    // becomes 55.
    EXPECT_EQ(object->GetLineBounds(), CRect(-5, -5, 105, 55));
    // The state is the index of the last valid rectangle. One recalculation fills all three, so
    // asking for the line bounds also makes index 2 valid, and the two getters that follow cost
    // nothing.
    EXPECT_EQ(object->GetCacheState(), 2);
    object->GetBounds();
    object->GetRenderBounds();
    EXPECT_EQ(object->GetRecalcCount(), 1);
    object->InvalidateCachedGeometry();
    EXPECT_EQ(object->GetCacheState(), CBaseDo::kCacheInvalid);
    EXPECT_EQ(object->GetBounds(), CRect(0, 0, 100, 50));
    EXPECT_EQ(object->GetRecalcCount(), 2);
}

TEST(BaseDoGeometry, APureMoveShiftsTheCacheRoundingHalfAwayFromZero)
{
    // dx and dy are the requested move, ex and ey the whole units the cached rectangles must shift
    // by. Halves go away from zero on both sides: 10.5 gives 11 and -10.5 gives -11, while 2.4
    // gives 2.
    struct Case { double dx, dy; LONG ex, ey; };
    const Case kCases[] = {{10.5, -10.5, 11, -11}, {0.5, -0.5, 1, -1}, {2.4, -2.6, 2, -3}, {-1.5, 1.5, -2, 2},
                           {0, 0, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 100, 100), 4);
        // The cache must be full before the move; otherwise the count of 1 below could come from a
        // recalculation after it, and the shift itself would go untested.
        object->GetRenderBounds();
        object->Transform(O2DLtGeneral(1, 0, c.dx, 0, 1, c.dy));
        EXPECT_EQ(object->GetCacheState(), 2) << "a move keeps the cache";
        EXPECT_EQ(object->GetRecalcCount(), 1);
        EXPECT_EQ(object->GetBounds(), CRect(c.ex, c.ey, 100 + c.ex, 100 + c.ey));
        // Line width 4 puts the render bounds 2 units outside the box before the move, so the
        // first case turns (-2, -2, 102, 102) into (9, -13, 113, 91).
        EXPECT_EQ(object->GetRenderBounds(), CRect(-2 + c.ex, -2 + c.ey, 102 + c.ex, 102 + c.ey));
    }
}

TEST(BaseDoGeometry, AMoveOfAPartlyFilledCacheMovesOnlyTheValidRectangles)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 10, 10));
    // Filling index 0 by hand leaves the line and render rectangles invalid. The move must keep
    // the state at 0, and the recalculation count of 0 shows that GetBounds answered from the
    // shifted rectangle.
    object->SetCachedRect(0, CRect(0, 0, 10, 10));
    object->Transform(O2DLtGeneral(1, 0, 5, 0, 1, 5));
    EXPECT_EQ(object->GetCacheState(), 0);
    EXPECT_EQ(object->GetBounds(), CRect(5, 5, 15, 15));
    EXPECT_EQ(object->GetRecalcCount(), 0);
}

// A group in a layer with two children, at x 0 to 100 and 200 to 300, so the group starts with the
// bounds (0, 0, 300, 100). The test keeps its own pointer to the first child in order to transform
// it directly.
class BaseDoInLayer : public ::testing::Test {
protected:
    CPtr<CLayer> layer = MakePtr<CLayer>();
    CPtr<CTestRectDo> child = MakeRect(CRect(0, 0, 100, 100));
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();

    void SetUp() override
    {
        group->SetOwners(layer.get(), nullptr);
        group->Add(CPtr<CBaseDo>(child.get()));
        group->Add(CPtr<CBaseDo>(MakeRect(CRect(200, 0, 300, 100)).get()));
        // Both caches are filled here so that each test starts from state 2 and a later invalid
        // state can only come from the transform under test.
        group->GetRenderBounds();
        child->GetRenderBounds();
    }
};

TEST_F(BaseDoInLayer, RotatingAChildInvalidatesItAndItsParent)
{
    ASSERT_EQ(child->GetParent().get(), group.get());
    // A rotation cannot be applied to the cached rectangles as a shift, so they are dropped. This
    // holds even though the turn is about the centre of a square; the parent's union depends on
    // the child and is dropped with it.
    child->Transform(O2DLtGeneral(CPoint(50, 50), O2DLtRotate(9000)));
    EXPECT_EQ(child->GetCacheState(), CBaseDo::kCacheInvalid);
    EXPECT_EQ(group->GetCacheState(), CBaseDo::kCacheInvalid);
}

TEST_F(BaseDoInLayer, WithoutTheInvalidateParentFlagOnlyTheChildIsDropped)
{
    child->SetInvalidateParent(false);
    child->Transform(O2DLtGeneral(CPoint(50, 50), O2DLtRotate(9000)));
    EXPECT_EQ(child->GetCacheState(), CBaseDo::kCacheInvalid);
    // With the flag off the group keeps its cached rectangles, so whoever clears it takes over the
    // duty of refreshing the parent.
    EXPECT_EQ(group->GetCacheState(), 2);
}

TEST_F(BaseDoInLayer, APureMoveOfAChildMovesItsCacheAndTheParentsBoundsFollow)
{
    child->Transform(O2DLtGeneral(1, 0, 10, 0, 1, 0));
    EXPECT_EQ(child->GetCacheState(), 2) << "a pure move moves the child's own rectangles";
    EXPECT_EQ(child->GetBounds(), CRect(10, 0, 110, 100));
    // The union of the moved child, 10 to 110, and the untouched one, 200 to 300, runs from 10 to
    // 300. After the next move the child lies at 510 to 610, so the left edge comes from the other
    // child and the right edge from this one.
    EXPECT_EQ(group->GetBounds(), CRect(10, 0, 300, 100)) << "the group holds the child where it is now";

    child->Transform(O2DLtGeneral(1, 0, 500, 0, 1, 0));
    EXPECT_EQ(group->GetBounds(), CRect(200, 0, 610, 100));
}

// Moving the group also moves its children, and those moves must not invalidate the group in turn,
// or its state would not still be 2 afterwards.
TEST_F(BaseDoInLayer, MovingTheWholeGroupKeepsEveryCache)
{
    group->Transform(O2DLtGeneral(1, 0, 5, 0, 1, 5));
    EXPECT_EQ(group->GetCacheState(), 2);
    EXPECT_EQ(child->GetCacheState(), 2);
    EXPECT_EQ(group->GetBounds(), CRect(5, 5, 305, 105));
    EXPECT_EQ(child->GetBounds(), CRect(5, 5, 105, 105));
}

// The first query stores the centre it works out, so a later change of the box leaves it at (50,
// 50). Only after InvalidateRotationCenter is it worked out again, from the 300 by 300 box.
TEST(BaseDoGeometry, TheFirstRotationCentreQueryFixesTheCentre)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 100, 100));
    EXPECT_EQ(object->GetRotationCenter(), CPoint(50, 50));
    object->SetBox(CRect(0, 0, 300, 300));
    EXPECT_EQ(object->GetRotationCenter(), CPoint(50, 50));
    object->InvalidateRotationCenter();
    EXPECT_EQ(object->GetRotationCenter(), CPoint(150, 150));
}

TEST(BaseDoGeometry, AMoveCarriesAnExplicitCentreAlong)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 100, 100));
    object->SetRotationCenter(CPoint(10, 10));
    object->Transform(O2DLtGeneral(1, 0, 5.5, 0, 1, -5.5));
    // The centre rounds as the cached rectangles do: 10 + 5.5 = 15.5 becomes 16, and 10 - 5.5 =
    // 4.5 becomes 5.
    EXPECT_EQ(object->GetRotationCenter(), CPoint(16, 5));
}

TEST(BaseDoGeometry, SnapPointsGiveTheCentreAndTheEdgesOrTheFrame)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 100, 200));
    object->Transform(O2DLtGeneral(1, 0, 1000, 0, 1, 0));
    O2DArrayPoint points;
    std::vector<int> kinds;
    EXPECT_EQ(object->GetSnapPoints(points, kinds, false, false), 5);
    ASSERT_EQ(points.GetSize(), 5);
    // Snap points are kept in object space and handed out in page space.
    EXPECT_EQ(points[0], CPoint(1050, 100));
    EXPECT_EQ(points[1], CPoint(1050, 0));
    // Kind 1 marks the centre, which comes first, and kind 2 the four edge points. With the third
    // argument true, eight points of kind 3 take the place of the edge points, making nine in all.
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 2, 2, 2}));

    O2DArrayPoint extra;
    std::vector<int> extraKinds;
    EXPECT_EQ(object->GetSnapPoints(extra, extraKinds, true, false), 9);
    EXPECT_EQ(extraKinds, (std::vector<int>{1, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(extra[1], CPoint(1050, 0));
}

TEST(BaseDoGeometry, AnEmptyFrameHasNoSnapPointsAndThatIsNoFault)
{
    // Text along a line before anything is typed has an empty frame: no frame points, and no failed check when
    // snapping asks for them.
    struct CEmptyFrameDo : CTestRectDo {
        using CTestRectDo::CTestRectDo;
        CRect GetFrameRect() override { return CRect(); }
    };
    const CPtr<CEmptyFrameDo> object = MakePtr<CEmptyFrameDo>(CRect(0, 0, 100, 100));
    // The failure counter is a running total, so the test compares it with a reading taken
    // beforehand and not with zero.
    const long checks = OCAssertFailureCount();
    O2DArrayPoint points;
    std::vector<int> kinds;
    EXPECT_EQ(object->GetSnapPoints(points, kinds, false, false), 0);
    EXPECT_EQ(object->GetSnapPoints(points, kinds, true, false), 0);
    EXPECT_EQ(points.GetSize(), 0);
    EXPECT_EQ(OCAssertFailureCount(), checks);
}

TEST(BaseDoGeometry, ScalingToTheOwnSizeChangesNothing)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 100, 100));
    object->ScaleToFit(CSize(100, 100));
    EXPECT_TRUE(object->GetTransform().IsIdentity());
    object->ScaleToFit(CSize(200, 50));
    // The scale is uniform and the larger ratio wins: 200/100 = 2 against 50/100 = 0.5 gives 200
    // by 200. ShrinkToFitInside then takes the smaller ratio, 100/200 = 0.5 against 400/200 = 2,
    // which brings it back to 100 by 100.
    EXPECT_EQ(object->GetBounds(), CRect(0, 0, 200, 200));
    object->ShrinkToFitInside(CSize(100, 400));
    EXPECT_EQ(object->GetBounds(), CRect(0, 0, 100, 100));
    object->GrowToFit(CSize(50, 50));
    EXPECT_EQ(object->GetBounds(), CRect(0, 0, 100, 100)) << "already larger: no growth";
}

TEST(BaseDoGeometry, FreezingAtTheDefaultResolutionGivesOnePixelPer480Units)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 72000, 36000));
    // A value of -1 selects the default resolution, which reads back as 150 after freezing. At 480
    // units to a pixel, 72000 by 36000 units give 150 by 75 pixels.
    object->SetFreezeDPI(-1);
    object->Freeze();
    EXPECT_TRUE(object->IsFrozen());
    EXPECT_EQ(object->GetFreezeDPI(), 150);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = object->GetFreezeBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 150);
    EXPECT_EQ(bitmap->GetHeight(), 75);
    object->Unfreeze();
    EXPECT_FALSE(object->IsFrozen());
    EXPECT_FALSE(object->GetFreezeBitmap());
}

TEST(BaseDoGeometry, TheBaseHitTestExcludesTheRightAndBottomEdges)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 100, 100));
    struct Case { CPoint p; bool hit; };
    const Case kCases[] = {{{0, 0}, true}, {{99, 99}, true}, {{100, 50}, false}, {{50, 100}, false},
                           {{-1, 50}, false}, {{50, 50}, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        // The qualified call runs the base version even if a derived class overrides HitTest. Left
        // and top edges belong to the shape, right and bottom do not, so 99 hits and 100 misses.
        EXPECT_EQ(object->CBaseDo::HitTest(c.p), c.hit);
    }
}

TEST(BaseDoNames, PlainNamesDropOnlyTheirOwnTypeSuffix)
{
    struct Case { const char* name; const char* plain; };
    const Case kCases[] = {{"Star (Test Shape)", "Star"}, {"Star (Other)", "Star (Other)"},
                           {"Star(Test Shape)", "Star(Test Shape)"}, {"", ""}, {"Plain", "Plain"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 1, 1));
        PropertyTree tree;
        // The name goes in through the property tree because SetNameWithType would append the type
        // itself. The tree has no box or colour, so those keep their values.
        tree.Root()->PutValue("Name", CVariant(QString::fromUtf8(c.name)));
        object->SetProperties(tree.Root());
        EXPECT_EQ(object->GetPlainName(-1), QString::fromUtf8(c.plain));
    }
}

TEST(BaseDoNames, NamingAddsTheTypeAndAnEmptyNameStaysEmpty)
{
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 1, 1));
    object->SetNameWithType(QStringLiteral("Sun"));
    EXPECT_EQ(object->GetName(), QStringLiteral("Sun (Test Shape)"));
    object->SetNameWithType(QString());
    EXPECT_TRUE(object->GetName().isEmpty());
    object->SetNameWithType(nullptr);
    EXPECT_TRUE(object->GetName().isEmpty());
    // Without a document the number 3 is ignored and only the type is returned; the check after it
    // confirms that the query stored no name.
    EXPECT_EQ(object->GetFullName(3), QStringLiteral("Test Shape")) << "no key-frame document: no automatic name";
    EXPECT_TRUE(object->GetName().isEmpty());
}

// Stands in for the key-frame camera, which the base object knows only by its registered class name.
class CNamedCameraDo : public CTestRectDo {
public:
    using CTestRectDo::CTestRectDo;
    QString GetRuntimeClassName() const override { return QStringLiteral("CKeyCameraDo"); }
};

TEST(BaseDoNames, InAKeyFrameDocumentAnUnnamedObjectGetsANumberedName)
{
    CVantilDoc document;
    document.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    const CPtr<CSpread> spread = MakePtr<CSpread>();
    document.InsertSpread(0, spread);
    spread->SetDocument(&document);
    const CPtr<CLayer> layer = MakePtr<CLayer>();
    spread->AddLayer(layer, false);
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 1, 1));
    layer->AddObject(CPtr<CBaseDo>(object.get()));
    // This query has to come before the numbered one, because GetFullName(7) stores the name it
    // generates and the object is no longer unnamed afterwards.
    EXPECT_EQ(object->GetFullName(-1), QStringLiteral("Test Shape")) << "no number, no automatic name";
    const QString full = object->GetFullName(7);
    EXPECT_TRUE(full.endsWith(QStringLiteral("7 (Test Shape)"))) << full.toStdString();
    EXPECT_EQ(object->GetName(), full);
    EXPECT_TRUE(object->GetPlainName(7).endsWith(QLatin1Char('7')));

    // The camera is not numbered: it is the camera.
    const CPtr<CNamedCameraDo> camera = MakePtr<CNamedCameraDo>(CRect(0, 0, 1, 1));
    layer->AddObject(CPtr<CBaseDo>(camera.get()));
    EXPECT_EQ(camera->GetFullName(4), QStringLiteral("camera (Test Shape)"));
    EXPECT_EQ(camera->GetPlainName(-1), QStringLiteral("camera"));
}

TEST(BaseDoCopies, ADuplicateLosesNameIdentifiersAndOwnersButKeepsItsPlace)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>();
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 10, 10));
    object->SetOwners(layer.get(), nullptr);
    object->SetNameWithType(QStringLiteral("Sun"));
    object->SetID(4);
    object->SetAnimationID(9);
    // Scaling by 2 and moving by 7 gives the copy a transform that is neither the identity nor a
    // pure move, so a lost matrix would show in the bounds (7, 0, 27, 20).
    object->Transform(O2DLtGeneral(2, 0, 7, 0, 2, 0));
    const CPtr<CBaseDo> copy = object->Duplicate(false);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetName().isEmpty());
    EXPECT_EQ(copy->GetID(), CBaseDo::kNoId);
    EXPECT_EQ(copy->GetAnimationID(), CBaseDo::kNoId);
    EXPECT_FALSE(copy->GetLayer());
    EXPECT_FALSE(copy->GetParent());
    EXPECT_EQ(copy->GetTransform(), object->GetTransform());
    EXPECT_EQ(copy->GetBounds(), object->GetBounds());
    // Passing true keeps the name, which the duplicate made with false lost.
    EXPECT_EQ(object->Duplicate(true)->GetName(), object->GetName());
}

TEST(BaseDoOwners, AParentWithoutALayerIsAFailedCheckAndLendsItsLayer)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>();
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->SetOwners(layer.get(), nullptr);
    const CPtr<CTestRectDo> object = MakeRect(CRect(0, 0, 10, 10));
    const long before = OCAssertFailureCount();
    // Passing a parent but no layer counts as exactly one failed check, yet the object ends up
    // usable: it takes the layer from the group.
    object->SetOwners(nullptr, group.get());
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    EXPECT_EQ(object->GetLayer().get(), layer.get());
    EXPECT_EQ(object->GetParent().get(), group.get());
}

} // namespace
