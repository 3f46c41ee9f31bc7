// Connectors: their routers, how their ends follow the objects they are attached to, copies, and how they are
// written and read back.
#include "ConnectorTestSupport.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorMapper.h"
#include "connectors/ConnectorRouter.h"
#include "connectors/ConnectorRouterDogLeg.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ObjectDocument.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/SpreadFixture.h"
#include "support/VerifyRecorder.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> Rectangle(const CRect& r)
{
    return ConnectorBox(r);
}

// Flattens the connector's curves and joins the points of every polygon into one list, from the
// first end to the last. Breaks between polygons are lost, so the result is a route only while the
// connector draws a single line. Straight legs come out as their corners, which lets tests compare
// with short literal lists.
std::vector<CPoint> PathOf(CConnectorDo& connector)
{
    O2DPolyPolyCurve curves;
    connector.GetCurves(curves);
    O2DOutline outline;
    curves.ExpandAdaptive(outline, 1);
    std::vector<CPoint> out;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyPolygon& polygons = outline.GetAt(i);
        for (int j = 0; j < polygons.GetPolyCount(); ++j) {
            const O2DArrayPoint points = polygons.GetPolyAt(j);
            for (int k = 0; k < points.GetSize(); ++k)
                out.push_back(points[k]);
        }
    }
    return out;
}

// A connector of the kind whose ends are free at the given points.
CPtr<CConnectorDo> FreeConnector(int kind, const std::vector<CPoint>& ends)
{
    CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
    // The factory's result is a temporary that ends with this statement, so later code reaches the
    // router through GetRouter() rather than keeping this one.
    connector->SetRouter(*CreateConnectorRouter(kind, connector.get()), false);
    // The lists passed in hold one, two or three points, so the count is set from the list before
    // locations are given by index.
    connector->SetConnectionCount(int(ends.size()));
    for (size_t i = 0; i < ends.size(); ++i)
        connector->SetLocation(int(i), ends[i]);
    // Order matters: UpdateConnections settles where the ends are, and Reroute then builds the
    // path between those places.
    connector->UpdateConnections();
    connector->Reroute(false);
    return connector;
}

// Two rectangles side by side, a to the left of b, joined by a connector whose ends are automatic.
struct JoinedRectangles : ConnectorDocument {
    // The facing sides are 40000 apart at the same height, so a straight route runs level from
    // (10000, 5000) to (50000, 5000). Tests that move b start from that known route.
    explicit JoinedRectangles(int kind = CConnectorRouter::Straight)
    {
        a = Add(Rectangle(CRect(0, 0, 10000, 10000)));
        b = Add(Rectangle(CRect(50000, 0, 60000, 10000)));
        connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(kind, connector.get()), false);
        // Id 0 makes an end automatic: it has an object but no fixed connection point, so
        // UpdateConnections chooses one. Ids from 1 up name a point, and -1 names none.
        connector->SetConnection(0, a.get(), 0);
        connector->SetConnection(1, b.get(), 0);
        connector->UpdateConnections();
        connector->Reroute(false);
        Add(CPtr<CBaseDo>(connector.get()));
    }

    // These pointers are destroyed before the base destructor runs. The layer still holds the
    // three objects then, and ConnectorDocument releases them there, which undoes the hold between
    // the connector and its rectangles.
    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CPtr<CConnectorDo> connector;
};

} // namespace

