/*
 * Checks measuring along curves: total length, the distance at a node, and the point and direction
 * at a given distance. O2DCurveMetrics handles one curve and gives directions in radians,
 * clockwise on the screen. O2DPolyCurveMetrics lays several curves end to end and gives tangents
 * in hundredths of a degree, anticlockwise. Distances outside the curve are clamped to its ends.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DCurveMetrics.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyCurveMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using std::numbers::pi;

namespace {

// An open curve of two nodes; with equal points it has no length, which the failure checks rely
// on.
O2DCurve line(CPoint a, CPoint b)
{
    O2DCurve c;
    c.StartCurve(a);
    c.AddLine(b);
    return c;
}

TEST(O2DCurveMetrics, TwoNodeLine)
{
    const O2DCurveMetrics m(line({0, 0}, {1000, 0}));
    EXPECT_DOUBLE_EQ(m.GetLength(), 1000);
    struct Case { int node; double distance; };
    // Node indices are clamped too: 5 reads as the last node and -1 as the first.
    for (const Case& c : {Case{0, 0}, Case{1, 1000}, Case{5, 1000}, Case{-1, 0}})
        EXPECT_DOUBLE_EQ(m.GetDistanceAtNode(c.node), c.distance) << c.node;

    struct PointCase { double d; O2DDblPoint p; };
    const PointCase kCases[] = {{250, {250, 0}}, {0, {0, 0}}, {-5, {0, 0}}, {1000, {1000, 0}}, {5000, {1000, 0}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.d);
        O2DDblPoint p;
        double dir = -1;
        ASSERT_TRUE(m.GetDataAtDistance(c.d, p, dir));
        EXPECT_EQ(p, c.p);
        EXPECT_DOUBLE_EQ(dir, 0);
        O2DDblPoint alone;
        ASSERT_TRUE(m.GetPositionAtDistance(c.d, alone));
        EXPECT_EQ(alone, c.p);
    }

    O2DDblPoint p;
    double dir = 0;
    ASSERT_TRUE(O2DCurveMetrics(line({0, 0}, {0, 1000})).GetDataAtDistance(10, p, dir));
    EXPECT_DOUBLE_EQ(dir, pi / 2) << "down the screen is a quarter turn clockwise";
    ASSERT_TRUE(O2DCurveMetrics(line({0, 0}, {-10, -10})).GetDataAtDistance(1, p, dir));
    EXPECT_DOUBLE_EQ(dir, 5 * pi / 4);
    CPoint rounded;
    // Half of the length 5 is (1.5, 2), which rounds to (2, 2).
    ASSERT_TRUE(O2DCurveMetrics(line({0, 0}, {3, 4})).GetPointAtDistance(2.5, rounded));
    EXPECT_EQ(rounded, CPoint(2, 2));

    // Without any length there is no direction to give, so even distance 0 is refused.
    EXPECT_FALSE(O2DCurveMetrics(O2DCurve()).GetDataAtDistance(0, p, dir));
    EXPECT_FALSE(O2DCurveMetrics(line({5, 5}, {5, 5})).GetPointAtDistance(0, rounded));
}

TEST(O2DCurveMetrics, ClosedShapesMeasureTheirPerimeter)
{
    const O2DCurveMetrics square(O2DCurve(CRect(0, 0, 100, 100)));
    EXPECT_DOUBLE_EQ(square.GetLength(), 400);
    EXPECT_DOUBLE_EQ(square.GetDistanceAtNode(2), 200);
    O2DDblPoint p;
    double dir = 0;
    // The corners lie at 0, 100, 200 and 300, so 350 is halfway up the left side, heading up: 3 *
    // pi / 2 clockwise.
    ASSERT_TRUE(square.GetDataAtDistance(350, p, dir));
    EXPECT_EQ(p, O2DDblPoint(0, 50));
    O2DDblPoint alone;
    ASSERT_TRUE(square.GetPositionAtDistance(350, alone));
    EXPECT_EQ(alone, p) << "the point alone is the one found with its direction";
    EXPECT_FALSE(O2DCurveMetrics(line({5, 5}, {5, 5})).GetPositionAtDistance(0, alone));
    EXPECT_DOUBLE_EQ(dir, 3 * pi / 2);

    O2DCurve circle;
    circle.AppendEllipse(10000, 10000, 0, 36000, 0, 0, true);
    circle.AddClose();
    const O2DCurveMetrics round(circle);
    // The tolerance is relative, about 31 units in 62832. The first node after the start must lie
    // a quarter of the way round.
    EXPECT_NEAR(round.GetLength(), 2 * pi * 10000, 2 * pi * 10000 * 5e-4);
    EXPECT_NEAR(round.GetDistanceAtNode(1), round.GetLength() / 4, 1);
}

TEST(O2DPolyCurveMetrics, CurvesEndToEndWithAnticlockwiseTangents)
{
    O2DPolyCurve curves;
    curves.Add(line({0, 0}, {100, 0}));
    curves.Add(line({0, 100}, {0, 200}));
    curves.Add(line({50, 50}, {50, 0}));
    const O2DPolyCurveMetrics m(curves);
    EXPECT_DOUBLE_EQ(m.GetLength(), 250) << "the jumps between curves count nothing";
    struct Case { double d; CPoint p; int tangent; };
    // The second curve starts at 100, so 150 is 50 units into it. The third starts at 200, so 240
    // is 40 units up from (50, 50). Heading down is 27000 here, where the single curve above gives
    // pi / 2.
    const Case kCases[] = {
        {50, {50, 0}, 0},
        {150, {0, 150}, 27000},
        {240, {50, 10}, 9000},
        {999, {50, 0}, 9000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.d);
        CPoint p;
        int tangent = -1;
        ASSERT_TRUE(m.GetPointAtDistance(c.d, p, tangent));
        EXPECT_EQ(p, c.p);
        EXPECT_EQ(tangent, c.tangent);
    }
    CPoint p;
    int tangent = 0;
    EXPECT_FALSE(O2DPolyCurveMetrics(O2DPolyCurve()).GetPointAtDistance(0, p, tangent));
}

} // namespace
