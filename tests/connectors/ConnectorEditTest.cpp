// Editing connectors: the custom router's node list, the undo record of connector ends, and connectors that
// leave the document letting go of their end objects.
#include "ConnectorTestSupport.h"

#include "commands/CmdFillContainer.h"
#include "commands/CmdObjectInsert.h"
#include "connectors/ConnectionPointTable.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "connectors/ConnectorRouterManual.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "objects/GroupDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "view/SelectionDelete.h"
#include "view/UndoChangeConnection.h"
#include "view/UndoEdit.h"

#include <gtest/gtest.h>

namespace {

O2DArrayPoint Array(const std::vector<CPoint>& points)
{
    O2DArrayPoint out;
    for (const CPoint& p : points)
        out.Add(p);
    return out;
}

// Passes no index list to GetNodes, which accepts null there, and gives the nodes as a vector so
// that a test can compare them with a braced list.
std::vector<CPoint> NodesOf(const CConnectorDo& connector)
{
    O2DArrayPoint nodes;
    connector.GetNodes(nodes, nullptr);
    return Points(nodes);
}

// A custom connector with free ends through the nodes.
CPtr<CConnectorDo> ManualConnector(const std::vector<CPoint>& nodes)
{
    // The nodes must not be empty, since front() and back() are read from them. The two ends are
    // set on the connector and the whole path on its router, so both start out agreeing on the
    // first and last point.
    CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
    connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Manual, connector.get()), false);
    connector->SetLocation(0, nodes.front());
    connector->SetLocation(1, nodes.back());
    connector->GetRouter()->SetNodes(Array(nodes));
    return connector;
}

// Nodes 0 to 3 make three segments: 0 runs across, 1 down at x = 100, 2 across again. The edits
// below name nodes and segments by these indexes.
const std::vector<CPoint> kStairs = {{0, 0}, {100, 0}, {100, 100}, {200, 100}};

// Two rectangles and a third, the first two joined by a right-angle connector.
struct ThreeRectangles : ConnectorDocument {
    // Leaves the connector off the layer: a test that needs it in the document adds it itself or
    // inserts it by a command. Its start is on a's point 3, its end on b's point 0, and c is left
    // unattached as a place to move an end to.
    ThreeRectangles()
    {
        a = Add(ConnectorBox(CRect(0, 0, 10000, 10000)));
        b = Add(ConnectorBox(CRect(50000, 0, 60000, 10000)));
        c = Add(ConnectorBox(CRect(50000, 50000, 60000, 60000)));
        connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::DogLeg, connector.get()), false);
        connector->SetConnection(0, a.get(), 3);
        connector->SetConnection(1, b.get(), 0);
        // The ends are brought to their objects' points first, then the route is laid between
        // them.
        connector->UpdateConnections();
        connector->Reroute(false);
    }

    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CPtr<CBaseDo> c;
    CPtr<CConnectorDo> connector;
};

} // namespace

