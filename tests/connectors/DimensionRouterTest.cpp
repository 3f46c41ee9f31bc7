// The linear dimension routers: where the text stands by default and after it is placed, the sub-paths of the
// layout (extension lines, the dimension line whole or split, leaders to text outside the span), the text pushed
// clear of the extension lines, the diagonal text angle, automatic stacking and the property form.
#include "DimensionTestSupport.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A router of kind on the owner's points.
std::unique_ptr<CDimensionRouter> MakeRouter(int kind, FakeDimensionOwner& owner)
{
    std::unique_ptr<CDimensionRouter> router = CDimensionRouter::Create(kind);
    router->SetOwner(&owner);
    return router;
}

O2DOutline Route(CDimensionRouter& router, bool drag = false)
{
    O2DOutline outline;
    router.RouteIntoOutline(outline, drag, false);
    return outline;
}

O2DArrayPoint SubPath(const O2DOutline& outline, int index) { return outline.GetAt(index).GetPolyAt(0); }

} // namespace

TEST(DimensionRouter, CreatesEachKindByItsNumber)
{
    struct Case { int kind; const char* className; int connections; bool angular; };
    const Case cases[] = {
        {4, "CDimensionRouterHoriz", 2, false}, {5, "CDimensionRouterVert", 2, false},
        {6, "CDimensionRouterDiag", 2, false},  {7, "CDimensionRouterAngle", 3, true},
        {8, "CDimensionRouterAuto", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::unique_ptr<CDimensionRouter> router = CDimensionRouter::Create(c.kind);
        ASSERT_TRUE(router);
        EXPECT_EQ(router->GetKind(), c.kind);
        EXPECT_EQ(router->GetRuntimeClassName(), QString::fromLatin1(c.className));
        EXPECT_EQ(router->GetConnectionCount(), c.connections);
        EXPECT_EQ(router->IsAngular(), c.angular);
    }
    EXPECT_FALSE(CDimensionRouter::Create(3));
}

TEST(DimensionRouter, NewLineKeepsItsTextAtTheMidpointUntilPlaced)
{
    FakeDimensionOwner owner({CPoint(0, 0), CPoint(72000, 36000)});
    auto router = MakeRouter(4, owner);
    EXPECT_EQ(router->GetTextPoint(), CPoint(36000, 18000));
    EXPECT_DOUBLE_EQ(router->GetMeasurement(), 72000.0);

    owner.m_points = {CPoint(10000, 0), CPoint(110000, 20000)};
    EXPECT_EQ(router->GetTextPoint(), CPoint(60000, 10000));

    // The text handle is node 1: moving it places the text for good.
    ASSERT_TRUE(router->SetNode(1, CPoint(40000, -30000)));
    EXPECT_FALSE(router->HasDefaultTextPosition());
    EXPECT_EQ(router->GetTextPoint(), CPoint(40000, -30000));
    // It keeps its place relative to the measured points when they move.
    owner.m_points = {CPoint(10000, 10000), CPoint(110000, 30000)};
    EXPECT_EQ(router->GetTextPoint(), CPoint(40000, -20000));
    router->ResetTextPosition();
    EXPECT_EQ(router->GetTextPoint(), CPoint(60000, 20000));
    EXPECT_FALSE(router->SetNode(3, CPoint()));
}

TEST(DimensionRouter, TextOnTheLineSplitsItAndTextAboveLeavesItWhole)
{
    FakeDimensionOwner owner({CPoint(0, 0), CPoint(200000, 0)});
    auto router = MakeRouter(4, owner);
    router->SetNode(1, CPoint(100000, 40000));

    owner.textPos = CDsBase::kOnLine;
    const O2DOutline onLine = Route(*router);
    ASSERT_EQ(onLine.GetSize(), 4);
    // The box is the text (20000 x 10000) grown by 5000 on each side: 30000 wide around x = 100000.
    EXPECT_EQ(SubPath(onLine, 2), (O2DArrayPoint{CPoint(0, 40000), CPoint(85000, 40000)}));
    EXPECT_EQ(SubPath(onLine, 3), (O2DArrayPoint{CPoint(115000, 40000), CPoint(200000, 40000)}));

    owner.textPos = CDsBase::kAbove;
    const O2DOutline above = Route(*router);
    ASSERT_EQ(above.GetSize(), 3);
    EXPECT_EQ(SubPath(above, 2), (O2DArrayPoint{CPoint(0, 40000), CPoint(200000, 40000)}));

    // While dragging the line stays whole and the text box follows as a closed rectangle.
    owner.textPos = CDsBase::kOnLine;
    const O2DOutline dragged = Route(*router, true);
    ASSERT_EQ(dragged.GetSize(), 4);
    EXPECT_EQ(SubPath(dragged, 2), (O2DArrayPoint{CPoint(0, 40000), CPoint(200000, 40000)}));
    EXPECT_TRUE(dragged.IsClosed(3));
    EXPECT_EQ(dragged.GetAt(3).GetBBox(), CRect(85000, 30000, 115000, 50000));
}

TEST(DimensionRouter, ExtensionLinesStartNearTheirPointsAndRunPastTheLine)
{
    struct Case { int offset; CPoint start; CPoint end; };
    // The dimension line 3000 above the points: the extension line starts on it and ends 6000 beyond. At 20000
    // it starts 5000 from the point and ends 10000 beyond.
    const Case cases[] = {
        {-3000, CPoint(0, -3000), CPoint(0, -9000)},
        {-20000, CPoint(0, -5000), CPoint(0, -30000)},
        {20000, CPoint(0, 5000), CPoint(0, 30000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        FakeDimensionOwner owner({CPoint(0, 0), CPoint(200000, 0)});
        auto router = MakeRouter(4, owner);
        router->SetNode(1, CPoint(100000, c.offset));
        const O2DOutline outline = Route(*router);
        EXPECT_EQ(SubPath(outline, 0), (O2DArrayPoint{c.start, c.end}));
    }
}

TEST(DimensionRouter, TextBeyondAnEndGetsALeaderToTheFarOrNearEdgeOfItsBox)
{
    FakeDimensionOwner owner({CPoint(0, 0), CPoint(100000, 0)});
    auto router = MakeRouter(4, owner);
    router->SetNode(1, CPoint(-60000, 30000));
    // The box spans -75000..-45000: above the line the leader reaches its far (left) edge, on it the near one.
    owner.textPos = CDsBase::kAbove;
    O2DArrayPoint first = SubPath(Route(*router), 0);
    ASSERT_EQ(first.GetSize(), 4);
    EXPECT_EQ(first[2], CPoint(0, 30000));
    EXPECT_EQ(first[3], CPoint(-75000, 30000));
    owner.textPos = CDsBase::kOnLine;
    const O2DOutline onLine = Route(*router);
    EXPECT_EQ(onLine.GetSize(), 3);
    first = SubPath(onLine, 0);
    EXPECT_EQ(first[3], CPoint(-45000, 30000));
}

TEST(DimensionRouter, TextIsPushedClearOfTheExtensionLines)
{
    // Half the text width plus the margin is 15000: text 100 units inside an extension line moves inside the
    // span when it is wide enough, else outside; the level and the slanted kinds follow the one rule.
    struct Case {
        const char* name;
        int kind;
        CPoint p0;
        CPoint p1;
        CPoint text;
        CPoint placed;
    };
    const Case cases[] = {
        {"level, narrow span", 4, {0, 0}, {25000, 0}, {100, 20000}, {-15000, 20000}},
        {"level, wide span", 4, {0, 0}, {200000, 0}, {100, 20000}, {15000, 20000}},
        {"slanted kind on a level line, narrow span", 6, {0, 0}, {25000, 0}, {100, 20000}, {-15000, 20000}},
        {"slanted kind on a level line, wide span", 6, {0, 0}, {200000, 0}, {100, 20000}, {15000, 20000}},
        {"slanted kind on an upward line stays inside", 6, {0, 0}, {0, -200000}, {20000, -100}, {20000, -15000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDimensionOwner owner({c.p0, c.p1});
        auto router = MakeRouter(c.kind, owner);
        router->SetNode(1, c.text);
        EXPECT_EQ(router->GetTextPoint(), c.placed);
    }
}

TEST(DimensionRouter, VerticalKindMeasuresAndLaysOutAlongY)
{
    FakeDimensionOwner owner({CPoint(0, 0), CPoint(30000, 144000)});
    auto router = MakeRouter(5, owner);
    EXPECT_DOUBLE_EQ(router->GetMeasurement(), 144000.0);
    EXPECT_EQ(router->GetTextAngle(), 9000);
    router->SetNode(1, CPoint(-40000, 72000));
    EXPECT_EQ(router->GetTextPoint(), CPoint(-40000, 72000));
    const O2DOutline outline = Route(*router);
    ASSERT_EQ(outline.GetSize(), 3);
    const O2DArrayPoint line = SubPath(outline, 2);
    ASSERT_EQ(line.GetSize(), 2);
    EXPECT_EQ(line[0].x, -40000);
    EXPECT_EQ(line[1].x, -40000);
    EXPECT_EQ(std::abs(line[1].y - line[0].y), 144000);
}

TEST(DimensionRouter, DiagonalKindKeepsItsTextAcrossAndAlongTheMeasuredLine)
{
    FakeDimensionOwner owner({CPoint(0, 0), CPoint(96000, 72000)});
    auto router = MakeRouter(6, owner);
    EXPECT_DOUBLE_EQ(router->GetMeasurement(), 120000.0);
    router->SetNode(1, CPoint(24000, 68000));   // 40000 off the line, foot at the middle
    auto* diagonal = dynamic_cast<CDimensionRouterDiag*>(router.get());
    ASSERT_TRUE(diagonal);
    EXPECT_NEAR(std::abs(diagonal->GetDistance()), 40000.0, 1e-6);
    EXPECT_NEAR(diagonal->GetRadius(), 0.5, 1e-9);
    EXPECT_EQ(router->GetTextPoint(), CPoint(24000, 68000));
    // Beyond point 1: kept as a length past it.
    router->SetNode(1, CPoint(144000, 108000));
    EXPECT_TRUE(diagonal->IsOffset());
    EXPECT_EQ(diagonal->GetOffset(), 2);
    EXPECT_NEAR(diagonal->GetRadius(), 60000.0, 1e-6);
    EXPECT_EQ(router->GetTextPoint(), CPoint(144000, 108000));
    // The layout's dimension line runs parallel to the measured one, 3 sub-paths with the text above.
    const O2DOutline outline = Route(*router);
    ASSERT_EQ(outline.GetSize(), 3);
}

TEST(DimensionRouter, DiagonalTextNeverReadsUpsideDown)
{
    const std::pair<int, int> cases[] = {{0, 0},         {4500, 31500}, {9000, 9000},  {13500, 4500},
                                         {18000, 0},     {27000, 9000}, {22500, 31500}, {31500, 4500}};
    for (const auto& [direction, expected] : cases) {
        SCOPED_TRACE(direction);
        const int angle = CDimensionRouterDiag::UprightTextAngle(direction);
        EXPECT_EQ(angle, expected);
        EXPECT_TRUE((angle >= 0 && angle <= 9000) || (angle > 27000 && angle < 36000));
    }
}

TEST(DimensionRouter, AutomaticLinesStackOutwardsAlongTheSameEdge)
{
    FakeDimensionOwner owner({CPoint(0, 0), CPoint(100000, 0)});
    auto first = MakeRouter(8, owner);
    first->AutoPlace({});
    auto* placed = dynamic_cast<CDimensionRouterDiag*>(first.get());
    ASSERT_TRUE(placed);
    EXPECT_DOUBLE_EQ(placed->GetDistance(), 15000.0);
    EXPECT_FALSE(first->HasDefaultTextPosition());

    std::vector<DimensionStackEntry> others = {{CPoint(0, 0), CPoint(100000, 0), placed->GetDistance()}};
    auto second = MakeRouter(8, owner);
    second->AutoPlace(others);
    EXPECT_DOUBLE_EQ(dynamic_cast<CDimensionRouterDiag&>(*second).GetDistance(), 30000.0);

    others.push_back({CPoint(20000, 0), CPoint(60000, 0), 30000.0});
    // A line of another direction or off the edge does not count.
    others.push_back({CPoint(0, 0), CPoint(0, 100000), 90000.0});
    others.push_back({CPoint(0, 5000), CPoint(100000, 5000), 90000.0});
    auto third = MakeRouter(8, owner);
    third->AutoPlace(others);
    EXPECT_DOUBLE_EQ(dynamic_cast<CDimensionRouterDiag&>(*third).GetDistance(), 45000.0);
}

TEST(DimensionRouter, WritesOnlyFieldsAwayFromTheirDefaults)
{
    FakeDimensionOwner owner({CPoint(0, 0), CPoint(100000, 0)});
    auto router = MakeRouter(4, owner);
    DimensionPropertyTree untouched;
    router->GetProperties(untouched.root);
    for (const char* key : {"DefaultTextPos", "TextPoint", "DistanceH", "DistanceV", "IsOffset", "Offset"})
        EXPECT_FALSE(untouched.Has(key)) << key;

    // Past the higher end: only the offset fields and the placement leave their defaults.
    router->SetNode(1, CPoint(130000, 0));
    DimensionPropertyTree placed;
    router->GetProperties(placed.root);
    EXPECT_TRUE(placed.Has("DefaultTextPos"));
    EXPECT_TRUE(placed.Has("Offset"));
    EXPECT_TRUE(placed.Has("IsOffset"));
    EXPECT_TRUE(placed.Has("DistanceH"));
    EXPECT_FALSE(placed.Has("DistanceV"));
}

TEST(DimensionRouter, EveryKindComesBackFromItsProperties)
{
    for (int kind : {4, 5, 6, 7, 8}) {
        SCOPED_TRACE(kind);
        FakeDimensionOwner owner({CPoint(0, 0), CPoint(100000, 30000), CPoint(-20000, 50000)});
        auto router = MakeRouter(kind, owner);
        router->SetNode(1 + (kind == 7 ? 2 : 0), CPoint(130000, -41000));
        const CPoint placed = router->GetTextPoint();

        DimensionPropertyTree tree;
        tree.root->PutObject(router.get(), router->GetRuntimeClassName());
        IPropHandler* handler = nullptr;
        int error = 0;
        ASSERT_TRUE(tree.root->CreateObject(handler, error));
        std::unique_ptr<CDimensionRouter> read(dynamic_cast<CDimensionRouter*>(handler));
        ASSERT_TRUE(read);
        read->SetOwner(&owner);
        EXPECT_EQ(read->GetKind(), kind);
        EXPECT_EQ(read->GetTextPoint(), placed);
    }
}

TEST(DimensionRouter, NonFiniteStoredNumbersReadAsZero)
{
    DimensionPropertyTree tree;
    tree.root->PutValue("DefaultTextPos", CVariant(qint32(0)));
    tree.root->PutValue("Distance", CVariant(std::numeric_limits<double>::quiet_NaN()));
    tree.root->PutValue("Radius", CVariant(std::numeric_limits<double>::infinity()));
    CDimensionRouterDiag router;
    router.SetProperties(tree.root);
    EXPECT_EQ(router.GetDistance(), 0.0);
    EXPECT_EQ(router.GetRadius(), 0.0);
}