TEST(ConnectorRouters, PathsNodesAndMidpoints)
{
    // One route seen three ways: path lists the nodes including a bend that coincides with an end,
    // indices gives the connection behind each node, with -1 for a bend that belongs to none, and
    // midpoints has one entry for each leg.
    struct Case {
        const char* name;
        int kind;
        std::vector<CPoint> ends;
        std::vector<CPoint> path;
        std::vector<long> indices;
        std::vector<CPoint> midpoints;
    };
    // Between free ends the single bend takes x from the start and y from the far end: (0, 0) to
    // (10000, 5000) bends at (0, 5000). The two one-line cases follow from the same rule, as one
    // leg shrinks to nothing. Midpoints use integer halves, so (-3 + 0) / 2 is -1, where rounding
    // down would give -2.
    const Case cases[] = {
        {"straight", 0, {{0, 0}, {3, 3}}, {{0, 0}, {3, 3}}, {0, 1}, {{1, 1}}},
        {"straight, midpoint truncates toward zero", 0, {{-3, 0}, {0, 0}}, {{-3, 0}, {0, 0}}, {0, 1}, {{-1, 0}}},
        {"straight through three records", 0, {{0, 0}, {100, 0}, {100, 50}},
         {{0, 0}, {100, 0}, {100, 50}}, {0, 1, 2}, {{50, 0}, {100, 25}}},
        {"right angle", 1, {{0, 0}, {10000, 5000}}, {{0, 0}, {0, 5000}, {10000, 5000}}, {0, -1, 1},
         {{0, 2500}, {5000, 5000}}},
        {"right angle on one vertical line: the bend is the far end", 1, {{0, 0}, {0, 5000}},
         {{0, 0}, {0, 5000}, {0, 5000}}, {0, -1, 1}, {{0, 2500}, {0, 5000}}},
        {"right angle on one horizontal line: the bend is the start", 1, {{0, 0}, {5000, 0}},
         {{0, 0}, {0, 0}, {5000, 0}}, {0, -1, 1}, {{0, 0}, {2500, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CConnectorDo> connector = FreeConnector(c.kind, c.ends);
        // A drawn path has no zero-length legs.
        std::vector<CPoint> drawn = c.path;
        // std::unique drops adjacent repeats, which is what a zero-length leg leaves: (0, 0), (0,
        // 5000), (0, 5000) becomes two points. A route that returned to an earlier point would
        // keep both visits.
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        EXPECT_EQ(PathOf(*connector), drawn);
        O2DArrayPoint nodes;
        std::vector<long> indices;
        // Unlike the drawn path, nodes and midpoints keep a zero-length leg, so a right angle has
        // three nodes and two midpoints whatever its ends are. Code that indexes them can rely on
        // that.
        connector->GetNodes(nodes, &indices);
        EXPECT_EQ(Points(nodes), c.path);
        EXPECT_EQ(indices, c.indices);
        O2DArrayPoint midpoints;
        connector->GetRouter()->GetSegmentMidPoints(midpoints);
        EXPECT_EQ(Points(midpoints), c.midpoints);
    }
}

TEST(ConnectorRouters, KindsCreateTheirClassesAndAnUnknownKindIsStraight)
{
    // A null owner is accepted here because the router is only asked for its kind and never
    // routes.
    EXPECT_EQ(CreateConnectorRouter(0, nullptr)->GetKind(), CConnectorRouter::Straight);
    EXPECT_NE(dynamic_cast<CConnectorRouterDogLeg*>(CreateConnectorRouter(1, nullptr).get()), nullptr);
    // The recorder has to exist before the call below, since it counts the failed checks raised
    // while it is alive. An unknown kind must both report and still give a usable router.
    VerifyRecorder verify;
    const std::unique_ptr<CConnectorRouter> router = CreateConnectorRouter(9, nullptr);
    EXPECT_EQ(router->GetKind(), CConnectorRouter::Straight);
    EXPECT_GE(verify.Count(), 1);
    // Switching kinds keeps the owner, so the new router routes the same connector.
    CPtr<CConnectorDo> connector = FreeConnector(0, {{0, 0}, {10000, 5000}});
    // The new router takes its owner from the old one, and is complete before SetRouter replaces
    // the router it was made from. No Reroute follows, so the path below comes from SetRouter
    // itself.
    connector->SetRouter(*CreateConnectorRouterFrom(1, *connector->GetRouter()), false);
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::DogLeg);
    EXPECT_EQ(connector->GetRouter()->GetOwner(), connector.get());
    EXPECT_EQ(PathOf(*connector), (std::vector<CPoint>{{0, 0}, {0, 5000}, {10000, 5000}}))
        << "a router set on a connector routes it at once";
}

TEST(ConnectorEnds, AutomaticEndsTakeTheNearestConnectionPoint)
{
    JoinedRectangles joined;
    // Facing sides: a's right side midpoint and b's left one.
    EXPECT_EQ(joined.connector->GetLocation(0), CPoint(10000, 5000));
    EXPECT_EQ(joined.connector->GetLocation(1), CPoint(50000, 5000));

    // A user point nearer than every side wins.
    O2DArrayPoint user;
    // This point is 38000 from b's left side midpoint, against 40000 for a's right side midpoint.
    user.Add(CPoint(12000, 5000));
    joined.a->SetUserConnections(user);
    joined.connector->UpdateConnections();
    EXPECT_EQ(joined.connector->GetLocation(0), CPoint(12000, 5000));

    // Below and to the right, a's right side is still nearer than its bottom; b's left side faces it.
    joined.a->SetUserConnections(O2DArrayPoint());
    // The arguments are the two rows of the matrix, each ending in its offset, so this moves b
    // down by 40000 to (50000, 40000)-(60000, 50000). From a's right midpoint to b's left one is
    // then about 56569, while a's bottom midpoint is about 57009 from it.
    joined.b->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 40000));
    joined.connector->UpdateConnections();
    EXPECT_EQ(joined.connector->GetLocation(0), CPoint(10000, 5000));
    EXPECT_EQ(joined.connector->GetLocation(1), CPoint(50000, 45000));
}

