// The nearest point of a long curve: the search that skips distant segments finds what a search of every
// segment on its own finds.
#include "platform/geom/O2DCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A closed wavy ring of cubics and straight pieces around (50000, 50000).
O2DCurve WavyRing(int segments)
{
    O2DCurve ring;
    // Turns an angle and a radius into a whole-unit point around the centre. The sine is
    // subtracted, so y decreases as the angle first grows from 0.
    const auto at = [](double a, double r) {
        return CPoint(static_cast<int>(std::lround(50000 + r * std::cos(a))),
                      static_cast<int>(std::lround(50000 - r * std::sin(a))));
    };
    const double step = 2 * std::numbers::pi / segments;
    ring.StartCurve(at(0, 40000));
    for (int i = 1; i <= segments; ++i) {
        const double a = i * step;
        // Alternating radii make the wave. The number of segments has to be even for the last node
        // to have radius 40000 and so land on the start; 300 and 30 both are.
        const double r = i % 2 ? 36000 : 40000;
        if (i % 3 == 0)
            ring.AddLine(at(a, r));
        else
            ring.AddCubic(at(a - step * 0.66, r + 3000), at(a - step * 0.33, r - 3000), at(a, r), 1, 1, false);
    }
    ring.AddClose();
    return ring;
}

TEST(O2DCurveHitTest, LongCurveAgreesWithEverySegmentAlone)
{
    const O2DCurve ring = WavyRing(300);
    for (int y = 0; y <= 100000; y += 7919) {
        for (int x = 0; x <= 100000; x += 6007) {
            const CPoint q(x, y);
            SCOPED_TRACE(testing::Message() << x << "," << y);
            int seg = -1;
            float t = -1;
            CPoint at;
            // The result is ignored: with a tolerance of 0 it says little, but the segment,
            // parameter and nearest point are filled in all the same.
            ring.HitTest(q, 0, &seg, &t, &at);
            // The same search over one segment at a time.
            double best = 1e300;
            double onSeg = -1;
            // Walks from node to node. At the last node GetNextOnCurvePoint returns its own
            // argument, which ends the loop.
            for (int a = 0, b = ring.GetNextOnCurvePoint(0); b != a; a = b, b = ring.GetNextOnCurvePoint(a)) {
                O2DCurve piece;
                piece.StartCurve(ring.GetPoint(a));
                // Consecutive nodes are three indices apart across a cubic and one apart across a
                // line.
                if (b - a == 3)
                    piece.AddCubicSimple(ring.GetPoint(a + 1), ring.GetPoint(a + 2), ring.GetPoint(b), 1, 1);
                else
                    piece.AddLine(ring.GetPoint(b));
                CPoint pieceAt;
                piece.HitTest(q, 0, nullptr, nullptr, &pieceAt);
                const double d = std::hypot(double(pieceAt.x) - x, double(pieceAt.y) - y);
                best = std::min(best, d);
                if (a == seg)
                    onSeg = d;
            }
            const double found = std::hypot(double(at.x) - x, double(at.y) - y);
            // Distances are compared, not segment numbers, because a shared node is equally near
            // on two segments. The slack of 1 covers rounding of the returned points.
            EXPECT_NEAR(found, best, 1.0);
            EXPECT_NEAR(onSeg, found, 1.0) << "the point lies on the segment reported";
        }
    }
}

TEST(O2DCurveHitTest, ToleranceDecidesTheAnswerNotTheNearestPoint)
{
    const O2DCurve ring = WavyRing(30);
    CPoint near;
    // No control point comes nearer to the centre than 33000, so a tolerance of 100 cannot reach
    // the ring.
    EXPECT_FALSE(ring.HitTest({50000, 50000}, 100, nullptr, nullptr, &near));
    EXPECT_GT(std::hypot(near.x - 50000.0, near.y - 50000.0), 30000.0) << "the nearest point is still given";
    EXPECT_TRUE(ring.HitTest(near, 1, nullptr, nullptr, nullptr));
}

} // namespace
