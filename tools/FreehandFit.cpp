/*
 * Turns a drawn stroke into curves. Smoothness becomes a pixel tolerance for FitFreehandCurve, the
 * two join functions splice a fitted stroke onto either end of an existing curve, and
 * BuildPressureCurve turns pen samples into pressure over relative length. The functions share no
 * state, and the joins leave the target as it was when it is empty or the stroke has under two
 * points.
 */
#include "tools/FreehandFit.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DCurveOptimal.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "tools/CurveNodeMt.h"
#include "view/PressureProfileFit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFitErrorPerPixel = 750.0;
constexpr double kPressureFitTolerance = 0.0064;
constexpr double kLongStroke = 10000.0;
constexpr double kStrokeEndTrim = 5000.0;

// The points and types of a stroke joined after those of target (without the stroke's first point, which
// lies on the target's end).
void appendStroke(O2DCurve& target, const O2DCurve& stroke)
{
    // Works on copies, then rebuilds the target in one go. The stroke needs at least one point for
    // the begin() + 1, which the callers' size checks ensure.
    std::vector<CPoint> points = target.GetPoints();
    std::vector<std::uint8_t> types = target.GetTypes();
    points.insert(points.end(), stroke.GetPoints().begin() + 1, stroke.GetPoints().end());
    types.insert(types.end(), stroke.GetTypes().begin() + 1, stroke.GetTypes().end());
    RebuildCurve(target, points, types, false);
}

} // namespace

int SmoothnessToFitError(int smoothness)
{
    // The two slopes meet at 25, where both give 2250, or 3 pixels; 100 gives 37500, or 50 pixels.
    const double error = smoothness < 25 ? 90.0 * smoothness : 470.0 * smoothness - 9500.0;
    return int(std::lround(error));
}

double SmoothnessToPixels(int smoothness) { return SmoothnessToFitError(smoothness) / kFitErrorPerPixel; }

bool FitFreehandCurve(O2DCurve& out, const O2DArrayDblPoint& clientPoints, int smoothness,
                      const O2DLtGeneral& clientToSpread, bool closed)
{
    if (clientPoints.GetSize() < 2)
        return false;
    return O2DCurveOptimal::FitWithLines(out, clientPoints, clientToSpread, SmoothnessToPixels(smoothness), closed);
}

void JoinAtCurveEnd(O2DCurve& target, O2DCurve stroke)
{
    if (target.GetPointCount() == 0 || stroke.GetPointCount() < 2)
        return;
    appendStroke(target, stroke);
}

void JoinAtCurveStart(O2DCurve& target, O2DCurve stroke)
{
    if (target.GetPointCount() == 0 || stroke.GetPointCount() < 2)
        return;
    // Reversing the target makes its first node the last; the stroke follows on, and turning the whole back
    // puts the stroke before the target's old start.
    target.Reverse();
    appendStroke(target, stroke);
    target.Reverse();
}

bool BuildPressureCurve(const std::vector<StrokePressure>& samples, int fullPressure, O2DDblCurve& out)
{
    if (samples.size() < 2 || fullPressure <= 0)
        return false;
    std::vector<O2DDblPoint> pairs;
    pairs.reserve(samples.size());
    double length = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i > 0)
            length += std::hypot(samples[i].at.x - samples[i - 1].at.x, samples[i].at.y - samples[i - 1].at.y);
        pairs.push_back({length, std::clamp(double(samples[i].pressure) / fullPressure, 0.0, 1.0)});
    }
    if (length > kLongStroke) {
        // The search stops before the last pair, so one always survives. Samples at 0, 4000, 6000,
        // 8000 and 12000 drop those below 5000 here, then those from 7000 on, leaving 6000 alone.
        const auto first = std::find_if(pairs.begin(), pairs.end() - 1,
                                        [](const O2DDblPoint& p) { return p.x >= kStrokeEndTrim; });
        pairs.erase(pairs.begin(), first);
        const double end = length - kStrokeEndTrim;
        const auto last = std::find_if(pairs.rbegin(), pairs.rend(), [end](const O2DDblPoint& p) { return p.x < end; });
        if (last != pairs.rend())
            pairs.erase(last.base(), pairs.end());
        if (pairs.empty())
            return false;
        const double start = pairs.front().x;
        for (O2DDblPoint& p : pairs)
            p.x -= start;
        length = pairs.back().x;
    }
    // No usable length, as after a trim to one sample: a straight line from the first pressure to
    // the last avoids dividing by zero.
    if (length < 1e-6) {
        out.StartCurve({0.0, pairs.front().y});
        out.AddLine({1.0, pairs.back().y});
        return true;
    }
    for (O2DDblPoint& p : pairs)
        p.x /= length;
    // Samples at one place would give the fit two values at one x.
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const O2DDblPoint& a, const O2DDblPoint& b) { return a.x == b.x; }),
                pairs.end());
    if (pairs.size() < 2)
        return false;
    return FitPressureProfile(out, pairs, kPressureFitTolerance) == 0 && out.GetPointCount() > 0;
}