TEST(ConnectorEnds, ATieGoesToTheLowerIndexAndAnIdPastTheLastPointTakesTheLast)
{
    ConnectorDocument doc;
    const CPtr<CBaseDo> a = doc.Add(Rectangle(CRect(0, 0, 10000, 10000)));
    CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
    connector->SetRouter(*CreateConnectorRouter(0, connector.get()), false);
    connector->SetConnection(0, a.get(), 0);
    // The other end lies on the diagonal below and right of a: bottom (2) and right (3) are equally near.
    connector->SetLocation(1, CPoint(30000, 30000));
    connector->UpdateConnections();
    // From (30000, 30000) the bottom midpoint is 25000 across and 20000 up, the right one 20000
    // across and 25000 up: equal distances. The result therefore depends on the order of the
    // connection points and on a later equal one not replacing an earlier one.
    EXPECT_EQ(connector->GetLocation(0), CPoint(5000, 10000));

    connector->SetConnection(0, a.get(), 99);
    connector->UpdateConnections();
    EXPECT_EQ(connector->GetLocation(0), CPoint(0, 5000)) << "the last point, the left side midpoint";

    // A free end and an end without a connection point keep where they are.
    connector->SetConnection(0, a.get(), -1);
    connector->SetLocation(0, CPoint(123, 456));
    connector->SetConnection(1, nullptr, -1);
    connector->UpdateConnections();
    EXPECT_EQ(connector->GetLocation(0), CPoint(123, 456));
    EXPECT_EQ(connector->GetLocation(1), CPoint(30000, 30000));
    // This connector was never added to the layer, so releasing the layer's objects would not
    // reach it. Dropping its ends here breaks the mutual hold with a.
    connector->SetConnectionCount(0);
}

TEST(ConnectorEnds, MovingAnEndObjectReroutesWhenTheSelectionEditIsAnnounced)
{
    JoinedRectangles joined(CConnectorRouter::DogLeg);
    // Only b changes here. The connector's stored ends stay as they were until b passes the event
    // on to what is attached to it, and that event does both the update and the reroute. The
    // automatic end also changes sides, from b's left to its top, whereas a straight connector
    // keeps the left side after the same move.
    joined.b->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 40000));
    EXPECT_EQ(joined.connector->GetLocation(1), CPoint(50000, 5000)) << "nothing moves before the announcement";
    joined.b->NotifyConnectors(ConnectorEvent::SelectionEdited, nullptr);
    // Across from a's right side and down into b's top: down first would run along a's side.
    EXPECT_EQ(PathOf(*joined.connector),
              (std::vector<CPoint>{{10000, 5000}, {55000, 5000}, {55000, 40000}}));
}

