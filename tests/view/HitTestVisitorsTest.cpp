#include "SelectionTestSupport.h"

#include "document/DesignGuideLayer.h"
#include "document/Preferences.h"
#include "objects/GroupDo.h"
#include "view/SelectAllVisitor.h"
#include "document/Selection.h"
#include "view/VHitTesterPoint.h"
#include "view/VHitTesterRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Objects = std::vector<CPtr<CBaseDo>>;

CPtr<CBaseDo> AsObject(const CPtr<CSelTestBox>& box)
{
    return CPtr<CBaseDo>(box.get());
}

// Spread 0: on the background layer "behind"; on the current layer, bottom to top, "free", "locked" (object
// lock), the group of "left" and "right", and the unfilled "hollow".
class HitTestVisitorsTest : public ::testing::Test {
protected:
    HitTestVisitorsTest()
    {
        fixture.Background().AddObject(behind);
        layer.AddObject(free);
        layer.AddObject(locked);
        locked->SetFlag(CBaseDo::kFlagLockedPosition, true);
        group->Add(left);
        group->Add(right);
        layer.AddObject(groupObject);
        layer.AddObject(hollow);
    }

    ~HitTestVisitorsTest() override
    {
        CPreferences::Instance()->SetEditAllLayers(false);
        CPreferences::Instance()->SetViewAllLayers(viewAll);
    }

    Objects HitPoint(const CPoint& point, const std::function<void(CVHitTesterPoint&)>& setUp = {})
    {
        Objects results;
        CVHitTesterPoint tester(point, &results, 2);
        if (setUp)
            setUp(tester);
        tester.VisitSpread(&fixture.Spread(0));
        return results;
    }

    Objects HitRect(const CRect& rect, const std::function<void(CVHitTesterRect&)>& setUp = {})
    {
        Objects results;
        CVHitTesterRect tester(rect, &results);
        if (setUp)
            setUp(tester);
        tester.VisitSpread(&fixture.Spread(0));
        return results;
    }

    static void EditAllLayers(bool on)
    {
        CPreferences::Instance()->SetViewAllLayers(true);
        CPreferences::Instance()->SetEditAllLayers(on);
    }

    SelectionDoc fixture;
    CLayer& layer = fixture.CurrentLayer();
    const bool viewAll = CPreferences::Instance()->GetViewAllLayers();
    CPtr<CBaseDo> behind = AsObject(MakeBox(0, 0, 100, 100));
    CPtr<CBaseDo> free = AsObject(MakeBox(0, 0, 100, 100));
    CPtr<CBaseDo> locked = AsObject(MakeBox(200, 0, 300, 100));
    CPtr<CBaseDo> left = AsObject(MakeBox(400, 0, 450, 50));
    CPtr<CBaseDo> right = AsObject(MakeBox(460, 0, 500, 50));
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    CPtr<CBaseDo> groupObject{group.get()};
    CPtr<CBaseDo> hollow = AsObject(MakeBox(600, 0, 700, 100, false));
};

// ---- Point ----

TEST_F(HitTestVisitorsTest, APointFindsObjectsOfTheCurrentLayerUnlessAllLayersAreAsked)
{
    EXPECT_EQ(HitPoint(CPoint(50, 50)), Objects{free});
    EXPECT_EQ(HitPoint(CPoint(50, 50), [](CVHitTesterPoint& t) { t.m_allLayers = true; }),
              (Objects{free, behind}))
        << "topmost first";
    EXPECT_TRUE(HitPoint(CPoint(150, 50)).empty());
}

TEST_F(HitTestVisitorsTest, LockedObjectsCanBeHitButNothingOnALockedOrHiddenLayer)
{
    EXPECT_EQ(HitPoint(CPoint(250, 50)), Objects{locked});

    const struct {
        const char* what;
        int flag;
        bool on;
    } cases[] = {{"locked layer", CLayer::kLocked, true}, {"hidden layer", CLayer::kVisible, false}};
    for (const auto& rc : cases) {
        SCOPED_TRACE(rc.what);
        const quint32 flags = layer.GetFlags();
        layer.SetFlag(rc.flag, rc.on);
        EXPECT_TRUE(HitPoint(CPoint(250, 50)).empty());
        EXPECT_TRUE(HitPoint(CPoint(50, 50), [](CVHitTesterPoint& t) { t.m_allLayers = true; }) == Objects{behind});
        layer.SetFlags(flags);
    }
}

TEST_F(HitTestVisitorsTest, AShapeInAGroupIsFoundAsTheGroupUnlessItselfOrInSoloMode)
{
    const Objects plain = HitPoint(CPoint(420, 20));
    ASSERT_FALSE(plain.empty());
    for (const CPtr<CBaseDo>& hit : plain)
        EXPECT_EQ(hit, groupObject);

    EXPECT_EQ(HitPoint(CPoint(420, 20),
                       [](CVHitTesterPoint& t) {
                           t.m_objectItself = true;
                           t.SetVisitContainers(false);
                       }),
              Objects{left});

    EXPECT_EQ(HitPoint(CPoint(420, 20), [this](CVHitTesterPoint& t) { t.SetScope(group.get()); }), Objects{left});
}

