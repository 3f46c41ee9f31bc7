// Automatic connectors: the grid they are routed on and the routes the search finds around obstacles.
#include "ConnectorTestSupport.h"

#include "animation/KeyCameraDo.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorGraph.h"
#include "connectors/ConnectorMan.h"
#include "connectors/ConnectorRouter.h"
#include "connectors/ConnectorRouterGraph.h"
#include "connectors/DimensionLineDo.h"
#include "objects/ImageMapDo.h"
#include "objects/ThirdsDo.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "support/SpreadFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A spread with boxes; automatic connectors between them are routed together, as the view does.
struct RoutedSpread : ConnectorDocument {
    CPtr<CBaseDo> Add(const CRect& r) { return ConnectorDocument::Add(ConnectorBox(r)); }
    CPtr<CConnectorDo> Connect(const CPtr<CBaseDo>& a, int startId, const CPtr<CBaseDo>& b, int endId)
    {
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Graph, connector.get()), false);
        connector->SetConnection(0, a.get(), startId);
        connector->SetConnection(1, b.get(), endId);
        layer->AddObject(CPtr<CBaseDo>(connector.get()));
        return connector;
    }
    void Route() { document.RerouteSpreadConnectors(0); }
};

std::vector<CPoint> RoutePoints(const CConnectorDo& connector)
{
    O2DArrayPoint points;
    connector.GetNodes(points, nullptr);
    std::vector<CPoint> out;
    for (int i = 0; i < points.GetSize(); ++i)
        out.push_back(points[i]);
    return out;
}

bool IsOrthogonal(const std::vector<CPoint>& points)
{
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1].x != points[i].x && points[i - 1].y != points[i].y)
            return false;
    }
    return true;
}

// A horizontal or vertical segment passes through the inside of the rectangle.
bool Crosses(const CPoint& a, const CPoint& b, const CRect& r)
{
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    return left < r.right && right > r.left && top < r.bottom && bottom > r.top;
}

} // namespace

TEST(ConnectorGraphLines, LinesKeepTheirGapsAndNarrowGapsGetAMiddleLine)
{
    std::vector<int> lines{0, 20000};
    CConnectorGraph::AddLine(8000, lines, 10000);
    EXPECT_EQ(lines, (std::vector<int>{0, 20000})) << "within 10000 of a line";
    CConnectorGraph::AddLine(12000, lines, 0);
    EXPECT_EQ(lines, (std::vector<int>{0, 12000, 20000}));
    CConnectorGraph::AddLine(12000, lines, 0);
    EXPECT_EQ(lines.size(), 3u) << "an equal line is never added twice";
    EXPECT_EQ(CConnectorGraph::LineBetween(1, 11999, lines), -1);
    EXPECT_EQ(CConnectorGraph::LineBetween(13000, 11000, lines), 1);

    struct Case {
        int gap;
        bool middleLine;
    };
    for (const Case c : {Case{5000, true}, Case{15000, false}}) {
        SCOPED_TRACE(c.gap);
        CConnectorGraph graph;
        graph.SetMargin(0);
        graph.AddObstacle(CRect(0, 0, 10000, 10000));
        graph.AddObstacle(CRect(10000 + c.gap, 0, 20000 + c.gap, 10000));
        const std::vector<int>& x = graph.GetXLines();
        const bool middle = std::find(x.begin(), x.end(), 10000 + c.gap / 2) != x.end();
        EXPECT_EQ(middle, c.middleLine);
    }
}

TEST(ConnectorGraphRoutes, FacingSidesOnOneLevelJoinStraight)
{
    RoutedSpread s;
    const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Add(CRect(150000, 100000, 160000, 110000));
    const CPtr<CConnectorDo> connector = s.Connect(a, 0, b, 0);
    s.Route();
    EXPECT_EQ(RoutePoints(*connector), (std::vector<CPoint>{{110000, 105000}, {150000, 105000}}));
}

TEST(ConnectorGraphRoutes, AnLShapedWayTakesOneBend)
{
    RoutedSpread s;
    const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Add(CRect(150000, 150000, 160000, 160000));
    const CPtr<CConnectorDo> connector = s.Connect(a, 2, b, 4);   // from a's bottom into b's left side
    s.Route();
    EXPECT_EQ(RoutePoints(*connector),
              (std::vector<CPoint>{{105000, 110000}, {105000, 155000}, {150000, 155000}}));
}

TEST(ConnectorGraphRoutes, TheMiddleSegmentBetweenFacingObjectsRunsHalfwayAcrossTheGap)
{
    RoutedSpread s;
    const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Add(CRect(150000, 140000, 160000, 150000));
    const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);   // a's right side to b's left side
    s.Route();
    // The gap between the grown sides runs from 117200 to 142800.
    EXPECT_EQ(RoutePoints(*connector), (std::vector<CPoint>{{110000, 105000}, {130000, 105000}, {130000, 145000},
                                                            {150000, 145000}}));
}

