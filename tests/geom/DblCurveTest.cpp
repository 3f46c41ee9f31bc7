/*
 * Checks O2DDblCurve, a curve with double coordinates used here as a profile over 0 to 1, and
 * O2DDblCurveMetrics, which evaluates it by the fraction travelled along x. identityProfile()
 * supplies the straight diagonal that several tests start from. The tests then add and remove a
 * smart node, evaluate a curve whose x is not linear in its parameter, and convert the profile to
 * an integer O2DCurve and to bytes and back.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DDblCurveMetrics.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtGeneral.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

O2DDblCurve identityProfile()
{
    O2DDblCurve c(1);
    c.StartCurve({0, 0});
    // The handles at 0.5 are only provisional: once UpdateSmartPoints has run, they stand at one
    // and two thirds.
    c.AddCubic({0.5, 0.5}, {0.5, 0.5}, {1, 1}, 4, 4, false);
    c.SetSmartCurveType(2);
    c.UpdateSmartPoints(false);
    return c;
}

void expectNear(const O2DDblPoint& a, const O2DDblPoint& b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(O2DDblCurve, FunctionCurvePutsHandlesAtThirds)
{
    const O2DDblCurve c = identityProfile();
    ASSERT_EQ(c.GetPointCount(), 4);
    expectNear(c.GetPoint(1), {1.0 / 3, 1.0 / 3}, 1e-15);
    expectNear(c.GetPoint(2), {2.0 / 3, 2.0 / 3}, 1e-15);
}

TEST(O2DDblCurve, IdentityProfileGivesYEqualT)
{
    const O2DDblCurveMetrics metrics(identityProfile(), 1.0);
    for (double t : {0.0, 0.1, 0.25, 0.5, 0.77, 1.0}) {
        SCOPED_TRACE(t);
        // With handles at exact thirds, x and y are both linear in the parameter, so the result
        // equals t but for rounding.
        expectNear(metrics.GetPointAtParam(t), {t, t}, 1e-12);
    }
    // Parameters outside 0 to 1 give the end points exactly, and an empty curve behaves as the
    // identity.
    expectNear(metrics.GetPointAtParam(-1), {0, 0}, 0);
    expectNear(metrics.GetPointAtParam(2), {1, 1}, 0);
    const O2DDblCurveMetrics empty(O2DDblCurve(), 1.0);
    expectNear(empty.GetPointAtParam(0.3), {0.3, 0.3}, 0);
}

TEST(O2DDblCurve, SmartNodesKeepTheCurveMonotone)
{
    O2DDblCurve c = identityProfile();
    // The new node (0.2, 0.9) makes the curve very steep before it and nearly flat after it, where
    // a carelessly chosen tangent would overshoot 1. Four points become seven.
    c.InsertCubic(0, {0, 0}, {0.2, 0.9}, {1, 1}, 4, 4);
    EXPECT_EQ(c.GetPointCount(), 7);
    std::vector<int> types;
    for (int i = 0; i < c.GetPointCount(); ++i)
        types.push_back(c.GetType(i));
    EXPECT_EQ(types, (std::vector<int>{0x14, 0x24, 0x34, 0x14, 0x24, 0x34, 0x14}));
    c.UpdateSmartPoints(false);
    const O2DDblCurveMetrics metrics(c, 1e-9);
    // Starts below the range so that the first sample always passes the comparison with its
    // predecessor.
    double last = -1;
    for (int k = 0; k <= 100; ++k) {
        const O2DDblPoint p = metrics.GetPointAtParam(k / 100.0);
        EXPECT_NEAR(p.x, k / 100.0, 1e-12) << "the parameter is the x fraction";
        EXPECT_GE(p.y, last - 1e-12);
        EXPECT_LE(p.y, 1 + 1e-12);
        last = p.y;
    }
    expectNear(metrics.GetPointAtParam(0.2), {0.2, 0.9}, 1e-12);

    // Removing the node joins its neighbours into one cubic; the next node takes its place.
    EXPECT_EQ(c.RemoveOnCurvePoint(3), 3);
    EXPECT_EQ(c.GetPointCount(), 4);
}

TEST(O2DDblCurve, NonFunctionCurvesAreSolvedForX)
{
    O2DDblCurve c;
    c.StartCurve({0, 0});
    // With x handles at 0.1 and 0.9, x runs unevenly: curve parameter 0.1 gives x = 0.0496. The
    // metrics must therefore find the parameter that yields the wanted x.
    c.AddCubic({0.1, 0.8}, {0.9, 0.2}, {1, 1}, 1, 1, false);
    const O2DDblCurveMetrics metrics(c, 1e-9);
    for (double t : {0.1, 0.5, 0.9}) {
        const O2DDblPoint p = metrics.GetPointAtParam(t);
        EXPECT_NEAR(p.x, t, 1e-6);
    }
}

TEST(O2DDblCurve, EqualityCopiesAndConversion)
{
    const O2DDblCurve a = identityProfile();
    O2DDblCurve b = a;
    EXPECT_EQ(a, b);
    // The smart curve type takes part in equality, even though no point has been changed.
    b.SetSmartCurveType(0);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(*a.Clone(), a);

    O2DCurve out;
    a.GetAsCurve(out, O2DLtScale(3000, -3000));
    // The thirds become 1000 and 2000, and the negative y scale flips the profile. Point types
    // pass through unchanged.
    EXPECT_EQ(out.GetPoints(), (std::vector<CPoint>{{0, 0}, {1000, -1000}, {2000, -2000}, {3000, -3000}}));
    EXPECT_EQ(GeomTest::Types(out), (std::vector<int>{0x14, 0x24, 0x34, 0x14}));

    const QByteArray bytes = a.ToBinary();
    // 12 bytes plus 17 for each of the 4 points, 80 in all. Data one byte short is refused, and so
    // is a first byte of 2.
    EXPECT_EQ(bytes.size(), 12 + 4 * 17);
    const auto back = O2DDblCurve::FromBinary(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, a);
    EXPECT_FALSE(O2DDblCurve::FromBinary(bytes.left(bytes.size() - 1)).has_value());
    QByteArray version = bytes;
    version[0] = 2;
    EXPECT_FALSE(O2DDblCurve::FromBinary(version).has_value());
}

} // namespace
