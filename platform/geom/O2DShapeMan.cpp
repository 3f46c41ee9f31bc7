/*
 * Polygon sets are turned into Clipper paths, combined, and read back from Clipper's tree;
 * clipping to a rectangle is done directly in doubles, one edge at a time. The Clipper operations
 * build their answer in a local set and assign it at the end, so the output may be the same object
 * as an input. On failure, whether Execute returns false or something throws, the output is
 * emptied instead. The rectangle clip likewise copies its points before it touches the output.
 * Nothing is kept between calls.
 */
#include "platform/geom/O2DShapeMan.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/ClipperBridge.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <exception>
#include <functional>

using namespace Orvex2D::detail;

namespace {

ClipperLib::PolyFillType fillType(O2DFillRule rule)
{
    switch (rule) {
    case O2DFillRule::NonZero: return ClipperLib::pftNonZero;
    case O2DFillRule::Positive: return ClipperLib::pftPositive;
    default: return ClipperLib::pftEvenOdd;
    }
}

// Leaves type unset when op is out of range, so the caller must test the return value before using
// it.
bool clipType(int op, ClipperLib::ClipType& type)
{
    switch (op) {
    case 0: type = ClipperLib::ctDifference; return true;
    case 1: type = ClipperLib::ctIntersection; return true;
    case 2: type = ClipperLib::ctXor; return true;
    case 3: type = ClipperLib::ctUnion; return true;
    default: return false;
    }
}

// One edge of the clipping rectangle: keep the side where inside(p) holds.
using Inside = std::function<bool(const O2DDblPoint&)>;
using EdgeCrossing = std::function<O2DDblPoint(const O2DDblPoint&, const O2DDblPoint&)>;

// One Sutherland-Hodgman pass over the closed ring in. Each step looks at the edge a to b and
// emits b if it is inside, preceded by the crossing when the edge enters; an edge that leaves
// emits the crossing alone. Empty input gives empty output.
std::vector<O2DDblPoint> clipEdge(const std::vector<O2DDblPoint>& in, const Inside& inside, const EdgeCrossing& cross)
{
    std::vector<O2DDblPoint> out;
    for (size_t i = 0; i < in.size(); ++i) {
        // The previous vertex, wrapping round: for four points and i = 0 this is index 3, so the
        // closing edge is handled first.
        const O2DDblPoint& a = in[(i + in.size() - 1) % in.size()];
        const O2DDblPoint& b = in[i];
        if (inside(b)) {
            if (!inside(a))
                out.push_back(cross(a, b));
            out.push_back(b);
        } else if (inside(a)) {
            out.push_back(cross(a, b));
        }
    }
    return out;
}

// Needs a.x != b.x, which holds because clipEdge asks for a crossing when just one end is inside.
// x is returned unchanged rather than recomputed, so the new point lies exactly on the edge. From
// (0,0) to (10,20) at x = 5, u is 0.5 and the result (5,10).
O2DDblPoint atX(const O2DDblPoint& a, const O2DDblPoint& b, double x)
{
    const double u = (x - a.x) / (b.x - a.x);
    return {x, a.y + (b.y - a.y) * u};
}

O2DDblPoint atY(const O2DDblPoint& a, const O2DDblPoint& b, double y)
{
    const double u = (y - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * u, y};
}

} // namespace

int O2DShapeMan::GpcPolygonClip(const O2DPolyPolygon& subject, const O2DPolyPolygon& clip, O2DPolyPolygon& result,
    int op, std::vector<int>* holes, O2DFillRule rule)
{
    if (holes)
        holes->clear();
    ClipperLib::ClipType type;
    if (!OC_VERIFY(clipType(op, type))) {
        result.RemoveAll();
        return 0;
    }
    O2DPolyPolygon out;
    out.SetClosed(subject.IsClosed());
    try {
        ClipperLib::Clipper clipper;
        // Input vertices come back exactly, so curves can be mapped onto the result again.
        clipper.PreserveCollinear(true);
        clipper.AddPaths(ToPaths(subject), ClipperLib::ptSubject, subject.IsClosed());
        clipper.AddPaths(ToPaths(clip), ClipperLib::ptClip, true);
        // Clipper needs a PolyTree, not a flat path list, when the subject has open paths; for
        // closed ones the tree also tells holes from outer contours.
        ClipperLib::PolyTree tree;
        if (!clipper.Execute(type, tree, fillType(rule), fillType(rule))) {
            result.RemoveAll();
            return 0;
        }
        if (subject.IsClosed())
            FromPolyTree(tree, out, holes);
        else
            OpenFromPolyTree(tree, out);
    } catch (const std::exception&) {
        result.RemoveAll();
        // FromPolyTree may have stored some indices before the exception, and they would refer to
        // contours that result no longer has.
        if (holes)
            holes->clear();
        return 0;
    }
    result = out;
    return 1;
}

bool O2DShapeMan::Simplify(const O2DPolyPolygon& in, O2DPolyPolygon& out, O2DFillRule rule)
{
    O2DPolyPolygon result;
    result.SetClosed(true);
    try {
        ClipperLib::Clipper clipper;
        clipper.PreserveCollinear(true);
        clipper.AddPaths(ToPaths(in), ClipperLib::ptSubject, true);
        ClipperLib::PolyTree tree;
        // No clip paths are added: a union of the subject alone makes Clipper resolve its
        // crossings and overlaps under the fill rule.
        if (!clipper.Execute(ClipperLib::ctUnion, tree, fillType(rule), fillType(rule))) {
            out.RemoveAll();
            return false;
        }
        FromPolyTree(tree, result, nullptr);
    } catch (const std::exception&) {
        out.RemoveAll();
        return false;
    }
    out = result;
    return true;
}

bool O2DShapeMan::SutherlandHodgmanClip(const O2DArrayDblPoint& poly, const CRect& r, O2DArrayDblPoint& out)
{
    std::vector<O2DDblPoint> pts(poly.begin(), poly.end());
    // The repeated last point is dropped while clipping, since clipEdge closes the ring itself,
    // and is put back at the end.
    const bool repeated = poly.IsClosed();
    if (repeated)
        pts.pop_back();
    const double left = std::min(r.left, r.right);
    const double right = std::max(r.left, r.right);
    const double top = std::min(r.top, r.bottom);
    const double bottom = std::max(r.top, r.bottom);
    pts = clipEdge(
        pts, [&](const O2DDblPoint& p) { return p.x >= left; }, [&](auto& a, auto& b) { return atX(a, b, left); });
    pts = clipEdge(
        pts, [&](const O2DDblPoint& p) { return p.x <= right; }, [&](auto& a, auto& b) { return atX(a, b, right); });
    pts = clipEdge(
        pts, [&](const O2DDblPoint& p) { return p.y >= top; }, [&](auto& a, auto& b) { return atY(a, b, top); });
    pts = clipEdge(
        pts, [&](const O2DDblPoint& p) { return p.y <= bottom; }, [&](auto& a, auto& b) { return atY(a, b, bottom); });
    out.RemoveAll();
    // Nothing with area: fewer than three points, or all on one line.
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const O2DDblPoint& a = pts[i];
        const O2DDblPoint& b = pts[(i + 1) % pts.size()];
        // Shoelace sum, twice the signed area: the square (0,0), (10,0), (10,10), (0,10) gives
        // 200. Just the comparison with zero matters, so neither the factor nor the sign is
        // corrected.
        area += a.x * b.y - b.x * a.y;
    }
    if (pts.size() < 3 || area == 0)
        return false;
    for (const O2DDblPoint& p : pts)
        out.Add(p);
    if (repeated)
        out.AddClose();
    return true;
}
