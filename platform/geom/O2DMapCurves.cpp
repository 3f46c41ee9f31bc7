#include "platform/geom/O2DMapCurves.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Lib2Geom.h"
#include "platform/geom/detail/NodeList.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace Orvex2D::detail;

namespace {

struct SourceSegment {
    bool cubic = false;
    O2DDblPoint c[4];
    int startMove = kSharp;
    int endMove = kSharp;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // A cubic sampled at even steps of t, and how far the polyline may stray from the curve.
    std::vector<O2DDblPoint> samples;
    double chordError = 0;
};

// Samples of a cubic's polyline: enough that it keeps within about two units of the curve, but at most 8
// stretches: the polyline only finds where to start, and the Newton steps of the nearest-point search find the
// place on the curve itself (as exactly as an algebraic search, at a fraction of its cost).
constexpr double kMapChordError = 2.0;
constexpr int kMapMinStretches = 4;
constexpr int kMapMaxStretches = 8;
constexpr int kMapNewtonSteps = 6;

O2DDblPoint CubicAt(const SourceSegment& s, double t)
{
    const double u = 1 - t;
    return s.c[0] * (u * u * u) + s.c[1] * (3 * u * u * t) + s.c[2] * (3 * u * t * t) + s.c[3] * (t * t * t);
}

O2DDblPoint CubicSlope(const SourceSegment& s, double t)
{
    const double u = 1 - t;
    return (s.c[1] - s.c[0]) * (3 * u * u) + (s.c[2] - s.c[1]) * (6 * u * t) + (s.c[3] - s.c[2]) * (3 * t * t);
}

O2DDblPoint CubicBend(const SourceSegment& s, double t)
{
    const O2DDblPoint a = s.c[0] - s.c[1] * 2 + s.c[2];
    const O2DDblPoint b = s.c[1] - s.c[2] * 2 + s.c[3];
    return a * (6 * (1 - t)) + b * (6 * t);
}

void SampleCubic(SourceSegment& s)
{
    // |B''| <= 6 M, so a stretch of 1/n in t strays at most 6 M / (8 n^2) from the curve.
    const double m = std::max(Length(s.c[0] - s.c[1] * 2 + s.c[2]), Length(s.c[1] - s.c[2] * 2 + s.c[3]));
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * m / kMapChordError))), kMapMinStretches,
                             kMapMaxStretches);
    s.chordError = 0.75 * m / (double(n) * n);
    s.samples.resize(size_t(n) + 1);
    for (int i = 0; i <= n; ++i)
        s.samples[size_t(i)] = CubicAt(s, double(i) / n);
}

// The distance from p to the cubic and the parameter of the nearest place: the nearest stretch of the sampled
// polyline, refined by Newton steps on the curve; the ends are tried as well, so that a point on a node gets t
// exactly 0 or 1. Infinity, without refining, when even the polyline lies farther than limit plus its error.
double NearestOnCubic(const SourceSegment& s, const O2DDblPoint& p, double limit, double& t)
{
    const auto& q = s.samples;
    const int n = static_cast<int>(q.size()) - 1;
    // Squared distances while scanning: the square root only once.
    double rough2 = std::numeric_limits<double>::infinity();
    double roughT = 0;
    for (int i = 0; i < n; ++i) {
        const O2DDblPoint a = q[size_t(i)];
        const O2DDblPoint d = q[size_t(i) + 1] - a;
        const double len2 = Dot(d, d);
        double u = len2 > 0 ? Dot(p - a, d) / len2 : 0.0;
        u = std::clamp(u, 0.0, 1.0);
        const O2DDblPoint r = p - (a + d * u);
        const double dist2 = Dot(r, r);
        if (dist2 < rough2) {
            rough2 = dist2;
            roughT = (i + u) / n;
        }
    }
    const double reach = limit + s.chordError;
    if (rough2 > reach * reach)
        return std::numeric_limits<double>::infinity();
    double at = roughT;
    for (int k = 0; k < kMapNewtonSteps; ++k) {
        const O2DDblPoint r = CubicAt(s, at) - p;
        const O2DDblPoint d1 = CubicSlope(s, at);
        const double slope = Dot(d1, d1) + Dot(r, CubicBend(s, at));
        if (slope <= 0)
            break;
        const double next = std::clamp(at - Dot(r, d1) / slope, 0.0, 1.0);
        const bool settled = std::abs(next - at) < 1e-12;
        at = next;
        if (settled)
            break;
    }
    double best = p.Distance(CubicAt(s, at));
    if (const double d = p.Distance(CubicAt(s, roughT)); d < best) {
        best = d;
        at = roughT;
    }
    if (const double d = p.Distance(s.c[0]); d <= best) {
        best = d;
        at = 0;
    }
    if (const double d = p.Distance(s.c[3]); d < best) {
        best = d;
        at = 1;
    }
    t = at;
    return best;
}