TEST(ConnectorEnds, LeavingAndEnteringTheLayerTakesTheConnectorOffItsObjectsAndBack)
{
    JoinedRectangles joined;
    ASSERT_TRUE(joined.a->HasConnector(joined.connector.get()));
    // The connector stays alive through the fixture's pointer and remembers its end objects while
    // detached. That is why AddObject below can attach it again without any SetConnection call.
    joined.layer->DetachObject(CPtr<CBaseDo>(joined.connector.get()));
    EXPECT_FALSE(joined.a->HasConnector(joined.connector.get()));
    EXPECT_FALSE(joined.b->HasConnector(joined.connector.get()));
    EXPECT_TRUE(joined.connector->IsDetached(0));
    joined.layer->AddObject(CPtr<CBaseDo>(joined.connector.get()));
    EXPECT_TRUE(joined.a->HasConnector(joined.connector.get()));
    EXPECT_TRUE(joined.b->HasConnector(joined.connector.get()));
    EXPECT_FALSE(joined.connector->IsDetached(1));
}

TEST(ConnectorCopies, ACopyTakesLocationsIdsAndLinkNumbersButNoEndObjects)
{
    JoinedRectangles joined;
    // Two different numbers, so that a copy mixing up its ends would show.
    joined.connector->SetEndLinkNumber(0, 4);
    joined.connector->SetEndLinkNumber(1, 5);
    CPtr<CConnectorDo> copy = MakePtr<CConnectorDo>();
    copy->CopyFrom(joined.connector.get());
    ASSERT_EQ(copy->GetConnectionCount(), 2);
    EXPECT_EQ(copy->GetLocation(0), joined.connector->GetLocation(0));
    EXPECT_EQ(copy->GetLocation(1), joined.connector->GetLocation(1));
    EXPECT_EQ(copy->GetConnectionId(1), 0);
    EXPECT_EQ(copy->GetEndLinkNumber(1), 5);
    // With no object to choose a point on, the copied automatic id 0 has nothing to act on, and
    // the copied locations alone determine the path.
    EXPECT_EQ(copy->GetEndObject(0), nullptr);
    EXPECT_EQ(copy->GetRouter()->GetOwner(), copy.get());
    EXPECT_EQ(PathOf(*copy), PathOf(*joined.connector));
}

TEST(ConnectorCopies, CopiesBetweenConnectorsOfDifferentEndCountsCopyTheEndsBothHave)
{
    // A one-ended source has no end 1: copying it reads end 0 only.
    CPtr<CConnectorDo> oneEnded = FreeConnector(0, {{7, 8}});
    // The number is given to an end past the count of one. The copy shrinks from two ends to one,
    // and asking it for end 1 must give -1, neither this 9 nor a leftover.
    oneEnded->SetEndLinkNumber(1, 9);
    CPtr<CConnectorDo> copy = FreeConnector(0, {{0, 0}, {1, 1}});
    copy->CopyFrom(oneEnded.get());
    ASSERT_EQ(copy->GetConnectionCount(), 1);
    EXPECT_EQ(copy->GetLocation(0), CPoint(7, 8));
    EXPECT_EQ(copy->GetEndLinkNumber(1), -1);
}

