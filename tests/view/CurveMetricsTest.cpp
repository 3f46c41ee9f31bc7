// Curve metrics: points at, before and past the ends of open and closed curves, offsets, projection onto the
// curve, x-only measuring; rotation matrices and their Euler angles; the parametric Bézier segment.
#include "support/VerifyRecorder.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "render/CurveMetrics.h"
#include "view/ParametricBezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double kPi = std::numbers::pi;

// Sub-curve 0: an open polyline (0,0) → (1000,0) → (1000,2000); 1: a closed 1000-unit square from (0,0)
// clockwise on screen; 2: a single point.
O2DPolyCurve MetricsTestCurves()
{
    // The open polyline is 1000 + 2000 = 3000 units long and the square 4000; the wrapped
    // distances in the tests below are counted from these two lengths.
    O2DPolyCurve curves;
    O2DCurve open;
    open.StartCurve({0, 0});
    open.AddLine({1000, 0});
    open.AddLine({1000, 2000});
    curves.Add(open);
    curves.AddRect(CRect(0, 0, 1000, 1000));
    O2DCurve dot;
    dot.StartCurve({5, 5});
    curves.Add(dot);
    return curves;
}

// Angles run anticlockwise as seen on screen while y grows downwards, so heading down is 3π/2 and
// heading up is π/2.
TEST(CurveMetrics, PointsAtAndPastTheEnds)
{
    CurveMetrics metrics;
    metrics.Build(MetricsTestCurves());
    ASSERT_EQ(metrics.GetCurveCount(), 3);
    struct Case {
        const char* name;
        int curve;
        double d;
        CPoint point;
        double angle;
    };
    // Past the end the distance is reduced by the length: 3400 - 3000 = 400. Before the start the
    // two kinds differ: the open curve runs on straight backwards, so -250 gives (-250,0), while
    // the closed one wraps, so -500 becomes 3500, halfway up the last side. A distance exactly on
    // a corner or on the open end belongs to the side that finishes there, hence angle 0 at 1000
    // and no wrap at 3000. The far open case is about 3·10^9, more than a 32-bit int can hold.
    const Case cases[] = {
        {"open start", 0, 0, {0, 0}, 0},
        {"open middle of the first side", 0, 400, {400, 0}, 0},
        {"open corner", 0, 1000, {1000, 0}, 0},
        {"open second side, heading down", 0, 1500, {1000, 500}, 3 * kPi / 2},
        {"open end", 0, 3000, {1000, 2000}, 3 * kPi / 2},
        {"open past the end wraps by the length", 0, 3400, {400, 0}, 0},
        {"open far past the end", 0, 3000.0 * 1000001 + 400, {400, 0}, 0},
        {"open before the start extends the first side", 0, -250, {-250, 0}, 0},
        {"closed start", 1, 0, {0, 0}, 0},
        {"closed third side, heading left", 1, 2250, {750, 1000}, kPi},
        {"closed past the end wraps", 1, 4500, {500, 0}, 0},
        {"closed before the start wraps back", 1, -500, {0, 500}, kPi / 2},
        {"closed many turns back", 1, -4000.0 * 250000 - 500, {0, 500}, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = metrics.GetPointAtDistance(c.curve, c.d, 0, 0);
        ASSERT_TRUE(at.has_value());
        // Points have integer coordinates and compare exactly; the angle is a double and needs the
        // tolerance.
        EXPECT_EQ(at->point, c.point);
        EXPECT_NEAR(at->angle, c.angle, 1e-9);
    }
}

// A position that cannot be given comes back as an empty optional, not as a point at the origin,
// so a caller has to test the result before using it.
TEST(CurveMetrics, CurvesWithoutSegmentsAndBadInput)
{
    CurveMetrics metrics;
    metrics.Build(MetricsTestCurves());
    EXPECT_FALSE(metrics.GetPointAtDistance(2, 0, 0, 0).has_value()) << "a single point has no segments";
    EXPECT_EQ(metrics.GetDistanceAt(2, 0), 0.0);
    EXPECT_FALSE(metrics.GetPointAtDistance(9, 0, 0, 0).has_value());
    // Taking away whole lengths brings neither NaN nor infinity onto the curve, so both are
    // refused.
    EXPECT_FALSE(metrics.GetPointAtDistance(0, std::nan(""), 0, 0).has_value());
    EXPECT_FALSE(metrics.GetPointAtDistance(0, INFINITY, 0, 0).has_value());
    EXPECT_EQ(CurveMetricsCurve(O2DCurve()).GetLength(), 0.0) << "an empty curve";
}

// Vertex 1 closes the first side at 1000, vertex 2 the second at 3000. An index outside the curve,
// too high or negative, gives the full length.
TEST(CurveMetrics, DistancesAtVertices)
{
    CurveMetrics metrics;
    metrics.Build(MetricsTestCurves());
    const struct {
        int vertex;
        double distance;
    } cases[] = {{0, 0}, {1, 1000}, {2, 3000}, {99, 3000}, {-1, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertex);
        EXPECT_EQ(metrics.GetDistanceAt(0, c.vertex), c.distance);
    }
}

// The third argument shifts the point at right angles to the local direction, the fourth at right
// angles to the line joining the curve's ends; each check leaves the other at 0.
TEST(CurveMetrics, OffsetsAcrossTheDirectionAndTheChord)
{
    CurveMetrics metrics;
    metrics.Build(MetricsTestCurves());
    // Heading right, a positive normal offset lies below on screen; heading down, to the left.
    EXPECT_EQ(metrics.GetPointAtDistance(0, 500, 100, 0)->point, CPoint(500, 100));
    // Distance 2000 lies 1000 units down the second side, at (1000,1000).
    EXPECT_EQ(metrics.GetPointAtDistance(0, 2000, 100, 0)->point, CPoint(900, 1000));
    // The chord runs from (0,0) to (1000,2000); its anticlockwise perpendicular points up and right.
    const double len = std::hypot(1000.0, 2000.0);
    // With a chord length of about 2236.07 the shift is 89.4 right and 44.7 up, which rounds to
    // the point (589,-45).
    const auto chord = metrics.GetPointAtDistance(0, 500, 0, 100);
    EXPECT_EQ(chord->point, CPoint(500 + static_cast<int>(std::lround(2000 / len * 100)),
                                   static_cast<int>(std::lround(-1000 / len * 100))));
    const CurveMetricsCurve* closed = metrics.GetCurve(1);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->GetPointOnChordOffset(500, 40), CPoint(500, -40)) << "ends that meet: the x axis";
}