TEST(ConnectorGraphRoutes, ARouteGoesAroundAnObstacleInItsWay)
{
    RoutedSpread s;
    const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Add(CRect(200000, 100000, 210000, 110000));
    const CRect wall(140000, 60000, 160000, 150000);
    s.Add(wall);
    const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);
    s.Route();
    const std::vector<CPoint> route = RoutePoints(*connector);
    ASSERT_GE(route.size(), 4u);
    EXPECT_EQ(route.front(), CPoint(110000, 105000));
    EXPECT_EQ(route.back(), CPoint(200000, 105000));
    EXPECT_TRUE(IsOrthogonal(route));
    for (size_t i = 1; i < route.size(); ++i)
        EXPECT_FALSE(Crosses(route[i - 1], route[i], wall)) << "segment " << i;

    // Moving the obstacle out of the way, then routing again, gives the straight way.
    s.layer->GetObject(2)->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 200000));
    s.Route();
    EXPECT_EQ(RoutePoints(*connector), (std::vector<CPoint>{{110000, 105000}, {200000, 105000}}));
}

TEST(ConnectorGraphRoutes, AidsOnThePageAreNeverObstaclesWhateverTheirSetting)
{
    // Each stands where a wall would block the straight way; none of them may turn the route aside.
    const CRect wall(140000, 60000, 160000, 150000);
    O2DPolyCurve wallCurve;
    wallCurve.AddRect(wall);
    struct Case { const char* kind; std::function<CPtr<CBaseDo>()> make; };
    const Case kCases[] = {
        {"key-frame camera", [&] { return CPtr<CBaseDo>(CKeyCameraDo::Create(wall)); }},
        {"thirds guide", [&] { return CPtr<CBaseDo>(MakePtr<CThirdsDo>(wallCurve)); }},
        {"dimension line", [&] { return CPtr<CBaseDo>(MakePtr<CDimensionLineDo>()); }},
        {"connector", [&] { return CPtr<CBaseDo>(MakePtr<CConnectorDo>()); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        RoutedSpread s;
        const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
        const CPtr<CBaseDo> b = s.Add(CRect(200000, 100000, 210000, 110000));
        const CPtr<CBaseDo> aid = c.make();
        aid->SetObstructing(true);
        EXPECT_FALSE(aid->CanObstruct());
        EXPECT_FALSE(aid->IsObstructing());
        s.layer->AddObject(aid);
        const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);
        s.Route();
        EXPECT_EQ(RoutePoints(*connector), (std::vector<CPoint>{{110000, 105000}, {200000, 105000}}));
    }
    EXPECT_FALSE(MakePtr<CImageMapDo>()->CanObstruct());
    EXPECT_TRUE(ConnectorBox(wall)->CanObstruct());
}

TEST(ConnectorGraphRoutes, AnEndWalledInOnAllSidesIsRoutedAroundItsOwnObjectsOnly)
{
    RoutedSpread s;
    const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Add(CRect(200000, 100000, 210000, 110000));
    // A frame of four walls tight around b.
    s.Add(CRect(180000, 80000, 230000, 85000));
    s.Add(CRect(180000, 125000, 230000, 130000));
    s.Add(CRect(180000, 80000, 185000, 130000));
    s.Add(CRect(225000, 80000, 230000, 130000));
    const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);
    s.Route();
    EXPECT_EQ(RoutePoints(*connector), (std::vector<CPoint>{{110000, 105000}, {200000, 105000}}))
        << "without its neighbours as obstacles the way is straight";
}

TEST(ConnectorGraphRoutes, ARouteCrossingAnotherHopsOverItOnce)
{
    RoutedSpread s;
    const CPtr<CBaseDo> top = s.Add(CRect(200000, 100000, 210000, 110000));
    const CPtr<CBaseDo> bottom = s.Add(CRect(200000, 300000, 210000, 310000));
    const CPtr<CBaseDo> left = s.Add(CRect(100000, 200000, 110000, 210000));
    const CPtr<CBaseDo> right = s.Add(CRect(300000, 200000, 310000, 210000));
    const CPtr<CConnectorDo> down = s.Connect(top, 2, bottom, 1);
    const CPtr<CConnectorDo> across = s.Connect(left, 3, right, 4);
    s.Route();
    // Both run straight; the one routed second hops over the first with a half circle of the bridge radius.
    const CRect a = down->GetGeometricBounds();
    const CRect b = across->GetGeometricBounds();
    const int hops = (a.Width() > 1000 ? 1 : 0) + (b.Height() > 1000 ? 1 : 0);
    EXPECT_EQ(hops, 1);
    const int bulge = std::max(a.Width(), b.Height());
    EXPECT_NEAR(bulge, 7200, 1100) << "the line's own width adds a little";
}

