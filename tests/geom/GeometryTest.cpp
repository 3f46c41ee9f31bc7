/*
 * Checks the geometry functions of O2DGeometry and the line fitting of O2DCurveOptimal, mostly
 * through tables of inputs with worked results. Points are integers with y growing down the
 * screen, so an anticlockwise turn from the x axis leads to negative y. Integer angles are
 * hundredths of a degree, while the double ones are radians. The fitting tests sample a known
 * shape, fit a curve to the samples and then hit-test the samples against the fit. Every test
 * builds its own objects, so none depends on another having run.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DCurveOptimal.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLine.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using GeomTest::Points;
using GeomTest::Square;
using std::numbers::pi;

namespace {

// The three-point form gives the angle at the middle argument, swept from the first point to the
// third. Swapping the outer points gives the rest of the full turn: 9000 becomes 36000 - 9000 =
// 27000. A point on the centre has no direction and yields 0.
TEST(O2DGeometry, CalcAngleIsAnticlockwiseFromTheFirstPoint)
{
    struct Case { CPoint from; CPoint to; int angle; };
    const Case kCases[] = {
        {{1000, 0}, {0, -1000}, 9000},   // up the screen
        {{1000, 0}, {0, 1000}, 27000},
        {{0, -1000}, {1000, 0}, 27000},  // the other order
        {{1000, 0}, {-1000, 0}, 18000},
        {{1000, 0}, {1000, -1000}, 4500},
        {{1000, 0}, {2000, 0}, 0},
        {{0, 0}, {1000, 0}, 0},          // coincident with the centre
        {{1000, 0}, {0, 0}, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(O2DGeometry::CalcAngle(c.from, {0, 0}, c.to), c.angle) << c.from << " -> " << c.to;
    // Relative to the centre the points are (1000, 0) and (0, -100), so their unequal distances
    // must not affect the angle.
    EXPECT_EQ(O2DGeometry::CalcAngle({1100, 100}, {100, 100}, {100, 0}), 9000) << "about another centre";

    // The two-point form is measured at the second point from the positive x axis, so (0, -10),
    // straight up, is pi / 2.
    EXPECT_DOUBLE_EQ(O2DGeometry::CalcAngle({0, -10}, {0, 0}), pi / 2);
    EXPECT_DOUBLE_EQ(O2DGeometry::CalcAngle({0, 10}, {0, 0}), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(O2DGeometry::CalcAngle({-10, 0}, {0, 0}), pi);
    EXPECT_DOUBLE_EQ(O2DGeometry::CalcAngle({5, 5}, {5, 5}), 0);
}

TEST(O2DGeometry, DistancesRoundOrTruncate)
{
    struct Case { CPoint a; CPoint b; int rounded; int truncated; };
    // CalcDist rounds and IDist truncates: (2, 3) is sqrt(13) = 3.61 away, giving 4 and 3, while
    // (1, 1) is 1.41 away and gives 1 both ways.
    const Case kCases[] = {
        {{0, 0}, {3, 4}, 5, 5}, {{0, 0}, {1, 1}, 1, 1}, {{0, 0}, {2, 3}, 4, 3}, {{-1, -1}, {1, 2}, 4, 3},
        {{0, 0}, {0, 0}, 0, 0}, {{10, 10}, {10, 3}, 7, 7},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(O2DGeometry::CalcDist(c.a, c.b), c.rounded) << c.a << c.b;
        EXPECT_EQ(O2DGeometry::IDist(c.a, c.b), c.truncated) << c.a << c.b;
    }
    const int kMax = std::numeric_limits<int>::max();
    const int kMin = std::numeric_limits<int>::min();
    // Each coordinate difference here is 4294967295, which no int holds, so the subtraction must
    // be done in a wider type before the result is clamped.
    EXPECT_EQ(O2DGeometry::IDist({kMin, kMin}, {kMax, kMax}), kMax) << "no overflow, clamped";
    EXPECT_EQ(O2DGeometry::CalcDist({kMin, 0}, {kMax, 0}), kMax);
    // 46341 squared is 2147488281, just above the largest int, though the distance itself fits
    // easily.
    EXPECT_EQ(O2DGeometry::IDist({0, 0}, {46341, 0}), 46341);
}

TEST(O2DGeometry, SegmentIntersection)
{
    struct Case { O2DLine a; O2DLine b; bool meets; CPoint at; };
    // A hit needs both segments to reach the crossing: in the last row the carrying lines meet at
    // (11, 0), one unit past the end of the first segment.
    const Case kCases[] = {
        {{0, 0, 10, 10}, {0, 10, 10, 0}, true, {5, 5}},
        {{0, 0, 10, 0}, {10, 0, 10, 10}, true, {10, 0}},   // ends included
        {{0, 0, 3, 1}, {0, 1, 3, 0}, true, {2, 1}},        // (1.5, 0.5) rounded
        {{0, 0, 10, 0}, {0, 1, 10, 1}, false, {}},
        {{0, 0, 10, 0}, {5, 0, 15, 0}, false, {}},         // collinear counts as parallel
        {{0, 0, 10, 0}, {11, -5, 11, 5}, false, {}},
    };
    for (const auto& c : kCases) {
        CPoint at(-99, -99);
        EXPECT_EQ(O2DGeometry::Intersection(c.a, c.b, at), c.meets);
        if (c.meets) {
            EXPECT_EQ(at, c.at);
        }
    }
}

TEST(O2DGeometry, PointInRegionWithHoleInBothModes)
{
    // The inner square is a hole only under the even-odd rule: (50, 50) lies in two contours, an
    // even count, yet it is inside some contour. Points on an edge count as inside in both modes,
    // even (25, 50) on the edge of the hole.
    O2DPolyPolygon ring;
    ring.AddPolygon(Square(0, 0, 100, 100));
    ring.AddPolygon(Square(25, 25, 75, 75));
    struct Case { CPoint p; bool evenOdd; bool anyContour; };
    const Case kCases[] = {
        {{50, 50}, false, true}, {{10, 10}, true, true}, {{150, 50}, false, false},
        {{25, 50}, true, true}, {{100, 100}, true, true}, {{101, 50}, false, false},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(O2DGeometry::IsPointInRegion(c.p, ring, true), c.evenOdd) << c.p;
        EXPECT_EQ(O2DGeometry::IsPointInRegion(c.p, ring, false), c.anyContour) << c.p;
    }
}

TEST(O2DGeometry, PointNearRegionUsesClosingEdgesOfClosedPolygonsOnly)
{
    // The left side of this square is the edge back to the first point, so it exists only in the
    // closed outline; that is why (-3, 50) is near one and not the other. The tolerance is
    // inclusive, as distance 3 passes with 3 and fails with 2.
    const O2DArrayPoint corners = Square(0, 0, 100, 100, false);
    O2DOutline closed;
    closed.Add(O2DPolyPolygon(corners), true);
    O2DOutline open;
    open.Add(O2DPolyPolygon(corners), false);
    EXPECT_TRUE(O2DGeometry::IsPointNearRegion({-3, 50}, closed, 3));
    EXPECT_FALSE(O2DGeometry::IsPointNearRegion({-3, 50}, closed, 2));
    EXPECT_FALSE(O2DGeometry::IsPointNearRegion({-3, 50}, open, 3));
    EXPECT_TRUE(O2DGeometry::IsPointNearRegion({50, 104}, open, 4));
    EXPECT_FALSE(O2DGeometry::IsPointNearRegion({50, 50}, closed, 10)) << "near the edge, not inside";
    // A single point has no edges but is still measured against: (10, 11) is 3 and 4 away from (7,
    // 7), a distance of exactly 5.
    O2DOutline dot;
    dot.Add(O2DPolyPolygon(O2DArrayPoint{{7, 7}}), false);
    EXPECT_TRUE(O2DGeometry::IsPointNearRegion({10, 11}, dot, 5));
}

// Samples of a known cubic: the fit must pass within tol of every sample.
TEST(O2DGeometry, FitCurveStaysWithinTolerance)
{
    // The second cubic leaves (100000, 0) in the direction the first arrives, so the known curve
    // has a smooth join there.
    O2DCurve known;
    known.StartCurve({0, 0});
    known.AddCubic({0, 30000}, {100000, 30000}, {100000, 0}, 1, 1, false);
    known.AddCubic({100000, -40000}, {150000, -40000}, {160000, 20000}, 1, 1, false);
    O2DArrayPoint samples;
    known.ExpandAdaptive(samples, 2);
    // With too few samples the quarter limit below would say little about how well the fit
    // simplifies.
    ASSERT_GT(samples.GetSize(), 40);
    for (double tol : {10.0, 200.0}) {
        SCOPED_TRACE(tol);
        O2DCurve fit;
        ASSERT_TRUE(O2DGeometry::FitCurve(fit, samples, false, tol, 0, 0, -1, 1));
        EXPECT_EQ(fit.GetFirstPoint(), CPoint(0, 0));
        EXPECT_EQ(fit.GetLastPoint(), CPoint(160000, 20000));
        // Without this limit a fit that simply returned every sample as a node would pass.
        EXPECT_LT(fit.GetOnCurveCount(), samples.GetSize() / 4);
        for (const CPoint& s : samples)
            EXPECT_TRUE(fit.HitTest(s, int(tol) + 1, nullptr, nullptr, nullptr)) << s;
    }
}

TEST(O2DGeometry, FitCurveKeepsStraightRunsAndClosesClosedFits)
{
    // The second loop starts at y = 10 so that the corner (1000, 0) is not added twice.
    O2DArrayPoint l;
    for (int x = 0; x <= 1000; x += 10)
        l.Add({x, 0});
    for (int y = 10; y <= 1000; y += 10)
        l.Add({1000, y});
    O2DCurve fit;
    ASSERT_TRUE(O2DGeometry::FitCurve(fit, l, false, 5, 1, 0, -1, 1));
    // The 201 samples must shrink to three points with no control points between them, and the
    // corner must stay exactly where it was.
    EXPECT_EQ(fit.GetPoints(), (std::vector<CPoint>{{0, 0}, {1000, 0}, {1000, 1000}}));

    O2DArrayPoint ring;
    ring.AppendEllipse({0, 0}, {10000, 10000}, 0, 36000, 72, false);
    ASSERT_TRUE(O2DGeometry::FitCurve(fit, ring, true, 20, 0, 0, -1, 1));
    GeomTest::ExpectClosedInvariant(fit);
    for (const CPoint& s : ring)
        EXPECT_TRUE(fit.HitTest(s, 21, nullptr, nullptr, nullptr)) << s;

    // The curve holds points before the refused call, so a count of 0 shows that a failed fit
    // empties its output. Two equal points span no length to fit.
    fit.AddLine({5, 5});
    EXPECT_FALSE(O2DGeometry::FitCurve(fit, O2DArrayPoint{{3, 3}, {3, 3}}, false, 5, 0, 0, -1, 1));
    EXPECT_EQ(fit.GetPointCount(), 0);
}

TEST(O2DGeometry, FitCurveHonoursEndTangents)
{
    O2DArrayPoint arc;
    arc.AppendEllipse({0, 0}, {10000, 10000}, 0, 9000, 30, false);
    // Both tangents point in the direction of travel: the arc starts at the right going up and
    // ends at the top going left.
    const O2DDblPoint tangents[2] = {{0, -1}, {-1, 0}};
    O2DCurve fit;
    ASSERT_TRUE(O2DGeometry::FitCurve(fit, arc, false, 50, 0, 0, -1, 1, 1000, tangents));
    // The step from an end node to its neighbouring control point shows the tangent there, so one
    // component must be exactly 0 and the other must have the right sign.
    const CSize first = fit.GetPoint(1) - fit.GetPoint(0);
    const int n = fit.GetPointCount();
    const CSize last = fit.GetPoint(n - 1) - fit.GetPoint(n - 2);
    EXPECT_EQ(first.cx, 0);
    EXPECT_LT(first.cy, 0);
    EXPECT_EQ(last.cy, 0);
    EXPECT_LT(last.cx, 0);
}

TEST(O2DCurveOptimal, FitsInPixelsThenMapsToTheSpread)
{
    // The tolerance applies before the transform: 21 points on a line from 0 to 100 reduce to two,
    // and only then does the scale of 750 make the end 75000.
    O2DArrayDblPoint pts;
    for (int k = 0; k <= 20; ++k)
        pts.Add({k * 5.0, 0.0});
    O2DCurve out;
    ASSERT_TRUE(O2DCurveOptimal::FitWithLines(out, pts, O2DLtScale(750), 3, false));
    EXPECT_EQ(out.GetPoints(), (std::vector<CPoint>{{0, 0}, {75000, 0}}));
    EXPECT_FALSE(O2DCurveOptimal::FitWithLines(out, O2DArrayDblPoint{{1, 1}}, O2DLtScale(750), 3, false));

    // The path turns by roughly 90 degrees at (30, 0) and by less than 6 degrees at its other
    // points, so only that corner exceeds pi / 4.
    O2DArrayDblPoint corner{{0, 0}, {10, 0}, {20, 0.5}, {30, 0}, {30, 10}, {30.5, 20}, {30, 30}};
    ASSERT_TRUE(O2DCurveOptimal::FitWithLines(out, corner, O2DLtGeneral(), 0.1, false, pi / 4));
    bool cornerKept = false;
    for (int i = 0; i < out.GetPointCount(); ++i)
        cornerKept = cornerKept || out.GetPoint(i) == CPoint(30, 0);
    EXPECT_TRUE(cornerKept);
}

TEST(O2DGeometry, ExpandLinesSplitsLongEdgesEvenly)
{
    // The limit is in units of 72000: 0.32 allows 23040, so the 72000 edge needs four pieces of
    // 18000 and the 1000 edge stays whole.
    O2DPolyPolygon in(O2DArrayPoint{{0, 0}, {72000, 0}, {72000, 1000}}, false);
    O2DPolyPolygon out;
    O2DGeometry::ExpandLines(in, out, 0.32);
    EXPECT_EQ(
        Points(out), (std::vector<CPoint>{{0, 0}, {18000, 0}, {36000, 0}, {54000, 0}, {72000, 0}, {72000, 1000}}));
    EXPECT_FALSE(out.IsClosed());

    // A closed set without its closing copy still splits its closing edge.
    O2DPolyPolygon closed(O2DArrayPoint{{0, 0}, {10, 0}, {10, 30}}, true);
    // Input and output are the same object. With a limit of 20, the edge of 30 and the closing
    // edge of about 31.6 are both halved, the latter at (5, 15).
    O2DGeometry::ExpandLines(closed, closed, 20.0 / 72000);
    EXPECT_EQ(Points(closed), (std::vector<CPoint>{{0, 0}, {10, 0}, {10, 15}, {10, 30}, {5, 15}}));
    EXPECT_TRUE(closed.IsClosed());
}

TEST(O2DGeometry, FastBresenhamKeepsBothEnds)
{
    struct Case { CPoint a; CPoint b; int step; std::vector<CPoint> out; };
    // A larger step takes every step-th point of the full line and then the end: step 2 keeps x =
    // 0, 2 and 4 and adds (5, 2). An end that is already on a step is not repeated, nor is a
    // single point.
    const Case kCases[] = {
        {{0, 0}, {5, 2}, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {5, 2}, 2, {{0, 0}, {2, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {5, 2}, 5, {{0, 0}, {5, 2}}},
        {{3, 3}, {3, 0}, 1, {{3, 3}, {3, 2}, {3, 1}, {3, 0}}},
        {{1, 1}, {1, 1}, 1, {{1, 1}}},
    };
    for (const auto& c : kCases) {
        O2DArrayPoint out;
        O2DGeometry::FastBresenham(c.a, c.b, c.step, out);
        EXPECT_EQ(Points(out), c.out) << c.a << c.b << " step " << c.step;
    }
}

TEST(O2DGeometry, IsRectangleGivesTheUnrotatedRectangle)
{
    CRect r;
    int rotation = -1;
    CPoint centre;
    ASSERT_TRUE(O2DGeometry::IsRectangle(O2DCurve(CRect(0, 0, 100, 50)), r, rotation, centre));
    EXPECT_EQ(r, CRect(0, 0, 100, 50));
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(centre, CPoint(50, 25));

    // Turning about the centre leaves the centre in place. The turned corners are rounded to
    // integers, hence the tolerance of 1 on the recovered sides.
    O2DCurve turned(CRect(0, 0, 10000, 5000));
    O2DLtGeneral(CPoint(5000, 2500), O2DLtRotate(3000)).ApplyTo(turned);
    ASSERT_TRUE(O2DGeometry::IsRectangle(turned, r, rotation, centre));
    EXPECT_EQ(rotation, 3000);
    EXPECT_EQ(centre, CPoint(5000, 2500));
    EXPECT_NEAR(r.Width(), 10000, 1);
    EXPECT_NEAR(r.Height(), 5000, 1);

    // Running the outline the other way must not show up as another rotation or as swapped sides.
    O2DCurve reversed(CRect(0, 0, 100, 50));
    reversed.Reverse();
    ASSERT_TRUE(O2DGeometry::IsRectangle(reversed, r, rotation, centre));
    EXPECT_EQ(r, CRect(0, 0, 100, 50));
    EXPECT_EQ(rotation, 0);

    O2DCurve sheared(CRect(0, 0, 100, 100));
    O2DLtShearX(0.2).ApplyTo(sheared);
    EXPECT_FALSE(O2DGeometry::IsRectangle(sheared, r, rotation, centre));
    O2DCurve open(CRect(0, 0, 100, 100));
    open.SetIsClosed(false);
    EXPECT_FALSE(O2DGeometry::IsRectangle(open, r, rotation, centre));
    // The added node lies in the middle of the top edge and leaves the shape unchanged, so the
    // refusal comes from the node count alone.
    O2DCurve fiveNodes(CRect(0, 0, 100, 100));
    fiveNodes.AppendNode(0, {50, 0}, 0.5f);
    EXPECT_FALSE(O2DGeometry::IsRectangle(fiveNodes, r, rotation, centre));
}

} // namespace
