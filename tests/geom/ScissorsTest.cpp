/*
 * Checks the decorative edge that replaces a curve's plain line with a repeated profile. The
 * profile table is checked first, then the cut of single curves and of a set of curves, and last
 * the measured path, which can be cut at many sizes and must match what the curve itself produces.
 * Distances along the edge are set by wavelength and phase, the offset across it by amplitude.
 */
#include "GeomTestUtil.h"

#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/geom/O2DScissorPath.h"

#include <cmath>
#include <vector>

namespace {

O2DCurve Line(const CPoint& a, const CPoint& b)
{
    O2DCurve c;
    c.StartCurve(a);
    c.AddLine(b);
    c.EndCurve();
    return c;
}

O2DCurve Square(int size)
{
    O2DCurve c;
    c.AddRect(CRect(0, 0, size, size));
    return c;
}

} // namespace

// Projects store profiles by index: the names at each index must never move.
TEST(ScissorProfiles, KeepTheirNamesAtTheirIndices)
{
    // The order of this list is the test: inserting or sorting a name would give stored indices
    // another profile.
    const char* const kNames[] = {"Zigzag", "Scallop", "Wave", "Deckle", "Pinking",
                                  "Stamp",  "Castle",  "Cloud", "Ripple", "Notch"};
    const O2DScissorManager& scissors = O2DScissorManager::GetInstance();
    ASSERT_EQ(scissors.GetCount(), int(std::size(kNames)));
    for (int i = 0; i < scissors.GetCount(); ++i) {
        EXPECT_EQ(scissors.GetName(i), QString::fromLatin1(kNames[i]));
        const O2DScissorProfile* profile = scissors.GetAt(i);
        ASSERT_NE(profile, nullptr);
        // A motif spans exactly one period, from 0 to 1, so that copies can be laid end to end.
        EXPECT_DOUBLE_EQ(profile->motif.front().x, 0.0);
        EXPECT_DOUBLE_EQ(profile->motif.back().x, 1.0);
    }
    // An index outside the table gives null or an empty name instead of throwing.
    EXPECT_EQ(scissors.GetAt(-1), nullptr);
    EXPECT_EQ(scissors.GetAt(scissors.GetCount()), nullptr);
    EXPECT_TRUE(scissors.GetName(scissors.GetCount()).isEmpty());
}

// A straight edge keeps to a band of the amplitude on both sides, ends where it did, and really waves.
TEST(ScissorEdges, StayWithinTheAmplitudeOfAStraightLine)
{
    struct Case {
        int profile;
        int wavelength;
        int amplitude;
        int phase;
    };
    // The phases include a positive and a negative one, so that the pattern also starts part way
    // through a period in both directions.
    const Case kCases[] = {{0, 10000, 5000, 0}, {2, 4000, 2000, 0}, {3, 7000, 3000, 1500}, {6, 10000, 5000, -2500},
                           {9, 3000, 1500, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.profile);
        O2DCurve edge = Line(CPoint(0, 0), CPoint(100000, 0));
        edge.CrazyScissors(c.wavelength, c.amplitude, c.profile, c.phase);
        // This asks for more than two points per period: at wavelength 10000 the line holds 10
        // periods and needs more than 20 points.
        ASSERT_GT(edge.GetPointCount(), 2 * 100000 / c.wavelength);
        EXPECT_FALSE(edge.IsClosed());
        int lowest = 0;
        int highest = 0;
        for (const CPoint& p : edge.GetPoints()) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 100000);
            // The line lies on y = 0, so y is directly the offset across the edge.
            EXPECT_LE(std::abs(p.y), c.amplitude);
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        // Just x is fixed at the ends. With a phase the pattern may begin off the line, so y is
        // left to the band check above.
        EXPECT_EQ(edge.GetFirstPoint().x, 0);
        EXPECT_EQ(edge.GetLastPoint().x, 100000);
        // A pattern on one side of the line could span the amplitude at most, so exceeding it
        // shows that both sides are used.
        EXPECT_GT(highest - lowest, c.amplitude);
    }
}

// A closed outline takes a whole number of periods, so the edge meets itself without a step.
TEST(ScissorEdges, CloseAClosedOutlineOnAWholeNumberOfPeriods)
{
    O2DCurve edge = Square(40000);
    // The outline is 160000 long, which is about 17.8 periods of 9000. The wavelength has to give
    // way a little, for example to about 8889 for 18 periods.
    edge.CrazyScissors(9000, 1000, 2, 0);
    ASSERT_TRUE(edge.IsClosed());
    EXPECT_EQ(edge.GetFirstPoint(), edge.GetLastPoint());
    const CRect box = edge.GetBBox();
    EXPECT_GE(box.left, -1000);
    EXPECT_LE(box.right, 41000);
    EXPECT_LT(box.left, 0);   // it waves outwards somewhere
}

