// What objects, containers, layers and the document do for the connectors attached to objects: the events they
// send and when, the pruning of stale entries, and keeping connectors joined to the right objects across copies.
#include "StubConnector.h"

#include "connectors/ConnectorLinks.h"
#include "connectors/ConnectorMan.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

namespace {

// The shapes share one box, so the tests tell them apart by pointer and not by place. The label
// just gives an object a name to read.
CPtr<CBaseDo> Shape(const char* label)
{
    CPtr<CBaseDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    object->SetLabel(QString::fromLatin1(label));
    return object;
}

// Gives null for an object that is not a stub connector, so callers assert the result before they
// look at its ends.
CStubConnector* StubOf(const CPtr<CBaseDo>& object)
{
    return dynamic_cast<CStubConnector*>(object.get());
}

// Connectors and their end objects hold each other; each test frees the ends it made so nothing outlives it.
class ConnectorTest : public ::testing::Test {
protected:
    // Setting the count to 0 makes a connector let go of its ends, which breaks the cycle of
    // references. The plain shapes in the list give a null connector and are skipped. googletest
    // runs this after a failed ASSERT as well, so a test that stops early still frees its ends.
    void TearDown() override
    {
        for (const CPtr<CBaseDo>& object : m_keep) {
            if (IConnector* connector = AsConnector(object.get()))
                connector->SetConnectionCount(0);
        }
    }
    // Remembers connectors (and lists holding them) to free at the end.
    void Keep(const CPtr<CBaseDo>& object) { m_keep.push_back(object); }
    // Takes a whole list of copies: a copied connector holds ends just as its source does, so it
    // has to be freed as well.
    void KeepAll(const DrawObjectList& objects)
    {
        for (const CPtr<CBaseDo>& object : objects)
            Keep(object);
    }
    // Puts end 0 on a at connection point 1 and end 1 on b at connection point 2. The different
    // point numbers let a test see whether an end kept its own point. The connector is registered
    // for release here, so callers need not do it.
    CPtr<CStubConnector> Join(const CPtr<CBaseDo>& a, const CPtr<CBaseDo>& b)
    {
        CPtr<CStubConnector> connector = CStubConnector::Join(a.get(), b.get(), 1, 2);
        Keep(CPtr<CBaseDo>(connector.get()));
        return connector;
    }

private:
    // Holds a reference to each object, so the connectors are still alive when TearDown releases
    // their ends.
    DrawObjectList m_keep;
};

using ConnectorEvents = ConnectorTest;

// The connector is joined before the object enters the layer and is never added to the layer
// itself. It hears of both steps just because it is attached to a.
TEST_F(ConnectorEvents, AnObjectEnteringAndLeavingALayerTellsItsConnectors)
{
    CVantilDoc document;
    const CPtr<CSpread> spread = MakePtr<CSpread>();
    document.InsertSpread(0, spread);
    spread->SetDocument(&document);
    const CPtr<CLayer> layer = MakePtr<CLayer>();
    spread->AddLayer(layer, false);
    const CPtr<CBaseDo> a = Shape("a");
    const CPtr<CBaseDo> b = Shape("b");
    const CPtr<CStubConnector> connector = Join(a, b);

    layer->AddObject(a);
    ASSERT_EQ(connector->GetEvents().size(), 1u);
    EXPECT_EQ(connector->GetEvents()[0].sender, a.get());
    EXPECT_EQ(connector->GetEvents()[0].code, ConnectorEvent::EnteredLayer);

    // Empties the record, so that the event for leaving is again the single one, at index 0.
    connector->ClearEvents();
    layer->DetachObject(a);
    ASSERT_EQ(connector->GetEvents().size(), 1u);
    EXPECT_EQ(connector->GetEvents()[0].code, ConnectorEvent::LeftLayer);
}

// One call on the group has to reach two connectors: the one on the group and the one on its
// child. Both have their other end on an object that is not in the group.
TEST_F(ConnectorEvents, AGroupPassesAnEventToItsOwnConnectorsAndToThoseOfEveryChild)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    const CPtr<CBaseDo> child = Shape("child");
    group->Add(child);
    const CPtr<CBaseDo> outside = Shape("outside");
    const CPtr<CStubConnector> onChild = Join(child, outside);
    const CPtr<CStubConnector> onGroup = Join(CPtr<CBaseDo>(group.get()), outside);
    // Just the address matters: it is passed as the event's data and must arrive unchanged at the
    // child's connector.
    int view = 0;