TEST(ConnectorFiles, AWrittenConnectorReadsBackAttachedToTheObjectsItsIdsName)
{
    JoinedRectangles joined(CConnectorRouter::DogLeg);
    // The file names end objects by these ids, so they must be set before the connector is
    // written.
    joined.a->SetID(11);
    joined.b->SetID(12);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    SetSessionDocument(*session, &joined.document);
    session->SetResetsMissing(true);
    IClassProperty* fork = session->GetFork("document", true);
    ASSERT_TRUE(joined.connector->GetProperties(fork));

    // Without a mapper the connector keeps no ends.
    CPtr<CConnectorDo> unmapped = MakePtr<CConnectorDo>();
    ASSERT_TRUE(unmapped->SetProperties(fork));
    EXPECT_EQ(unmapped->GetConnectionCount(), 0);

    // Reading the connector and adding it to the layer both happen between Begin and End, and the
    // end objects are looked at only after End. The earlier read, outside such a pair, finds no
    // ends.
    joined.document.BeginConnectorMapping();
    CPtr<CConnectorDo> read = MakePtr<CConnectorDo>();
    ASSERT_TRUE(read->SetProperties(fork));
    joined.Add(CPtr<CBaseDo>(read.get()));
    joined.document.EndConnectorMapping();
    EXPECT_EQ(read->GetRouterKind(), CConnectorRouter::DogLeg);
    ASSERT_EQ(read->GetConnectionCount(), 2);
    // The ids are looked up in the same document, so the new connector joins the very rectangles
    // the original holds, and b then carries both.
    EXPECT_EQ(read->GetEndObject(0), joined.a);
    EXPECT_EQ(read->GetEndObject(1), joined.b);
    EXPECT_TRUE(joined.b->HasConnector(read.get()));
    EXPECT_EQ(PathOf(*read), PathOf(*joined.connector));
}

TEST(ConnectorFiles, BadConnectionsReadSafely)
{
    struct Case {
        const char* name;
        std::vector<CConnectionData> ends;
        int count;
        bool firstAttached;
    };
    // Ids 11 and 12 are a and b, and 77 belongs to nothing. Whatever the list holds, two ends
    // remain: a third record is dropped and an absent second one is filled in as free.
    const Case cases[] = {
        {"more ends than the router keeps are cut",
         {{11, 3, {0, 0}}, {12, 1, {5, 5}}, {11, 2, {9, 9}}}, 2, true},
        {"a missing end is free", {{11, 3, {0, 0}}}, 2, true},
        {"an id of no object leaves the end free", {{77, 3, {1, 2}}, {12, 1, {5, 5}}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectorDocument doc;
        const CPtr<CBaseDo> a = doc.Add(Rectangle(CRect(0, 0, 10000, 10000)));
        const CPtr<CBaseDo> b = doc.Add(Rectangle(CRect(20000, 0, 30000, 10000)));
        a->SetID(11);
        b->SetID(12);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        SetSessionDocument(*session, &doc.document);
        IClassProperty* node = session->GetFork("document", true);
        IClassProperty* list = node->PutChild("Connections");
        for (const CConnectionData& end : c.ends) {
            IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
            // The nodes are built by hand because these lists are not what a written connector
            // would contain. The keys must match the ones SetProperties reads.
            item->PutValue("DestID", CVariant(end.destId));
            item->PutValue("ConnectionID", CVariant(end.connectionId));
            item->PutValue("Location", CVariant(POINT{end.location.x, end.location.y}));
        }
        node->PutChild("Router")->WriteClass(QStringLiteral("CNoSuchRouter"));
        doc.document.BeginConnectorMapping();
        CPtr<CConnectorDo> read = MakePtr<CConnectorDo>();
        read->SetProperties(node);
        doc.Add(CPtr<CBaseDo>(read.get()));
        doc.document.EndConnectorMapping();
        EXPECT_EQ(read->GetRouterKind(), CConnectorRouter::Straight) << "an unknown router reads straight";
        EXPECT_EQ(read->GetConnectionCount(), c.count);
        EXPECT_EQ(read->GetEndObject(0) == a, c.firstAttached);
        // End 1 is b when the second record names 12, otherwise null. The size test comes first
        // because the second case has one record and c.ends[1] would be out of range.
        EXPECT_EQ(read->GetEndObject(1), c.ends.size() > 1 && c.ends[1].destId == 12 ? b : CPtr<CBaseDo>());
    }
}

TEST(ConnectorFiles, ASavedProjectOpensWithItsConnectorAttached)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("connected.mivo"));
    // Declared outside the block so that it outlives the saved document, which is destroyed before
    // the file is opened. What the second half finds can then come only from the file.
    std::vector<CPoint> path0;
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        const CPtr<CBaseDo> a = Rectangle(CRect(10000, 10000, 20000, 20000));
        const CPtr<CBaseDo> b = Rectangle(CRect(60000, 50000, 70000, 60000));
        // The order of adding fixes the layer indexes used after opening: a is 0, b is 1 and the
        // connector 2.
        doc.AddObject(a, 0);
        doc.AddObject(b, 0);
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::DogLeg, connector.get()), false);
        // One fixed point and one automatic end, so the file has to keep both sorts of id. An
        // automatic end must come back as 0, not as the point it had settled on.
        connector->SetConnection(0, a.get(), 3);
        connector->SetConnection(1, b.get(), 0);
        connector->UpdateConnections();
        connector->Reroute(false);
        doc.AddObject(CPtr<CBaseDo>(connector.get()), 0);
        path0 = PathOf(*connector);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const CPtr<CLayer> layer = opened.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 3);
    CConnectorDo* connector = AsConnectorDo(layer->GetObject(2).get());
    ASSERT_TRUE(connector);
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::DogLeg);
    EXPECT_EQ(connector->GetEndObject(0), layer->GetObject(0));
    EXPECT_EQ(connector->GetConnectionId(0), 3);
    EXPECT_EQ(connector->GetEndObject(1), layer->GetObject(1));
    EXPECT_EQ(connector->GetConnectionId(1), 0);
    EXPECT_TRUE(layer->GetObject(1)->HasConnector(connector));
    EXPECT_EQ(PathOf(*connector), path0);
}

