// Pressure-profile fitting: a profile that already fits, refinement and simplification of a peak, the error
// measure's clamping and narrow segments, and refused samples.
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "view/PressureProfileFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kFreehandTolerance = 0.0064;

std::vector<O2DDblPoint> PressureSamples(int count, double (*pressure)(double))
{
    std::vector<O2DDblPoint> samples;
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the first sample at x = 0 and the last at exactly 1; 21
        // samples are 0.05 apart. The count must be at least 2, since 1 would give 0/0 and a
        // sample that is not a number.
        const double x = static_cast<double>(i) / (count - 1);
        samples.emplace_back(x, pressure(x));
    }
    return samples;
}

// The curve stores the handles of its cubics as points too, so GetPointCount is larger than the
// number of nodes: one cubic has four points but two nodes. The mask leaves only the kind of
// point, so other bits in the type do not disturb the comparison.
int ProfileNodeCount(const O2DDblCurve& profile)
{
    int nodes = 0;
    for (int i = 0; i < profile.GetPointCount(); ++i)
        nodes += (profile.GetType(i) & O2DCurve::kKindMask) == O2DCurve::kNode;
    return nodes;
}

TEST(PressureProfileFit, SamplesOnTheFirstCubicKeepOneSegment)
{
    // The first cubic runs from (0,0) to (1,1) with both handles at (0.5, 0.5).
    const auto samples = PressureSamples(21, [](double x) { return 1.5 * x * (1 - x) + x * x * x; });
    auto profile = MakeDoubleCurve();
    EXPECT_EQ(FitPressureProfile(*profile, samples, kFreehandTolerance), 0);
    EXPECT_EQ(ProfileNodeCount(*profile), 2);
    EXPECT_EQ(profile->GetPoint(0), samples.front());
    EXPECT_EQ(profile->GetPoint(profile->GetPointCount() - 1), samples.back());
    // The bound is tiny but not zero, which leaves room for rounding in the sum over the 21
    // samples.
    EXPECT_LT(PressureProfileError(*profile, samples, 0, 21).sum, 1e-20);
}

TEST(PressureProfileFit, APeakIsRefinedAndItsEndsKept)
{
    const auto samples = PressureSamples(101, [](double x) { return std::sin(std::numbers::pi * x); });
    auto profile = MakeDoubleCurve();
    ASSERT_EQ(FitPressureProfile(*profile, samples, kFreehandTolerance), 0);
    // The pressure is 0 at both ends and 1 in the middle, and more than two nodes means the fit
    // has split its first segment.
    EXPECT_GT(ProfileNodeCount(*profile), 2);
    EXPECT_EQ(profile->GetPoint(0), samples.front());
    EXPECT_EQ(profile->GetPoint(profile->GetPointCount() - 1), samples.back());
    const PressureProfileErrors errors = PressureProfileError(*profile, samples, 0, 101);
    EXPECT_LT(errors.largest, kFreehandTolerance) << "the simplification keeps every sample within tolerance";
    // Starting below the smallest sample, x = 0, lets the first node pass the strict comparison.
    double previousX = -1;
    for (int i = 0; i < profile->GetPointCount(); ++i) {
        if ((profile->GetType(i) & O2DCurve::kKindMask) != O2DCurve::kNode)
            continue;
        EXPECT_GT(profile->GetPoint(i).x, previousX) << "nodes in increasing x";
        previousX = profile->GetPoint(i).x;
    }
}

TEST(PressureProfileFit, NoisySamplesStopRefiningWhenTheErrorStopsFalling)
{
    const auto samples = PressureSamples(64, [](double x) { return std::fmod(x * 37.0, 1.0); });
    auto profile = MakeDoubleCurve();
    // A tolerance of zero gives this jagged sawtooth no practical way to end by being close
    // enough. The fit must still finish, and it returns 0 for success with the end points kept.
    EXPECT_EQ(FitPressureProfile(*profile, samples, 0.0), 0);
    EXPECT_GE(ProfileNodeCount(*profile), 2);
    EXPECT_EQ(profile->GetPoint(0), samples.front());
    EXPECT_EQ(profile->GetPoint(profile->GetPointCount() - 1), samples.back());
}

TEST(PressureProfileFit, ErrorsClampTheProfileAndSkipNarrowSegments)
{
    O2DDblCurve profile;
    profile.StartCurve({0, 1});
    // With both handles at 1.6 the curve rises to 1 + 0.6 * 0.75 = 1.45 halfway along. Unclamped,
    // samples of 1 would show an error there.
    profile.AddCubic({0.3, 1.6}, {0.6, 1.6}, {1, 1}, 1, 1, false);   // overshoots above 1
    const std::vector<O2DDblPoint> full = {{0, 1}, {0.25, 1}, {0.5, 1}, {1, 1}};
    EXPECT_EQ(PressureProfileError(profile, full, 0, 4).sum, 0.0) << "values above 1 count as 1";
    const std::vector<O2DDblPoint> low = {{0, 1}, {0.5, 0.5}, {1, 1}};
    const PressureProfileErrors errors = PressureProfileError(profile, low, 0, 3);
    // The end samples match. The middle one is 0.5 against a profile clamped to 1, and 0.5 squared
    // is 0.25; without clamping the difference would be close to 0.95.
    EXPECT_DOUBLE_EQ(errors.sum, 0.25);
    EXPECT_EQ(errors.worstSample, 1);
    EXPECT_EQ(errors.worstSegment, 0);

    O2DDblCurve narrow;
    narrow.StartCurve({0.5, 0});
    // The segment is only 1e-7 wide and its ends lie at 0 while both samples are 1. A sum of zero
    // therefore shows that the segment was skipped and not that it fitted.
    narrow.AddCubic({0.5, 1}, {0.5, 1}, {0.5 + 1e-7, 0}, 1, 1, false);
    const std::vector<O2DDblPoint> under = {{0.5, 1}, {0.5 + 1e-7, 1}};
    EXPECT_EQ(PressureProfileError(narrow, under, 0, 2).sum, 0.0);
}

TEST(PressureProfileFit, TooFewOrBrokenSamplesAreRefused)
{
    auto profile = MakeDoubleCurve();
    const std::vector<O2DDblPoint> one = {{0, 0.5}};
    // A refusal returns -1 and leaves the profile without points, so a caller gets no half-built
    // curve.
    EXPECT_EQ(FitPressureProfile(*profile, one, kFreehandTolerance), -1);
    EXPECT_EQ(profile->GetPointCount(), 0);
    // The bad value sits between two good samples, so checking the ends alone would not find it.
    const std::vector<O2DDblPoint> broken = {{0, 0.5}, {0.5, std::nan("")}, {1, 0.5}};
    EXPECT_EQ(FitPressureProfile(*profile, broken, kFreehandTolerance), -1);
    EXPECT_EQ(profile->GetPointCount(), 0);
}

} // namespace
