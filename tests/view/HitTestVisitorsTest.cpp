/*
 * Runs the point, rectangle and select-all visitors over one small spread and compares the objects
 * they collect, order included, topmost first. A test sets a visitor's options, lets it visit the
 * spread or a selection, and then reads the result list. The fixture gives the spread two layers,
 * a locked object, a group and an unfilled box, placed so that a coordinate picks out the case
 * wanted. Layer preferences are global state, so the fixture puts them back after each test.
 */
#include "SelectionTestSupport.h"

#include "document/DesignGuideLayer.h"
#include "document/Preferences.h"
#include "objects/GroupDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "view/SelectAllVisitor.h"
#include "document/Selection.h"
#include "view/VHitTesterPoint.h"
#include "view/VHitTesterRect.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Objects = std::vector<CPtr<CBaseDo>>;

// The new pointer is made from the raw one while the old one still owns the object, so the
// reference count has to live in the object itself.
CPtr<CBaseDo> AsObject(const CPtr<CSelTestBox>& box)
{
    return CPtr<CBaseDo>(box.get());
}

// Spread 0: on the background layer "behind"; on the current layer, bottom to top, "free", "locked" (object
// lock), the group of "left" and "right", and the unfilled "hollow".
class HitTestVisitorsTest : public ::testing::Test {
protected:
    // The order of the AddObject calls is the stacking order: a later object lies above an earlier
    // one, and in the group right lies above left. The expected lists in the tests depend on it.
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

    // The preferences outlive the fixture, so a setting left on would change the results of later
    // tests. Editing all layers is switched off, and viewing them returns to the value read at
    // construction.
    ~HitTestVisitorsTest() override
    {
        CPreferences::Instance()->SetEditAllLayers(false);
        CPreferences::Instance()->SetViewAllLayers(viewAll);
    }

    // The callback runs after the tester is built and before the visit, so options set in it apply
    // to the whole visit. The tester writes into the local list through a pointer, which is why
    // the list is declared first. The value 2 is also what the scan in the index test passes to
    // HitTest; the two must agree for the results to match.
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

    // Viewing all layers is switched on in both cases, so a test that turns editing off shows that
    // a visible layer alone is not enough.
    static void EditAllLayers(bool on)
    {
        CPreferences::Instance()->SetViewAllLayers(true);
        CPreferences::Instance()->SetEditAllLayers(on);
    }

    // Members are initialised in the order declared: the fixture must come before the layer
    // reference taken from it, and the group before groupObject, which points to the same object.
    SelectionDoc fixture;
    CLayer& layer = fixture.CurrentLayer();
    // Read before a test body can change the preference, so the destructor has the value from
    // before the test.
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
    // The boxes behind and free cover the same area, so only the choice of layers decides between
    // them.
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
        // The flags are saved and put back in each pass, so the hidden case starts from an
        // unlocked layer and not from the state the locked case left.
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
    // The test asks for at least one hit and for each hit to be the group; it does not fix how
    // many times the group is listed.
    for (const CPtr<CBaseDo>& hit : plain)
        EXPECT_EQ(hit, groupObject);

    EXPECT_EQ(HitPoint(CPoint(420, 20),
                       [](CVHitTesterPoint& t) {
                           t.m_objectItself = true;
                           t.SetVisitContainers(false);
                       }),
              Objects{left});

    // With the group as scope its children count as separate objects, so the child is found
    // without the two options used above.
    EXPECT_EQ(HitPoint(CPoint(420, 20), [this](CVHitTesterPoint& t) { t.SetScope(group.get()); }), Objects{left});
}

TEST_F(HitTestVisitorsTest, AnUnfilledInteriorCountsOnlyInTheSecondPass)
{
    EXPECT_TRUE(HitPoint(CPoint(650, 50)).empty());
    EXPECT_EQ(HitPoint(CPoint(650, 50), [](CVHitTesterPoint& t) { t.m_secondPass = true; }), Objects{hollow});
    EXPECT_EQ(HitPoint(CPoint(650, 50), [](CVHitTesterPoint& t) { t.m_boundsOnly = true; }), Objects{hollow});
    // The left edge is at x = 600, so 601 is one unit inside it and near enough to hit the outline
    // of a box without fill.
    EXPECT_EQ(HitPoint(CPoint(601, 50)), Objects{hollow}) << "the edge is hit in the first pass";
}

