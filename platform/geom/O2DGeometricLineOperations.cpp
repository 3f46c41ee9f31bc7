/*
 * Cuts polylines where they cross a region's boundary and sorts the pieces into outside and
 * inside. Split turns the region into a flat edge list, divides each polyline edge at the
 * crossings found by cuts and classes each piece by testing its midpoint with inside. The pieces
 * go in path order to a RunCollector, which joins neighbours of the same class into one run and
 * hands on only the wanted runs.
 */
#include "platform/geom/O2DGeometricLineOperations.h"

#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/GeomMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Orvex2D::detail;

namespace {

struct Edge {
    O2DDblPoint a;
    O2DDblPoint b;
};

std::vector<Edge> regionEdges(const O2DPolyPolygon& region)
{
    std::vector<Edge> edges;
    for (int i = 0; i < region.GetPolyCount(); ++i) {
        const O2DArrayPoint c = region.GetPolyAt(i);
        for (int k = 0; k < c.GetSize(); ++k) {
            const O2DDblPoint a = ToDbl(c[k]);
            const O2DDblPoint b = ToDbl(c[(k + 1) % c.GetSize()]);
            // Repeated points, a closing copy of the first among them, would give edges without
            // length.
            if (!(a == b))
                edges.push_back({a, b});
        }
    }
    return edges;
}

// Even-odd, with points within 1e-9 of an edge inside.
bool inside(const std::vector<Edge>& edges, const O2DDblPoint& p)
{
    bool in = false;
    for (const Edge& e : edges) {
        if (SegmentDistance(p, e.a, e.b) <= 1e-9)
            return true;
        // An end at exactly p.y is grouped with the smaller y values, so a boundary passing
        // through a vertex level with p is counted once. Horizontal edges fail the test, which
        // keeps the division below from being by zero.
        if ((e.a.y > p.y) != (e.b.y > p.y)) {
            const double x = e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
            if (p.x < x)
                in = !in;
        }
    }
    return in;
}

// Parameters in (0, 1) where a-b crosses the region's edges, sorted.
std::vector<double> cuts(const std::vector<Edge>& edges, const O2DDblPoint& a, const O2DDblPoint& b)
{
    std::vector<double> out;
    const O2DDblPoint d = b - a;
    for (const Edge& e : edges) {
        const O2DDblPoint f = e.b - e.a;
        const double den = Cross(d, f);
        // Parallel edges give no cut even when they overlap a-b; the cuts at the ends of the
        // overlap come from the edges that turn away there.
        if (den == 0)
            continue;
        const O2DDblPoint w = e.a - a;
        const double t = Cross(w, f) / den;
        const double u = Cross(w, d) / den;
        // The ends of a boundary edge count, so a crossing at a vertex can be found twice; equal
        // values are merged below. 0 and 1 are left out because Split adds them.
        if (t > 0 && t < 1 && u >= 0 && u <= 1)
            out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Start must come before Continue, which reads the last point of the run.
class RunCollector {
public:
    RunCollector(O2DPolyPolygon& out, bool keepOutside, bool keepInside)
        : m_out(out), m_keepOutside(keepOutside), m_keepInside(keepInside) {}

    void Start(const CPoint& p, bool in)
    {
        m_run.RemoveAll();
        m_run.Add(p);
        m_in = in;
    }
    // The path continues to p in the given class; a change of class ends the run at p and starts another.
    void Continue(const CPoint& p, bool in)
    {
        if (in != m_in) {
            // Copied before Finish empties the run, so that both runs share the point where the
            // class changes.
            const CPoint last = m_run[m_run.GetSize() - 1];
            Finish();
            Start(last, in);
        }
        if (!(m_run[m_run.GetSize() - 1] == p))
            m_run.Add(p);
    }
    void Finish()
    {
        // A run whose points all rounded to one place has a single point and is dropped.
        if (m_run.GetSize() >= 2 && (m_in ? m_keepInside : m_keepOutside))
            m_out.AddPolygon(m_run);
        m_run.RemoveAll();
    }

private:
    O2DPolyPolygon& m_out;
    bool m_keepOutside;
    bool m_keepInside;
    O2DArrayPoint m_run;
    bool m_in = false;
};

} // namespace

bool O2DGeometricLineOperations::Split(const O2DPolyPolygon& lines, const O2DPolyPolygon& region,
    O2DPolyPolygon& result, bool keepOutside, bool keepInside)
{
    const std::vector<Edge> edges = regionEdges(region);
    // Built apart from result, which may therefore be the same set as lines or region.
    O2DPolyPolygon out;
    RunCollector runs(out, keepOutside, keepInside);
    for (int i = 0; i < lines.GetPolyCount(); ++i) {
        O2DArrayPoint path = lines.GetPolyAt(i);
        if (lines.IsClosed())
            path.AddClose();
        if (path.IsEmpty())
            continue;
        bool started = false;
        for (int k = 0; k + 1 < path.GetSize(); ++k) {
            const O2DDblPoint a = ToDbl(path[k]);
            const O2DDblPoint b = ToDbl(path[k + 1]);
            std::vector<double> ts = cuts(edges, a, b);
            ts.insert(ts.begin(), 0.0);
            ts.push_back(1.0);
            for (size_t j = 0; j + 1 < ts.size(); ++j) {
                // No boundary is crossed between neighbouring cuts, so the midpoint speaks for the
                // whole piece. An edge from x = 0 to 10 through a region spanning 2 to 6 has cuts
                // 0.2 and 0.6 and is tested at 0.1, 0.4 and 0.8: outside, inside, outside.
                const bool in = inside(edges, a + (b - a) * ((ts[j] + ts[j + 1]) / 2));
                if (!started) {
                    runs.Start(path[k], in);
                    started = true;
                }
                runs.Continue(RoundPoint(a + (b - a) * ts[j]), in);
                runs.Continue(RoundPoint(a + (b - a) * ts[j + 1]), in);
            }
        }
        runs.Finish();
    }
    out.SetClosed(false);
    result = out;
    return out.GetPolyCount() > 0;
}