// A place on a source segment.
struct Place {
    int seg = 0;
    double t = 0;
    double dist = 0;
};

std::vector<SourceSegment> collectSegments(const std::vector<const O2DPolyCurve*>& sources)
{
    std::vector<SourceSegment> out;
    for (const O2DPolyCurve* curves : sources) {
        for (int j = 0; j < curves->GetSize(); ++j) {
            const O2DCurve& curve = curves->GetAt(j);
            const auto& pts = curve.GetPoints();
            const auto& types = curve.GetTypes();
            for (int a = 0; a < curve.GetPointCount(); ++a) {
                if (!IsNode(types, a))
                    continue;
                const int b = NextNode(types, a);
                if (b == a)
                    break;
                SourceSegment s;
                s.cubic = IsCubic(types, a, b);
                s.c[0] = ToDbl(pts[a]);
                s.c[3] = ToDbl(pts[b]);
                s.c[1] = s.cubic ? ToDbl(pts[a + 1]) : s.c[0];
                s.c[2] = s.cubic ? ToDbl(pts[a + 2]) : s.c[3];
                s.startMove = Move(types[a]);
                s.endMove = Move(types[b]);
                s.minX = std::min({s.c[0].x, s.c[1].x, s.c[2].x, s.c[3].x});
                s.maxX = std::max({s.c[0].x, s.c[1].x, s.c[2].x, s.c[3].x});
                s.minY = std::min({s.c[0].y, s.c[1].y, s.c[2].y, s.c[3].y});
                s.maxY = std::max({s.c[0].y, s.c[1].y, s.c[2].y, s.c[3].y});
                if (s.cubic)
                    SampleCubic(s);
                out.push_back(std::move(s));
            }
        }
    }
    return out;
}

// Buckets of segments by the grid cells their hulls (grown by tol) cover.
class SegmentGrid {
public:
    SegmentGrid(const std::vector<SourceSegment>& segs, double tol) : m_segs(segs), m_tol(tol)
    {
        if (segs.empty())
            return;
        m_x0 = segs[0].minX;
        m_y0 = segs[0].minY;
        double x1 = segs[0].maxX;
        double y1 = segs[0].maxY;
        for (const SourceSegment& s : segs) {
            m_x0 = std::min(m_x0, s.minX);
            m_y0 = std::min(m_y0, s.minY);
            x1 = std::max(x1, s.maxX);
            y1 = std::max(y1, s.maxY);
        }
        m_x0 -= tol;
        m_y0 -= tol;
        const double w = x1 - m_x0 + tol;
        const double h = y1 - m_y0 + tol;
        m_cell = std::max({1.0, 2 * tol, std::sqrt(w * h / double(segs.size()))});
        m_cols = static_cast<int>(w / m_cell) + 1;
        m_rows = static_cast<int>(h / m_cell) + 1;
        m_cells.resize(size_t(m_cols) * m_rows);
        for (size_t i = 0; i < segs.size(); ++i) {
            const SourceSegment& s = segs[i];
            for (int r = row(s.minY - tol); r <= row(s.maxY + tol); ++r) {
                for (int c = col(s.minX - tol); c <= col(s.maxX + tol); ++c)
                    m_cells[size_t(r) * m_cols + c].push_back(static_cast<int>(i));
            }
        }
    }