TEST_F(HitTestVisitorsTest, TextOnlyHitsNothingButArtText)
{
    // The box named free covers this point but is no text, so the option alone makes the result
    // empty.
    EXPECT_TRUE(HitPoint(CPoint(50, 50), [](CVHitTesterPoint& t) { t.m_textOnly = true; }).empty());
}

TEST_F(HitTestVisitorsTest, FrozenObjectsAndTheDesignGuideLayerAreNotHit)
{
    // The guide box also covers (50, 50), so it would appear in the result if its layer were
    // visited.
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
    // The rectangle spans x 390 to 510 and crosses both children, at 400 to 450 and 460 to 500,
    // yet the group must be listed a single time.
    EXPECT_EQ(HitRect(CRect(390, 10, 510, 20)), Objects{groupObject});
    EXPECT_EQ(HitRect(CRect(390, 10, 510, 20), [](CVHitTesterRect& t) { t.m_objectItself = true; }),
              (Objects{groupObject, right, left}))
        << "the group is visited itself too";
    // Containers are not visited here, so the group enters the list as the ancestor of right, the
    // first child found. When left follows, its ancestor is already listed and is not added again.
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
    // The box free spans 0 to 100 both ways. A right edge at 100 only touches its bound and fails,
    // 101 passes, and a left edge at 10 cuts through the box.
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

// ---- The layer's spatial index ----

TEST_F(HitTestVisitorsTest, AnObjectMovedOrResizedIsFoundWhereItIsNowAndNotWhereItWas)
{
    ASSERT_EQ(HitPoint(CPoint(50, 50)), Objects{free});
    // The first step moves the box to 1000..1100 across. Scaling by 2 about the origin then gives
    // 2000..2200 across and 0..200 down, so (2150, 150) is inside and the old point at 1050 is
    // not. Each step checks both places, because a stale index entry could lose the object or
    // still find it where it was.
    free->Transform(O2DLtGeneral(O2DLtTranslate(1000, 0)));
    EXPECT_TRUE(HitPoint(CPoint(50, 50)).empty());
    EXPECT_EQ(HitPoint(CPoint(1050, 50)), Objects{free});
    EXPECT_EQ(HitRect(CRect(1040, 40, 1060, 60)), Objects{free});

    free->Transform(O2DLtGeneral(O2DLtScale(2.0)));   // now 2000..2200 across
    EXPECT_TRUE(HitPoint(CPoint(1050, 50)).empty());
    EXPECT_EQ(HitPoint(CPoint(2150, 150)), Objects{free});
}

TEST_F(HitTestVisitorsTest, ObjectsAddedRemovedAndRestackedAreFoundInTheirNewOrder)
{
    // This box spans 50 to 150 and free spans 0 to 100: the point (60, 60) is in both, while (120,
    // 120) is in the new one alone.
    const CPtr<CBaseDo> above = AsObject(MakeBox(50, 50, 150, 150));
    layer.AddObject(above);
    EXPECT_EQ(HitPoint(CPoint(60, 60)), (Objects{above, free}));
    // Index 0 is the bottom of the layer.
    layer.MoveObject(above, 0);
    EXPECT_EQ(HitPoint(CPoint(60, 60)), (Objects{free, above})) << "now below";
    EXPECT_EQ(HitPoint(CPoint(120, 120)), Objects{above});
    layer.RemoveObject(free);
    EXPECT_EQ(HitPoint(CPoint(60, 60)), Objects{above});
    layer.RemoveObject(above);
    EXPECT_TRUE(HitPoint(CPoint(60, 60)).empty());
}

// Many boxes, moved, scaled, restacked and removed between rounds of points: at every point the hit testers
// find what asking every object in turn finds.
TEST_F(HitTestVisitorsTest, TheIndexFindsWhatAScanOfEveryObjectFinds)
{
    // The fixed seed repeats the same sequence in each run of one build. The boxes may differ
    // between compilers, since the order in which the arguments below are drawn is not fixed, but
    // both sides of the comparison look at the same layer.
    std::mt19937 random(85);
    std::uniform_int_distribution<int> place(0, 3000), size(1, 300), coin(0, 3);
    for (int i = 0; i < 400; ++i) {
        const int x = place(random), y = place(random);
        layer.AddObject(AsObject(MakeBox(x, y, x + size(random), y + size(random), coin(random) != 0)));
    }
    const auto scan = [this](const CPoint& point) {
        Objects found;
        const Objects& objects = layer.GetObjects();
        // Walking the list backwards gives topmost first, the order in which the tester reports
        // its hits.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            if ((*it)->HitTest(point, 2) && !(*it)->HasParent())
                found.push_back(*it);
        }
        return found;
    };
    const auto compare = [&] {
        for (int i = 0; i < 300; ++i) {
            const CPoint point(place(random), place(random));
            SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
            // A failed assertion leaves only this lambda, so the remaining points of the round are
            // skipped but the rounds after it still run.
            ASSERT_EQ(HitPoint(point, [](CVHitTesterPoint& t) { t.SetVisitContainers(false); }), scan(point));
        }
    };
    compare();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // This is a copy, because moving and removing below change the layer's own list during the
        // loop. It also keeps removed objects alive until the round ends.
        Objects objects = layer.GetObjects();
        for (std::size_t i = 0; i < objects.size(); i += 3) {
            if (objects[i] == groupObject)
                continue;
            switch (coin(random)) {
            case 0:
                // The shift runs from -1500 to 1500 on each axis, so boxes can also leave the area
                // the points are drawn from.
                objects[i]->Transform(O2DLtGeneral(O2DLtTranslate(place(random) - 1500, place(random) - 1500)));
                break;
            case 1:
                // The factor is 0.5, 1, 1.5 or 2. Scaling is about the origin, so it changes a
                // box's position as well as its size.
                objects[i]->Transform(O2DLtGeneral(O2DLtScale(0.5 + coin(random) * 0.5)));
                break;
            case 2:
                // The count is read afresh because removals shrink the layer. It cannot be zero,
                // as the group is never removed.
                layer.MoveObject(objects[i], place(random) % layer.GetObjectCount());
                break;
            default:
                layer.RemoveObject(objects[i]);
            }
        }
        compare();
    }
}