// Makes one edit per case on a fresh staircase and checks the path as well as both end locations.
// Ends are kept on the connector and nodes in its router, so an edit of an outer node has to reach
// both.
TEST(ManualRouter, NodeEdits)
{
    struct Case {
        const char* name;
        std::function<void(CConnectorDo&)> edit;
        std::vector<CPoint> nodes;
        CPoint start;
        CPoint finish;
    };
    // In the first case segment 1 joins (100, 0) and (100, 100). It is vertical, so the point
    // (150, 50) gives it only a new x: both nodes go to x = 150 and keep their y. Inserting at 4
    // is inserting at the node count, which makes (300, 100) the new finish. The transform adds 10
    // to x and 20 to y, so (100, 100) becomes (110, 120).
    const Case cases[] = {
        {"a segment moves whole onto the point", [](CConnectorDo& c) { c.GetRouter()->MoveSegment(1, {150, 50}); },
         {{0, 0}, {150, 0}, {150, 100}, {200, 100}}, {0, 0}, {200, 100}},
        {"deleting the first node makes the next the start", [](CConnectorDo& c) { c.GetRouter()->DeleteNode(0); },
         {{100, 0}, {100, 100}, {200, 100}}, {100, 0}, {200, 100}},
        {"deleting the last node makes the one before the end", [](CConnectorDo& c) { c.GetRouter()->DeleteNode(3); },
         {{0, 0}, {100, 0}, {100, 100}}, {0, 0}, {100, 100}},
        {"deleting a bend keeps the ends", [](CConnectorDo& c) { c.GetRouter()->DeleteNode(2); },
         {{0, 0}, {100, 0}, {200, 100}}, {0, 0}, {200, 100}},
        {"inserting past the last node appends it as the end",
         [](CConnectorDo& c) { c.GetRouter()->InsertNode(4, {300, 100}); },
         {{0, 0}, {100, 0}, {100, 100}, {200, 100}, {300, 100}}, {0, 0}, {300, 100}},
        {"inserting inside the list keeps the ends", [](CConnectorDo& c) { c.GetRouter()->InsertNode(1, {50, 0}); },
         {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {200, 100}}, {0, 0}, {200, 100}},
        {"free ends move with every node", [](CConnectorDo& c) { c.Transform(O2DLtGeneral(1, 0, 10, 0, 1, 20)); },
         {{10, 20}, {110, 20}, {110, 120}, {210, 120}}, {10, 20}, {210, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit changes the connector in place, so each case needs its own.
        CPtr<CConnectorDo> connector = ManualConnector(kStairs);
        c.edit(*connector);
        EXPECT_EQ(NodesOf(*connector), c.nodes);
        EXPECT_EQ(connector->GetLocation(0), c.start);
        EXPECT_EQ(connector->GetLocation(1), c.finish);
    }
}

TEST(ManualRouter, MidpointsIndexesAndSwitchingFromARightAngle)
{
    CPtr<CConnectorDo> connector = ManualConnector(kStairs);
    O2DArrayPoint midpoints;
    connector->GetRouter()->GetSegmentMidPoints(midpoints);
    // One midpoint for each segment, so four nodes give three: the first lies halfway from (0, 0)
    // to (100, 0), at (50, 0).
    EXPECT_EQ(Points(midpoints), (std::vector<CPoint>{{50, 0}, {100, 50}, {150, 100}}));
    O2DArrayPoint nodes;
    std::vector<long> indexes;
    connector->GetNodes(nodes, &indexes);
    // The index list runs alongside the nodes: 0 marks the start, 1 the finish, and -1 a bend that
    // belongs to neither end.
    EXPECT_EQ(indexes, (std::vector<long>{0, -1, -1, 1}));

    CPtr<CConnectorDo> bent = MakePtr<CConnectorDo>();
    bent->SetRouter(*CreateConnectorRouter(CConnectorRouter::DogLeg, bent.get()), false);
    // Only the finish is set; the start stays at (0, 0), where the expected path begins.
    bent->SetLocation(1, {10000, 5000});
    bent->UpdateConnections();
    // The new router is made from the old one, and so takes over its path as a node list. The
    // right angle goes down to y = 5000 and then across, which gives the three nodes expected
    // below.
    bent->SetRouter(*CreateConnectorRouterFrom(CConnectorRouter::Manual, *bent->GetRouter()), false);
    EXPECT_TRUE(bent->GetRouter()->HasEditableNodes());
    EXPECT_EQ(NodesOf(*bent), (std::vector<CPoint>{{0, 0}, {0, 5000}, {10000, 5000}})) << "the path looks the same";
    EXPECT_TRUE(IsConnectorRouterKindBuilt(CConnectorRouter::Manual));
}

// Moves the connector alone, by 7000 in y, while a and b stay where they are. The attached ends
// are held by those objects, so the bend is the one node free to move. Compare the free ends in
// NodeEdits, which move along.
TEST(ManualRouter, AttachedEndsStayOnTheirObjectsWhenTheConnectorMoves)
{
    ThreeRectangles doc;
    doc.connector->SetRouter(*CreateConnectorRouterFrom(CConnectorRouter::Manual, *doc.connector->GetRouter()), false);
    const std::vector<CPoint> before = NodesOf(*doc.connector);
    // Exactly one bend is expected; index 1 below relies on it.
    ASSERT_EQ(before.size(), 3u);
    doc.connector->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 7000));
    const std::vector<CPoint> after = NodesOf(*doc.connector);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.front(), before.front());
    EXPECT_EQ(after.back(), before.back());
    EXPECT_EQ(after[1], CPoint(before[1].x, before[1].y + 7000)) << "the bend moves with the connector";
}