// A bad wavelength or an unknown profile leaves the curve as it was and says so.
TEST(ScissorEdges, LeaveTheCurveUnchangedForBadArguments)
{
    struct Case {
        int wavelength;
        int profile;
    };
    // Index 10 is one past the last of the ten profiles. The other argument of each row is valid,
    // so each failure has a single cause.
    const Case kCases[] = {{0, 0}, {-100, 1}, {1000, -1}, {1000, 10}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.profile);
        const O2DCurve before = Line(CPoint(0, 0), CPoint(50000, 0));
        O2DCurve edge = before;
        // A fresh counter for each case keeps the count of 1 from including earlier reports.
        GeomTest::VerifyCounter verify;
        edge.CrazyScissors(c.wavelength, 1000, c.profile, 0);
        EXPECT_TRUE(edge == before);
        EXPECT_EQ(verify.Count(), 1);
    }
}

TEST(ScissorEdges, ApplyToEveryCurveOfAPolyCurve)
{
    O2DPolyCurve curves;
    curves.Add(Line(CPoint(0, 0), CPoint(30000, 0)));
    curves.Add(Square(20000));
    // One call handles an open and a closed member, and the closed one must stay closed.
    curves.CrazyScissors(5000, 1000, 0, 0);
    EXPECT_GT(curves.GetAt(0).GetPointCount(), 2);
    EXPECT_GT(curves.GetAt(1).GetPointCount(), 5);
    EXPECT_TRUE(curves.GetAt(1).IsClosed());
}

// A path measured once is cut again and again as the drag changes the size: each cut is the cut of the curve,
// whatever came before it, and repeated points in what was measured change nothing.
TEST(ScissorPaths, CutAtEachSizeAsTheCurveIsCut)
{
    const std::vector<CPoint> square{{0, 0}, {30000, 0}, {30000, 20000}, {0, 20000}};
    // The start and one corner are doubled and the closing point is spelled out, unlike in the
    // square above. Both must give the same cut.
    const std::vector<CPoint> repeats{{0, 0}, {0, 0}, {30000, 0}, {30000, 20000}, {30000, 20000}, {0, 20000}, {0, 0}};
    const std::vector<CPoint> open{{0, 0}, {30000, 0}, {30000, 20000}};
    struct Case {
        int wavelength;
        int profile;
        int phase;
    };
    // The last case repeats the first after quite different sizes, so anything left over from
    // earlier cuts would show as a difference.
    const Case kCases[] = {{9000, 1, 450}, {300, 0, 0}, {4100, 5, 615}, {20000, 8, -700}, {9000, 1, 450}};
    for (const bool closed : {true, false}) {
        // Measured once, outside the case loop: the reuse is what is being tested.
        const O2DScissorPath measured(closed ? repeats : open, closed);
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "closed " << closed << " wavelength " << c.wavelength);
            O2DCurve curve;
            curve.StartCurve((closed ? square : open)[0]);
            for (size_t i = 1; i < (closed ? square : open).size(); ++i)
                curve.AddLine((closed ? square : open)[i]);
            if (closed)
                curve.AddClose();
            // The expected points come from the curve's own cut, with the same four arguments as
            // the path gets below. The amplitude follows the wavelength, 3000 for 9000.
            curve.CrazyScissors(c.wavelength, c.wavelength / 3, c.profile, c.phase);
            std::vector<CPoint> expected = curve.GetPoints();
            if (closed)
                expected.pop_back();   // the closing copy

            // The stray point must be gone afterwards: a cut replaces the vector's content and
            // does not append to it.
            std::vector<CPoint> cut{{1, 2}};
            ASSERT_TRUE(measured.Cut(c.wavelength, c.wavelength / 3, *O2DScissorManager::GetInstance().GetAt(c.profile),
                                     c.phase, cut));
            EXPECT_EQ(cut, expected);
            EXPECT_GT(cut.size(), 2 * (closed ? square : open).size());
        }
    }
}

TEST(ScissorPaths, HaveNothingToCutWithoutTwoPointsALengthOrAWavelength)
{
    struct Case {
        std::vector<CPoint> points;
        bool closed;
        int wavelength;
    };
    // Lists of equal points have no length to lay a pattern on, whether open or closed. The last
    // two rows have a usable line but a wavelength that is not positive.
    const Case kCases[] = {{{}, false, 1000},
                           {{{5, 5}}, true, 1000},
                           {{{5, 5}, {5, 5}, {5, 5}}, false, 1000},
                           {{{5, 5}, {5, 5}}, true, 1000},
                           {{{0, 0}, {9000, 0}}, false, 0},
                           {{{0, 0}, {9000, 0}}, false, -50}};
    const O2DScissorProfile& zigzag = *O2DScissorManager::GetInstance().GetAt(0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.points.size() << " points, wavelength " << c.wavelength);
        std::vector<CPoint> cut{{1, 2}};
        EXPECT_FALSE(O2DScissorPath(c.points, c.closed).Cut(c.wavelength, 100, zigzag, 0, cut));
        // A refused cut also empties the vector, so old points cannot be taken for a result.
        EXPECT_TRUE(cut.empty());
    }
    std::vector<CPoint> cut;
    EXPECT_TRUE(O2DScissorPath({{0, 0}, {9000, 0}}, false).Cut(1, 1, zigzag, 0, cut)) << "the smallest wavelength";
    // At wavelength 1 the line of 9000 units holds 9000 periods and gets more than one point for
    // each.
    EXPECT_GT(cut.size(), 9000u);
}