    group->NotifyConnectors(ConnectorEvent::SelectionEdited, &view);

    ASSERT_EQ(onGroup->GetEvents().size(), 1u);
    EXPECT_EQ(onGroup->GetEvents()[0].sender, group.get());
    ASSERT_EQ(onChild->GetEvents().size(), 1u);
    // The sender is the object that the connector is attached to, so the child passes the event on
    // in its own name and not in the group's.
    EXPECT_EQ(onChild->GetEvents()[0].sender, child.get());
    EXPECT_EQ(onChild->GetEvents()[0].data, &view);
    // Notifying does not alter the far object's list: it still names both connectors.
    EXPECT_TRUE(outside->GetConnections().size() == 2u);
}

TEST_F(ConnectorEvents, AttachedConnectorsAreThoseStillJoinedToTheObject)
{
    const CPtr<CBaseDo> a = Shape("a");
    const CPtr<CBaseDo> b = Shape("b");
    const CPtr<CBaseDo> c = Shape("c");
    const CPtr<CStubConnector> kept = Join(a, b);
    const CPtr<CStubConnector> moved = Join(a, b);
    a->AttachConnector(c.get());   // not a connector: never attached to anything
    // After this the ends of the moved connector are on c and b, and none is left on a.
    moved->SetConnection(0, c.get(), 0);
    a->AttachConnector(moved.get());   // a stale entry, as an undo may leave it

    DrawObjectList attached;
    // The query compares each listed connector's ends with a. The list holds kept and moved at
    // this point; moved has no end on a, so it is left out of the result and also dropped from the
    // list, which shrinks to one entry.
    a->GetAttachedConnectors(attached);

    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0].get(), kept.get());
    EXPECT_EQ(a->GetConnections().size(), 1u) << "stale entries are pruned from the object's list";
}

using ConnectorLinks = ConnectorTest;

// Numbers are handed out in list order, end 0 before end 1. The connector ab takes 0 for a and 1
// for b; the end of out on the unlisted object gets -1 and uses up no number, so its end on a
// takes 2.
TEST_F(ConnectorLinks, NumberingGivesOneNumberPerEndWhoseObjectIsListed)
{
    const CPtr<CBaseDo> a = Shape("a");
    const CPtr<CBaseDo> b = Shape("b");
    const CPtr<CBaseDo> outside = Shape("outside");
    const CPtr<CStubConnector> ab = Join(a, b);
    const CPtr<CStubConnector> out = Join(outside, a);
    // Has to be gone afterwards: a is expected to carry exactly 0 and 2, so numbering must clear
    // old numbers before it adds new ones.
    a->AddConnectionId(41);   // left over from an earlier numbering
    // Shapes and connectors are listed together, because a number is stored on both sides of a
    // link: on the connector's end and on the object it ends on.
    const DrawObjectList set{a, b, CPtr<CBaseDo>(ab.get()), CPtr<CBaseDo>(out.get())};

    NumberConnectorLinks(&set);

    EXPECT_EQ(ab->GetEndLinkNumber(0), 0);
    EXPECT_EQ(ab->GetEndLinkNumber(1), 1);
    EXPECT_EQ(out->GetEndLinkNumber(0), -1) << "an end outside the set keeps no number";
    EXPECT_EQ(out->GetEndLinkNumber(1), 2);
    EXPECT_EQ(a->GetConnectionIds(), (std::vector<int>{0, 2}));
    EXPECT_EQ(b->GetConnectionIds(), (std::vector<int>{1}));
    EXPECT_TRUE(outside->GetConnectionIds().empty());

    // The count runs on across calls, so the test compares it with its value just before. A null
    // list must be reported exactly once and must not crash.
    const long before = OCAssertFailureCount();
    CConnectorMan::TagConnections(nullptr);
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
}