TEST(ConnectorGraphRoutes, DraggingTheChannelSegmentMovesTheLineWithinItsGap)
{
    struct Case {
        const char* name;
        int dragTo;     // x the channel segment is dragged to
        int expected;   // x the channel line then runs at
    };
    // The gap between the grown sides runs from 117200 to 142800 (25600 wide); the line keeps within 49 percent
    // of the width from the middle.
    const Case cases[] = {
        {"towards b", 135000, 135000},
        {"towards a", 125000, 125000},
        {"past b's side", 200000, 130000 + int(25600 * 0.49)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutedSpread s;
        const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
        const CPtr<CBaseDo> b = s.Add(CRect(150000, 140000, 160000, 150000));
        const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);
        s.Route();
        ASSERT_EQ(RoutePoints(*connector).size(), 4u);
        connector->GetRouter()->MoveSegment(1, CPoint(c.dragTo, 125000));
        EXPECT_TRUE(connector->HasOffsetPrecedence(true));
        EXPECT_FALSE(connector->HasOffsetPrecedence(false));
        s.Route();
        const std::vector<CPoint> route = RoutePoints(*connector);
        ASSERT_EQ(route.size(), 4u);
        EXPECT_NEAR(route[1].x, c.expected, 1);
        EXPECT_EQ(route[1].x, route[2].x);
    }
}

TEST(ConnectorGraphRoutes, ADragAlongTheChannelSegmentOrAcrossAGapOfNoWidthIsIgnored)
{
    RoutedSpread s;
    const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Add(CRect(150000, 140000, 160000, 150000));
    const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);
    s.Route();
    // Along the segment: nothing to move.
    connector->GetRouter()->MoveSegment(1, CPoint(130000, 110000));
    EXPECT_FALSE(connector->HasOffsetPrecedence(true));

    // Top side to top side of two boxes level with each other: no channel, and the legs beside the top segment
    // end at the same height, so the gap it could move in has no width. No ratio is stored.
    RoutedSpread level;
    const CPtr<CBaseDo> c = level.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> d = level.Add(CRect(150000, 100000, 160000, 110000));
    const CPtr<CConnectorDo> over = level.Connect(c, 1, d, 1);
    level.Route();
    const std::vector<CPoint> route = RoutePoints(*over);
    ASSERT_EQ(route.size(), 4u);
    ASSERT_EQ(route[0].y, route[3].y);
    ASSERT_EQ(route[1].y, route[2].y);
    over->GetRouter()->MoveSegment(1, CPoint(130000, route[1].y - 20000));
    EXPECT_FALSE(over->HasOffsetPrecedence(false));
    EXPECT_TRUE(std::isfinite(over->GetOffsetRatio(false)));
}

// A search toward an end that the walls around it close off would open every node it can reach and fail; the
// graph tells so beforehand by looking back from the end alone. An open end is never taken for closed.
TEST(ConnectorGraphRoutes, AnEndClosedOffIsKnownUnreachableBeforeAnySearch)
{
    struct Case {
        const char* name;
        bool walls;
        bool shut;
    };
    for (const Case& c : {Case{"walled in", true, true}, Case{"open", false, false}}) {
        SCOPED_TRACE(c.name);
        RoutedSpread s;
        const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
        const CPtr<CBaseDo> b = s.Add(CRect(200000, 100000, 210000, 110000));
        if (c.walls) {
            s.Add(CRect(180000, 80000, 230000, 85000));
            s.Add(CRect(180000, 125000, 230000, 130000));
            s.Add(CRect(180000, 80000, 185000, 130000));
            s.Add(CRect(225000, 80000, 230000, 130000));
        }
        const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);
        s.Route();
        auto* router = dynamic_cast<CConnectorRouterGraph*>(connector->GetRouter());
        ASSERT_NE(router, nullptr);
        CConnectorGraph& graph = *s.document.GetConnectorGraph();
        graph.Build(s.spread.get(), nullptr);
        EXPECT_EQ(graph.IsEndShutOff(router->GetStartExit(), router->GetEndExit()), c.shut);
        EXPECT_EQ(graph.FindPath(*router, router->GetStartExit(), router->GetEndExit()).empty(), c.shut)
            << "the search itself agrees";
    }
}

