/*
 * Checks the sign, rounding and edge-case rules of the geometry value types against small figures
 * that can be worked out by hand. Coordinates are screen ones with y growing downwards, so a
 * clockwise turn leads from +x to +y, and the vector and straight-line tests share that sense.
 * Angles in radians are compared to within 1e-12, while integer angles count hundredths of a
 * degree and must match exactly. The tests share no state.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLine.h"
#include "platform/geom/O2DMatrix3x3.h"
#include "platform/geom/O2DParametricBezier.h"
#include "platform/geom/O2DStraightLine.h"
#include "platform/geom/O2DVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using std::numbers::pi;

namespace {

TEST(O2DVector, SignConventionsAreScreenSense)
{
    struct Case {
        const char* name;
        O2DVector v;
        O2DVector firstPerp;
        double clockwise;
        // 36000 less the clockwise turn, so 7 pi / 4 (31500) gives 4500; a turn of nothing stays 0
        // and does not become 36000.
        int anticlockwise;
    };
    const Case kCases[] = {
        {"bottom edge, left to right", {10, 0}, {0, 10}, 0, 0},
        {"left edge, top to bottom", {0, 10}, {-10, 0}, pi / 2, 27000},
        {"up the screen", {0, -10}, {10, 0}, 3 * pi / 2, 9000},
        {"right to left", {-10, 0}, {0, -10}, pi, 18000},
        {"up and right", {10, -10}, {10, 10}, 7 * pi / 4, 4500},
        {"zero", {0, 0}, {0, 0}, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        O2DVector first;
        O2DVector second;
        c.v.Perpendiculars(first, second);
        EXPECT_EQ(first, c.firstPerp);
        EXPECT_EQ(second.dx, -first.dx);
        EXPECT_EQ(second.dy, -first.dy);
        EXPECT_NEAR(c.v.ClockwiseAngle(), c.clockwise, 1e-12);
        EXPECT_EQ(c.v.AntiClockwiseAngle(), c.anticlockwise);
    }
}

TEST(O2DVector, AnglesBetweenAndFromPolarForm)
{
    EXPECT_NEAR(O2DVector(1, 0).ClockwiseAngle(O2DVector(0, 1)), pi / 2, 1e-12);
    EXPECT_NEAR(O2DVector(0, 1).ClockwiseAngle(O2DVector(1, 0)), 3 * pi / 2, 1e-12);
    const O2DVector acw(pi / 2, false, 2);
    EXPECT_NEAR(acw.dx, 0, 1e-12);
    EXPECT_NEAR(acw.dy, -2, 1e-12);
    const O2DVector cw(pi / 2, true, 2);
    EXPECT_NEAR(cw.dy, 2, 1e-12);

    O2DVector v(3, 4);
    v.Normalize(10);
    EXPECT_NEAR(v.dx, 6, 1e-12);
    EXPECT_NEAR(v.dy, 8, 1e-12);
    O2DVector zero;
    zero.Normalize();
    EXPECT_EQ(zero, O2DVector());
    EXPECT_EQ(O2DVector(3, 4).Project(CPoint(10, 10), 5), CPoint(13, 14));
    // Halves round away from zero: 0.5 to 1 and -2.5 to -3.
    EXPECT_EQ(O2DVector(0.5, -2.5).AsCPoint(), CPoint(1, -3));
}

TEST(O2DStraightLine, AngleAndSignedDistanceRoundTrip)
{
    O2DStraightLine down;
    down.SetFinite({0, 0}, {0, 10});
    EXPECT_NEAR(down.GetAngle(), pi / 2, 1e-12);

    O2DStraightLine line;
    line.SetFinite({0, 0}, {10, 0});
    struct Case { O2DDblPoint p; double distance; };
    // Positive on the side of CWPerpendicular(a -> b): below a left-to-right line.
    const Case kCases[] = {{{3, 5}, 5}, {{3, -5}, -5}, {{20, 2}, 2}, {{-4, 0}, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        O2DDblPoint foot;
        const double d = line.GetDistanceAtPoint(c.p, &foot);
        EXPECT_DOUBLE_EQ(d, c.distance);
        // The foot is not clamped to the segment: (20, 2) has its foot at (20, 0), though the line
        // ends at x = 10.
        EXPECT_EQ(foot, O2DDblPoint(c.p.x, 0));
        EXPECT_EQ(line.GetPointAtDistance(c.p, d), c.p);
    }
}

TEST(O2DStraightLine, IntersectionsRespectEachLinesBounds)
{
    O2DStraightLine a;
    a.SetFinite({0, 0}, {10, 0});
    O2DStraightLine b;
    b.SetFinite({5, -5}, {5, 5});
    O2DDblPoint at;
    ASSERT_TRUE(a.Intersect(b, at));
    EXPECT_EQ(at, O2DDblPoint(5, 0));

    O2DStraightLine shortB;
    shortB.SetFinite({5, -5}, {5, -1});
    EXPECT_FALSE(a.Intersect(shortB, at));
    O2DStraightLine ray;
    // A half-infinite line starts at its first point and runs on through the second, so this one
    // crosses y = 0; the next starts at y = -1 and runs up, away from it.
    ray.SetHalfInfinite({5, -5}, {5, -1});
    EXPECT_TRUE(a.Intersect(ray, at));
    O2DStraightLine backwards;
    backwards.SetHalfInfinite({5, -1}, {5, -5});
    EXPECT_FALSE(a.Intersect(backwards, at));
    O2DStraightLine parallel;
    parallel.SetInfinite({0, 1}, {10, 1});
    EXPECT_FALSE(a.Intersect(parallel, at));
    EXPECT_TRUE(a.IsParallel(parallel, 1e-9));
    EXPECT_FALSE(O2DStraightLine().IsParallel(parallel, 1e-9));

    EXPECT_TRUE(a.Intersect(CRect(8, -1, 20, 1)));
    EXPECT_TRUE(a.Intersect(CRect(20, 1, 8, -1)));   // corners in any order
    EXPECT_FALSE(a.Intersect(CRect(11, -1, 20, 1)));
    O2DStraightLine infinite;
    infinite.SetInfinite({0, 0}, {10, 0});
    EXPECT_TRUE(infinite.Intersect(CRect(11, -1, 20, 1)));

    // The tolerance is not compared with the plain distance: a point 0.05 off the line passes with
    // 0.01.
    EXPECT_TRUE(a.IsPointOnLine({5, 0.05}, 0.01));
    EXPECT_FALSE(a.IsPointOnLine({12, 0}, 0.01));
    EXPECT_FALSE(O2DStraightLine().IsPointOnLine({0, 0}, 1));
    double y = 0;
    O2DStraightLine slope;
    slope.SetFinite({0, 0}, {10, 5});
    ASSERT_TRUE(slope.EvaluateY(4, y));
    EXPECT_DOUBLE_EQ(y, 2);
    O2DStraightLine vertical;
    vertical.SetFinite({0, 0}, {0, 10});
    // A vertical line has no single y for an x, even at the x where it lies.
    EXPECT_FALSE(vertical.EvaluateY(0, y));

    O2DStraightLine perp;
    perp.SetPerpendicular(a, {3, 7});
    ASSERT_TRUE(perp.Intersect(a, at));
    EXPECT_EQ(at, O2DDblPoint(3, 0));
    // Unlike the foot from GetDistanceAtPoint, the closest point stays within the segment. So (13,
    // 4) is measured to the end (10, 0), and 3 and 4 give 5.
    EXPECT_EQ(a.ClosestPointOnLine({-5, 3}), O2DDblPoint(0, 0));
    EXPECT_DOUBLE_EQ(a.Distance({13, 4}), 5);
}

TEST(O2DLine, InfiniteLineAgainstWidenedSegment)
{
    const O2DLine line(0, 0, 10, 0);
    O2DDblPoint at;
    // The segment reaches y = 0 at a quarter beyond its end.
    EXPECT_FALSE(line.Intersect(O2DLine(5, 5, 5, 1), at, 0.1));
    // The tolerance is a fraction of the segment's length: 0.3 of 4 carries it on from y = 1 to
    // -0.2, past the line, while 0.1 stops at 0.6.
    ASSERT_TRUE(line.Intersect(O2DLine(5, 5, 5, 1), at, 0.3));
    EXPECT_EQ(at, O2DDblPoint(5, 0));
    EXPECT_FALSE(line.Intersect(O2DLine(0, 1, 10, 1), at, 1));
    EXPECT_TRUE(O2DLine().IsEmpty());
}

TEST(O2DDblPoint, MapsIntoRectanglesAndBack)
{
    const CRect r(10, 20, 110, 220);
    EXPECT_EQ(O2DDblPoint(0.5, 0.25).GetMappedPoint(r), O2DDblPoint(60, 70));
    EXPECT_EQ(O2DDblPoint(CPoint(60, 70), r), O2DDblPoint(0.5, 0.25));
    // With no width to divide by, x comes back as 0 while y is still mapped: (70 - 20) / 200 =
    // 0.25.
    EXPECT_EQ(O2DDblPoint(CPoint(60, 70), CRect(10, 20, 10, 220)), O2DDblPoint(0, 0.25));
    EXPECT_EQ(O2DDblSize(CSize(50, 50), r), O2DDblSize(0.5, 0.25));
    EXPECT_EQ(O2DDblPoint(-2.5, 2.5).AsCPoint(), CPoint(-3, 3));
}

TEST(O2DMatrix3x3, PostMultipliesAndDividesByW)
{
    O2DMatrix3x3 m;
    m.SetTranslate(10, 0);
    m.AndScale(2, 2);
    m.AndTranslate(5, 5);
    O2DDblPoint out;
    m.LinearMult({1, 1}, out);
    // Steps act in the order of the calls: x is (1 + 10) * 2 + 5 = 27 and y is (1 + 0) * 2 + 5 =
    // 7.
    EXPECT_EQ(out, O2DDblPoint(27, 7));

    O2DMatrix3x3 flat;
    // With this element 0, w is 0 for every point: the coordinates come back undivided and one
    // verify failure is counted.
    flat.Set(2, 2, 0);
    GeomTest::VerifyCounter verify;
    flat.LinearMult({3, 4}, out);
    EXPECT_EQ(out, O2DDblPoint(3, 4));
    EXPECT_EQ(verify.Count(), 1);
}

TEST(O2DParametricBezier, EvaluatesRounded)
{
    O2DParametricBezier b;
    CPoint p;
    b.GetPoint(0.5f, p);
    EXPECT_EQ(p, CPoint(0, 0));
    b.Set({0, 0}, {0, 100}, {100, 100}, {100, 0});
    b.GetPoint(0.5f, p);
    // At one half the weights are 1, 3, 3 and 1 eighths: x = (300 + 100) / 8 = 50 and y = (300 +
    // 300) / 8 = 75.
    EXPECT_EQ(p, CPoint(50, 75));
    b.GetPoint(1.0f, p);
    EXPECT_EQ(p, CPoint(100, 0));
}

} // namespace