    // Every segment within tol of p, nearest first.
    std::vector<Place> Locate(const O2DDblPoint& p) const
    {
        std::vector<Place> out;
        if (m_cells.empty())
            return out;
        const int r = row(p.y);
        const int c = col(p.x);
        if (p.x < m_x0 || p.y < m_y0 || c >= m_cols || r >= m_rows)
            return out;
        for (int i : m_cells[size_t(r) * m_cols + c]) {
            const SourceSegment& s = m_segs[i];
            if (p.x < s.minX - m_tol || p.x > s.maxX + m_tol || p.y < s.minY - m_tol || p.y > s.maxY + m_tol)
                continue;
            double t = 0;
            double d = 0;
            if (s.cubic) {
                d = NearestOnCubic(s, p, m_tol, t);
            } else {
                d = SegmentDistance(p, s.c[0], s.c[3], &t);
            }
            if (d <= m_tol)
                out.push_back({i, t, d});
        }
        std::sort(out.begin(), out.end(), [](const Place& a, const Place& b) { return a.dist < b.dist; });
        return out;
    }

private:
    int col(double x) const { return std::clamp(static_cast<int>((x - m_x0) / m_cell), 0, m_cols - 1); }
    int row(double y) const { return std::clamp(static_cast<int>((y - m_y0) / m_cell), 0, m_rows - 1); }

    const std::vector<SourceSegment>& m_segs;
    double m_tol;
    double m_x0 = 0;
    double m_y0 = 0;
    double m_cell = 1;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<std::vector<int>> m_cells;
};

// How an edge of the result follows a source: on segment seg from t0 to t1, or straight (seg -1).
struct EdgeFollow {
    int seg = -1;
    double t0 = 0;
    double t1 = 0;
};

EdgeFollow follow(const std::vector<Place>& a, const std::vector<Place>& b)
{
    EdgeFollow best;
    double bestSum = std::numeric_limits<double>::infinity();
    for (const Place& pa : a) {
        for (const Place& pb : b) {
            if (pa.seg == pb.seg && pa.dist + pb.dist < bestSum && pa.t != pb.t) {
                bestSum = pa.dist + pb.dist;
                best = {pa.seg, pa.t, pb.t};
            }
        }
    }
    return best;
}

bool continues(const EdgeFollow& a, const EdgeFollow& b)
{
    return a.seg >= 0 && a.seg == b.seg && a.t1 == b.t0 && ((a.t1 > a.t0) == (b.t1 > b.t0));
}

// The move of a source node lying at v, else sharp.
int nodeMove(const std::vector<SourceSegment>& segs, const std::vector<Place>& places, const EdgeFollow& in,
             const EdgeFollow& out)
{
    if (in.seg < 0 || out.seg < 0)
        return kSharp;
    for (const Place& p : places) {
        if (p.dist > 0.5)
            continue;
        if (p.t <= 1e-9)
            return segs[p.seg].startMove;
        if (p.t >= 1 - 1e-9)
            return segs[p.seg].endMove;
    }
    return kSharp;
}

// A result contour with the source places of its vertices and how each edge follows a source.
struct ContourPlan {
    std::vector<CPoint> v;
    std::vector<std::vector<Place>> places;
    std::vector<EdgeFollow> edges;
};

bool planContour(const O2DArrayPoint& contour, bool closed, const SegmentGrid& grid, ContourPlan& plan)
{
    plan.v.assign(contour.begin(), contour.end());
    if (closed && plan.v.size() > 1 && plan.v.front() == plan.v.back())
        plan.v.pop_back();
    const size_t n = plan.v.size();
    if (n < 2)
        return false;
    plan.places.resize(n);
    for (size_t k = 0; k < n; ++k) {
        plan.places[k] = grid.Locate(ToDbl(plan.v[k]));
        if (plan.places[k].empty())
            return false;
    }
    plan.edges.resize(closed ? n : n - 1);
    for (size_t k = 0; k < plan.edges.size(); ++k)
        plan.edges[k] = follow(plan.places[k], plan.places[(k + 1) % n]);
    return true;
}

