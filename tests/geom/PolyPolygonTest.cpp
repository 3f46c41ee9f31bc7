/*
 * Checks sets of contours kept in one shared point list, and outlines that hold such sets. The
 * ring with an island is the common fixture: its nesting gives depths 0, 1 and 2, on which the
 * direction and orientation tests rest. The outline tests cover copying, self-appending and
 * intersection, the last asked from both sides.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using GeomTest::Square;

namespace {

// A ring (outer square with a square hole) with an island in the hole, every contour clockwise on screen.
O2DPolyPolygon ringWithIsland()
{
    O2DPolyPolygon set;
    set.AddPolygon(Square(0, 0, 100, 100));
    set.AddPolygon(Square(20, 20, 80, 80));
    set.AddPolygon(Square(40, 40, 60, 60));
    set.SetClosed(true);
    return set;
}

TEST(O2DPolyPolygon, ContoursShareOnePointList)
{
    O2DPolyPolygon set = ringWithIsland();
    EXPECT_EQ(set.GetPolyCount(), 3);
    // Four corners plus the closing copy make five points in each contour.
    EXPECT_EQ(set.GetCounts(), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(set.GetBBox(), CRect(0, 0, 100, 100));
    EXPECT_EQ(set.GetPolyAt(1), Square(20, 20, 80, 80));
    EXPECT_THROW(set.GetPolyAt(3), std::out_of_range);
    set.Translate(5, -5);
    // The move reaches the third contour as well: its first corner (40, 40) becomes (45, 35).
    EXPECT_EQ(set.GetPolyAt(2)[0], CPoint(45, 35));

    // Points added through the base form a further contour.
    set.Add({1, 1});
    set.Add({2, 2});
    EXPECT_EQ(set.GetCounts(), (std::vector<int>{5, 5, 5, 2}));
    // A new polygon must not swallow the two loose points: they are sealed as a contour of 2
    // before the single point starts its own.
    set.AddPolygon(O2DArrayPoint{{9, 9}});
    EXPECT_EQ(set.GetCounts(), (std::vector<int>{5, 5, 5, 2, 1}));
    set.RemoveAll();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.GetPolyCount(), 0);
}

TEST(O2DPolyPolygon, DirectionsAndDepthsOfARingWithAnIsland)
{
    std::vector<int> dirs;
    std::vector<int> depths;
    // Direction 1 stands for clockwise on screen, and depth is the number of contours around a
    // contour.
    ringWithIsland().GetDirectionsAndDepths(dirs, depths);
    EXPECT_EQ(dirs, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2}));

    O2DPolyPolygon degenerate;
    // A line out and back encloses no area, so it has direction 0. The vectors still hold three
    // entries from the call above, so a result of size one also shows that they are replaced, not
    // extended.
    degenerate.AddPolygon(O2DArrayPoint{{0, 0}, {10, 10}, {0, 0}});
    degenerate.GetDirectionsAndDepths(dirs, depths);
    EXPECT_EQ(dirs, (std::vector<int>{0}));
}

TEST(O2DPolyPolygon, OrientAlternatesByDepthInBothModes)
{
    struct Case { int mode; std::vector<int> dirs; };
    // Mode 1 wants even depths at 1 and odd depths at -1, mode 0 the opposite. The fixture starts
    // with 1 throughout, so mode 1 has to turn the hole alone, while mode 0 has to turn the outer
    // square and the island.
    const Case kCases[] = {{1, {1, -1, 1}}, {0, {-1, 1, -1}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        O2DPolyPolygon set = ringWithIsland();
        set.Orient(c.mode);
        std::vector<int> dirs;
        std::vector<int> depths;
        set.GetDirectionsAndDepths(dirs, depths);
        EXPECT_EQ(dirs, c.dirs);
        EXPECT_EQ(depths, (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(set.GetPolyAt(1).IsClosed()) << "reversal keeps the closing copy";
        EXPECT_EQ(set.GetBBox(), CRect(0, 0, 100, 100));
    }
}

TEST(O2DOutline, OwnsCopiesAndTestsIntersection)
{
    O2DOutline a;
    a.AddRect(CRect(0, 0, 100, 100));
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_TRUE(a.IsClosed(0));
    EXPECT_EQ(a.GetAt(0).GetPolyAt(0), Square(0, 0, 100, 100));
    EXPECT_THROW(a.GetAt(1), std::out_of_range);

    O2DOutline copy(a);
    copy.GetAt(0).Translate(1000, 0);
    EXPECT_EQ(a.GetBBox(), CRect(0, 0, 100, 100)) << "copies are deep";
    EXPECT_EQ(copy.GetBBox(), CRect(1000, 0, 1100, 100));

    struct Case {
        const char* name;
        O2DArrayPoint points;
        bool closed;
        bool meets;
    };
    // Edges that cross or touch are enough to meet. Without such contact one shape must be closed
    // and contain the other: the surrounding square meets when closed, but the same corners left
    // open have no inside and do not.
    const Case kCases[] = {
        {"crossing edge", {{50, 50}, {150, 50}}, false, true},
        {"polyline inside a closed square", {{40, 40}, {60, 60}}, false, true},
        {"touching corner", {{100, 100}, {200, 200}}, false, true},
        {"apart", {{150, 0}, {150, 100}}, false, false},
        {"square around the square", Square(-10, -10, 200, 200), true, true},
        {"open square around the square", O2DArrayPoint{{-10, -10}, {200, -10}, {200, 200}, {-10, 200}}, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        O2DOutline other;
        other.Add(O2DPolyPolygon(c.points, c.closed), c.closed);
        EXPECT_EQ(a.Intersects(other), c.meets);
        // The answer must not depend on which outline is asked, also when just one of them is
        // closed.
        EXPECT_EQ(other.Intersects(a), c.meets);
    }

    GeomTest::VerifyCounter verify;
    // A null set is reported and leaves the size at 1.
    a.Add(nullptr, true);
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_EQ(a.GetSize(), 1);
    // Source and target are the same list here. An append loop that kept rereading the growing
    // size would not stop at 2.
    a.Add(a);
    EXPECT_EQ(a.GetSize(), 2);
    a.DeleteAll();
    EXPECT_EQ(a.GetBBox(), CRect());
}

} // namespace

TEST(O2DPolyPolygon, AddPolygonsAppendsEveryContourInOrder)
{
    O2DPolyPolygon set;
    set.AddPolygon(Square(200, 0, 300, 100));
    set.Add(CPoint(1, 1));
    set.Add(CPoint(2, 2));
    set.SetClosed(true);
    set.AddPolygons(ringWithIsland());
    // The points added through the base stay a contour of their own, before the appended ones.
    EXPECT_EQ(set.GetCounts(), (std::vector<int>{5, 2, 5, 5, 5}));
    EXPECT_TRUE(set.IsClosed());
    // Index 4 is the ring's third contour, since the square and the loose pair come before it.
    EXPECT_EQ(set.GetPolyAt(4).GetAt(0), ringWithIsland().GetPolyAt(2).GetAt(0));
    O2DPolyPolygon empty;
    // Appending an empty set to an empty one must not leave a contour without points.
    empty.AddPolygons(O2DPolyPolygon());
    EXPECT_EQ(empty.GetPolyCount(), 0);
}