TEST_F(ConnectorLinks, CopiesOfANumberedSetAreJoinedAmongThemselves)
{
    const CPtr<CBaseDo> a = Shape("a");
    const CPtr<CBaseDo> b = Shape("b");
    const CPtr<CBaseDo> outside = Shape("outside");
    const CPtr<CStubConnector> ab = Join(a, b);
    const CPtr<CStubConnector> out = Join(a, outside);
    const DrawObjectList set{a, b, CPtr<CBaseDo>(ab.get()), CPtr<CBaseDo>(out.get())};
    // The order matters: number the set, copy it, then join the copies. The copies take over the
    // numbers, and equal numbers are how an end finds its new object.
    CConnectorMan::TagConnections(&set);
    DrawObjectList copies;
    for (const CPtr<CBaseDo>& object : set)
        copies.push_back(object->Duplicate(false));
    // Registered before they are joined, so the ends are freed even if an assertion below stops
    // the test.
    KeepAll(copies);

    CConnectorMan::RelinkTaggedConnections(copies);

    // The copies stand in the order of the set: a, b, ab, out.
    const CStubConnector* abCopy = StubOf(copies[2]);
    const CStubConnector* outCopy = StubOf(copies[3]);
    ASSERT_TRUE(abCopy && outCopy);
    EXPECT_EQ(abCopy->GetEndObject(0).get(), copies[0].get());
    EXPECT_EQ(abCopy->GetEndObject(1).get(), copies[1].get());
    EXPECT_EQ(abCopy->GetConnectionId(1), 2) << "the end keeps its connection point";
    EXPECT_TRUE(copies[0]->HasConnector(abCopy));
    EXPECT_EQ(outCopy->GetEndObject(0).get(), copies[0].get());
    EXPECT_EQ(outCopy->GetEndObject(1).get(), outside.get()) << "an end outside the set is not re-linked";
    // The originals carry the same numbers, but they are not in the list given to the relinking,
    // so their ends must not move.
    EXPECT_EQ(ab->GetEndObject(0).get(), a.get()) << "the originals stay joined as they were";
}

// An object inside a listed group counts as listed: a connector of the set that ends on it joins its copy
// inside the group's copy, not the original left in the group copied from.
TEST_F(ConnectorLinks, AnEndOnAnObjectInsideACopiedGroupJoinsItsCopy)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    const CPtr<CBaseDo> a = Shape("a");
    group->Add(a);
    const CPtr<CBaseDo> b = Shape("b");
    const CPtr<CStubConnector> ab = Join(a, b);
    // Lists the group but not a itself. That end 0 still gets number 0 below shows that numbering
    // goes down into groups.
    const DrawObjectList set{CPtr<CBaseDo>(group.get()), b, CPtr<CBaseDo>(ab.get())};
    CConnectorMan::TagConnections(&set);
    EXPECT_EQ(ab->GetEndLinkNumber(0), 0);
    DrawObjectList copies;
    for (const CPtr<CBaseDo>& object : set)
        copies.push_back(object->Duplicate(false));
    KeepAll(copies);

    CConnectorMan::RelinkTaggedConnections(copies);

    const CPtr<CContainerDo> groupCopy = copies[0]->AsContainer();
    ASSERT_TRUE(groupCopy);
    // Must hold before front() is called further down, which needs a non-empty list.
    ASSERT_EQ(groupCopy->GetObjects().size(), 1u);
    const CStubConnector* abCopy = StubOf(copies[2]);
    ASSERT_TRUE(abCopy);
    EXPECT_EQ(abCopy->GetEndObject(0).get(), groupCopy->GetObjects().front().get());
    EXPECT_EQ(abCopy->GetEndObject(1).get(), copies[1].get());
    EXPECT_EQ(ab->GetEndObject(0).get(), a.get()) << "the original stays on the original";
}

// The numbers are set by hand here, without a numbering pass. Both objects carry 5 and are visited
// in list order, so the second replaces the first on end 0. End 1 was given no number and stays
// empty.
TEST_F(ConnectorLinks, OfTwoObjectsCarryingOneNumberTheLaterTakesTheEnd)
{
    const CPtr<CBaseDo> first = Shape("first");
    const CPtr<CBaseDo> second = Shape("second");
    const CPtr<CStubConnector> connector = MakePtr<CStubConnector>();
    Keep(CPtr<CBaseDo>(connector.get()));
    connector->SetEndLinkNumber(0, 5);
    first->AddConnectionId(5);
    second->AddConnectionId(5);

    RelinkConnectors({first, second, CPtr<CBaseDo>(connector.get())});

    EXPECT_EQ(connector->GetEndObject(0).get(), second.get());
    EXPECT_FALSE(connector->GetEndObject(1));
}

