/*
 * Checks how curves are built from arcs, lines, cubics and rectangles, and how curve collections
 * copy, flatten and hand over their contents. A curve is a list of points with a parallel list of
 * types, and the tests compare both. A cubic adds two handles and an end node to the node already
 * there, so a run of n cubics has 3n + 1 points. A closed curve also ends on a copy of its first
 * node. Collections hold curves at two levels, O2DPolyCurve and O2DPolyPolyCurve, and the last
 * tests cover their copying, ownership and bounds.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using GeomTest::Types;

namespace {

// One call of AppendEllipse and the exact nodes it must give. Angles are in hundredths of a
// degree; 0 points right and a positive sweep runs anticlockwise on screen, so 9000 is the top, at
// negative y.
struct ArcCase {
    std::string name;
    int rx, ry, start, sweep, cx, cy;
    bool smoothEnds;
    std::vector<CPoint> points;
    // The high digit gives the role: 1 for a node on the curve, 2 for the handle leaving a node, 3
    // for the handle arriving at one. In these arcs the low digit is 1 at the ends and 2 at the
    // inner nodes, and a handle takes the digit of its node; smoothEnds turns the ends into 2 as
    // well.
    std::vector<int> types;
};

TEST(O2DCurve, AppendEllipseNodeLists)
{
    // Arcs are cut into equal parts of at most 90 degrees: 100 degrees gives two of 50, with the
    // middle node at (643, -766), not 90 and 10. A start beyond a full turn wraps, so 45000 is the
    // same as 9000 and lands on (0, -100).
    const ArcCase kCases[] = {
        {"whole circle: four quarter cubics, kappa 0.5523", 1000, 1000, 0, 36000, 0, 0, false,
         {{1000, 0}, {1000, -552}, {552, -1000}, {0, -1000}, {-552, -1000}, {-1000, -552}, {-1000, 0},
          {-1000, 552}, {-552, 1000}, {0, 1000}, {552, 1000}, {1000, 552}, {1000, 0}},
         {0x11, 0x21, 0x32, 0x12, 0x22, 0x32, 0x12, 0x22, 0x32, 0x12, 0x22, 0x31, 0x11}},
        {"whole circle with smooth ends", 1000, 1000, 0, 36000, 0, 0, true,
         {{1000, 0}, {1000, -552}, {552, -1000}, {0, -1000}, {-552, -1000}, {-1000, -552}, {-1000, 0},
          {-1000, 552}, {-552, 1000}, {0, 1000}, {552, 1000}, {1000, 552}, {1000, 0}},
         {0x12, 0x22, 0x32, 0x12, 0x22, 0x32, 0x12, 0x22, 0x32, 0x12, 0x22, 0x32, 0x12}},
        {"clockwise quarter of an ellipse", 1000, 500, 0, -9000, 100, 100, false,
         {{1100, 100}, {1100, 376}, {652, 600}, {100, 600}}, {0x11, 0x21, 0x31, 0x11}},
        {"half from the top, anticlockwise", 200, 100, 9000, 18000, 0, 0, false,
         {{0, -100}, {-110, -100}, {-200, -55}, {-200, 0}, {-200, 55}, {-110, 100}, {0, 100}},
         {0x11, 0x21, 0x32, 0x12, 0x22, 0x31, 0x11}},
        {"100 degrees: two equal parts", 1000, 1000, 0, 10000, 0, 0, false,
         {{1000, 0}, {1000, -296}, {869, -576}, {643, -766}, {416, -956}, {117, -1036}, {-174, -985}},
         {0x11, 0x21, 0x32, 0x12, 0x22, 0x31, 0x11}},
        {"270 degrees clockwise from 45, angles as given", 300, 200, 4500, -27000, 50, 60, false,
         {{262, -81}, {379, -3}, {379, 123}, {262, 201}, {145, 280}, {-45, 280}, {-162, 201}, {-279, 123},
          {-279, -3}, {-162, -81}},
         {0x11, 0x21, 0x32, 0x12, 0x22, 0x32, 0x12, 0x22, 0x31, 0x11}},
        {"no sweep: the start node only", 100, 100, 45000, 0, 0, 0, false, {{0, -100}}, {0x11}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        O2DCurve curve;
        curve.AppendEllipse(c.rx, c.ry, c.start, c.sweep, c.cx, c.cy, c.smoothEnds);
        EXPECT_EQ(curve.GetPoints(), c.points);
        EXPECT_EQ(Types(curve), c.types);
        // Even a whole circle, whose last node equals its first, stays open; closing is a separate
        // step.
        EXPECT_FALSE(curve.IsClosed());
    }
}

// Each cubic's middle lies on the true ellipse: a check on the arc geometry that owes nothing to the tables.
TEST(O2DCurve, AppendEllipseCubicsHugTheEllipse)
{
    // Covers both directions, less than a quarter, just over three quarters and two full turns.
    const int kSweeps[] = {36000, -36000, 4500, -13000, 27001, 72000};
    for (int sweep : kSweeps) {
        SCOPED_TRACE(sweep);
        O2DCurve curve;
        // With radii this large, rounding to whole points shifts the result by only about 0.5 /
        // 20000, far below the tolerance of 1e-3.
        const double rx = 30000;
        const double ry = 20000;
        curve.AppendEllipse(int(rx), int(ry), 1234, sweep, 500, -700, false);
        const auto& p = curve.GetPoints();
        ASSERT_EQ((p.size() - 1) % 3, 0u);
        // The division rounds up to whole quarters: 27001 gives 36000 / 9000 = 4 parts, and 72000
        // gives 8, since the arc really goes round twice.
        EXPECT_EQ(int((p.size() - 1) / 3), (std::abs(sweep) + 8999) / 9000);
        for (size_t k = 0; k + 3 < p.size(); k += 3) {
            // The cubic's point at half its length of parameter is (p0 + 3 p1 + 3 p2 + p3) / 8;
            // the centre (500, -700) is then taken off. The factor 3.0 keeps the division from
            // truncating.
            const double mx = (p[k].x + 3.0 * p[k + 1].x + 3.0 * p[k + 2].x + p[k + 3].x) / 8 - 500;
            const double my = (p[k].y + 3.0 * p[k + 1].y + 3.0 * p[k + 2].y + p[k + 3].y) / 8 + 700;
            // Dividing by the radii turns the ellipse into a unit circle, so a point on it has
            // length 1.
            const double onEllipse = std::hypot(mx / rx, my / ry);
            EXPECT_NEAR(onEllipse, 1.0, 1e-3) << "segment " << k / 3;
        }
    }
}

TEST(O2DCurve, ArcsJoinWithLinesOnlyWhenTheEndsDiffer)
{
    O2DCurve curve;
    curve.StartCurve({0, 0});
    // The arc begins at (100, 0), away from the current end (0, 0), so its start becomes a node of
    // its own, joined by a line.
    curve.AppendEllipse(100, 100, 0, 9000, 0, 0, false);
    EXPECT_EQ(curve.GetPoints(), (std::vector<CPoint>{{0, 0}, {100, 0}, {100, -55}, {55, -100}, {0, -100}}));
    EXPECT_EQ(Types(curve), (std::vector<int>{0x11, 0x11, 0x21, 0x31, 0x11}));
    // The next arc starts where this one ended: no line.
    curve.AppendArcSection(100, 100, 9000, 9000, 0, 0, true);
    // Five points plus the three of one cubic. The shared node takes the type 0x12 from the second
    // arc, while the handle before it keeps 0x31.
    EXPECT_EQ(curve.GetPointCount(), 8);
    EXPECT_EQ(Types(curve), (std::vector<int>{0x11, 0x11, 0x21, 0x31, 0x12, 0x22, 0x32, 0x12}));
    // The curve ends at (-100, 0) and began at (0, 0), so closing has to add a node: 8 becomes 9.
    curve.AddClose();
    EXPECT_EQ(curve.GetPointCount(), 9);
    GeomTest::ExpectClosedInvariant(curve);
}

TEST(O2DCurve, RectanglesRunTopLeftClockwise)
{
    const O2DCurve rect(CRect(0, 0, 100, 50));
    EXPECT_EQ(rect.GetPoints(), (std::vector<CPoint>{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));
    EXPECT_EQ(Types(rect), (std::vector<int>(5, 0x11)));
    EXPECT_TRUE(rect.IsClosed());

    O2DCurve swapped;
    swapped.StartCurve({7, 7});
    // AddRect replaces what the curve held: the node (7, 7) is gone. Swapped sides are used as
    // they are, so the rectangle starts at the right and runs the other way round.
    swapped.AddRect(CRect(100, 0, 0, 50));
    EXPECT_EQ(swapped.GetPoints(), (std::vector<CPoint>{{100, 0}, {0, 0}, {0, 50}, {100, 50}, {100, 0}}));

    O2DCurve appended;
    // AppendRect, unlike AddRect, leaves out the closing copy and keeps existing nodes, which lets
    // a path go on through the rectangle's corners.
    appended.AppendRect(CRect(0, 0, 100, 50));
    EXPECT_EQ(appended.GetPoints(), (std::vector<CPoint>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    EXPECT_FALSE(appended.IsClosed());
    appended.AddClose();
    EXPECT_EQ(appended, rect);

    O2DCurve joined;
    joined.StartCurve({-10, -10});
    joined.AppendRect(CRect(0, 0, 100, 50));
    EXPECT_EQ(joined.GetPoints(), (std::vector<CPoint>{{-10, -10}, {0, 0}, {100, 0}, {100, 50}, {0, 50}}));
}

// Nodes as the quick shapes read them: type & 0x70 == 0x10, the closing copy of a closed curve left out.
std::vector<CPoint> outlinePoints(const O2DCurve& c)
{
    std::vector<CPoint> out;
    // The last node of a closed curve repeats the first and would count that corner twice.
    const int n = c.IsClosed() ? c.GetPointCount() - 1 : c.GetPointCount();
    for (int i = 0; i < n; ++i) {
        // Lets through nodes on the curve and skips both kinds of handle, whatever the low digit.
        if ((c.GetType(i) & 0x70) == 0x10)
            out.push_back(c.GetPoint(i));
    }
    return out;
}

TEST(O2DCurve, RoundedRectangleAsTheQuickShapesBuildIt)
{
    O2DCurve c;
    // The four quarter arcs go clockwise from the left end of the top left corner. The straight
    // sides are not added by hand: they arise because an arc starts away from the end of the one
    // before, such as (10, 0) to (90, 0). The arcs must therefore come in this order.
    c.AppendEllipse(10, 10, 18000, -9000, 10, 10, false);
    c.AppendEllipse(10, 10, 9000, -9000, 90, 10, false);
    c.AppendEllipse(10, 10, 0, -9000, 90, 40, false);
    c.AppendEllipse(10, 10, 27000, -9000, 10, 40, false);
    c.AddClose();
    GeomTest::ExpectClosedInvariant(c);
    EXPECT_EQ(outlinePoints(c), (std::vector<CPoint>{{0, 10}, {10, 0}, {90, 0}, {100, 10}, {100, 40}, {90, 50},
                                                     {10, 50}, {0, 40}}));
    // Four arcs of four points make 16, and the closing copy is the 17th.
    EXPECT_EQ(c.GetPointCount(), 17);
    EXPECT_EQ(outlinePoints(O2DCurve(CRect(0, 0, 10, 10))).size(), 4u);
}

TEST(O2DCurve, CubicsLinesAndJoins)
{
    O2DCurve c;
    GeomTest::VerifyCounter verify;
    // A cubic takes its start from the last node, so on an empty curve it must be reported and add
    // nothing.
    c.AddCubic({1, 1}, {2, 2}, {3, 3}, 2, 2, false);
    EXPECT_EQ(verify.Count(), 1) << "no node to start from";
    EXPECT_EQ(c.GetPointCount(), 0);

    c.AddLine({0, 0});   // starts the curve
    // The last two numbers set the low digits of the start and end nodes. The start node, already
    // there, is retyped to 0x13, and the handles follow their nodes: 0x23 and 0x32.
    c.AddCubic({0, 10}, {20, 10}, {20, 0}, 3, 2, false);
    EXPECT_EQ(Types(c), (std::vector<int>{0x13, 0x23, 0x32, 0x12}));
    c.AddLine({30, 0});
    EXPECT_EQ(c.GetOnCurveCount(), 3);

    O2DCurve tail;
    tail.StartCurve({30, 0});
    tail.AddLine({40, 5});
    O2DCurve merged = c;
    merged.AddCurve(tail, false);   // ends coincide: nodes merged
    // Five points and two, less the shared node (30, 0). Forcing the merge changes nothing when
    // the ends already coincide.
    EXPECT_EQ(merged.GetPointCount(), 6);
    O2DCurve forced = c;
    forced.AddCurve(tail, true);
    EXPECT_EQ(forced, merged);
    O2DCurve moved = c;
    // Moves the tail away only after the two merges above have used it. Now the ends differ, so
    // both nodes stay: 5 + 2 = 7.
    tail.SetPoint(0, {35, 0});
    moved.AddCurve(tail, false);
    EXPECT_EQ(moved.GetPointCount(), 7);
    EXPECT_EQ(moved.GetPoint(5), CPoint(35, 0));

    O2DCurve copy;
    // An empty curve takes over the added one along with its closed state.
    copy.AddCurve(O2DCurve(CRect(0, 0, 5, 5)), false);
    EXPECT_TRUE(copy.IsClosed());

    O2DCurve poly;
    poly.AddPolyline(O2DArrayPoint{{0, 0}, {5, 0}, {5, 5}});
    poly.InsertNewStart({-5, 0});
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-5, 0}, {0, 0}, {5, 0}, {5, 5}}));
    // Closing appends a copy of the new start (-5, 0). Opening again clears the state but keeps
    // that node, so the count stays at 5.
    poly.SetIsClosed(true);
    GeomTest::ExpectClosedInvariant(poly);
    EXPECT_EQ(poly.GetPointCount(), 5);
    poly.SetIsClosed(false);
    EXPECT_EQ(poly.GetPointCount(), 5);
    poly.AddLine({9, 9});
    EXPECT_FALSE(poly.IsClosed()) << "adding opens a closed curve";

    // A polyline adds what a line to each of its points adds, to a closed curve too; none leaves it closed.
    O2DCurve byLines(CRect(0, 0, 5, 5));
    // The copy must be taken before byLines changes, so that both start from the same closed
    // rectangle.
    O2DCurve byPolyline(byLines);
    byLines.AddLine({7, 7});
    byLines.AddLine({8, 1});
    byPolyline.AddPolyline(O2DArrayPoint{{7, 7}, {8, 1}});
    EXPECT_EQ(byPolyline, byLines);
    EXPECT_FALSE(byPolyline.IsClosed());
    O2DCurve square(CRect(0, 0, 5, 5));
    square.AddPolyline(O2DArrayPoint());
    EXPECT_EQ(square, O2DCurve(CRect(0, 0, 5, 5)));
}

TEST(O2DCurve, EndCurveRecomputesSmartHandles)
{
    O2DCurve c;
    c.StartCurve({0, 0});
    // The handles are placeholders. Type 4 marks the nodes whose handles EndCurve works out, so
    // they hold no useful position until it is called.
    c.AddCubic({0, 0}, {0, 0}, {100, 0}, 4, 4, false);
    c.AddCubic({0, 0}, {0, 0}, {200, 100}, 4, 4, false);
    c.EndCurve();
    // Ends aim a third of the way to their neighbour; the middle node follows the chord of its neighbours.
    EXPECT_EQ(c.GetPoint(1), CPoint(33, 0));
    EXPECT_EQ(c.GetPoint(5), CPoint(167, 67));
    // The chord from (0, 0) to (200, 100) gives the middle node its direction, and a third of the
    // distance to the neighbour on that side gives a handle its length. Arriving, that is 100 / 3,
    // which puts the handle at (70, -15); leaving, it is 141.4 / 3, which gives (142, 21).
    const double len = std::hypot(200.0, 100.0);
    EXPECT_EQ(c.GetPoint(2), CPoint(std::lround(100 - 200 / len * 100 / 3), std::lround(-100 / len * 100 / 3)));
    EXPECT_EQ(c.GetPoint(4), CPoint(std::lround(100 + 200 / len * std::hypot(100.0, 100.0) / 3),
                                    std::lround(100 / len * std::hypot(100.0, 100.0) / 3)));
}

TEST(O2DPolyCurve, OwnsCurvesAndFlattensOneContourEach)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 10, 10));
    auto* arc = new O2DCurve;
    arc->AppendEllipse(100, 100, 0, 18000, 0, 0, false);
    // The collection takes over the pointer, so the test must not delete arc.
    curves.Add(arc);
    curves.Add(O2DCurve());
    EXPECT_EQ(curves.GetSize(), 3);
    // Holds for the set although the half circle was not closed.
    EXPECT_TRUE(curves.IsClosed());
    EXPECT_EQ(curves.GetBBox(), CRect(-100, -100, 100, 10));

    O2DPolyPolygon flat;
    curves.ExpandAdaptive(flat, 1);
    ASSERT_EQ(flat.GetPolyCount(), 3);
    EXPECT_TRUE(flat.IsClosed());
    EXPECT_EQ(flat.GetPolyAt(0), GeomTest::Square(0, 0, 10, 10));
    // An empty curve still yields a contour, which keeps contour indices equal to curve indices.
    EXPECT_EQ(flat.GetPolyAt(2).GetSize(), 0);
    const O2DArrayPoint half = flat.GetPolyAt(1);
    EXPECT_EQ(half[0], CPoint(100, 0));
    EXPECT_EQ(half[half.GetSize() - 1], CPoint(-100, 0));
    for (const CPoint& p : half)
        EXPECT_NEAR(std::hypot(p.x, p.y), 100, 1.5) << p;

    O2DPolyCurve copy(curves);
    // Changing the copy must leave the source alone, so the curves themselves are copied, not
    // shared.
    copy.GetAt(0).SetPoint(0, {-50, -50});
    EXPECT_EQ(curves.GetAt(0).GetFirstPoint(), CPoint(0, 0));
    EXPECT_THROW(curves.GetAt(3), std::out_of_range);
    curves.InsertAt(0, new O2DCurve(CRect(1, 1, 2, 2)));
    EXPECT_EQ(curves.GetAt(0).GetFirstPoint(), CPoint(1, 1));
    EXPECT_THROW(curves.InsertAt(9, new O2DCurve), std::out_of_range);
    curves.RemoveAt(0);
    // Three, plus one inserted, less one removed: the refused insertion at 9 added nothing.
    EXPECT_EQ(curves.GetSize(), 3);

    O2DPolyCurve fromPolygons;
    // The square comes without its closing point but in a closed set, so the conversion has to add
    // the fifth node.
    O2DPolyPolygon set(GeomTest::Square(0, 0, 5, 5, false), true);
    fromPolygons.AddCurves(set);
    ASSERT_EQ(fromPolygons.GetSize(), 1);
    GeomTest::ExpectClosedInvariant(fromPolygons.GetAt(0));
    EXPECT_EQ(fromPolygons.GetAt(0).GetPointCount(), 5);
}

TEST(O2DPolyPolyCurve, PilferMovesEverything)
{
    O2DPolyPolyCurve a;
    auto* first = new O2DPolyCurve;
    first->AddRect(CRect(0, 0, 10, 10));
    a.Add(first);
    O2DPolyPolyCurve b;
    O2DPolyCurve open;
    O2DCurve line;
    line.AddPolyline(O2DArrayPoint{{20, 20}, {30, 30}});
    open.Add(line);
    b.Add(open);
    // The same object is added twice and counts as two entries.
    b.Add(open);
    a.AppendPilfer(b);
    EXPECT_EQ(a.GetSize(), 3);
    // The entries are moved, not copied, so the source must end up empty.
    EXPECT_EQ(b.GetSize(), 0);
    EXPECT_EQ(a.GetBBox(), CRect(0, 0, 30, 30));

    O2DOutline outline;
    a.ExpandAdaptive(outline, 1);
    // The outline has one entry for an O2DPolyCurve and keeps the closed state separately for
    // them: the rectangle is closed, the lines are open.
    ASSERT_EQ(outline.GetSize(), 3);
    EXPECT_TRUE(outline.IsClosed(0));
    EXPECT_FALSE(outline.IsClosed(1));

    const O2DPolyPolyCurve copy(a);
    // Changes a node two levels down; the copy still has (10, 0), so copying reaches through both
    // levels.
    a.GetAt(0).GetAt(0).SetPoint(1, {99, 0});
    EXPECT_EQ(copy.GetAt(0).GetAt(0).GetPoint(1), CPoint(10, 0));
}

} // namespace