// A closed contour starts where a run starts, so that no run is cut in two.
size_t firstRunStart(const ContourPlan& plan, bool closed)
{
    const size_t n = plan.edges.size();
    for (size_t k = 0; closed && k < n; ++k) {
        if (!continues(plan.edges[(k + n - 1) % n], plan.edges[k]))
            return k;
    }
    return 0;
}

// Appends the run of edges first..last (indices into plan.edges) ending at vertex end.
void addRun(O2DCurve& curve, const ContourPlan& plan, const std::vector<SourceSegment>& segs, size_t first, size_t last,
            size_t end, int endMove)
{
    const EdgeFollow& run = plan.edges[first];
    if (run.seg >= 0 && segs[run.seg].cubic) {
        const SourceSegment& s = segs[run.seg];
        std::unique_ptr<Geom::Curve> part(ToCubic(s.c[0], s.c[1], s.c[2], s.c[3]).portion(run.t0, plan.edges[last].t1));
        if (const auto* cubic = dynamic_cast<const Geom::CubicBezier*>(part.get())) {
            const int startMove = curve.GetPointMoveType(curve.GetPointCount() - 1);
            curve.AddCubicSimple(
                RoundPoint(FromGeom((*cubic)[1])), RoundPoint(FromGeom((*cubic)[2])), plan.v[end], startMove, endMove);
            return;
        }
    }
    curve.AddLine(plan.v[end]);
    curve.SetMoveType(curve.GetPointCount() - 1, endMove);
}

std::unique_ptr<O2DCurve> buildCurve(const O2DArrayPoint& contour, bool closed, const std::vector<SourceSegment>& segs,
                                     const SegmentGrid& grid)
{
    ContourPlan plan;
    if (!planContour(contour, closed, grid, plan))
        return nullptr;
    const size_t n = plan.v.size();
    const size_t edgeCount = plan.edges.size();
    const size_t start = firstRunStart(plan, closed);
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(plan.v[start]);
    for (size_t e = 0; e < edgeCount;) {
        const size_t first = (start + e) % edgeCount;
        size_t last = first;
        for (++e; e < edgeCount && continues(plan.edges[last], plan.edges[(start + e) % edgeCount]); ++e)
            last = (start + e) % edgeCount;
        const size_t end = (last + 1) % n;
        const EdgeFollow next = e < edgeCount || closed ? plan.edges[(last + 1) % edgeCount] : EdgeFollow();
        addRun(*curve, plan, segs, first, last, end, nodeMove(segs, plan.places[end], plan.edges[last], next));
    }
    if (closed) {
        // The closing node is the first node again: it keeps the move found for it.
        curve->SetMoveType(0, curve->GetPointMoveType(curve->GetPointCount() - 1));
        curve->AddClose();
    }
    return curve;
}

} // namespace

int O2DMapCurves::MapExpandedCurves(const std::vector<const O2DPolyCurve*>& srcCurves,
                                    const std::vector<const O2DPolyPolygon*>& srcPolys, const O2DPolyPolygon& clipped,
                                    O2DPolyCurve& out, int tol, const std::vector<int>* srcNumbers)
{
    if (!OC_VERIFY(srcCurves.size() == srcPolys.size()) ||
        !OC_VERIFY(!srcNumbers || srcNumbers->size() == srcCurves.size()))
        return 1;
    for (const O2DPolyCurve* c : srcCurves) {
        if (!OC_VERIFY(c))
            return 1;
    }
    const std::vector<SourceSegment> segs = collectSegments(srcCurves);
    const SegmentGrid grid(segs, std::max(tol, 0));
    std::vector<std::unique_ptr<O2DCurve>> curves;
    for (int i = 0; i < clipped.GetPolyCount(); ++i) {
        auto curve = buildCurve(clipped.GetPolyAt(i), clipped.IsClosed(), segs, grid);
        if (!curve)
            return 1;
        curves.push_back(std::move(curve));
    }
    out.DeleteAll();
    for (auto& c : curves)
        out.Add(c.release());
    return 0;
}