// ---- Select all ----

TEST_F(HitTestVisitorsTest, SelectAllCollectsTheCurrentLayerWithGroupsWhole)
{
    EditAllLayers(false);
    CSelectAllVisitor all;
    all.VisitSpread(&fixture.Spread(0));
    // The locked object is collected too: a lock on an object does not keep it out, unlike a lock
    // on its layer.
    EXPECT_EQ(all.GetObjects(), (Objects{hollow, groupObject, locked, free}));

    CSelectAllVisitor deep;
    deep.m_intoGroups = true;
    deep.VisitSpread(&fixture.Spread(0));
    // The group itself stays in the list and its children follow it, the upper one first.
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
    // With the current layer locked, only the object on the background layer is left.
    EXPECT_EQ(skipping.GetObjects(), Objects{behind});

    CSelectAllVisitor any;
    any.m_anyLayer = true;
    any.VisitSpread(&fixture.Spread(0));
    // Five are the four objects of the locked current layer, the group counted as one, and the one
    // behind.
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
    // The frozen box is back, which makes four with the three found above.
    EXPECT_EQ(frozenToo.GetObjects().size(), 4u);
}

TEST_F(HitTestVisitorsTest, SelectAllReachesTheObjectsOfASelectionAndOfTheSoloGroup)
{
    CSelection selection(&fixture.doc);
    selection.AddObjects({free, groupObject});
    CSelectAllVisitor fromSelection;
    fromSelection.VisitSelection(&selection);
    // The group comes first although it was added to the selection after free.
    EXPECT_EQ(fromSelection.GetObjects(), (Objects{groupObject, free})) << "a group in it stays whole";

    CSelectAllVisitor solo;
    solo.SetScope(group.get());
    solo.VisitSpread(&fixture.Spread(0));
    EXPECT_EQ(solo.GetObjects(), (Objects{right, left}));
}

} // namespace