using ConnectorCopies = ConnectorTest;

// Nothing is numbered or relinked by the test: Clone alone has to join the copied connectors. The
// group's children are a, inner, ab and out, at places 0 to 3, with b at place 0 of inner.
TEST_F(ConnectorCopies, ACopiedGroupJoinsItsCopiedConnectorToTheCopiesAndKeepsOutsideEnds)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    const CPtr<CBaseDo> a = Shape("a");
    const CPtr<CGroupDo> inner = MakePtr<CGroupDo>();
    const CPtr<CBaseDo> b = Shape("b");
    inner->Add(b);
    const CPtr<CBaseDo> outside = Shape("outside");
    const CPtr<CStubConnector> ab = Join(a, b);
    const CPtr<CStubConnector> out = Join(a, outside);
    group->Add(a);
    group->Add(CPtr<CBaseDo>(inner.get()));
    group->Add(CPtr<CBaseDo>(ab.get()));
    group->Add(CPtr<CBaseDo>(out.get()));

    const CPtr<CBaseDo> copy = group->Clone();
    ASSERT_TRUE(copy);
    const CPtr<CContainerDo> children = copy->AsContainer();
    ASSERT_EQ(children->GetCount(), 4);
    // The copied connectors hold ends too, both on copies and on the outside object, so they need
    // the same release as the sources.
    KeepAll(children->GetObjects());
    const CPtr<CBaseDo> aCopy = children->GetChild(0);
    // Follows the path of b in the source: place 1 of the group, then place 0 of the inner group.
    const CPtr<CBaseDo> bCopy = children->GetChild(1)->AsContainer()->GetChild(0);

    const CStubConnector* abCopy = StubOf(children->GetChild(2));
    const CStubConnector* outCopy = StubOf(children->GetChild(3));
    ASSERT_TRUE(abCopy && outCopy);
    EXPECT_EQ(abCopy->GetEndObject(0).get(), aCopy.get());
    EXPECT_EQ(abCopy->GetEndObject(1).get(), bCopy.get()) << "nested objects are paired by their place";
    EXPECT_TRUE(bCopy->HasConnector(abCopy));
    EXPECT_EQ(outCopy->GetEndObject(0).get(), aCopy.get());
    EXPECT_EQ(outCopy->GetEndObject(1).get(), outside.get());
    EXPECT_FALSE(a->HasConnector(abCopy)) << "the source objects keep only their own connectors";
}

TEST_F(ConnectorCopies, TheDocumentJoinsConnectorsAmongCopiesOfASelection)
{
    CVantilDoc document;
    const CPtr<CBaseDo> a = Shape("a");
    const CPtr<CBaseDo> b = Shape("b");
    const CPtr<CStubConnector> ab = Join(a, b);
    // The connector stands between its two ends, so the copy of b comes after the copy of the
    // connector. Joining therefore needs both full lists, with each copy at the index of its
    // source.
    const DrawObjectList sources{a, CPtr<CBaseDo>(ab.get()), b};
    DrawObjectList copies;
    for (const CPtr<CBaseDo>& object : sources)
        copies.push_back(object->Clone());
    KeepAll(copies);

    document.ReconnectCopiedConnectors(sources, copies);

    const CStubConnector* abCopy = StubOf(copies[1]);
    ASSERT_TRUE(abCopy);
    EXPECT_EQ(abCopy->GetEndObject(0).get(), copies[0].get());
    EXPECT_EQ(abCopy->GetEndObject(1).get(), copies[2].get());
    EXPECT_TRUE(copies[2]->HasConnector(abCopy));
}

// A manager entry that counts how often its cache was emptied; one may leave the list while being emptied.
class CountingEntry : public CConnectorMan::Entry {
public:
    // Without an argument the entry stays in the list; with a manager it takes itself out the
    // first time it is emptied.
    explicit CountingEntry(CConnectorMan* leaveFrom = nullptr) : m_leaveFrom(leaveFrom) {}
    // Counts first and leaves afterwards. The test keeps its own reference, so the entry can still
    // be read once the manager has let it go.
    void EmptyCache() override
    {
        ++emptied;
        if (m_leaveFrom)
            m_leaveFrom->RemoveEntry(this);
    }
    int emptied = 0;

private:
    CConnectorMan* m_leaveFrom;
};

