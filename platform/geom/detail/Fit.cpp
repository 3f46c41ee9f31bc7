/*
 * Fits a point list with straight segments and cubic Beziers. FitPoints cleans the points,
 * findStretches separates straight runs from curved parts, splitAtCorners cuts the curved parts at
 * sharp turns, and fitStretch hands each remaining part to lib2geom. Neighbouring stretches share
 * their boundary point, and segments are appended in order, so each one starts where the one
 * before it ended.
 */
#include "platform/geom/detail/Fit.h"

#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Lib2Geom.h"

#include <2geom/bezier-utils.h>

#include <algorithm>
#include <cmath>

namespace Orvex2D::detail {

namespace {

// Points of integer samples of a straight line stray up to half a unit diagonally from it.
constexpr double kCollinear = 0.75;

// A zero vector stays zero, which lib2geom takes as a tangent left open and estimates itself.
O2DDblPoint unit(const O2DDblPoint& v)
{
    const double len = Length(v);
    return len > 0 ? v / len : O2DDblPoint();
}

bool withinChord(const std::vector<O2DDblPoint>& pts, size_t from, size_t to, double eps)
{
    for (size_t k = from + 1; k < to; ++k) {
        if (SegmentDistance(pts[k], pts[from], pts[to]) > eps)
            return false;
    }
    return true;
}

// Boundaries of stretches: each stretch is either a straight run or a part for cubics.
struct Stretch {
    // Both indices are inclusive.
    size_t from;
    size_t to;
    bool line;
};

std::vector<Stretch> findStretches(const std::vector<O2DDblPoint>& pts, bool lines, double eps)
{
    std::vector<Stretch> out;
    const size_t n = pts.size();
    size_t curveFrom = 0;
    size_t i = 0;
    while (lines && i + 2 < n) {
        // A run needs at least three points, because two always fit a chord.
        size_t j = i + 2;
        if (!withinChord(pts, i, j, eps)) {
            ++i;
            continue;
        }
        while (j + 1 < n && withinChord(pts, i, j + 1, eps))
            ++j;
        if (i > curveFrom)
            out.push_back({curveFrom, i, false});
        out.push_back({i, j, true});
        curveFrom = i = j;
    }
    if (curveFrom + 1 < n)
        out.push_back({curveFrom, n - 1, false});
    return out;
}

// Splits a stretch at turns sharper than the corner angle.
std::vector<Stretch> splitAtCorners(const std::vector<O2DDblPoint>& pts, const Stretch& s, double corner)
{
    if (corner < 0 || s.line)
        return {s};
    std::vector<Stretch> out;
    size_t from = s.from;
    for (size_t k = s.from + 1; k < s.to; ++k) {
        const O2DDblPoint a = unit(pts[k] - pts[k - 1]);
        const O2DDblPoint b = unit(pts[k + 1] - pts[k]);
        // The absolute cross product makes left and right turns alike, giving an angle from 0 to
        // pi. A right-angle turn is about 1.57, so a corner of 0.8 splits there and a corner of 2
        // does not. Point k ends one part and starts the next.
        if (std::atan2(std::abs(Cross(a, b)), Dot(a, b)) > corner) {
            out.push_back({from, k, false});
            from = k;
        }
    }
    out.push_back({from, s.to, false});
    return out;
}

void fitStretch(const std::vector<O2DDblPoint>& pts, const Stretch& s, const O2DDblPoint& tHat1,
    const O2DDblPoint& tHat2, const FitOptions& o, FitResult& out)
{
    if (s.line || s.to == s.from + 1) {
        out.segments.push_back({true, pts[s.from], pts[s.to], pts[s.to], false});
        return;
    }
    const int len = static_cast<int>(s.to - s.from + 1);
    std::vector<Geom::Point> data;
    data.reserve(len);
    for (size_t k = s.from; k <= s.to; ++k)
        data.push_back(ToGeom(pts[k]));
    // len is at least 3 here, so the clamp's range is valid. There is never a need for more curves
    // than gaps between points.
    const unsigned maxBeziers = static_cast<unsigned>(std::clamp(o.maxSegments, 1, len - 1));
    std::vector<Geom::Point> bez(4 * maxBeziers);
    // lib2geom compares squared distances, hence tol * tol, and writes four control points per
    // curve into bez.
    const int count = Geom::bezier_fit_cubic_full(bez.data(), nullptr, data.data(), len, ToGeom(tHat1), ToGeom(tHat2),
                                                  o.tol * o.tol, maxBeziers);
    if (count <= 0) {
        // Out of segments: the points themselves are within any tolerance.
        for (size_t k = s.from + 1; k <= s.to; ++k)
            out.segments.push_back({true, pts[k - 1], pts[k], pts[k], false});
        return;
    }
    for (int k = 0; k < count; ++k) {
        const O2DDblPoint p0 = FromGeom(bez[4 * k]);
        const O2DDblPoint c1 = FromGeom(bez[4 * k + 1]);
        const O2DDblPoint c2 = FromGeom(bez[4 * k + 2]);
        // The last end is the input point itself, so that rounding in the fit cannot open a gap
        // before the next stretch.
        const O2DDblPoint p3 = k + 1 == count ? pts[s.to] : FromGeom(bez[4 * k + 3]);
        const bool straight =
            o.lines && SegmentDistance(c1, p0, p3) <= kCollinear && SegmentDistance(c2, p0, p3) <= kCollinear;
        bool smooth = false;
        if (k + 1 < count) {
            const O2DDblPoint in = unit(p3 - c2);
            const O2DDblPoint outDir = unit(FromGeom(bez[4 * (k + 1) + 1]) - p3);
            // Smooth when both handles at the joint lie on one line and point the same way; the
            // positive dot product rules out a cusp. A handle of zero length gives 0 and so is not
            // smooth. The last curve of a stretch is never marked.
            smooth = std::abs(Cross(in, outDir)) < 1e-6 && Dot(in, outDir) > 0;
        }
        out.segments.push_back({straight, c1, c2, p3, smooth && !straight});
    }
}

} // namespace

bool FitPoints(const std::vector<O2DDblPoint>& points, bool closed, const FitOptions& options, FitResult& out)
{
    out = FitResult();
    std::vector<O2DDblPoint> pts;
    // Repeated points are dropped because a zero step has no direction for the corner test.
    for (const O2DDblPoint& p : points) {
        if (pts.empty() || !(pts.back() == p))
            pts.push_back(p);
    }
    // Callers may repeat the first point or not; it is removed here so the size check counts
    // distinct positions, then added once below.
    if (closed && pts.size() > 1 && pts.back() == pts.front())
        pts.pop_back();
    if (pts.size() < 2)
        return false;
    if (closed)
        pts.push_back(pts.front());
    out.start = pts.front();
    // A loose tolerance must not turn gentle curves into lines: tol 3 still uses 0.75 for straight
    // runs, while tol 0.5 uses 0.5.
    const double eps = std::min(options.tol, kCollinear);
    std::vector<Stretch> stretches;
    for (const Stretch& s : findStretches(pts, options.lines, eps)) {
        for (const Stretch& part : splitAtCorners(pts, s, options.corner))
            stretches.push_back(part);
    }
    // The caller's tangents apply at the two outer ends; at inner boundaries they stay zero, so
    // each part finds its own direction and corners remain sharp.
    for (size_t k = 0; k < stretches.size(); ++k) {
        // lib2geom wants the start tangent along travel and the end tangent pointing back into the curve.
        const O2DDblPoint tHat1 = k == 0 ? unit(options.startTangent) : O2DDblPoint();
        const O2DDblPoint tHat2 = k + 1 == stretches.size() ? unit(options.endTangent) * -1.0 : O2DDblPoint();
        fitStretch(pts, stretches[k], tHat1, tHat2, options, out);
    }
    return true;
}

} // namespace Orvex2D::detail