// The distance passed in through best is a limit as well as a result: a foot counts only if it is
// nearer, and then replaces it.
TEST(CurveMetrics, ProjectingAPointOntoTheCurve)
{
    CurveMetrics metrics;
    metrics.Build(MetricsTestCurves());
    struct Case {
        const char* name;
        int curve;
        CPoint q;
        int first;
        int last;
        bool found;
        double along;
        double best;
    };
    // A first and last of -1 search the whole curve. With 0 and 1 the second side is left out, so
    // (1200,1000) falls back to the corner at 1000. For (-20,700) the foot is (0,700), 300 up the
    // last side: 3000 + 300 = 3300.
    const Case cases[] = {
        {"foot on the first side", 0, {500, 300}, -1, -1, true, 500, 300},
        {"foot on the second side", 0, {1200, 1000}, -1, -1, true, 2000, 200},
        {"the corner itself", 0, {1100, -100}, -1, -1, true, 1000, std::hypot(100.0, 100.0)},
        {"the open end", 0, {1000, 2300}, -1, -1, true, 3000, 300},
        {"only the first side", 0, {1200, 1000}, 0, 1, true, 1000, std::hypot(200.0, 1000.0)},
        {"closed: the start, never the end", 1, {-30, -40}, -1, -1, true, 0, 50},
        {"closed: the last side", 1, {-20, 700}, -1, -1, true, 3300, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting limit is larger than any distance here, and -1 is no valid position, so a
        // result left unwritten would show.
        double best = 1e300;
        double along = -1;
        EXPECT_EQ(metrics.ProjectPoint(c.curve, c.q, &best, c.first, c.last, &along), c.found);
        EXPECT_NEAR(along, c.along, 1e-6);
        EXPECT_NEAR(best, c.best, 1e-6);
    }
    double along = -1;
    // The nearest foot is 300 away and the limit is 10, so the call fails and must leave along
    // untouched.
    double best = 10;
    EXPECT_FALSE(metrics.ProjectPoint(0, {500, 300}, &best, -1, -1, &along)) << "nothing nearer than given";
    EXPECT_EQ(along, -1);
    // Without a limit to compare with, the nearest foot is accepted.
    EXPECT_TRUE(metrics.ProjectPoint(0, {500, 300}, nullptr, -1, -1, &along));
    VerifyRecorder checks;
    EXPECT_FALSE(metrics.ProjectPoint(0, {500, 300}, nullptr, -1, -1, nullptr)) << "nowhere to put the answer";
    EXPECT_EQ(checks.Count(), 1);
}

// Each side is a 3-4-5 triangle 5000 long, 10000 together. Measured in x only, the sides count
// 3000 each; the step back to the left adds to the length instead of cancelling the first.
TEST(CurveMetrics, XOnlyMeasuresHorizontalSteps)
{
    O2DPolyCurve curves;
    O2DCurve zigzag;
    zigzag.StartCurve({0, 0});
    zigzag.AddLine({3000, 4000});
    zigzag.AddLine({0, 8000});
    curves.Add(zigzag);
    CurveMetrics metrics;
    metrics.Build(curves);
    EXPECT_EQ(metrics.GetDistanceAt(0, 5), 10000);
    // Distances measured the old way would be wrong under the new flag, so a Rebuild has to follow
    // before positions can be asked for again.
    metrics.SetXOnly(true);
    EXPECT_FALSE(metrics.GetPointAtDistance(0, 0, 0, 0).has_value()) << "the flag change drops the table";
    metrics.Rebuild(curves);
    EXPECT_EQ(metrics.GetDistanceAt(0, 5), 6000);
    for (const auto& segment : metrics.GetCurve(0)->GetSegments())
        EXPECT_EQ(segment.angle, 0.0);

    O2DPolyCurve more = curves;
    more.Add(zigzag);
    VerifyRecorder checks;
    metrics.Rebuild(more);   // more sub-curves than records: a failed check, the ones there are rebuilt
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_EQ(metrics.GetCurveCount(), 1);
    EXPECT_EQ(metrics.GetDistanceAt(0, 5), 6000);
}

// The first angle stays inside ±π/2 in these cases, where the three angles can be told apart
// again.
TEST(RotationMatrix, EulerAnglesRoundTrip)
{
    const double cases[][3] = {
        {0, 0, 0}, {0.3, -0.2, 1.1}, {-1.2, 1.5, -3.0}, {1.5, -kPi / 2, kPi}, {-0.01, 0.7, -kPi / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1] << ", " << c[2]);
        RotationMatrix m;
        m.SetFromEuler(c[0], c[1], c[2]);
        double a1 = 0, a2 = 0, a3 = 0;
        m.GetEuler(a1, a2, a3);
        EXPECT_NEAR(a1, c[0], 1e-9);
        EXPECT_NEAR(a2, c[1], 1e-9);
        EXPECT_NEAR(a3, c[2], 1e-9);
    }
    // With the first angle at π/2 the other two turn about the same axis and cannot be separated.
    // GetEuler reports both as 0, so 0.4 and 0.8 do not come back; starting them at 1 proves that
    // they are written.
    RotationMatrix locked;
    locked.SetFromEuler(kPi / 2, 0.4, 0.8);
    double a1 = 0, a2 = 1, a3 = 1;
    locked.GetEuler(a1, a2, a3);
    EXPECT_NEAR(a1, kPi / 2, 1e-6);
    EXPECT_EQ(a2, 0.0);
    EXPECT_EQ(a3, 0.0);
}

