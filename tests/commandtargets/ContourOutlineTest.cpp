// The contour's geometry: offsets of squares, rounded spike tips, thinning, fitting and refused outlines.
#include "commandtargets/ContourOutline.h"

#include "platform/geom/O2DCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace contouroutline_test {

O2DPolyPolygon Square(int left, int top, int size)
{
    // Clockwise on screen: right along the top, then down.
    O2DArrayPoint points{CPoint(left, top), CPoint(left + size, top), CPoint(left + size, top + size),
                         CPoint(left, top + size), CPoint(left, top)};
    O2DPolyPolygon square(points, true);
    return square;
}

// A star of spikes with tips at radius outer, valleys at inner, clockwise on screen.
O2DPolyPolygon Star(int spikes, double outer, double inner)
{
    O2DArrayPoint points;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double angle = M_PI * k / spikes;
        const double r = k % 2 == 0 ? outer : inner;
        points.Add(CPoint(int(std::lround(r * std::cos(angle))), int(std::lround(r * std::sin(angle)))));
    }
    points.Add(points[0]);
    return O2DPolyPolygon(points, true);
}

O2DPolyPolygon Circle(int radius)
{
    O2DArrayPoint points;
    points.AppendEllipse(CPoint(0, 0), CSize(radius, radius), 0, -36000, 180, true);
    return O2DPolyPolygon(points, true);
}

double DistanceToSegment(double px, double py, const CPoint& a, const CPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 == 0.0 ? 0.0 : std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

double DistanceToOutline(const CPoint& p, const O2DArrayPoint& outline)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i + 1 < outline.GetSize(); ++i)
        best = std::min(best, DistanceToSegment(p.x, p.y, outline[i], outline[i + 1]));
    return best;
}

TEST(ContourOutline, TheDistanceIsAPercentOfTheDiagonalAndAtLeastOneHundredUnits)
{
    EXPECT_NEAR(Contour::DistanceFor(std::hypot(10000.0, 10000.0), 5), 707.1, 0.1);
    EXPECT_NEAR(Contour::DistanceFor(std::hypot(10000.0, 10000.0), 6), 848.5, 0.1);
    EXPECT_EQ(Contour::DistanceFor(1000.0, 2), 100.0);
    EXPECT_EQ(Contour::DistanceFor(0.0, 0), 100.0);
}

