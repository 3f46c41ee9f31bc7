/*
 * Exercises the editing side of O2DCurve: retyping, removing, inserting and moving points,
 * reversing, rotating, hit testing and flattening. A curve is a flat array of points with a
 * parallel array of types, where the high hex digit tells a node (1) from a first (2) or second
 * (3) control point and the low digit is the move type. Indices passed in and returned count
 * control points as well as nodes. The tests build small curves through polyline() or circle(),
 * edit them and compare exact points, types or returned indices. Refusals that raise a report are
 * counted with GeomTest::VerifyCounter.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using GeomTest::Types;

namespace {

O2DCurve polyline(std::initializer_list<CPoint> pts)
{
    O2DCurve c;
    for (const CPoint& p : pts)
        c.AddLine(p);
    return c;
}

O2DCurve circle()
{
    O2DCurve c;
    c.AppendEllipse(1000, 1000, 0, 36000, 0, 0, true);
    c.AddClose();
    return c;
}

// Zero when o, a and b lie on one line, and growing with the distance from that line. The product
// is formed in double so large coordinates cannot overflow it.
double cross(const CPoint& o, const CPoint& a, const CPoint& b)
{
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

TEST(O2DCurveEdit, ChangeOnCurveTypeReturnsTheNodesNewIndex)
{
    O2DCurve c = polyline({{0, 0}, {100, 0}, {200, 0}});
    EXPECT_EQ(c.ChangeOnCurveType(1, 4), 3) << "the straight segment before gained two control points";
    // The handles sit at thirds of each straight segment, rounded to whole units: 100/3 gives 33
    // and 200/3 gives 67, then the same again from 100.
    EXPECT_EQ(c.GetPoints(), (std::vector<CPoint>{{0, 0}, {33, 0}, {67, 0}, {100, 0}, {133, 0}, {167, 0}, {200, 0}}));
    // A handle carries the move type of the node it belongs to: 0x34 and 0x24 flank the changed
    // node 0x14, while 0x21 and 0x31 keep the type 1 of the two end nodes.
    EXPECT_EQ(Types(c), (std::vector<int>{0x11, 0x21, 0x34, 0x14, 0x24, 0x31, 0x11}));

    // Starts counting only here, so the successful change above has no part in the two reports
    // expected below.
    GeomTest::VerifyCounter verify;
    EXPECT_EQ(c.ChangeOnCurveType(2, 1), 2) << "a control point is refused";
    EXPECT_EQ(c.ChangeOnCurveType(3, 9), 3) << "an unknown move is refused";
    EXPECT_EQ(verify.Count(), 2);
    EXPECT_EQ(c.ChangeOnCurveType(0, 2), 0);
}

TEST(O2DCurveEdit, SmoothAndSymmetricAlignTheHandles)
{
    O2DCurve c;
    c.StartCurve({0, 0});
    c.AddCubic({0, -50}, {40, -50}, {50, 0}, 1, 1, false);
    c.AddCubic({60, 40}, {100, 50}, {100, 0}, 1, 1, false);
    const CPoint node = c.GetPoint(3);

    O2DCurve smooth = c;
    EXPECT_EQ(smooth.ChangeOnCurveType(3, 2), 3);
    EXPECT_EQ(smooth.GetPointMoveType(3), 2);
    // Rounding the handles to whole units keeps them from being exactly in line, so the cross
    // product is given some room instead of being compared with zero.
    EXPECT_LE(std::abs(cross(node, smooth.GetPoint(2), smooth.GetPoint(4))), 100.0);
    // Turning the incoming handle must not change its length: it began at (40, -50), which is 10
    // and 50 away from the node at (50, 0).
    EXPECT_NEAR(std::hypot(smooth.GetPoint(2).x - 50.0, smooth.GetPoint(2).y), std::hypot(10.0, 50.0), 1.0);

    O2DCurve symmetric = c;
    symmetric.ChangeOnCurveType(3, 3);
    const CPoint in = symmetric.GetPoint(2);
    const CPoint out = symmetric.GetPoint(4);
    // Mirrored handles have the node as their midpoint, so their sum is twice the node, give or
    // take one unit of rounding.
    EXPECT_NEAR(in.x + out.x, 2 * node.x, 1);
    EXPECT_NEAR(in.y + out.y, 2 * node.y, 1);
}

TEST(O2DCurveEdit, RemoveOnCurvePointReturnsWhatTakesItsPlace)
{
    struct Case {
        std::string name;
        O2DCurve curve;
        int node;
        // Index after the removal of the node that now stands there: the following one, the new
        // last one if the end was removed, or -1 if nothing is left. In the line and cubic case it
        // is 3, because two handles now precede the node.
        int result;
        std::vector<CPoint> points;
    };
    // Removing node 1 merges a line and a cubic. The result needs a first handle that the line
    // never had, and it lands at 8, a third of the span from 0 to 25 rounded; the second handle
    // (20, 5) is kept.
    O2DCurve mixed = polyline({{0, 0}, {10, 0}});
    mixed.AddCubic({15, 5}, {20, 5}, {25, 0}, 1, 1, false);
    const Case kCases[] = {
        {"interior", polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), 1, 1, {{0, 0}, {20, 0}, {30, 0}}},
        {"last", polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), 3, 2, {{0, 0}, {10, 0}, {20, 0}}},
        {"first", polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), 0, 0, {{10, 0}, {20, 0}, {30, 0}}},
        {"line then cubic joins as a cubic", mixed, 1, 3, {{0, 0}, {8, 0}, {20, 5}, {25, 0}}},
        {"first of a closed square", O2DCurve(CRect(0, 0, 10, 10)), 0, 0, {{10, 0}, {10, 10}, {0, 10}, {10, 0}}},
        {"the only node", polyline({{5, 5}}), 0, -1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The case table is const and the removal changes the curve, so each case works on a copy.
        O2DCurve curve = c.curve;
        EXPECT_EQ(curve.RemoveOnCurvePoint(c.node), c.result);
        EXPECT_EQ(curve.GetPoints(), c.points);
    }
    O2DCurve joined = mixed;
    joined.RemoveOnCurvePoint(1);
    EXPECT_EQ(Types(joined), (std::vector<int>{0x11, 0x21, 0x31, 0x11}));
}

TEST(O2DCurveEdit, AppendNodeSplitsLinesAndCubics)
{
    O2DCurve line = polyline({{0, 0}, {100, 0}});
    // The parameters are the node that starts the segment, the position of the new node and the
    // curve parameter of the split. The result is the index of the new node.
    EXPECT_EQ(line.AppendNode(0, {50, 0}, 0.5f), 1);
    EXPECT_EQ(line.GetPoints(), (std::vector<CPoint>{{0, 0}, {50, 0}, {100, 0}}));
    EXPECT_EQ(line.GetType(1), 0x11);

    O2DCurve cubic;
    cubic.StartCurve({0, 0});
    cubic.AddCubic({0, 100}, {100, 100}, {100, 0}, 1, 1, false);
    EXPECT_EQ(cubic.AppendNode(0, {50, 75}, 0.5f), 3);
    // Halving the control polygon gives these points: (0, 50), (50, 100) and (100, 50) first, then
    // (25, 75) and (75, 75), then the new node (50, 75). The shape of the cubic is unchanged.
    EXPECT_EQ(
        cubic.GetPoints(), (std::vector<CPoint>{{0, 0}, {0, 50}, {25, 75}, {50, 75}, {75, 75}, {100, 50}, {100, 0}}));
    // The node put into a cubic is smooth (2), since both halves share a tangent there, while the
    // one put into a line above has type 1. The outer handles keep the type of their ends.
    EXPECT_EQ(Types(cubic), (std::vector<int>{0x11, 0x21, 0x32, 0x12, 0x22, 0x31, 0x11}));

    GeomTest::VerifyCounter verify;
    EXPECT_EQ(cubic.AppendNode(6, {0, 0}, 0.5f), -1) << "the last node starts no segment";
    EXPECT_EQ(verify.Count(), 1);
}

// Every edit keeps a closed curve's closing copy equal to its first node.
TEST(O2DCurveEdit, ClosedCurvesStayClosedThroughEdits)
{
    using Edit = std::function<void(O2DCurve&)>;
    const std::pair<const char*, Edit> kEdits[] = {
        {"move the first node",
            [](O2DCurve& c) {
                c.SetPoint(0, {1100, 50});
            }},
        {"move the closing copy",
            [](O2DCurve& c) {
                // The last index is the closing copy, so this edit has to carry back to node 0.
                c.SetPoint(c.GetPointCount() - 1, {900, -40});
            }},
        {"move the handle before the closing copy",
            [](O2DCurve& c) {
                c.SetPoint(c.GetPointCount() - 2, {1000, 300});
            }},
        {"retype the first node", [](O2DCurve& c) { c.SetMoveType(0, 3); }},
        {"make the first node smart", [](O2DCurve& c) { EXPECT_EQ(c.ChangeOnCurveType(0, 4), 0); }},
        {"make the closing copy symmetric",
            [](O2DCurve& c) { EXPECT_EQ(c.ChangeOnCurveType(c.GetPointCount() - 1, 3), 0); }},
        {"remove the first node", [](O2DCurve& c) { EXPECT_EQ(c.RemoveOnCurvePoint(0), 0); }},
        {"remove the node before the copy", [](O2DCurve& c) { c.RemoveOnCurvePoint(c.GetPointCount() - 4); }},
        {"split the last segment",
            [](O2DCurve& c) {
                // Three places before the closing copy is the node that starts the last cubic, and
                // AppendNode needs the start of a segment.
                c.AppendNode(c.GetPointCount() - 4, {700, 700}, 0.5f);
            }},
        {"reverse", [](O2DCurve& c) { c.Reverse(); }},
        {"rotate", [](O2DCurve& c) { c.Rotate(6); }},
        {"smart points",
            [](O2DCurve& c) {
                c.SetMoveType(3, 4);
                c.UpdateSmartPoints(true);
            }},
    };
    for (const auto& [name, edit] : kEdits) {
        SCOPED_TRACE(name);
        // Each edit gets a fresh circle, so a failure belongs to the edit named in the trace
        // alone.
        O2DCurve c = circle();
        edit(c);
        GeomTest::ExpectClosedInvariant(c);
    }
}

TEST(O2DCurveEdit, MovingPointsFollowsTheMoveRules)
{
    O2DCurve c;
    c.StartCurve({0, 0});
    c.AddCubic({0, -50}, {50, -50}, {100, 0}, 1, 2, false);
    c.AddCubic({150, 50}, {200, 50}, {200, 0}, 2, 1, false);
    // A node carries both handles.
    O2DCurve moved = c;
    // The node moves by (10, 10), and the handles (50, -50) and (150, 50) move by the same amount.
    moved.SetPoint(3, {110, 10});
    EXPECT_EQ(moved.GetPoint(2), CPoint(60, -40));
    EXPECT_EQ(moved.GetPoint(4), CPoint(160, 60));

    // Smooth: the opposite handle turns onto the line, keeping its length.
    O2DCurve smooth = c;
    // The dragged handle now points straight up from the node at (100, 0), so the other must point
    // straight down. Its old offset (50, 50) is 70.7 long, which rounds to 71.
    smooth.SetPoint(2, {100, -50});
    EXPECT_EQ(smooth.GetPoint(4), CPoint(100, 71));

    // Symmetric: mirrored.
    O2DCurve symmetric = c;
    symmetric.SetMoveType(3, 3);
    // The handle is now offset (30, 20) from the node, so the opposite one goes to (-30, -20) from
    // it.
    symmetric.SetPoint(4, {130, 20});
    EXPECT_EQ(symmetric.GetPoint(2), CPoint(70, -20));

    // Sharp: left alone.
    O2DCurve sharp = c;
    sharp.SetMoveType(3, 1);
    sharp.SetPoint(2, {0, 0});
    EXPECT_EQ(sharp.GetPoint(4), CPoint(150, 50));
}

TEST(O2DCurveEdit, HitTestFindsSegmentAndParameter)
{
    const O2DCurve line = polyline({{0, 0}, {100, 0}, {100, 100}});
    int seg = -1;
    float t = -1;
    CPoint at;
    // The query is 4 away from the first segment and the tolerance is 5. Two units further down,
    // the same query misses.
    EXPECT_TRUE(line.HitTest({30, 4}, 5, &seg, &t, &at));
    EXPECT_EQ(seg, 0);
    EXPECT_NEAR(t, 0.3f, 1e-6);
    EXPECT_EQ(at, CPoint(30, 0));
    EXPECT_FALSE(line.HitTest({30, 6}, 5, &seg, &t, &at));
    EXPECT_TRUE(line.HitTest({104, 50}, 5, &seg, &t, &at));
    EXPECT_EQ(seg, 1);
    // The corner belongs to both segments, at the end of one and the start of the other. It also
    // shows that a distance equal to the tolerance counts as a hit, even at 0.
    EXPECT_TRUE(line.HitTest({100, 0}, 0, &seg, &t, &at));
    EXPECT_EQ(seg, 0) << "a tie keeps the earlier segment";
    EXPECT_NEAR(t, 1.0f, 1e-6);

    O2DCurve cubic;
    cubic.StartCurve({0, 0});
    cubic.AddCubic({0, 100}, {100, 100}, {100, 0}, 1, 1, false);
    // The top of the arch is (50, 75) at parameter 0.5, exactly 5 below the query. One unit more
    // is a miss.
    ASSERT_TRUE(cubic.HitTest({50, 80}, 5, &seg, &t, &at));
    EXPECT_EQ(seg, 0);
    EXPECT_NEAR(t, 0.5f, 1e-4);
    EXPECT_EQ(at, CPoint(50, 75));
    EXPECT_FALSE(cubic.HitTest({50, 81}, 5, nullptr, nullptr, nullptr));
    EXPECT_FALSE(O2DCurve().HitTest({0, 0}, 100, &seg, &t, &at));
}

TEST(O2DCurveEdit, ReverseTwiceIsTheIdentity)
{
    O2DCurve c = circle();
    // A line beyond the closing copy gives the curve two different ends, so the reversal shows in
    // its first point.
    c.AddLine({0, 0});
    // Moving one handle makes the circle lopsided, so wrongly ordered points could not pass
    // unnoticed.
    c.SetPoint(1, {1100, -300});
    const O2DCurve original = c;
    c.Reverse();
    EXPECT_EQ(c.GetFirstPoint(), CPoint(0, 0));
    EXPECT_EQ(c.GetType(c.GetPointCount() - 2), 0x32) << "a first control point became a second one";
    EXPECT_EQ(c.GetType(1), 0x12);
    c.Reverse();
    EXPECT_EQ(c, original);
}

TEST(O2DCurveEdit, NavigationNeighboursAndRotation)
{
    O2DCurve square(CRect(0, 0, 10, 10));
    EXPECT_EQ(square.GetNextOnCurvePoint(4), 4) << "an end gives itself";
    EXPECT_EQ(square.GetPrevOnCurvePoint(0), 0);

    O2DArrayPoint pts;
    std::vector<int> indices;
    square.GetNeighbors(0, &pts, &indices);
    // Neighbours wrap round a closed curve and skip the closing copy at index 4: before node 0
    // comes node 3, and after node 3 comes node 0. GetNextOnCurvePoint and GetPrevOnCurvePoint do
    // not wrap.
    EXPECT_EQ(pts.GetData(), (std::vector<CPoint>{{0, 10}, {0, 0}, {10, 0}}));
    EXPECT_EQ(indices, (std::vector<int>{3, 0, 1}));
    square.GetNeighbors(3, &pts, &indices);
    EXPECT_EQ(indices, (std::vector<int>{2, 3, 0}));

    const O2DCurve open = polyline({{0, 0}, {10, 0}, {20, 0}});
    open.GetNeighbors(0, &pts, &indices);
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));

    O2DCurve c = circle();
    c.GetNeighbors(1, nullptr, &indices);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "a control point stands for the next node";
    EXPECT_EQ(c.GetOnCurvePoint(1), 3);
    EXPECT_EQ(c.GetOnCurvePoint(2), 3);
    EXPECT_EQ(c.FindClosestOnCurvePoint({-900, 100}), 6);
    // Node 0 and its closing copy are at the same distance.
    EXPECT_EQ(c.FindClosestOnCurvePoint({1000, 0}), 0) << "the first of equals";
    EXPECT_EQ(O2DCurve().FindClosestOnCurvePoint({0, 0}), -1);

    square.Rotate(2);
    // Node 2 becomes the start, and the closing copy is made anew from it. An open curve has no
    // such freedom, so it is refused below and left as it was.
    EXPECT_EQ(square.GetPoints(), (std::vector<CPoint>{{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}));
    GeomTest::VerifyCounter verify;
    O2DCurve openCopy = open;
    openCopy.Rotate(1);
    EXPECT_EQ(openCopy, open);
    EXPECT_EQ(verify.Count(), 1);
}

TEST(O2DCurveEdit, GeneratedHandlesContinueTheIncomingTangent)
{
    const O2DCurve c = polyline({{0, 0}, {100, 0}});
    CPoint c1;
    CPoint c2;
    c.GenControlPoints(1, {200, 100}, c1, c2);
    // The chord from (100, 0) to (200, 100) is 141.4 long, and a third of it is 47.1. The first
    // handle goes that far along the incoming direction. The second lies as far before the end,
    // along the direction mirrored about the chord, giving 100 - 47.1 = 53.
    EXPECT_EQ(c1, CPoint(147, 0));
    EXPECT_EQ(c2, CPoint(200, 53));

    const O2DCurve single = polyline({{0, 0}});
    single.GenControlPoints(0, {30, 0}, c1, c2);
    // With no segment before the node there is no tangent to continue, so the handles lie on the
    // chord at its thirds.
    EXPECT_EQ(c1, CPoint(10, 0));
    EXPECT_EQ(c2, CPoint(20, 0));
}

TEST(O2DCurveEdit, FlatteningStaysWithinTolerance)
{
    const O2DCurve c = circle();
    for (int tol : {1, 10, 100}) {
        SCOPED_TRACE(tol);
        O2DArrayPoint flat;
        c.ExpandAdaptive(flat, tol);
        ASSERT_GE(flat.GetSize(), 5);
        EXPECT_EQ(flat[0], CPoint(1000, 0));
        EXPECT_EQ(flat[flat.GetSize() - 1], CPoint(1000, 0)) << "a closed curve ends on its first node";
        for (int k = 0; k + 1 < flat.GetSize(); ++k) {
            // The chord's middle is no further from the circle than the tolerance (and rounding).
            const double mx = (flat[k].x + flat[k + 1].x) / 2.0;
            const double my = (flat[k].y + flat[k + 1].y) / 2.0;
            EXPECT_LE(1000 - std::hypot(mx, my), std::max(tol, 1) + 1.0);
        }
    }
    O2DArrayPoint coarse;
    O2DArrayPoint fine;
    c.ExpandAdaptive(coarse, 100);
    // A tolerance of 0 is accepted and still ends in a finite list of points.
    c.ExpandAdaptive(fine, 0);
    EXPECT_LT(coarse.GetSize(), fine.GetSize());
}

} // namespace