TEST_F(HitTestVisitorsTest, AnUnfilledInteriorCountsOnlyInTheSecondPass)
{
    EXPECT_TRUE(HitPoint(CPoint(650, 50)).empty());
    EXPECT_EQ(HitPoint(CPoint(650, 50), [](CVHitTesterPoint& t) { t.m_secondPass = true; }), Objects{hollow});
    EXPECT_EQ(HitPoint(CPoint(650, 50), [](CVHitTesterPoint& t) { t.m_boundsOnly = true; }), Objects{hollow});
    EXPECT_EQ(HitPoint(CPoint(601, 50)), Objects{hollow}) << "the edge is hit in the first pass";
}

TEST_F(HitTestVisitorsTest, TextOnlyHitsNothingButArtText)
{
    EXPECT_TRUE(HitPoint(CPoint(50, 50), [](CVHitTesterPoint& t) { t.m_textOnly = true; }).empty());
}

TEST_F(HitTestVisitorsTest, FrozenObjectsAndTheDesignGuideLayerAreNotHit)
{
    CPtr<CBaseDo> guide = AsObject(MakeBox(0, 0, 1000, 1000));
    fixture.Spread(0).GetDesignLayer()->AddObject(guide);
    EXPECT_EQ(HitPoint(CPoint(50, 50), [](CVHitTesterPoint& t) { t.m_allLayers = true; }), (Objects{free, behind}))
        << "the design-guide layer is not the active special layer";

    free->Freeze();
    EXPECT_TRUE(HitPoint(CPoint(50, 50)).empty());
}

// ---- Rectangle ----

TEST_F(HitTestVisitorsTest, AMarqueeTouchingTwoChildrenOfAGroupFindsTheGroupOnce)
{
    EXPECT_EQ(HitRect(CRect(390, 10, 510, 20)), Objects{groupObject});
    EXPECT_EQ(HitRect(CRect(390, 10, 510, 20), [](CVHitTesterRect& t) { t.m_objectItself = true; }),
              (Objects{groupObject, right, left}))
        << "the group is visited itself too";
    EXPECT_EQ(HitRect(CRect(390, 10, 510, 20),
                      [](CVHitTesterRect& t) {
                          t.m_objectItself = true;
                          t.m_withAncestors = true;
                          t.SetVisitContainers(false);
                      }),
              (Objects{groupObject, right, left}))
        << "ancestors before the object, each once";
}

TEST_F(HitTestVisitorsTest, AnEnclosingMarqueeNeedsBothCornersStrictlyInside)
{
    const struct {
        CRect marquee;
        bool selected;
    } cases[] = {
        {CRect(-10, -10, 100, 200), false},   // right edge on the object's right bound
        {CRect(-10, -10, 101, 101), true},
        {CRect(10, -10, 200, 200), false},
    };
    for (const auto& rc : cases) {
        SCOPED_TRACE(testing::Message() << rc.marquee.left << "," << rc.marquee.right);
        const Objects hits = HitRect(rc.marquee, [](CVHitTesterRect& t) { t.m_enclosed = true; });
        EXPECT_EQ(hits == Objects{free}, rc.selected);
    }
}

TEST_F(HitTestVisitorsTest, AMarqueeSkipsFrozenObjects)
{
    free->Freeze();
    EXPECT_TRUE(HitRect(CRect(10, 10, 20, 20)).empty());
}

// ---- Select all ----

TEST_F(HitTestVisitorsTest, SelectAllCollectsTheCurrentLayerWithGroupsWhole)
{
    EditAllLayers(false);
    CSelectAllVisitor all;
    all.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(all.GetObjects(), (Objects{hollow, groupObject, locked, free}));

    CSelectAllVisitor deep;
    deep.m_intoGroups = true;
    deep.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(deep.GetObjects(), (Objects{hollow, groupObject, right, left, locked, free}));
}

TEST_F(HitTestVisitorsTest, SelectAllFollowsEditAllLayersAndSkipsLockedLayers)
{
    EditAllLayers(true);
    CSelectAllVisitor all;
    all.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(all.GetObjects(), (Objects{hollow, groupObject, locked, free, behind}));

    layer.SetFlag(CLayer::kLocked, true);
    CSelectAllVisitor skipping;
    skipping.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(skipping.GetObjects(), Objects{behind});

    CSelectAllVisitor any;
    any.m_anyLayer = true;
    any.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(any.GetObjects().size(), 5u);
}

TEST_F(HitTestVisitorsTest, SelectAllLeavesFrozenObjectsOutUnlessAsked)
{
    free->Freeze();
    CSelectAllVisitor all;
    all.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(all.GetObjects(), (Objects{hollow, groupObject, locked}));

    CSelectAllVisitor frozenToo;
    frozenToo.m_includeFrozen = true;
    frozenToo.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(frozenToo.GetObjects().size(), 4u);
}

TEST_F(HitTestVisitorsTest, SelectAllReachesTheObjectsOfASelectionAndOfTheSoloGroup)
{
    CSelection selection(&fixture.doc);
    selection.AddObjects({free, groupObject});
    CSelectAllVisitor fromSelection;
    fromSelection.VisitSelection(&selection);
    EXPECT_EQ(fromSelection.GetObjects(), (Objects{groupObject, free})) << "a group in it stays whole";

    CSelectAllVisitor solo;
    solo.SetScope(group.get());
    solo.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(solo.GetObjects(), (Objects{right, left}));
}

} // namespace