TEST(ContourOutline, ASquareGrowsOutsideAndShrinksInsideKeepingItsOrientation)
{
    struct Case {
        Contour::Side side;
        double distance;
        CRect expected;
    };
    const Case cases[] = {
        {Contour::Side::Outside, 707.0, CRect(-707, -707, 10707, 10707)},
        {Contour::Side::Inside, 848.0, CRect(848, 848, 9152, 9152)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const O2DPolyPolygon moved = Contour::OffsetOutline(Square(0, 0, 10000), c.distance, c.side);
        ASSERT_EQ(moved.GetPolyCount(), 1);
        const O2DArrayPoint ring = moved.GetPolyAt(0);
        EXPECT_EQ(ring.GetBBox(), c.expected);
        EXPECT_EQ(ring[0], ring[ring.GetSize() - 1]);
        std::vector<int> directions, depths;
        moved.GetDirectionsAndDepths(directions, depths);
        std::vector<int> sourceDirections, sourceDepths;
        Square(0, 0, 10000).GetDirectionsAndDepths(sourceDirections, sourceDepths);
        EXPECT_EQ(directions, sourceDirections);

        // The whole build gives one closed curve around (or within) the same box.
        const O2DPolyCurve built = Contour::BuildContour(Square(0, 0, 10000), c.distance, c.side, {});
        ASSERT_EQ(built.GetSize(), 1);
        const CRect box = built.GetBBox();
        // Within the fitting tolerance.
        EXPECT_NEAR(box.left, c.expected.left, 250);
        EXPECT_NEAR(box.top, c.expected.top, 250);
        EXPECT_NEAR(box.right, c.expected.right, 250);
        EXPECT_NEAR(box.bottom, c.expected.bottom, 250);
        EXPECT_TRUE(built.GetAt(0).IsClosed());
    }
}

TEST(ContourOutline, SpikesSharperThanThirtyDegreesGetRoundTipsAtTheDistance)
{
    // Five spikes whose tips are about 22 degrees: a mitred corner would reach 5 distances beyond the tip.
    const O2DPolyPolygon star = Star(5, 400000, 100000);
    const double distance = 40000;
    const O2DPolyPolygon moved = Contour::OffsetOutline(star, distance, Contour::Side::Outside);
    ASSERT_EQ(moved.GetPolyCount(), 1);
    const O2DArrayPoint source = star.GetPolyAt(0);
    const O2DArrayPoint ring = moved.GetPolyAt(0);
    // Each of the five tips adds 32 points.
    EXPECT_EQ(ring.GetSize(), 10 + 5 * Contour::kRoundTipGrowth + 1);
    for (int i = 0; i < ring.GetSize(); ++i)
        EXPECT_NEAR(DistanceToOutline(ring[i], source), distance, 3.0) << i;

    // After thinning and fitting, the tip stays about the distance away (its handles a little beyond), far
    // short of a mitre.
    const O2DPolyCurve built = Contour::BuildContour(star, distance, Contour::Side::Outside, {});
    ASSERT_EQ(built.GetSize(), 1);
    EXPECT_NEAR(built.GetBBox().right, 400000 + distance, distance / 5);
}

TEST(ContourOutline, SmallContoursStayPolylinesAndLargeOnesAreFittedWithCurves)
{
    struct Case {
        int radius;
        bool fitted;
    };
    // 7200 units: at most that wide and high stays a polyline.
    for (const Case& c : {Case{3000, false}, Case{30000, true}}) {
        SCOPED_TRACE(c.radius);
        const O2DPolyCurve built = Contour::BuildContour(Circle(c.radius), 100, Contour::Side::Outside, {});
        ASSERT_EQ(built.GetSize(), 1);
        const O2DCurve& curve = built.GetAt(0);
        EXPECT_EQ(curve.GetPointCount() > curve.GetOnCurveCount(), c.fitted);
    }
    // A polyline can be asked for larger outlines too.
    Contour::FitSettings polylines;
    polylines.smallCurveSize = 100000;
    const O2DPolyCurve built = Contour::BuildContour(Circle(30000), 100, Contour::Side::Outside, polylines);
    ASSERT_EQ(built.GetSize(), 1);
    EXPECT_EQ(built.GetAt(0).GetPointCount(), built.GetAt(0).GetOnCurveCount());
}

TEST(ContourOutline, PointsNearerThanTheGapToTheNextKeptPointAreDropped)
{
    O2DArrayPoint points{CPoint(0, 0), CPoint(1000, 0), CPoint(3000, 0), CPoint(6000, 0), CPoint(6000, 6000),
                         CPoint(0, 6000), CPoint(0, 1000), CPoint(0, 0)};
    const O2DPolyPolygon thinned = Contour::ThinOutline(O2DPolyPolygon(points, true), 2500);
    ASSERT_EQ(thinned.GetPolyCount(), 1);
    const O2DArrayPoint kept = thinned.GetPolyAt(0);
    // Walking back from the end: (0, 1000) is too near the closing point and (1000, 0) too near (3000, 0);
    // the first point always stays.
    const O2DArrayPoint expected{CPoint(0, 0), CPoint(3000, 0), CPoint(6000, 0), CPoint(6000, 6000),
                                 CPoint(0, 6000), CPoint(0, 0)};
    EXPECT_EQ(kept.GetData(), expected.GetData());
}

TEST(ContourOutline, OutlinesWithoutAreaOrANumberDistanceMakeNoContour)
{
    O2DArrayPoint line{CPoint(0, 0), CPoint(50000, 0), CPoint(0, 0)};
    EXPECT_EQ(Contour::BuildContour(O2DPolyPolygon(line, true), 700, Contour::Side::Inside, {}).GetSize(), 0);
    EXPECT_EQ(Contour::BuildContour(Square(0, 0, 10000), std::nan(""), Contour::Side::Outside, {}).GetSize(), 0);
    EXPECT_EQ(Contour::BuildContour(O2DPolyPolygon(), 700, Contour::Side::Outside, {}).GetSize(), 0);
    // Inside by more than half its width a square vanishes.
    EXPECT_EQ(Contour::BuildContour(Square(0, 0, 10000), 6000, Contour::Side::Inside, {}).GetSize(), 0);
}

} // namespace contouroutline_test