TEST(DocumentConnectors, ResettingTheCachesEmptiesEveryEntryOnce)
{
    CVantilDoc document;
    document.ResetConnectorCaches();   // no manager yet: nothing to do
    CConnectorMan& manager = document.GetConnectorManager();
    // Asking twice must give the same manager, or entries added through one reference would be
    // missed by a later reset.
    EXPECT_EQ(&document.GetConnectorManager(), &manager);
    EXPECT_EQ(manager.GetDocument(), &document);
    const CPtr<CountingEntry> leaving = MakePtr<CountingEntry>(&manager);
    const CPtr<CountingEntry> staying = MakePtr<CountingEntry>();
    manager.AddEntry(leaving);
    manager.AddEntry(staying);
    // Adding the same entry again must not list it twice: it is emptied once, and one entry is
    // left at the end.
    manager.AddEntry(staying);

    // The first entry removes itself during the walk, which moves the next one from index 1 to
    // index 0. A walk that simply went on to index 1 would miss it.
    document.ResetConnectorCaches();

    EXPECT_EQ(leaving->emptied, 1);
    EXPECT_EQ(staying->emptied, 1) << "an entry leaving the list does not make the walk skip the next one";
    EXPECT_EQ(manager.GetEntries().size(), 1u);
    manager.Reset();
    EXPECT_TRUE(manager.GetEntries().empty());
}

} // namespace

namespace {

// A closed, filled curve that is a connector; the connector part is never used here.
class CCurveConnector : public CPolyCurveDo, public IConnector {
public:
    // Has no ends and ignores attempts to set them. The hit test needs nothing from it except that
    // it is a connector.
    explicit CCurveConnector(const CRect& r) : CPolyCurveDo(O2DCurve(r)) {}
    int GetConnectionCount() const override { return 0; }
    void SetConnectionCount(int) override {}
    CPtr<CBaseDo> GetEndObject(int) const override { return nullptr; }
    int GetConnectionId(int) const override { return -1; }
    void SetConnection(int, CBaseDo*, int) override {}
    int GetEndLinkNumber(int) const override { return -1; }
    void SetEndLinkNumber(int, int) override {}
    void ClearRouter() override {}
};

// Both objects have the same outline and fill, so a different answer at the centre can come just
// from one of them being a connector.
TEST(ConnectorHitTest, AConnectorIsHitOnItsLineButNeverInside)
{
    const CFillSolid fill(RGB(0, 0, 255), QStringLiteral("blue"));
    const CRect box(0, 0, 10000, 10000);
    const CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(O2DCurve(box));
    const CPtr<CCurveConnector> connector = MakePtr<CCurveConnector>(box);
    shape->SetBrushFill(&fill, false, false);
    connector->SetBrushFill(&fill, false, false);

    EXPECT_TRUE(shape->HitTest(CPoint(5000, 5000), 0, false, false, true));
    EXPECT_FALSE(connector->HitTest(CPoint(5000, 5000), 0, false, false, true));
    // The point lies on the left edge of the box, so the connector is still found by its line.
    EXPECT_TRUE(connector->HitTest(CPoint(0, 5000), 10, false, false, false));
}

} // namespace

TEST_F(ConnectorEvents, ALayerReleasingItsObjectsDropsItsConnectorsEndsAndRouter)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>();
    const CPtr<CBaseDo> a = Shape("a");
    const CPtr<CBaseDo> b = Shape("b");
    const CPtr<CStubConnector> connector = Join(a, b);
    // Has the same ends as the first connector but is not put in the layer. This shows that the
    // release goes by what the layer holds and not by which shapes a connector touches.
    const CPtr<CStubConnector> outsider = Join(a, b);
    layer->AddObject(CPtr<CBaseDo>(connector.get()));

    layer->ReleaseObjects();

    EXPECT_EQ(connector->GetConnectionCount(), 0);
    EXPECT_TRUE(connector->IsRouterCleared());
    // A connector that is not in the layer keeps its ends.
    EXPECT_EQ(outsider->GetConnectionCount(), 2);
    EXPECT_FALSE(outsider->IsRouterCleared());
}