// A crowded spread, 200 boxes and 100 automatic connectors crossing it every way, with one box moved back and
// forth: many routes share lines, bridge, are shut off by the others and fall back on graphs of their own. Every
// path, hop and bend is taken into one fingerprint, recorded when the search was first made faster: any work on
// the speed of routing must leave this figure as it stands.
TEST(ConnectorGraphRoutes, ACrowdedSpreadKeepsEveryRouteAsRecorded)
{
    RoutedSpread s;
    std::vector<CPtr<CBaseDo>> boxes;
    for (int i = 0; i < 200; ++i) {
        const int x = (i % 20) * 34000 + 10000;
        const int y = (i / 20) * 68000 + 10000;
        boxes.push_back(s.Add(CRect(x, y, x + 12000, y + 12000)));
    }
    std::vector<CPtr<CConnectorDo>> connectors;
    for (int i = 0; i < 100; ++i) {
        const int a = i % 200;
        const int b = (i * 7 + 13) % 200 == a ? (a + 1) % 200 : (i * 7 + 13) % 200;
        // Automatic ends and fixed sides, so that both kinds of end meet in the crowd.
        connectors.push_back(s.Connect(boxes[size_t(a)], i % 3 == 0 ? 0 : 1 + i % 4, boxes[size_t(b)], i % 2 ? 0 : 4 - i % 4));
    }
    quint64 hash = 14695981039346656037ull;
    const auto mix = [&hash](qint64 v) {
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= quint64(v >> (8 * byte)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    int step = 3000;
    for (int pass = 0; pass < 4; ++pass) {
        step = -step;
        if (pass > 0)
            boxes.front()->Transform(O2DLtGeneral(1, 0, step, 0, 1, 0));
        s.Route();
        for (const CPtr<CConnectorDo>& connector : connectors) {
            for (const CPoint& p : RoutePoints(*connector)) {
                mix(p.x);
                mix(p.y);
            }
            O2DPolyPolyCurve curves;
            connector->GetCurves(curves);
            for (int i = 0; i < curves.GetSize(); ++i) {
                for (int k = 0; k < curves.GetAt(i).GetSize(); ++k) {
                    const O2DCurve& curve = curves.GetAt(i).GetAt(k);
                    mix(curve.GetPointCount());
                    for (int n = 0; n < curve.GetPointCount(); ++n) {
                        mix(curve.GetPoint(n).x);
                        mix(curve.GetPoint(n).y);
                    }
                }
            }
        }
    }
    EXPECT_EQ(hash, 17232132939477655321ull);
}

// Both searches the manager can ask for find the ways a person expects: straight between facing sides, around
// an obstacle without crossing it; an unknown search finds none. A new or reset manager asks for the weighted one.
TEST(ConnectorGraphRoutes, EachSearchModeFindsTheWayAroundAnObstacle)
{
    for (const int mode : {int(CConnectorMan::SearchAStar), int(CConnectorMan::SearchBreadthFirst)}) {
        SCOPED_TRACE(mode);
        RoutedSpread s;
        s.document.GetConnectorManager().SetSearchMode(mode);
        const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
        const CPtr<CBaseDo> b = s.Add(CRect(200000, 100000, 210000, 110000));
        const CPtr<CConnectorDo> straight = s.Connect(a, 3, b, 4);
        const CPtr<CBaseDo> c = s.Add(CRect(100000, 300000, 110000, 310000));
        const CPtr<CBaseDo> d = s.Add(CRect(200000, 300000, 210000, 310000));
        const CRect wall(140000, 260000, 160000, 350000);
        s.Add(wall);
        const CPtr<CConnectorDo> around = s.Connect(c, 3, d, 4);
        s.Route();
        EXPECT_EQ(s.document.GetConnectorGraph()->GetSearchMode(), mode);
        EXPECT_EQ(RoutePoints(*straight), (std::vector<CPoint>{{110000, 105000}, {200000, 105000}}));
        const std::vector<CPoint> route = RoutePoints(*around);
        ASSERT_GE(route.size(), 4u);
        EXPECT_EQ(route.front(), CPoint(110000, 305000));
        EXPECT_EQ(route.back(), CPoint(200000, 305000));
        EXPECT_TRUE(IsOrthogonal(route));
        for (size_t i = 1; i < route.size(); ++i)
            EXPECT_FALSE(Crosses(route[i - 1], route[i], wall)) << "segment " << i;
        straight->SetConnectionCount(0);
        around->SetConnectionCount(0);
    }

    CConnectorGraph graph;
    graph.SetSearchMode(7);
    RoutedSpread s;
    const CPtr<CBaseDo> a = s.Add(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Add(CRect(200000, 100000, 210000, 110000));
    const CPtr<CConnectorDo> connector = s.Connect(a, 3, b, 4);
    auto* router = dynamic_cast<CConnectorRouterGraph*>(connector->GetRouter());
    ASSERT_NE(router, nullptr);
    const long failures = OCAssertFailureCount();
    EXPECT_TRUE(graph.FindPath(*router, router->GetStartExit(), router->GetEndExit()).empty());
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    connector->SetConnectionCount(0);

    CConnectorMan& manager = s.document.GetConnectorManager();
    manager.SetSearchMode(CConnectorMan::SearchBreadthFirst);
    manager.Reset();
    EXPECT_EQ(manager.GetSearchMode(), int(CConnectorMan::SearchAStar));
}