TEST(ManualRouter, NodesAreSavedAndReadSafely)
{
    struct Case {
        const char* name;
        std::vector<POINT> stored;   // empty: no "Nodes"
        std::vector<CPoint> nodes;
    };
    // One point more than the limit. The outer two differ from the (5, 5) filling, so the result
    // shows that the true first and last points were kept and all between them dropped.
    std::vector<POINT> tooMany(size_t(CConnectorRouterManual::kMaxNodes + 1), POINT{5, 5});
    tooMany.front() = POINT{1, 2};
    tooMany.back() = POINT{3, 4};
    const Case cases[] = {
        {"a list reads back", {{0, 0}, {7, 0}, {7, 9}}, {{0, 0}, {7, 0}, {7, 9}}},
        {"no list gives the two ends", {}, {{-1, -1}, {40, 40}}},
        {"a list past the limit keeps its ends", tooMany, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetResetsMissing(true);
        IClassProperty* node = session->GetFork("router", true);
        // With nothing stored the property is left out altogether, which is a different case from
        // an empty list.
        if (!c.stored.empty())
            node->PutValue("Nodes", CVariant(c.stored));
        CConnectorRouterManual router;
        ASSERT_TRUE(router.SetProperties(node));
        // The connector's ends are read before its router takes them.
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetConnectionCount(2);
        // The ends come from the expected nodes. In the case without a list nothing else supplies
        // points, so (-1, -1) and (40, 40) in the result must have come from here.
        connector->SetLocation(0, c.nodes.front());
        connector->SetLocation(1, c.nodes.back());
        connector->SetRouter(router, false);
        EXPECT_EQ(NodesOf(*connector), c.nodes);
    }
    // A written list reads back equal.
    CPtr<CConnectorDo> connector = ManualConnector(kStairs);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("router", true);
    ASSERT_TRUE(connector->GetRouter()->GetProperties(node));
    CConnectorRouterManual read;
    ASSERT_TRUE(read.SetProperties(node));
    // Reads the list straight from the router, with no connector involved whose ends could fill in
    // for lost nodes.
    EXPECT_EQ(Points(read.GetNodeList()), kStairs);
}

// Records the connector while it ends at b, moves that end to c, then applies the record and the
// record that Apply returns. Each time the end object, the location and the objects' own lists of
// connectors have to change together.
TEST(ConnectionUndo, AnEndMovedToAThirdObjectGoesBackAndForth)
{
    ThreeRectangles doc;
    doc.Add(CPtr<CBaseDo>(doc.connector.get()));
    const CPoint joined = doc.connector->GetLocation(1);
    auto event = std::make_unique<CUndoChangeConnection>(&doc.document, 0);
    // Must come before the change, as the event gives back the state it finds here.
    event->RecordObject(CPtr<CBaseDo>(doc.connector.get()));
    // Asks about the recorded ends: object and connection id must both match, and here they are b
    // and 0.
    EXPECT_TRUE(event->HadEndAt(doc.connector.get(), doc.b.get(), 0));
    EXPECT_FALSE(event->HadEndAt(doc.connector.get(), doc.c.get(), 0));
    EXPECT_FALSE(event->HadEndAt(doc.connector.get(), nullptr, -1)) << "a free end never counts as the same place";

    doc.connector->SetConnection(1, doc.c.get(), 0);
    doc.connector->UpdateConnections();
    doc.connector->Reroute(false);
    const CPoint moved = doc.connector->GetLocation(1);
    // If both places were the same, the location checks after undo and redo would pass without
    // proving anything.
    ASSERT_NE(moved, joined);
    EXPECT_FALSE(doc.b->HasConnector(doc.connector.get())) << "the old end object lets go";

    // Apply puts the recorded state back and returns an event for the opposite step, which holds
    // the end at c. The location is checked without a further UpdateConnections or Reroute, so
    // Apply has to restore that too.
    std::unique_ptr<CUndoEvent> redo = event->Apply();
    EXPECT_EQ(doc.connector->GetEndObject(1), doc.b);
    EXPECT_EQ(doc.connector->GetLocation(1), joined);
    EXPECT_TRUE(doc.b->HasConnector(doc.connector.get()));
    EXPECT_FALSE(doc.c->HasConnector(doc.connector.get()));
    std::unique_ptr<CUndoEvent> undo = redo->Apply();
    EXPECT_EQ(doc.connector->GetEndObject(1), doc.c);
    EXPECT_EQ(doc.connector->GetLocation(1), moved);
    EXPECT_TRUE(doc.c->HasConnector(doc.connector.get()));
}

// Takes the connector out of the document by two ways, undoing its insertion or deleting it, and
// in half the cases brings it back. The end objects must list it exactly while it is in the
// document.
TEST(ConnectorLifetime, AConnectorOutOfTheDocumentIsHeldByNoEndObject)
{
    struct Case {
        const char* name;
        bool deleteIt;   // else: the insertion is undone
        bool thenBack;   // undo the delete, or redo the insertion
    };
    const Case cases[] = {
        {"insertion undone", false, false},
        {"insertion undone and redone", false, true},
        {"deleted", true, false},
        {"deleted and the delete undone", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeRectangles doc;
        CVantilCmdStack* stack = doc.document.GetCmdStack();
        ASSERT_TRUE(stack);
        auto insert = MakePtr<CCmdObjectInsert>(&doc.document, doc.spread.get(), doc.layer.get(), nullptr, -1, 0,
                                                QStringLiteral("Create Connector"));
        insert->AddObject(CPtr<CBaseDo>(doc.connector.get()));
        ASSERT_TRUE(doc.document.DoCommand(CPtr<OCCmd>(insert)));
        // Drops the test's own reference to the command. Otherwise the command, and its hold on
        // the connector, would outlive stack->Clear() and spoil the count at the end.
        insert = nullptr;
        ASSERT_TRUE(doc.a->HasConnector(doc.connector.get()));
        if (c.deleteIt) {
            CSelection* selection = doc.document.GetSelection();
            // DeleteSelected works on the selection, so it is emptied first to hold the connector
            // alone.
            selection->RemoveAll();
            selection->Add(CPtr<CBaseDo>(doc.connector.get()));
            DeleteSelected(*selection);
        } else {
            ASSERT_TRUE(stack->Undo());
        }
        EXPECT_FALSE(doc.a->HasConnector(doc.connector.get()));
        EXPECT_FALSE(doc.b->HasConnector(doc.connector.get()));
        if (c.thenBack) {
            // After a delete the way back is Undo; after an undone insertion it is Redo.
            ASSERT_TRUE(c.deleteIt ? stack->Undo() : stack->Redo());
            EXPECT_TRUE(doc.a->HasConnector(doc.connector.get()));
            EXPECT_TRUE(doc.b->HasConnector(doc.connector.get()));
            // A connector back in the document is held by its layer as well, so the count below
            // does not apply to it.
            continue;
        }
        // Once no step can bring it back, only this test holds the connector.
        doc.document.GetSelection()->RemoveAll();
        stack->Clear();
        // The one reference is doc.connector itself; any left behind elsewhere would raise the
        // count.
        EXPECT_EQ(doc.connector->GetRefCount(), 1);
    }
}

// Removes the middle of three user points while connectors sit on the outer two. Ids follow the
// order of the points, so the third point's id drops by one, and the end attached there has to be
// renumbered to stay on it.
TEST(ConnectionPoints, AUsedPointIsKeptAndEndsAboveARemovedOneKeepTheirPoints)
{
    ConnectorDocument doc;
    const CPtr<CBaseDo> box = doc.Add(ConnectorBox(CRect(0, 0, 10000, 10000)));
    const CPtr<CBaseDo> other = doc.Add(ConnectorBox(CRect(50000, 0, 60000, 10000)));
    box->SetUserConnections(O2DArrayPoint{{1000, 1000}, {2000, 2000}, {3000, 3000}});
    box->InvalidateCachedGeometry();
    O2DArrayPoint points;
    std::vector<int> kinds;
    // The result is the id of the first user point, which comes after the box's other points. The
    // three user points thus have the ids first, first + 1 and first + 2.
    const int first = CollectConnectionPoints(*box, points, kinds, false);
    ASSERT_EQ(points.GetSize(), first + 3);
    // One connector on the first user point, one on the third; a connector lies on the layer, in no group.
    const auto join = [&](int id) {
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
        connector->SetConnection(0, box.get(), id);
        connector->SetConnection(1, other.get(), 0);
        connector->UpdateConnections();
        doc.Add(CPtr<CBaseDo>(connector.get()));
        return connector;
    };
    const CPtr<CConnectorDo> low = join(first);
    const CPtr<CConnectorDo> high = join(first + 2);

    struct Case {
        int id;
        bool used;
    };
    // Id 0 is in use on the other box, where both connectors end, but not on this one: use is
    // counted for each object by itself.
    const Case cases[] = {{first, true}, {first + 1, false}, {first + 2, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsConnectionPointUsed(*box, c.id), c.used);
    }

    // The middle point goes: the end on the third point now names it by the lower id and stays where it was.
    const CPoint before = high->GetLocation(0);
    O2DArrayPoint user = box->GetUserConnections();
    // Here 1 is an index into the user points alone; as a connection id the same point is first +
    // 1, which is what ShiftConnectionIdsDown is given below.
    user.RemoveAt(1);
    box->SetUserConnections(user);
    box->InvalidateCachedGeometry();
    // Without this step the upper end would still name first + 2, an id past the last point now
    // that only two user points are left.
    ShiftConnectionIdsDown(*box, first + 1);
    high->UpdateConnections();
    EXPECT_EQ(high->GetConnectionId(0), first + 1);
    // The id changed but the point did not: both before and after it is the user point (3000,
    // 3000).
    EXPECT_EQ(high->GetLocation(0), before);
    EXPECT_EQ(low->GetConnectionId(0), first) << "an end below the removed point keeps its id";
}

// Groups a and b, with or without their connector, then undoes and redoes the grouping. The
// connection has to survive all three steps, also where the connector stays outside while its end
// objects move into the group.
TEST(ConnectorLifetime, GroupingChangesNoConnection)
{
    struct Case {
        const char* name;
        bool connectorToo;
    };
    const Case cases[] = {{"the end objects grouped, the connector outside", false},
                          {"the end objects grouped with their connector", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeRectangles doc;
        doc.Add(CPtr<CBaseDo>(doc.connector.get()));
        CSelection* selection = doc.document.GetSelection();
        selection->RemoveAll();
        selection->Add(doc.a);
        selection->Add(doc.b);
        if (c.connectorToo)
            selection->Add(CPtr<CBaseDo>(doc.connector.get()));
        const CPtr<CContainerDo> group = MakePtr<CGroupDo>();
        ASSERT_TRUE(doc.document.DoCommand(CPtr<OCCmd>(MakePtr<CCmdFillContainer>(group, &doc.document)), selection));
        ASSERT_EQ(group->GetCount(), c.connectorToo ? 3 : 2);
        // Looks from both sides: the connector names its objects and counts as attached at both
        // ends, and both objects list the connector. One side alone could be right while the other
        // was lost.
        const auto attached = [&doc] {
            return doc.connector->GetEndObject(0) == doc.a && doc.connector->GetEndObject(1) == doc.b
                   && !doc.connector->IsDetached(0) && !doc.connector->IsDetached(1)
                   && doc.a->HasConnector(doc.connector.get()) && doc.b->HasConnector(doc.connector.get());
        };
        EXPECT_TRUE(attached());
        ASSERT_TRUE(doc.document.GetCmdStack()->Undo());
        EXPECT_TRUE(attached());
        ASSERT_TRUE(doc.document.GetCmdStack()->Redo());
        EXPECT_TRUE(attached());
    }
}

TEST(ConnectorLifetime, UndoingAGroupEditKeepsAnInnerConnectorOnTheObjectOutside)
{
    // A group of a box and a connector from it to a box outside the group; the group is moved, then the move
    // is undone (and redone). The group's restored children are copies: the copied connector takes over the
    // outside end, and the connector it replaces lets go of the outside box and of the box it replaces, so that
    // the replaced two are held by nothing but this test.
    ConnectorDocument doc;
    // Not added to the layer; it enters the document as a child of the group.
    CPtr<CBaseDo> inside = ConnectorBox(CRect(0, 0, 10000, 10000));
    const CPtr<CBaseDo> outside = doc.Add(ConnectorBox(CRect(50000, 0, 60000, 10000)));
    CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
    connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
    connector->SetConnection(0, inside.get(), 3);
    connector->SetConnection(1, outside.get(), 4);
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    // The box is child 0 and the connector child 1; the checks in the loop find the restored
    // children by these places.
    group->InsertChildAt(inside, 0);
    group->InsertChildAt(CPtr<CBaseDo>(connector.get()), 1);
    doc.Add(CPtr<CBaseDo>(group.get()));
    connector->UpdateConnections();
    connector->Reroute(false);

    auto undo = std::make_unique<CUndoEdit>(&doc.document, 0);
    // Recorded before the move, so that applying the event brings back the group as it was.
    undo->RecordObject(CPtr<CBaseDo>(group.get()));
    group->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 20000));
    std::unique_ptr<CUndoEvent> redo = undo->Apply();
    // Pass 0 looks at the group after the undo, then applies the redo event at its end; pass 1
    // looks at what that gave. Both steps replace the children, so the same checks hold for both.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "undone" : "redone");
        ASSERT_EQ(group->GetCount(), 2);
        const CPtr<CBaseDo> innerBox = group->GetChild(0);
        CConnectorDo* restored = AsConnectorDo(group->GetChild(1).get());
        ASSERT_TRUE(restored);
        // The inner end must name the restored box and not the one it replaced, while the outer
        // end stays on the same outside box.
        EXPECT_EQ(restored->GetEndObject(0), innerBox);
        EXPECT_EQ(restored->GetEndObject(1), outside);
        EXPECT_EQ(restored->GetConnectionId(1), 4);
        EXPECT_TRUE(outside->HasConnector(restored));
        EXPECT_FALSE(outside->HasConnector(connector.get())) << "the replaced connector lets go";
        EXPECT_FALSE(inside->HasConnector(connector.get())) << "the replaced box no longer holds it";
        // The event for the next step is still alive here, so the count also shows that it holds
        // no reference to the replaced connector.
        EXPECT_EQ(connector->GetRefCount(), 1) << "only the test holds the replaced connector";
        // Releases the last reference to the replaced connector. This has to come before the next
        // check, because that connector may still hold the replaced box as its end object.
        connector = CPtr<CConnectorDo>(restored);
        EXPECT_EQ(inside->GetRefCount(), 1) << "the replaced box went with it";
        // The restored pair takes the place of the old one, so the next pass can check that it is
        // let go in turn.
        inside = innerBox;
        if (pass == 0)
            redo = redo->Apply();
    }
}
