/*
 * Flattens curves into polylines with a running distance for each segment and answers questions
 * about position and distance from that table. Build has to fill the table before a lookup can
 * succeed, and changing the x-only flag empties it again. Lookups by distance go through pointAt,
 * which wraps the distance, finds the segment and interpolates; ProjectPoint goes the other way,
 * from a point to a distance. CurveMetrics holds one table per sub-curve and forwards to it by
 * index. RotationMatrix stands apart and shares no state with the tables.
 */
#include "render/CurveMetrics.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DVector.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

constexpr int kMetricsTolerance = 1;

// Halves round away from zero, 2.5 to 3 and -2.5 to -3, so equal displacements in opposite
// directions stay mirror images.
std::int64_t MetricsRound(double v) { return static_cast<std::int64_t>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

int MetricsClampInt(double v)
{
    // The negated comparison also catches NaN, which would pass a plain v <= INT_MIN test and make
    // the cast below undefined.
    if (!(v > double(INT_MIN)))
        return INT_MIN;
    if (!(v < double(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(v);
}

double MetricsDistance(const CPoint& a, const CPoint& b)
{
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// d brought into range for a curve of whole-unit length t > 0: into [0, t) from below when wrapping (closed
// curves), into (0, t] from above. Takes the remainder at once, so a distance of many turns costs no more than
// one.
double WrapAbove(double d, double t)
{
    if (d <= t)
        return d;
    // For d = 25 and t = 10 this takes off ceil(1.5) = 2 turns and leaves 5. For d = 20 it takes
    // off one and leaves 10, so an exact multiple lands on the end and not on the start.
    d -= std::ceil(d / t - 1.0) * t;
    // The division may round across a whole turn, so the two tests bring d back into range.
    if (d > t)
        d -= t;
    if (d <= 0)
        d += t;
    return d;
}

double WrapBelow(double d, double t)
{
    if (d >= 0)
        return d;
    // For d = -3 and t = 10 one turn is added, giving 7; d = -10 gives 0.
    d += std::ceil(-d / t) * t;
    if (d < 0)
        d += t;
    // A tiny negative d plus t can round to t itself, which has to become 0 to stay inside the
    // half-open range.
    if (d >= t)
        d -= t;
    return d;
}

} // namespace

// ---- CurveMetricsCurve ----

CurveMetricsCurve::CurveMetricsCurve(const O2DCurve& curve, bool xOnly) : m_xOnly(xOnly) { Build(curve); }

void CurveMetricsCurve::Build(const O2DCurve& curve)
{
    m_closed = curve.IsClosed();
    m_segments.clear();
    O2DArrayPoint points;
    curve.ExpandAdaptive(points, kMetricsTolerance);
    points.Clean(-1, 0, nullptr);
    const std::vector<CPoint>& p = points.GetData();
    // A curve that flattens to nothing keeps its end point at the origin.
    m_endPoint = p.empty() ? CPoint(0, 0) : p.back();
    // Points (0,0), (3,4), (3,10) give two segments of lengths 5 and 6 starting at 0 and 5. Start
    // distances never decrease, which the binary search in pointAt relies on.
    double running = 0.0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Segment segment;
        segment.start = p[i];
        segment.startDistance = running;
        // Only the x extent counts here, so a vertical piece gets length 0 and the angle stays at
        // its default 0.
        if (m_xOnly) {
            segment.length = std::fabs(static_cast<double>(p[i + 1].x) - p[i].x);
        } else {
            segment.length = MetricsDistance(p[i], p[i + 1]);
            segment.angle = O2DGeometry::CalcAngle(p[i + 1], p[i]);
        }
        running += segment.length;
        m_segments.push_back(segment);
    }
}

void CurveMetricsCurve::SetXOnly(bool xOnly)
{
    if (xOnly == m_xOnly)
        return;
    // Stored lengths belong to the old way of measuring, so they are dropped; the closed flag and
    // end point stay.
    m_xOnly = xOnly;
    m_segments.clear();
}

double CurveMetricsCurve::GetLength() const
{
    if (m_segments.empty())
        return 0.0;
    return m_segments.back().startDistance + m_segments.back().length;
}

double CurveMetricsCurve::GetDistanceAt(int vertex) const
{
    if (m_segments.empty())
        return 0.0;
    // The end point's index equals the segment count, so it falls through to the total length, as
    // does any other index outside the table, negative ones included.
    if (vertex >= 0 && vertex < static_cast<int>(m_segments.size()))
        return m_segments[vertex].startDistance;
    return GetLength();
}

std::optional<CurveMetricsCurve::PointOnCurve> CurveMetricsCurve::pointAt(double d) const
{
    if (m_segments.empty() || !std::isfinite(d))
        return std::nullopt;
    // Wrapping uses the length rounded up to a whole unit. With a length of 10.4, a distance of
    // 10.8 does not wrap but runs slightly beyond the last segment.
    const double total = std::ceil(GetLength());
    size_t used = 0;
    CPoint next;
    // Segments may all have length 0, as for a vertical line measured along x; the wrap functions
    // would then divide by zero.
    if (total == 0.0) {
        d = 0.0;
    } else {
        // Only closed curves wrap from below, so a negative distance on an open curve survives to
        // the branch that extends the first segment. On a segment from (0,0) to (10,0), d = -5
        // gives t = -0.5 and the point (-5,0).
        if (m_closed)
            d = WrapBelow(d, total);
        d = WrapAbove(d, total);
    }
    if (d < 0) {
        // Only an open curve gets here: extend its first segment backwards.
        next = m_segments.size() > 1 ? m_segments[1].start : m_endPoint;
    } else {
        // Finds the first segment starting at or after d, so the one before it contains d. With
        // starts 0 and 5, both d = 3 and d = 5 use segment 0, and a distance exactly on an inner
        // vertex therefore takes the direction of the segment that ends there.
        const auto found = std::lower_bound(m_segments.begin(), m_segments.end(), d,
                                            [](const Segment& s, double v) { return s.startDistance < v; });
        used = found == m_segments.begin() ? 0 : static_cast<size_t>(found - m_segments.begin()) - 1;
        next = found == m_segments.end() ? m_endPoint : found->start;
    }
    const Segment& segment = m_segments[used];
    // A segment of length 0 answers with its start point instead of dividing by zero.
    const double t = segment.length != 0.0 ? (d - segment.startDistance) / segment.length : 0.0;
    const CPoint& s = segment.start;
    PointOnCurve result;
    result.point = CPoint(MetricsClampInt(s.x + static_cast<double>(MetricsRound((double(next.x) - s.x) * t))),
                          MetricsClampInt(s.y + static_cast<double>(MetricsRound((double(next.y) - s.y) * t))));
    result.angle = segment.angle;
    return result;
}

std::optional<CurveMetricsCurve::PointOnCurve> CurveMetricsCurve::GetPointAtDistance(double d, double normalOffset,
                                                                                     double chordOffset) const
{
    std::optional<PointOnCurve> result = pointAt(d);
    if (!result)
        return std::nullopt;
    // The normal offset is applied first, and the chord offset then works on the moved point.
    // Neither changes the returned angle.
    if (std::fabs(normalOffset) >= 1e-6) {
        const CPoint move = O2DVector(result->angle - std::numbers::pi / 2, false, normalOffset).AsCPoint();
        result->point = CPoint(MetricsClampInt(double(result->point.x) + move.x),
                               MetricsClampInt(double(result->point.y) + move.y));
    }
    if (std::fabs(chordOffset) >= 1e-6) {
        const std::optional<PointOnCurve> first = pointAt(0.0);
        const std::optional<PointOnCurve> last = pointAt(GetLength());
        // When the ends coincide, as on a closed curve, there is no chord direction, so a
        // horizontal one stands in.
        O2DVector chord(1.0, 0.0);
        if (first && last && first->point != last->point)
            chord = O2DVector(O2DDblPoint(first->point.x, first->point.y), O2DDblPoint(last->point.x, last->point.y));
        result->point = chord.ACPerpendicular().Project(result->point, chordOffset);
    }
    return result;
}

std::optional<CPoint> CurveMetricsCurve::GetPointOnChordOffset(double d, double chordOffset) const
{
    const std::optional<PointOnCurve> result = GetPointAtDistance(d, 0.0, chordOffset);
    if (!result)
        return std::nullopt;
    return result->point;
}

// best is both the limit to beat and the result. When nothing is nearer, best and along keep their
// values and the method returns false.
bool CurveMetricsCurve::ProjectPoint(const CPoint& q, double& best, int firstVertex, int lastVertex,
                                     double& along) const
{
    const int count = static_cast<int>(m_segments.size());
    const int last = lastVertex < 0 ? count : std::min(lastVertex, count);
    const int first = firstVertex < 0 ? 0 : std::max(std::min(firstVertex, count - 1), 0);
    // Index count stands for the end point, which has no segment of its own. An open curve without
    // segments is thus still tested at its end point, with distance 0.
    const auto vertex = [&](int i) { return i < count ? m_segments[i].start : m_endPoint; };
    bool found = false;
    for (int i = first; i <= last; ++i) {
        // The end point of a closed curve repeats its start.
        if (i == count && m_closed)
            break;
        const CPoint v = vertex(i);
        const double toVertex = MetricsDistance(q, v);
        // The strict comparison lets the earliest of equally near candidates win.
        if (toVertex < best) {
            best = toVertex;
            found = true;
            along = GetDistanceAt(i);
        }
        // The last vertex in the range is tested itself, but the segment leaving it is not.
        if (i >= last || i >= count)
            continue;
        // The foot of the perpendicular from q onto the segment, within its ends.
        const CPoint next = vertex(i + 1);
        const double ex = double(next.x) - v.x;
        const double ey = double(next.y) - v.y;
        const double lengthSquared = ex * ex + ey * ey;
        if (lengthSquared == 0.0)
            continue;
        // u is the foot's position as a fraction of the segment: from (0,0) to (10,0) with q =
        // (4,3), u is 0.4, the foot (4,0) and the distance 3. The small slack below keeps feet
        // that rounding pushes just past an end.
        const double u = ((double(q.x) - v.x) * ex + (double(q.y) - v.y) * ey) / lengthSquared;
        if (u < -1e-5 || u > 1.0 + 1e-5)
            continue;
        const double fx = v.x + ex * u;
        const double fy = v.y + ey * u;
        const double toFoot = std::hypot(double(q.x) - fx, double(q.y) - fy);
        if (toFoot < best) {
            best = toFoot;
            found = true;
            // The fraction is scaled by the table's length and not the geometric one, so it also
            // holds along x: halfway from (0,0) to (3,4) is then 1.5, not 2.5.
            along = std::hypot(fx - v.x, fy - v.y) / std::sqrt(lengthSquared) * m_segments[i].length +
                    m_segments[i].startDistance;
        }
    }
    return found;
}

// ---- CurveMetrics ----

CurveMetrics::CurveMetrics() = default;
CurveMetrics::~CurveMetrics() = default;

// New records replace the old ones, so pointers obtained from GetCurve end here; Rebuild refills
// the same objects and keeps them usable.
void CurveMetrics::Build(const O2DPolyCurve& curves)
{
    m_curves.clear();
    for (int i = 0; i < curves.GetSize(); ++i)
        m_curves.push_back(std::make_unique<CurveMetricsCurve>(curves.GetAt(i), m_xOnly));
}

void CurveMetrics::Rebuild(const O2DPolyCurve& curves)
{
    OC_VERIFY(curves.GetSize() <= GetCurveCount());
    // Limits the loop to indexes that exist on both sides; records beyond the given sub-curves
    // keep their tables.
    const int count = std::min(curves.GetSize(), GetCurveCount());
    for (int i = 0; i < count; ++i)
        m_curves[i]->Build(curves.GetAt(i));
}

void CurveMetrics::SetXOnly(bool xOnly)
{
    m_xOnly = xOnly;
    for (const auto& curve : m_curves)
        curve->SetXOnly(xOnly);
}

const CurveMetricsCurve* CurveMetrics::GetCurve(int index) const
{
    return index >= 0 && index < GetCurveCount() ? m_curves[index].get() : nullptr;
}

double CurveMetrics::GetDistanceAt(int curve, int vertex) const
{
    const CurveMetricsCurve* record = GetCurve(curve);
    return record ? record->GetDistanceAt(vertex) : 0.0;
}

std::optional<CurveMetricsCurve::PointOnCurve> CurveMetrics::GetPointAtDistance(int curve, double d,
                                                                                double normalOffset,
                                                                                double chordOffset) const
{
    const CurveMetricsCurve* record = GetCurve(curve);
    return record ? record->GetPointAtDistance(d, normalOffset, chordOffset) : std::nullopt;
}

bool CurveMetrics::ProjectPoint(int curve, const CPoint& q, double* best, int firstVertex, int lastVertex,
                                double* along) const
{
    if (!OC_VERIFY(along))
        return false;
    const CurveMetricsCurve* record = GetCurve(curve);
    if (!record)
        return false;
    // A null best starts from the largest double, so the first finite distance counts as nearer.
    double bestDistance = best ? *best : DBL_MAX;
    const bool found = record->ProjectPoint(q, bestDistance, firstVertex, lastVertex, *along);
    if (best)
        *best = bestDistance;
    return found;
}

// ---- RotationMatrix ----

void RotationMatrix::Multiply(RotationMatrix& result, const RotationMatrix& a, const RotationMatrix& b)
{
    // The product is built apart from the operands because result may be one of them, as in
    // MultiplyBy.
    RotationMatrix product;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += a.m[r * 3 + k] * b.m[k * 3 + c];
            product.m[r * 3 + c] = sum;
        }
    }
    result = product;
}

void RotationMatrix::MultiplyBy(const RotationMatrix& b) { Multiply(*this, *this, b); }

void RotationMatrix::Transform(double& x, double& y, double& z) const
{
    // All three sums need the old x, y and z, so nothing is written back until they are done.
    const double nx = x * m[0] + y * m[3] + z * m[6];
    const double ny = x * m[1] + y * m[4] + z * m[7];
    const double nz = x * m[2] + y * m[5] + z * m[8];
    x = nx;
    y = ny;
    z = nz;
}

void RotationMatrix::SetRotationZ(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double values[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
    std::copy(std::begin(values), std::end(values), m);
}

void RotationMatrix::SetFromEuler(double a1, double a2, double a3)
{
    const double s1 = std::sin(a1), c1 = std::cos(a1);
    const double s2 = std::sin(a2), c2 = std::cos(a2);
    const double s3 = std::sin(a3), c3 = std::cos(a3);
    // GetEuler depends on this layout: m[7] holds sin a1 alone, and m[1], m[4], m[6] and m[8] each
    // carry the factor cos a1.
    m[0] = s2 * s1 * s3 + c3 * c2;
    m[1] = -s3 * c1;
    m[2] = s3 * s1 * c2 - c3 * s2;
    m[3] = s3 * c2 - s2 * s1 * c3;
    m[4] = c3 * c1;
    m[5] = -s3 * s2 - c3 * s1 * c2;
    m[6] = s2 * c1;
    m[7] = s1;
    m[8] = c2 * c1;
}

void RotationMatrix::GetEuler(double& a1, double& a2, double& a3) const
{
    // Rounding can push a sine or cosine just past 1, where asin and acos would return NaN.
    const auto unit = [](double v) { return std::clamp(v, -1.0, 1.0); };
    a1 = std::asin(unit(m[7]));
    const double k = std::cos(a1);
    // With cos a1 near zero the elements divided below vanish too, so a2 and a3 cannot be
    // recovered from them.
    if (std::fabs(k) <= 1e-6) {
        a2 = 0.0;
        a3 = 0.0;
        return;
    }
    const double p = m[8] / k;
    a2 = std::asin(unit(m[6] / k));
    if (p < 0) {
        a1 = -a1;
        a2 = -a2;
    }
    // acos yields only 0 to π, so the sign comes from sin a3, which is -m[1] / k. For a3 = -0.5 it
    // yields 0.5 and the negative sine flips it.
    a3 = std::acos(unit(m[4] / k));
    if (-m[1] / k < 0)
        a3 = -a3;
}
