/*
 * Exercises the integer and double point lists through their public calls and compares the outcome
 * as plain vectors of points. Cleaning, ellipse building and hit testing run from case tables, so
 * a new situation is one more row. Where a call is expected to report a bad argument, a
 * VerifyCounter is created just before it and read afterwards, and the list is then checked for
 * what the call left behind.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using GeomTest::Points;

namespace {

TEST(O2DArrayPoint, IndicesOutOfRangeThrow)
{
    O2DArrayPoint a{{1, 1}, {2, 2}};
    EXPECT_THROW(a.GetAt(2), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    EXPECT_THROW(a.SetAt(5, {0, 0}), std::out_of_range);
    // Start index 1 is valid, but a run of two would reach index 2, past the last point.
    EXPECT_THROW(a.RemoveAt(1, 2), std::out_of_range);
    EXPECT_THROW(a.InsertAt(3, {0, 0}), std::out_of_range);
    EXPECT_THROW(a.SetSize(-1), std::out_of_range);
    // Inserting at an index equal to the size appends, here two copies. The comparison below would
    // also reveal a throwing call above that had changed the list before it threw.
    a.InsertAt(2, {3, 3}, 2);
    a.InsertAt(0, {0, 0});
    EXPECT_EQ(Points(a), (std::vector<CPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 3}}));
    a.RemoveAt(1, 2);
    EXPECT_EQ(Points(a), (std::vector<CPoint>{{0, 0}, {3, 3}, {3, 3}}));
}

TEST(O2DArrayPoint, BoundingBoxAndClosing)
{
    EXPECT_EQ(O2DArrayPoint().GetBBox(), CRect());
    O2DArrayPoint a{{5, -3}, {-2, 7}, {4, 4}};
    EXPECT_EQ(a.GetBBox(), CRect(-2, -3, 5, 7));
    // The box is 7 wide and 10 high. The longer side decides and the comparison is strict, so 9
    // passes and 10 does not.
    EXPECT_TRUE(a.IsBBoxLargerThan(9));
    EXPECT_FALSE(a.IsBBoxLargerThan(10));
    EXPECT_FALSE(a.IsClosed());
    a.AddClose();
    EXPECT_TRUE(a.IsClosed());
    EXPECT_EQ(a.GetSize(), 4);
    a.AddClose();
    EXPECT_EQ(a.GetSize(), 4) << "already closed";
    EXPECT_FALSE((O2DArrayPoint{{1, 1}, {1, 1}}).IsClosed()) << "fewer than three points";
}

TEST(O2DArrayPoint, CleanDropsNearAndStraightPoints)
{
    struct Case {
        const char* name;
        std::vector<CPoint> in;
        // Exact repeats go even at -1. The gap is measured from the last point kept: in "near
        // points" (1, 1) is 1 away from the dropped (1, 0) but about 1.41 from (0, 0), so it
        // stays.
        int minGap;
        // At 0 the straightness test drops nothing: (5, 0) stays between (0, 0) and (9, 0) in the
        // first case. At 1, both (10, 0) and (20, 1) go, as they lie within 1 of the line from (0,
        // 0) to (30, 0).
        int straightTol;
        std::vector<CPoint> out;
    };
    // In a closed list the last point outranks the one before it: in "closed ends kept" (0, 1) is
    // 1 away from the closing (0, 0), and it is (0, 1) that goes.
    const Case kCases[] = {
        {"exact repeats", {{0, 0}, {0, 0}, {5, 0}, {5, 0}, {9, 0}}, -1, 0, {{0, 0}, {5, 0}, {9, 0}}},
        {"near points", {{0, 0}, {1, 0}, {1, 1}, {5, 5}}, 1, 0, {{0, 0}, {1, 1}, {5, 5}}},
        {"collinear run", {{0, 0}, {10, 0}, {20, 1}, {30, 0}, {30, 10}}, -1, 1, {{0, 0}, {30, 0}, {30, 10}}},
        {"closed ends kept", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}, {0, 0}}, 1, 0,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"a corner is no straight run", {{0, 0}, {10, 0}, {10, 10}}, -1, 1, {{0, 0}, {10, 0}, {10, 10}}},
        {"single point", {{3, 3}}, 5, 5, {{3, 3}}},
        {"repeats before the closing copy go, the copy stays", {{0, 0}, {5, 0}, {5, 5}, {0, 0}, {0, 0}, {0, 0}}, 0,
         0, {{0, 0}, {5, 0}, {5, 5}, {0, 0}}},
        {"a closed list of one point keeps its copy", {{1, 1}, {1, 1}, {1, 1}}, 0, 0, {{1, 1}, {1, 1}}},
        {"an open list keeps no repeated end", {{0, 0}, {5, 0}, {5, 0}}, 0, 0, {{0, 0}, {5, 0}}},
        {"nothing repeated", {{0, 0}, {5, 0}, {0, 0}, {5, 0}}, 0, 0, {{0, 0}, {5, 0}, {0, 0}, {5, 0}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        O2DArrayPoint a;
        for (const CPoint& p : c.in)
            a.Add(p);
        const int removed = a.Clean(c.minGap, c.straightTol);
        EXPECT_EQ(Points(a), c.out);
        EXPECT_EQ(removed, static_cast<int>(c.in.size() - c.out.size()));
    }
}

TEST(O2DArrayPoint, CleanDropsParallelValuesInStep)
{
    O2DArrayPoint a{{0, 0}, {0, 0}, {5, 0}, {5, 0}, {9, 0}};
    std::vector<std::uint8_t> parallel{1, 2, 3, 4, 5};
    // The first of each run of repeats survives together with its value, so positions 1, 3 and 5
    // remain.
    a.Clean(-1, 0, &parallel);
    EXPECT_EQ(parallel, (std::vector<std::uint8_t>{1, 3, 5}));

    O2DArrayPoint closed{{0, 0}, {5, 0}, {0, 0}, {0, 0}};
    std::vector<std::uint8_t> values{1, 2, 3, 4};
    // Here the third point goes and the fourth stays, the reverse of the open list above, because
    // the fourth closes the outline.
    closed.Clean(0, 0, &values);
    EXPECT_EQ(values, (std::vector<std::uint8_t>{1, 2, 4})) << "the closing copy keeps its own value";

    std::vector<std::uint8_t> wrongSize{1};
    GeomTest::VerifyCounter verify;
    O2DArrayPoint b{{0, 0}, {0, 0}};
    // A value list of the wrong length is reported once, yet the points are still cleaned from two
    // to one.
    b.Clean(-1, 0, &wrongSize);
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_EQ(b.GetSize(), 1);
}

TEST(O2DArrayPoint, AppendEllipseSpacesPointsEvenlyFromTheStart)
{
    struct Case {
        const char* name;
        // Angles are in hundredths of a degree, anticlockwise on screen. With y growing downwards,
        // 9000 on radii 100 and 50 gives (0, -50).
        int start;
        int sweep;
        int count;
        bool close;
        std::vector<CPoint> out;
    };
    // Points are sweep / count apart and the end angle gets none: 36000 / 4 puts them at 0, 90,
    // 180 and 270 degrees. Closing adds a copy of the first point on top of the count. A start of
    // 45000 wraps to 90 degrees, and the next point at 135 degrees rounds from (-70.7, -35.4).
    const Case kCases[] = {
        {"whole turn, four points", 0, 36000, 4, false, {{100, 0}, {0, -50}, {-100, 0}, {0, 50}}},
        {"clockwise half, closed", 9000, -18000, 2, true, {{0, -50}, {100, 0}, {0, -50}}},
        {"beyond a turn", 45000, 9000, 2, false, {{0, -50}, {-71, -35}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        O2DArrayPoint a;
        a.AppendEllipse({0, 0}, {100, 50}, c.start, c.sweep, c.count, c.close);
        EXPECT_EQ(Points(a), c.out);
    }

    // One point per degree, at least three; appended after what is there.
    O2DArrayPoint a{{7, 7}};
    // A count of -1 derives the number from the sweep: 1000 is 10 degrees, so 10 points follow the
    // one already there. Rounding to whole units at radius 1000 can turn a point by about 4
    // hundredths of a degree, hence the tolerance of 5.
    a.AppendEllipse({0, 0}, {1000, 1000}, 0, 1000, -1, false);
    ASSERT_EQ(a.GetSize(), 11);
    EXPECT_EQ(a[1], CPoint(1000, 0));
    for (int k = 1; k < 11; ++k)
        EXPECT_NEAR(O2DGeometry::CalcAngle({1000, 0}, {0, 0}, a[k]), (k - 1) * 100, 5) << k;
    O2DArrayPoint small;
    // A sweep of 1.5 degrees would yield fewer than three points, so the minimum applies.
    small.AppendEllipse({0, 0}, {10, 10}, 0, 150, -1, false);
    EXPECT_EQ(small.GetSize(), 3);

    GeomTest::VerifyCounter verify;
    O2DArrayPoint none;
    // A count of 0 is reported and adds nothing, not even the closing copy that was asked for.
    none.AppendEllipse({0, 0}, {10, 10}, 0, 9000, 0, true);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(verify.Count(), 1);
}

TEST(O2DArrayPoint, PointInsideCountsTheBoundary)
{
    // An L: the notch (6..10, 6..10) is outside.
    const O2DArrayPoint l{{0, 0}, {10, 0}, {10, 6}, {6, 6}, {6, 10}, {0, 10}};
    struct Case { CPoint p; bool inside; };
    // (6, 8) lies on the notch's own edge and counts as inside. (-1, 10) is level with the bottom
    // edge but beyond its end, which a test that scans along y = 10 could get wrong.
    const Case kCases[] = {
        {{3, 3}, true}, {{10, 3}, true}, {{0, 0}, true}, {{6, 8}, true}, {{8, 8}, false},
        {{11, 3}, false}, {{5, -1}, false}, {{3, 10}, true}, {{-1, 10}, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(l.IsPointInside(c.p), c.inside) << c.p;
}

TEST(O2DArrayPoint, ThickLineHasSquareEnds)
{
    O2DArrayPoint a;
    // Half the width, 2, is added on both sides and also beyond both ends, so x runs from -2 to
    // 12.
    a.AppendThickLine({0, 0}, {10, 0}, 4);
    EXPECT_EQ(Points(a), (std::vector<CPoint>{{-2, -2}, {12, -2}, {12, 2}, {-2, 2}}));
}

TEST(O2DArrayPoint, VariantAndBinaryForms)
{
    // The extremes of int show that neither form loses range. The minimum is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const O2DArrayPoint a{{1, -2}, {2147483647, -2147483647 - 1}, {0, 0}};
    const auto fromText = O2DArrayPoint::FromVariant(CVariant(a.ToVariant().ToString()));
    ASSERT_TRUE(fromText.has_value());
    EXPECT_EQ(*fromText, a);
    const QByteArray bytes = a.ToBinary();
    // Four bytes of count, then eight for each of the three points.
    EXPECT_EQ(bytes.size(), 4 + 3 * 8);
    const auto back = O2DArrayPoint::FromBinary(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, a);
    EXPECT_FALSE(O2DArrayPoint::FromBinary(bytes.left(bytes.size() - 1)).has_value());
    QByteArray negative = bytes;
    // With the count stored low byte first, the top bit of the fourth byte makes it negative, and
    // reading must refuse it.
    negative[3] = char(0x80);
    EXPECT_FALSE(O2DArrayPoint::FromBinary(negative).has_value());
}

TEST(O2DArrayDblPoint, ConvertsWithRounding)
{
    const O2DArrayDblPoint d{{0.5, -0.5}, {1.49, 2.51}};
    // Halves round away from zero: 0.5 gives 1 and -0.5 gives -1.
    EXPECT_EQ(Points(d.ToArrayPoint()), (std::vector<CPoint>{{1, -1}, {1, 3}}));
    const O2DArrayDblPoint back(O2DArrayPoint{{3, 4}});
    EXPECT_EQ(back[0], O2DDblPoint(3, 4));
}

} // namespace
