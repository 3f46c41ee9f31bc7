/*
 * Fits a piecewise cubic curve to samples taken in ascending x. FitPressureProfile starts with one
 * segment between the end samples, adds nodes where the error is worst, then takes out inner nodes
 * that are not needed. PressureProfileError measures both phases with squared distances in y; the
 * first phase compares their sum with the tolerance, the second the largest one. A tolerance of
 * 0.01 thus lets a node go while the nearby samples stay less than 0.1 off.
 */
#include "view/PressureProfileFit.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint8_t kProfileSmartControl1 = 36;   // first control point, smart
constexpr std::uint8_t kProfileSharpControl2 = 49;   // second control point, sharp

bool IsProfileNode(const O2DDblCurve& profile, int i)
{
    return (profile.GetType(i) & O2DCurve::kKindMask) == O2DCurve::kNode;
}

O2DDblPoint ProfileMidpoint(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return O2DDblPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

double ProfileY(const O2DDblCurve& profile, int node, double t)
{
    const int last = profile.GetPointCount() - 1;
    const auto y = [&](int k) { return profile.GetPoint(std::min(node + k, last)).y; };
    const double u = 1.0 - t;
    return y(0) * u * u * u + 3.0 * y(1) * u * u * t + 3.0 * y(2) * u * t * t + y(3) * t * t * t;
}

} // namespace

PressureProfileErrors PressureProfileError(const O2DDblCurve& profile, std::span<const O2DDblPoint> samples,
                                           int first, int end)
{
    PressureProfileErrors result;
    std::vector<int> nodes;
    for (int i = 0; i < profile.GetPointCount(); ++i) {
        if (IsProfileNode(profile, i))
            nodes.push_back(i);
    }
    if (nodes.size() < 2)
        return result;
    first = std::max(first, 0);
    end = std::min(end, static_cast<int>(samples.size()));
    size_t segment = 0;
    for (int s = first; s < end; ++s) {
        const O2DDblPoint& sample = samples[s];
        // The segment index moves forward and does not go back, so samples must ascend in x. A
        // sample exactly on an inner node counts to the segment before it.
        while (segment + 2 < nodes.size() && sample.x > profile.GetPoint(nodes[segment + 1]).x)
            ++segment;
        const double u = profile.GetPoint(nodes[segment]).x;
        const double w = profile.GetPoint(nodes[segment + 1]).x - u;
        if (std::fabs(w) <= 1e-6)
            continue;
        // An overshoot is cut before measuring: a curve value of 1.2 against a sample of 1 is no
        // error.
        const double y = std::clamp(ProfileY(profile, nodes[segment], (sample.x - u) / w), 0.0, 1.0);
        const double e = (y - sample.y) * (y - sample.y);
        if (e > result.largest) {
            result.largest = e;
            result.worstSample = s;
            // A point index, not a segment count: with nodes at 0, 3 and 6, the second segment is
            // 3.
            result.worstSegment = nodes[segment];
        }
        result.sum += e;
    }
    return result;
}

// Returns -1 for fewer than two samples or a non-finite one, leaving profile untouched, and 0
// otherwise.
int FitPressureProfile(O2DDblCurve& profile, std::span<const O2DDblPoint> samples, double tolerance)
{
    const int n = static_cast<int>(samples.size());
    if (n < 2 || std::any_of(samples.begin(), samples.end(), [](const O2DDblPoint& p) {
            return !std::isfinite(p.x) || !std::isfinite(p.y);
        }))
        return -1;
    const O2DDblPoint& s0 = samples.front();
    const O2DDblPoint& sn = samples.back();
    const O2DDblPoint h((sn.x - s0.x) * 0.5, (sn.y - s0.y) * 0.5);
    profile.StartCurve(s0);
    profile.AddCubic(h, h, sn, 1, 1, true);
    profile.SetSmartCurveType(2);

    // Refinement: a node at the worst sample while the error sum falls. Each round adds a node, so the number
    // of samples bounds the rounds even when rounding keeps the sum from settling.
    double previous = DBL_MAX;
    PressureProfileErrors errors = PressureProfileError(profile, samples, 0, n);
    for (int round = 0; round < n; ++round) {
        if (tolerance > errors.sum || errors.sum >= previous || errors.worstSegment < 0)
            break;
        previous = errors.sum;
        const int k = errors.worstSegment;
        profile.InsertCubic(k, profile.GetPoint(k), samples[errors.worstSample], profile.GetPoint(k + 3), 4, 4);
        // The end segments get both control points at the middle of their nodes; with 7 points
        // those are 1 and 2, then 4 and 5.
        const O2DDblPoint firstMid = ProfileMidpoint(profile.GetPoint(0), profile.GetPoint(3));
        profile.SetPoint(1, firstMid);
        profile.SetPoint(2, firstMid);
        const int m = profile.GetPointCount();
        profile.SetType(m - 2, kProfileSharpControl2);
        profile.SetType(m - 3, kProfileSmartControl1);
        const O2DDblPoint lastMid = ProfileMidpoint(profile.GetPoint(m - 4), profile.GetPoint(m - 1));
        profile.SetPoint(m - 2, lastMid);
        profile.SetPoint(m - 3, lastMid);
        profile.UpdateSmartPoints(false);
        errors = PressureProfileError(profile, samples, 0, n);
        if (tolerance > errors.sum)
            break;
    }

    // Simplification: drop each inner node whose removal keeps every sample near it within the tolerance.
    int i = profile.GetNextOnCurvePoint(0);
    int o = -1;
    while (i > 0 && i < profile.GetPointCount() - 1) {
        // Tried on a copy, so a rejected removal leaves profile as it was.
        O2DDblCurve reduced(profile);
        const int adjusted = reduced.RemoveOnCurvePoint(i);
        reduced.UpdateSmartPoints(false);
        // Six points are two segments of three, the stretch on either side that is measured.
        const int lo = std::max(i - 6, 0);
        const int hi = std::min(i + 6, profile.GetPointCount() - 1);
        const double loX = profile.GetPoint(lo).x;
        const double hiX = profile.GetPoint(hi).x;
        int j = 0;
        while (j < n && samples[j].x < loX)
            ++j;
        // o is the exclusive end and moves forward across rounds; it can start at n + 1, which
        // PressureProfileError cuts to n.
        if (o < 0)
            o = j + 1;
        while (o < n && samples[o].x < hiX)
            ++o;
        const PressureProfileErrors local = PressureProfileError(reduced, samples, j, o);
        if (adjusted >= 0 && tolerance > local.largest) {
            profile = reduced;
            i = adjusted;
            continue;
        }
        const int next = profile.GetNextOnCurvePoint(i);
        // Without progress the loop would test the same node for ever.
        if (next == i)
            break;
        i = next;
    }
    return 0;
}

std::unique_ptr<O2DDblCurve> MakeDoubleCurve() { return std::make_unique<O2DDblCurve>(1); }
