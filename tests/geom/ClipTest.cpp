/*
 * Checks polygon clipping, fill rules, overlap tests, line splitting, the mapping of clipped
 * polygons back to curves, and parallel offsets of polylines. The inputs are small squares, lines
 * and circles whose results can be worked out by hand, and the tests compare areas, contour
 * counts, points or boxes with them. The region helper builds closed inputs, and
 * expectOrientedAsOrientOne checks the winding and nesting of what the clipper returns. The y axis
 * points down, so a contour that runs clockwise on screen has a positive signed area. Return
 * values differ: GpcPolygonClip gives non-zero on success, MapExpandedCurves gives zero.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DBOPolyIntersection.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometricLineOperations.h"
#include "platform/geom/O2DLineExpander.h"
#include "platform/geom/O2DMapCurves.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using GeomTest::Points;
using GeomTest::SignedArea;
using GeomTest::Square;

namespace {

// Contours go in as given, whatever their direction and even if they overlap; the fill rule tests
// depend on that.
O2DPolyPolygon region(std::initializer_list<O2DArrayPoint> contours)
{
    O2DPolyPolygon set;
    for (const auto& c : contours)
        set.AddPolygon(c);
    // The flag belongs to the whole set and decides how a subject is clipped: closed sets as
    // areas, open ones as polylines (see OpenSubjectsAreClippedAsPolylines).
    set.SetClosed(true);
    return set;
}

// Every closed contour ends on its first point, outer contours run +1 and holes -1.
void expectOrientedAsOrientOne(const O2DPolyPolygon& set, const std::vector<int>& holes)
{
    std::vector<int> dirs;
    std::vector<int> depths;
    // Depth is the nesting level: an outer contour is at an even depth, a hole at an odd one.
    set.GetDirectionsAndDepths(dirs, depths);
    for (int i = 0; i < set.GetPolyCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(set.GetPolyAt(i).IsClosed());
        // holes lists contour indices, not flags. With {1}, contour 0 must run +1 at an even depth
        // and contour 1 must run -1 at an odd depth.
        const bool hole = std::find(holes.begin(), holes.end(), i) != holes.end();
        EXPECT_EQ(dirs[i], hole ? -1 : 1);
        EXPECT_EQ(depths[i] % 2 == 1, hole);
    }
}

TEST(O2DShapeMan, FourOperationsOnOverlappingSquares)
{
    const O2DPolyPolygon a = region({Square(0, 0, 100, 100)});
    const O2DPolyPolygon b = region({Square(50, 50, 150, 150)});
    struct Case { const char* name; int op; double area; int contours; };
    // Both squares have area 10000 and share 50 x 50 = 2500. So a minus b is 7500, the exclusive
    // or is 2 x 7500 and the union is 20000 - 2500. The exclusive or leaves two L shapes that
    // touch only at the corners (100, 50) and (50, 100), hence two contours and no hole.
    const Case kCases[] = {
        {"difference", 0, 7500, 1},
        {"intersection", 1, 2500, 1},
        {"exclusive or", 2, 15000, 2},
        {"union", 3, 17500, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        O2DPolyPolygon result;
        // A stale entry goes in so that the check for an empty list proves the call clears it, not
        // just that it adds nothing.
        std::vector<int> holes{42};
        EXPECT_NE(O2DShapeMan::GpcPolygonClip(a, b, result, c.op, &holes), 0);
        EXPECT_DOUBLE_EQ(SignedArea(result), c.area);
        EXPECT_EQ(result.GetPolyCount(), c.contours);
        EXPECT_TRUE(holes.empty());
        EXPECT_TRUE(result.IsClosed());
        expectOrientedAsOrientOne(result, holes);
    }
}

TEST(O2DShapeMan, ContainedSquareLeavesAHoleAfterTheOuter)
{
    const O2DPolyPolygon outer = region({Square(0, 0, 100, 100)});
    // The inner square anticlockwise: the fill rule, not the direction, makes the hole.
    O2DArrayPoint inner = Square(25, 25, 75, 75);
    // Reversing the points changes only the direction; the shape stays the same.
    std::reverse(inner.begin(), inner.end());
    O2DPolyPolygon result;
    std::vector<int> holes;
    ASSERT_NE(O2DShapeMan::GpcPolygonClip(outer, region({inner}), result, 0, &holes), 0);
    ASSERT_EQ(result.GetPolyCount(), 2);
    // The hole is reported by its index in the result. It comes after its outer contour, so the
    // index is 1.
    EXPECT_EQ(holes, (std::vector<int>{1}));
    // The hole runs the other way and counts as negative: 10000 - 2500. Had both contours run the
    // same way, the sum would be 12500.
    EXPECT_DOUBLE_EQ(SignedArea(result), 7500);
    expectOrientedAsOrientOne(result, holes);
    EXPECT_EQ(result.GetPolyAt(0).GetBBox(), CRect(0, 0, 100, 100));

    // The two squares are disjoint. The return value tells whether the operation ran, so callers
    // must look at the result itself to learn that nothing is left. The list of holes may be
    // omitted, as here.
    O2DPolyPolygon none;
    EXPECT_NE(O2DShapeMan::GpcPolygonClip(region({Square(0, 0, 10, 10)}), region({Square(20, 20, 30, 30)}), none, 1), 0)
        << "an empty result is a success";
    EXPECT_TRUE(none.IsEmpty());
}

TEST(O2DShapeMan, BadOperationFailsWithAnEmptyResult)
{
    // The counter has to exist before the call it watches; the unknown operation must be reported
    // exactly once.
    GeomTest::VerifyCounter verify;
    O2DPolyPolygon result = region({Square(0, 0, 1, 1)});
    // One object serves as subject, clip and result, so the failing call also wipes its own input.
    EXPECT_EQ(O2DShapeMan::GpcPolygonClip(result, result, result, 7), 0);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(verify.Count(), 1);
}

TEST(O2DShapeMan, FillRulesDecideOverlaps)
{
    // Two overlapping squares in one set, both clockwise.
    const O2DPolyPolygon twice = region({Square(0, 0, 100, 100), Square(50, 50, 150, 150)});
    O2DPolyPolygon out;
    // Without a rule, Simplify uses even-odd: 20000 less the 2500 overlap taken out of both
    // squares gives 15000. Non-zero keeps the overlap once, which gives 17500. The same out is
    // used again, so its old contours must be replaced, not added to.
    ASSERT_TRUE(O2DShapeMan::Simplify(twice, out));
    EXPECT_DOUBLE_EQ(SignedArea(out), 15000) << "even-odd drops the overlap";
    ASSERT_TRUE(O2DShapeMan::Simplify(twice, out, O2DFillRule::NonZero));
    EXPECT_DOUBLE_EQ(SignedArea(out), 17500);
    EXPECT_EQ(out.GetPolyCount(), 1);
    EXPECT_TRUE(out.IsClosed());

    // A bow tie: its two lobes wind opposite ways, so Positive keeps one.
    const O2DPolyPolygon bowTie = region({O2DArrayPoint{{0, 0}, {100, 100}, {100, 0}, {0, 100}}});
    ASSERT_TRUE(O2DShapeMan::Simplify(bowTie, out, O2DFillRule::EvenOdd));
    EXPECT_EQ(out.GetPolyCount(), 2);
    // The diagonals cross at (50, 50). The right lobe runs clockwise and is kept; it is a triangle
    // with base 100 and height 50, so its area is 2500.
    ASSERT_TRUE(O2DShapeMan::Simplify(bowTie, out, O2DFillRule::Positive));
    EXPECT_EQ(out.GetPolyCount(), 1);
    EXPECT_DOUBLE_EQ(SignedArea(out), 2500);
}

TEST(O2DShapeMan, OpenSubjectsAreClippedAsPolylines)
{
    // The line sticks out 50 on both sides of the square, so both ends have to be cut.
    O2DPolyPolygon line(O2DArrayPoint{{-50, 50}, {150, 50}}, false);
    O2DPolyPolygon result;
    ASSERT_NE(O2DShapeMan::GpcPolygonClip(line, region({Square(0, 0, 100, 100)}), result, 1), 0);
    ASSERT_EQ(result.GetPolyCount(), 1);
    EXPECT_FALSE(result.IsClosed());
    const O2DArrayPoint inside = result.GetPolyAt(0);
    EXPECT_EQ(inside.GetSize(), 2);
    // The box has no height because the line is level. It fixes the two ends at x = 0 and x = 100
    // but not their order.
    EXPECT_EQ(inside.GetBBox(), CRect(0, 50, 100, 50));
}

TEST(O2DShapeMan, SutherlandHodgmanClipsToARectangle)
{
    const O2DArrayDblPoint square{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}, {-50, -50}};
    O2DArrayDblPoint out;
    // The rectangle is given with its sides swapped and must still work as 0 to 100 both ways. The
    // part shared with the square is 50 x 50.
    ASSERT_TRUE(O2DShapeMan::SutherlandHodgmanClip(square, CRect(100, 100, 0, 0), out));
    EXPECT_TRUE(out.IsClosed());
    EXPECT_EQ(out.GetSize(), 5);
    // Shoelace sum, which is twice the signed area. The last point repeats the first, so stopping
    // one short covers the closing edge too. The absolute value makes the check independent of
    // direction.
    double area = 0;
    for (int i = 0; i + 1 < out.GetSize(); ++i)
        area += out[i].x * out[i + 1].y - out[i + 1].x * out[i].y;
    EXPECT_DOUBLE_EQ(std::abs(area) / 2, 2500);
    // out still holds the previous polygon; a clip that leaves nothing must return false and also
    // empty it.
    EXPECT_FALSE(O2DShapeMan::SutherlandHodgmanClip(square, CRect(60, 60, 100, 100), out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_FALSE(O2DShapeMan::SutherlandHodgmanClip(square, CRect(50, -50, 100, 100), out)) << "an edge has no area";
}

TEST(O2DBOPolyIntersection, OverlapNeedsArea)
{
    const O2DPolyPolygon a = region({Square(0, 0, 100, 100)});
    EXPECT_TRUE(O2DBOPolyIntersection::IsOverlayed(a, region({Square(50, 50, 150, 150)})));
    // The squares share the whole edge x = 100 but no area, so this is not an overlap.
    EXPECT_FALSE(O2DBOPolyIntersection::IsOverlayed(a, region({Square(100, 0, 200, 100)}))) << "touching";
    EXPECT_FALSE(O2DBOPolyIntersection::IsOverlayed(a, region({Square(300, 0, 400, 100)})));
    EXPECT_TRUE(O2DBOPolyIntersection::IsOverlayed(a, region({Square(10, 10, 20, 20)})));
}

TEST(O2DBOPolyIntersection, LassoCrossingOrContaining)
{
    const O2DArrayPoint lasso = Square(0, 0, 100, 100);
    struct Case { const char* name; O2DArrayPoint poly; bool crosses; int containment; };
    // Containment is 1 only when the polygon lies inside the lasso. A polygon around the lasso
    // gives the same answer as one far away: no crossing and 0.
    const Case kCases[] = {
        {"crossing", Square(50, 50, 150, 150), true, 0},
        {"inside", Square(10, 10, 20, 20), false, 1},
        {"outside", Square(200, 200, 300, 300), false, 0},
        {"around", Square(-10, -10, 200, 200), false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts at a value that no case expects, so a call that forgets to write it fails.
        int containment = -1;
        EXPECT_EQ(O2DBOPolyIntersection::DoesIntersect(c.poly, lasso, containment), c.crosses);
        EXPECT_EQ(containment, c.containment);
    }
}

TEST(O2DGeometricLineOperations, SplitKeepsPartsInPathOrder)
{
    const O2DPolyPolygon lines(O2DArrayPoint{{-50, 50}, {150, 50}, {150, 80}, {50, 80}}, false);
    const O2DPolyPolygon square = region({Square(0, 0, 100, 100)});
    struct Case { bool outside; bool inside; std::vector<std::vector<CPoint>> parts; };
    // The path enters the square at (0, 50), leaves at (100, 50), turns back outside and enters
    // again at (100, 80), where it ends inside. With both sides wanted, the four parts follow one
    // another along the path, and a cut point ends one part and starts the next.
    const Case kCases[] = {
        {true, false, {{{-50, 50}, {0, 50}}, {{100, 50}, {150, 50}, {150, 80}, {100, 80}}}},
        {false, true, {{{0, 50}, {100, 50}}, {{100, 80}, {50, 80}}}},
        {true, true, {{{-50, 50}, {0, 50}}, {{0, 50}, {100, 50}}, {{100, 50}, {150, 50}, {150, 80}, {100, 80}},
                      {{100, 80}, {50, 80}}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.outside << c.inside);
        O2DPolyPolygon result;
        EXPECT_TRUE(O2DGeometricLineOperations::Split(lines, square, result, c.outside, c.inside));
        EXPECT_FALSE(result.IsClosed());
        ASSERT_EQ(result.GetPolyCount(), static_cast<int>(c.parts.size()));
        for (int i = 0; i < result.GetPolyCount(); ++i)
            EXPECT_EQ(Points(result.GetPolyAt(i)), c.parts[i]) << i;
    }

    // A closed contour is cut along its closing edge too.
    const O2DPolyPolygon ring(Square(-50, -50, 50, 50, false), true);
    O2DPolyPolygon inside;
    ASSERT_TRUE(O2DGeometricLineOperations::Split(ring, square, inside, false, true));
    ASSERT_EQ(inside.GetPolyCount(), 1);
    // The ring enters the square at (50, 0), turns at its own corner (50, 50) and leaves at (0,
    // 50). The kept part is an open path of three points, not a closed area.
    EXPECT_EQ(Points(inside.GetPolyAt(0)), (std::vector<CPoint>{{50, 0}, {50, 50}, {0, 50}}));
}

O2DPolyCurve circleCurves(int cx, int cy, int r)
{
    O2DPolyCurve curves;
    O2DCurve c;
    // Angles are in hundredths of a degree, so 36000 is a full turn. The arc ends on its start but
    // the curve stays open until AddClose.
    c.AppendEllipse(r, r, 0, 36000, cx, cy, true);
    c.AddClose();
    curves.Add(c);
    return curves;
}

TEST(O2DMapCurves, UnionOfTwoCirclesFollowsTheCircles)
{
    // The second centre lies on the first circle, so the circles cross at (5000, 8660) and (5000,
    // -8660), and the union has a single outline.
    const O2DPolyCurve a = circleCurves(0, 0, 10000);
    const O2DPolyCurve b = circleCurves(10000, 0, 10000);
    O2DPolyPolygon flatA;
    O2DPolyPolygon flatB;
    a.ExpandAdaptive(flatA, 2);
    b.ExpandAdaptive(flatB, 2);
    O2DPolyPolygon united;
    ASSERT_NE(O2DShapeMan::GpcPolygonClip(flatA, flatB, united, 3), 0);
    ASSERT_EQ(united.GetPolyCount(), 1);

    O2DPolyCurve out;
    // Curves and their flattened polygons are matched by position, so both lists must keep the
    // same order. The union must be made from these very polygons for its vertices to be traced
    // back to the curves.
    ASSERT_EQ(O2DMapCurves::MapExpandedCurves({&a, &b}, {&flatA, &flatB}, united, out, 4), 0);
    ASSERT_EQ(out.GetSize(), 1);
    const O2DCurve& curve = out.GetAt(0);
    GeomTest::ExpectClosedInvariant(curve);
    EXPECT_LE(curve.GetOnCurveCount(), 12) << "arcs of the sources, not one node per polygon vertex";
    O2DArrayPoint flat;
    curve.ExpandAdaptive(flat, 1);
    for (const CPoint& p : flat) {
        const double toA = std::abs(std::hypot(p.x, p.y) - 10000);
        const double toB = std::abs(std::hypot(p.x - 10000.0, p.y) - 10000);
        // A point of the outline needs to lie on only one of the circles, so the nearer one
        // counts.
        EXPECT_LE(std::min(toA, toB), 5.0) << p;
    }
}

TEST(O2DMapCurves, FailsForAPolygonNoSourceMade)
{
    const O2DPolyCurve a = circleCurves(0, 0, 10000);
    O2DPolyPolygon flatA;
    a.ExpandAdaptive(flatA, 4);
    O2DPolyCurve out;
    // A known rectangle goes in first, so that the checks after the failure can tell an untouched
    // output from an emptied one.
    out.AddRect(CRect(1, 2, 3, 4));
    const O2DPolyPolygon stranger = region({Square(50000, 50000, 60000, 60000)});
    EXPECT_NE(O2DMapCurves::MapExpandedCurves({&a}, {&flatA}, stranger, out, 4), 0);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out.GetAt(0).GetFirstPoint(), CPoint(1, 2)) << "out unchanged";

    // Created after the first failure so that only the next call is counted: one curve with no
    // polygon to match it is refused and reported once.
    GeomTest::VerifyCounter verify;
    EXPECT_NE(O2DMapCurves::MapExpandedCurves({&a}, {}, flatA, out, 4), 0);
    EXPECT_EQ(verify.Count(), 1);
}

// Boxes are compared in whole points, after conversion from doubles.
CRect boxOf(const O2DArrayDblPoint& pts) { return pts.ToArrayPoint().GetBBox(); }

TEST(O2DLineExpander, PositiveOffsetLiesLeftOfTravel)
{
    const O2DArrayDblPoint clockwise{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    const O2DArrayDblPoint anticlockwise{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
    // pts is a reference, so the two arrays above must outlive the table.
    struct Case { const char* name; const O2DArrayDblPoint& pts; bool directionTest; CRect box; };
    // Left of a clockwise path is outside, so an offset of 10 grows the box from 0..100 to
    // -10..110. The direction test makes a positive offset go inwards whichever way the path runs,
    // which gives 10..90 twice.
    const Case kCases[] = {
        {"clockwise: left is outside", clockwise, false, {-10, -10, 110, 110}},
        {"anticlockwise: left is inside", anticlockwise, false, {10, 10, 90, 90}},
        {"clockwise with the test: inside", clockwise, true, {10, 10, 90, 90}},
        {"anticlockwise with the test: inside", anticlockwise, true, {10, 10, 90, 90}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        O2DLineExpander expander;
        expander.SetDirectionTest(c.directionTest);
        O2DArrayDblPoint out;
        expander.GenerateOffsetPolyline(c.pts, true, 10, out);
        // Four corners and the closing copy of the first.
        EXPECT_EQ(out.GetSize(), 5);
        EXPECT_TRUE(out.IsClosed());
        EXPECT_EQ(boxOf(out), c.box);
    }

    O2DLineExpander expander;
    O2DArrayDblPoint out;
    // The repeated start point would make an edge of no length, which has no direction to offset
    // along. The open path yields just its two shifted ends.
    expander.GenerateOffsetPolyline({{0, 0}, {0, 0}, {100, 0}}, false, 10, out);
    EXPECT_EQ(out.GetData(), (std::vector<O2DDblPoint>{{0, -10}, {100, -10}})) << "up the screen, repeats skipped";
}

TEST(O2DLineExpander, JoinStylesAtOuterCorners)
{
    const O2DArrayDblPoint corner{{0, 0}, {100, 0}, {100, 100}};
    O2DLineExpander expander;
    O2DArrayDblPoint out;
    // The path goes right and then down, so its left is the outer side. The shifted edges y = -10
    // and x = 110 meet at (110, -10).
    expander.GenerateOffsetPolyline(corner, false, 10, out);
    EXPECT_EQ(out.GetData(), (std::vector<O2DDblPoint>{{0, -10}, {110, -10}, {110, 100}})) << "miter";
    // The mitre tip lies 10 x 1.414 from the corner, a ratio of 1.414. That is above 1.2, so the
    // corner is cut from (100, -10) to (110, 0) instead.
    expander.SetMiterLimit(1.2);
    expander.GenerateOffsetPolyline(corner, false, 10, out);
    EXPECT_EQ(out.GetData(), (std::vector<O2DDblPoint>{{0, -10}, {100, -10}, {110, 0}, {110, 100}}))
        << "miter over the limit";
    expander.SetJoinStyle(O2DLineExpander::JoinBevel);
    // The limit goes back above 1.414, so the cut corner now comes from the join style alone. out
    // still holds the points of the limited mitre for the comparison.
    expander.SetMiterLimit(10);
    O2DArrayDblPoint bevel;
    expander.GenerateOffsetPolyline(corner, false, 10, bevel);
    EXPECT_EQ(bevel.GetData(), out.GetData());
    expander.SetJoinStyle(O2DLineExpander::JoinRound);
    expander.GenerateOffsetPolyline(corner, false, 10, out);
    EXPECT_GT(out.GetSize(), 6);
    // The first and last points belong to the path's ends and are left out; the points between
    // must lie on a circle of radius 10 around the corner (100, 0).
    for (int i = 1; i + 1 < out.GetSize(); ++i)
        EXPECT_NEAR(std::hypot(out[i].x - 100, out[i].y), 10, 1e-9);
    // The inner side meets at the crossing of the offset edges.
    expander.GenerateOffsetPolyline(corner, false, -10, out);
    EXPECT_EQ(out.GetData(), (std::vector<O2DDblPoint>{{0, 10}, {90, 10}, {90, 100}}));
}

} // namespace