TEST(RotationMatrix, ProductsAndVectors)
{
    // A positive quarter turn takes the x axis to -y, which is upwards on screen, and leaves z
    // alone.
    RotationMatrix quarter;
    quarter.SetRotationZ(kPi / 2);
    double x = 1, y = 0, z = 5;
    quarter.Transform(x, y, z);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, -1, 1e-12);
    EXPECT_NEAR(z, 5, 1e-12);

    RotationMatrix twice = quarter;
    twice.MultiplyBy(quarter);
    RotationMatrix half;
    half.SetRotationZ(kPi);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(twice.m[i], half.m[i], 1e-12) << i;

    // A default-constructed matrix is the identity. Multiplying by ones and zeros brings in no
    // rounding, so the elements are compared exactly.
    RotationMatrix a;
    a.SetFromEuler(0.2, 0.3, 0.4);
    RotationMatrix product;
    RotationMatrix::Multiply(product, a, RotationMatrix());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(product.m[i], a.m[i]) << i;
}

TEST(ParametricBezier, NewSegmentSitsAtTheOriginUntilSet)
{
    ParametricBezier segment(0.25, 0.5);
    EXPECT_EQ(segment.m_xStart, 0.25);
    EXPECT_EQ(segment.m_xEnd, 0.5);
    for (const float t : {0.0f, 0.3f, 1.0f}) {
        // The point starts away from the origin so that a GetPoint that wrote nothing would fail.
        CPoint p(9, 9);
        segment.GetPoint(t, p);
        EXPECT_EQ(p, CPoint(0, 0));
    }
    // At t = 0.5 the four points weigh 1, 3, 3 and 1 eighths: x = (900 + 300) / 8 = 150, y = (900
    // + 900) / 8 = 225.
    segment.Set({0, 0}, {0, 300}, {300, 300}, {300, 0});
    CPoint mid;
    segment.GetPoint(0.5f, mid);
    EXPECT_EQ(mid, CPoint(150, 225));
}

} // namespace
