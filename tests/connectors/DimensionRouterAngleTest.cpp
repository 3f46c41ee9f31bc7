// The angle router: the angle measured anticlockwise from arm A to arm B, the default text on the bisector, the
// arc split around text that lies on it, a leader arc to text outside the arms, arms extended to a far arc.
#include "DimensionTestSupport.h"

#include "connectors/DimensionRouterAngle.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Records: arm end A, arm end B, vertex.
struct AngleFixture {
    explicit AngleFixture(CPoint a, CPoint b, CPoint vertex = CPoint()) : owner({a, b, vertex})
    {
        router.SetOwner(&owner);
    }
    O2DOutline Route(bool drag = false)
    {
        O2DOutline outline;
        router.RouteIntoOutline(outline, drag, false);
        return outline;
    }
    FakeDimensionOwner owner;
    CDimensionRouterAngle router;
};

double Distance(const CPoint& a, const CPoint& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

} // namespace

TEST(DimensionRouterAngle, MeasuresAnticlockwiseFromArmAToArmB)
{
    AngleFixture right(CPoint(72000, 0), CPoint(0, -72000));
    EXPECT_DOUBLE_EQ(right.router.GetMeasurement(), 9000.0);
    AngleFixture swapped(CPoint(0, -72000), CPoint(72000, 0));
    EXPECT_DOUBLE_EQ(swapped.router.GetMeasurement(), 27000.0);
    AngleFixture half(CPoint(72000, 0), CPoint(-72000, 0));
    EXPECT_DOUBLE_EQ(half.router.GetMeasurement(), 18000.0);
}

TEST(DimensionRouterAngle, DefaultTextStandsOnTheBisectorHalfwayAlongTheShorterArm)
{
    AngleFixture f(CPoint(10000, 0), CPoint(0, -40000));
    const CPoint text = f.router.GetTextPoint();
    EXPECT_NEAR(Distance(text, CPoint()), 5000.0, 1.0);
    EXPECT_NEAR(text.x, -text.y, 1);   // 45 degrees, up and to the right on screen
    EXPECT_GT(text.x, 0);
}

TEST(DimensionRouterAngle, PlacedTextKeepsItsRatioBetweenTheArms)
{
    AngleFixture f(CPoint(72000, 0), CPoint(0, -72000));
    const CPoint placed = DimensionPointAtAngle(CPoint(), std::numbers::pi / 6.0, 50000);
    ASSERT_TRUE(f.router.SetNode(3, placed));
    EXPECT_FALSE(f.router.IsOffset());
    EXPECT_NEAR(f.router.GetAngleRatio(), 1.0 / 3.0, 1e-4);
    EXPECT_EQ(f.router.GetTextPoint(), placed);
    // Outside the arms (below arm A on screen): kept as an angle beyond an arm, and found again.
    const CPoint outside = DimensionPointAtAngle(CPoint(), -0.3, 50000);
    f.router.SetNode(3, outside);
    EXPECT_TRUE(f.router.IsOffset());
    EXPECT_EQ(f.router.GetTextPoint(), outside);
}

TEST(DimensionRouterAngle, TextOnTheArcSplitsItAndTextOutsideGetsALeader)
{
    AngleFixture f(CPoint(72000, 0), CPoint(0, -72000));
    f.owner.textPos = CDsBase::kOnLine;
    f.router.SetNode(3, DimensionPointAtAngle(CPoint(), std::numbers::pi / 4.0, 40000));
    const O2DOutline split = f.Route();
    ASSERT_EQ(split.GetSize(), 4);
    EXPECT_GT(split.GetAt(2).GetSize(), 2);
    EXPECT_GT(split.GetAt(3).GetSize(), 2);

    // Text beyond arm B (to the left): arm B runs on by an arc to the text, the whole arc is drawn.
    f.router.SetNode(3, DimensionPointAtAngle(CPoint(), std::numbers::pi * 0.8, 40000));
    const O2DOutline outside = f.Route();
    ASSERT_EQ(outside.GetSize(), 3);
    EXPECT_EQ(outside.GetAt(0).GetSize(), 2);
    EXPECT_GT(outside.GetAt(1).GetSize(), 2);
    const O2DArrayPoint arc = outside.GetAt(2).GetPolyAt(0);
    EXPECT_EQ(arc[0], CPoint(40000, 0));
    EXPECT_EQ(arc[arc.GetSize() - 1], CPoint(0, -40000));
}

TEST(DimensionRouterAngle, ShortArmsReachAFarArc)
{
    AngleFixture f(CPoint(20000, 0), CPoint(0, -20000));
    f.router.SetNode(3, DimensionPointAtAngle(CPoint(), std::numbers::pi / 4.0, 50000));
    const O2DOutline outline = f.Route();
    ASSERT_GE(outline.GetSize(), 3);
    const O2DArrayPoint armA = outline.GetAt(0).GetPolyAt(0);
    const O2DArrayPoint armB = outline.GetAt(1).GetPolyAt(0);
    ASSERT_EQ(armA.GetSize(), 3);
    ASSERT_EQ(armB.GetSize(), 3);
    EXPECT_EQ(armA[2], CPoint(50000, 0));
    EXPECT_EQ(armB[2], CPoint(0, -50000));
}

TEST(DimensionRouterAngle, HalfTurnArcIsFiftyStepsAndItsEnd)
{
    for (double from : {0.0, std::numbers::pi / 2.0, 2.0 * std::numbers::pi}) {
        SCOPED_TRACE(from);
        O2DArrayPoint points;
        CDimensionRouterAngle::AddArcPoints(points, 10000, from, from + std::numbers::pi, CPoint(), true);
        EXPECT_EQ(points.GetSize(), 51);
    }
    O2DArrayPoint centre;
    CDimensionRouterAngle::AddArcPoints(centre, 0, 0, 1, CPoint(5, 6), true);
    EXPECT_EQ(centre, (O2DArrayPoint{CPoint(5, 6)}));
}

TEST(DimensionRouterAngle, NewLineWithAllPointsAtTheOriginDrawsNothing)
{
    AngleFixture f{CPoint(), CPoint()};
    EXPECT_EQ(f.Route().GetSize(), 0);
    std::vector<int> units;
    f.router.GetDisplayUnits(units);
    EXPECT_EQ(units, (std::vector<int>{8, 9, 21}));
}