// A right-angle connector from a's right side (a is 0,0 to 10000,10000) to b's automatic point: the end takes the
// side a single bend reaches without running along or through either rectangle, and the bend goes across first
// where going up or down first would run along a's side.
TEST(ConnectorRouters, ARightAngleKeepsOffTheRectanglesAtItsEnds)
{
    struct Case {
        const char* where;
        CRect b;
        std::vector<CPoint> path;
    };
    // Below right, b's top midpoint is (35000, 30000). Bending down first would go through (10000,
    // 30000), along a's right edge at x 10000, so the bend is at (35000, 5000) instead. Above
    // right mirrors this with b's bottom midpoint, as y grows downwards. Level needs no visible
    // bend.
    const Case kCases[] = {
        {"below right", CRect(30000, 30000, 40000, 40000), {{10000, 5000}, {35000, 5000}, {35000, 30000}}},
        {"above right", CRect(30000, -40000, 40000, -30000), {{10000, 5000}, {35000, 5000}, {35000, -30000}}},
        {"level", CRect(50000, 0, 60000, 10000), {{10000, 5000}, {50000, 5000}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.where);
        ConnectorDocument document;
        const CPtr<CBaseDo> a = document.Add(Rectangle(CRect(0, 0, 10000, 10000)));
        const CPtr<CBaseDo> b = document.Add(Rectangle(c.b));
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::DogLeg, connector.get()), false);
        connector->SetConnection(0, a.get(), 3);
        connector->SetConnection(1, b.get(), 0);
        connector->UpdateConnections();
        connector->Reroute(false);
        document.Add(CPtr<CBaseDo>(connector.get()));
        EXPECT_EQ(PathOf(*connector), c.path);
        O2DArrayPoint midpoints;
        connector->GetRouter()->GetSegmentMidPoints(midpoints);
        // Two midpoints are expected even for the level case, whose drawn path has a single leg.
        ASSERT_EQ(midpoints.GetSize(), 2);
        const CPoint& last = c.path.back();
        const CPoint& before = c.path[c.path.size() - 2];
        // In the level case this is (30000, 5000), the middle of the whole line, so the hidden
        // bend must lie on the start. With the bend on the far end, the second leg would be empty
        // and its midpoint (50000, 5000).
        EXPECT_EQ(CPoint(midpoints[1]), CPoint((before.x + last.x) / 2, (before.y + last.y) / 2))
            << "the handles stand on the route as drawn";
    }
}
