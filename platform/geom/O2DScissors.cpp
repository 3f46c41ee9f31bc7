// The decorated edges of O2DCurve, O2DPolyCurve and O2DPolyPolyCurve.
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct EdgeSample {
    double s = 0;       // arc length along the flattened curve
    int vertex = -1;    // the flattened vertex it stands on, -1 inside a segment
    int segment = 0;    // the segment it lies on (or starts, for a vertex)
};

O2DDblPoint unitNormal(const CPoint& a, const CPoint& b)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    // Left of travel on screen, where y runs down.
    return length > 0 ? O2DDblPoint(dy / length, -dx / length) : O2DDblPoint();
}

// The flattened points without repeats; a closed curve's last point is not a copy of its first.
std::vector<CPoint> flatten(const O2DCurve& curve, int tol, bool closed)
{
    O2DArrayPoint flat;
    curve.ExpandAdaptive(flat, tol);
    std::vector<CPoint> points;
    for (const CPoint& p : flat) {
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    }
    if (closed && points.size() > 1 && points.back() == points.front())
        points.pop_back();
    return points;
}

} // namespace

void O2DCurve::CrazyScissors(int wavelength, int amplitude, int profile, int phase)
{
    const O2DScissorProfile* motif = O2DScissorManager::GetInstance().GetAt(profile);
    if (!OC_VERIFY(wavelength > 0 && motif))
        return;
    const bool closed = IsClosed();
    const std::vector<CPoint> points = flatten(*this, std::max(1, wavelength / 50), closed);
    const int count = static_cast<int>(points.size());
    if (count < 2)
        return;
    const int segments = closed ? count : count - 1;
    auto at = [&](int i) -> const CPoint& { return points[size_t(i % count)]; };

    std::vector<double> start(size_t(segments) + 1, 0.0);
    for (int i = 0; i < segments; ++i)
        start[size_t(i) + 1] = start[size_t(i)] + std::hypot(double(at(i + 1).x) - at(i).x, double(at(i + 1).y) - at(i).y);
    const double length = start.back();
    if (length <= 0)
        return;
    double period = wavelength;
    if (closed)
        period = length / std::max(1.0, std::round(length / wavelength));

    // Every vertex, and every motif point along the curve, in order of arc length.
    std::vector<EdgeSample> samples;
    for (int i = 0; i < (closed ? count : count); ++i)
        samples.push_back({start[size_t(i)], i, std::min(i, segments - 1)});
    const double shift = std::fmod(double(phase), period);
    for (double k = std::floor((0 + shift) / period); k * period - shift <= length; k += 1) {
        for (const O2DDblPoint& m : motif->motif) {
            const double s = (k + m.x) * period - shift;
            if (s <= 0 || s >= length)
                continue;
            const auto seg = std::upper_bound(start.begin(), start.end(), s) - start.begin() - 1;
            samples.push_back({s, -1, int(std::clamp<long>(seg, 0, segments - 1))});
        }
    }
    std::stable_sort(samples.begin(), samples.end(), [](const EdgeSample& a, const EdgeSample& b) { return a.s < b.s; });

    std::vector<CPoint> out;
    for (const EdgeSample& sample : samples) {
        O2DDblPoint base;
        O2DDblPoint normal;
        if (sample.vertex >= 0) {
            const int i = sample.vertex;
            base = at(i);
            const bool hasPrev = closed || i > 0;
            const bool hasNext = closed || i < count - 1;
            const O2DDblPoint before = hasPrev ? unitNormal(at((i + count - 1) % count), at(i)) : O2DDblPoint();
            const O2DDblPoint after = hasNext ? unitNormal(at(i), at(i + 1)) : O2DDblPoint();
            normal = O2DDblPoint(before.x + after.x, before.y + after.y);
            const double n = std::hypot(normal.x, normal.y);
            normal = n > 1e-9 ? O2DDblPoint(normal.x / n, normal.y / n) : (hasNext ? after : before);
        } else {
            const CPoint& a = at(sample.segment);
            const CPoint& b = at(sample.segment + 1);
            const double span = start[size_t(sample.segment) + 1] - start[size_t(sample.segment)];
            const double t = span > 0 ? (sample.s - start[size_t(sample.segment)]) / span : 0;
            base = O2DDblPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            normal = unitNormal(a, b);
        }
        const double offset = amplitude * motif->OffsetAt((sample.s + shift) / period);
        const CPoint p(int(std::lround(base.x + normal.x * offset)), int(std::lround(base.y + normal.y * offset)));
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    }
    if (out.empty())
        return;
    StartCurve(out.front());
    for (size_t i = 1; i < out.size(); ++i)
        AddLine(out[i]);
    if (closed)
        AddClose();
    else
        EndCurve();
}

void O2DPolyCurve::CrazyScissors(int wavelength, int amplitude, int profile, int phase)
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i).CrazyScissors(wavelength, amplitude, profile, phase);
}

void O2DPolyPolyCurve::CrazyScissors(int wavelength, int amplitude, int profile, int phase)
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i).CrazyScissors(wavelength, amplitude, profile, phase);
}
