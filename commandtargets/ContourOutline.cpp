/*
 * Computes contour outlines at a distance outside or inside a shape. PrepareOutline flattens
 * curves into simplified, oriented polygons; BuildContour takes such an outline, moves each edge
 * sideways, joins the moved edges at the corners, thins the points, removes the loops this causes
 * and turns the remaining polygons into closed curves. The orientation matters throughout, because
 * the direction of a ring's points decides which way its edges move. Geometry is worked out in
 * doubles and rounded to whole coordinates as points are written.
 */
#include "commandtargets/ContourOutline.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DShapeMan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Contour {

namespace {

struct Vec {
    double x = 0.0;
    double y = 0.0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
// The sign tells which way b turns from a, and 0 means parallel; corner tests and intersections
// both use it.
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double length(Vec a) { return std::hypot(a.x, a.y); }
Vec mid(Vec a, Vec b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }
CPoint toPoint(Vec v) { return CPoint(int(std::lround(v.x)), int(std::lround(v.y))); }

// Edges shorter than this stay where they are; moved edges shorter than kShortEdge bend the joining rule.
constexpr double kTinyEdge = 1.7;
constexpr double kShortEdge = 10000.0;
// Compared with the sine of the angle between two edges, so edges within about 0.06 degrees of
// parallel count as parallel.
constexpr double kParallel = 0.001;
constexpr int kArcSteps = 32;
// Serves both as the least gap between thinned points and as the step for splitting long edges
// before a fit.
constexpr int kThinGap = 2500;

struct MovedEdge {
    Vec a;
    Vec b;
    Vec direction;   // of the source edge, unit length (zero for a repeated point)
    Vec normal;      // the way the edge moved, unit length
};

// Moves an edge at right angles to itself. With side 1 and distance 500, the edge (0,0) to
// (10000,0) has the normal (0,-1) and becomes (0,-500) to (10000,-500). Both ends get the same
// rounded shift, so length and direction do not change.
MovedEdge moveEdge(Vec a, Vec b, double distance, double side)
{
    const double len = length(b - a);
    MovedEdge edge{a, b, {}, {}};
    if (len == 0.0)
        return edge;
    edge.direction = (b - a) * (1.0 / len);
    edge.normal = Vec{b.y - a.y, a.x - b.x} * (side / len);
    // Direction and normal are already set, as the corner test and the arc need them even for an
    // edge that stays put.
    if (len < kTinyEdge)
        return edge;
    const Vec shift{std::round(edge.normal.x * distance), std::round(edge.normal.y * distance)};
    edge.a = a + shift;
    edge.b = b + shift;
    return edge;
}

bool within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// Where the moved edges first (ending at the corner) and second (starting there) meet.
Vec joint(const MovedEdge& first, const MovedEdge& second)
{
    const Vec r = first.b - first.a;
    const Vec s = second.b - second.a;
    const double lr = length(r);
    const double ls = length(s);
    // Near-parallel edges have no usable crossing, and the division below would blow up; the
    // middle of the two facing ends is taken instead.
    if (lr == 0.0 || ls == 0.0 || std::abs(cross(r * (1.0 / lr), s * (1.0 / ls))) < kParallel)
        return mid(first.b, second.a);
    const double denominator = cross(r, s);
    // t and u tell how far along each edge the crossing lies, 0 at its start and 1 at its end. If
    // first runs (0,-500) to (10000,-500) and second (10500,0) to (10500,10000), t is 1.05 and u
    // is -0.05, so the crossing (10500,-500) lies just past both.
    const double t = cross(second.a - first.a, s) / denominator;
    const double u = cross(second.a - first.a, r) / denominator;
    const Vec at = first.a + r * t;
    if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0)
        return at;
    // An ordinary outer corner ends up here: the crossing misses both edges but lies in the box
    // around them, as (10500,-500) does in the example, and is accepted.
    const double left = std::min({first.a.x, first.b.x, second.a.x, second.b.x});
    const double right = std::max({first.a.x, first.b.x, second.a.x, second.b.x});
    const double top = std::min({first.a.y, first.b.y, second.a.y, second.b.y});
    const double bottom = std::max({first.a.y, first.b.y, second.a.y, second.b.y});
    if (within(at.x, left, right) && within(at.y, top, bottom))
        return at;
    // The crossing is far off. If one edge is short, the long edge's end at the corner is used; if
    // both are short, the middle; only two long edges keep the distant crossing.
    if (lr < kShortEdge)
        return ls < kShortEdge ? mid(first.b, second.a) : second.a;
    return ls < kShortEdge ? first.b : at;
}

// The source polygon's distinct points, without a closing repeat of the first.
std::vector<Vec> ringOf(const O2DArrayPoint& polygon)
{
    std::vector<Vec> ring;
    for (int i = 0; i < polygon.GetSize(); ++i) {
        const Vec p{double(polygon[i].x), double(polygon[i].y)};
        // Drops only repeats that follow one another; a point the polygon returns to later stays.
        if (ring.empty() || p.x != ring.back().x || p.y != ring.back().y)
            ring.push_back(p);
    }
    while (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        ring.pop_back();
    return ring;
}

void appendArc(O2DArrayPoint& out, Vec corner, const MovedEdge& first, const MovedEdge& second, double distance)
{
    const double from = std::atan2(first.normal.y, first.normal.x);
    // The difference can come out the long way round: from 170 to -170 degrees it is -340, which
    // the loops below turn into 20.
    double sweep = std::atan2(second.normal.y, second.normal.x) - from;
    // The short way round, through the moved side.
    while (sweep > M_PI)
        sweep -= 2.0 * M_PI;
    while (sweep < -M_PI)
        sweep += 2.0 * M_PI;
    // Adds only the 31 points between the ends; offsetRing adds the two ends itself. The normals
    // already carry the side, so distance stays positive.
    for (int k = 1; k < kArcSteps; ++k) {
        const double angle = from + sweep * k / kArcSteps;
        out.Add(toPoint(corner + Vec{std::cos(angle), std::sin(angle)} * distance));
    }
}

O2DArrayPoint offsetRing(const std::vector<Vec>& ring, double distance, double side)
{
    const std::size_t n = ring.size();
    std::vector<MovedEdge> edges;
    edges.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        edges.push_back(moveEdge(ring[i], ring[(i + 1) % n], distance, side));
    O2DArrayPoint out;
    for (std::size_t i = 0; i < n; ++i) {
        // Corner i lies between the edge that arrives, i - 1, and the edge that leaves, i. Adding
        // n first keeps the unsigned index from wrapping at corner 0.
        const MovedEdge& first = edges[(i + n - 1) % n];
        const MovedEdge& second = edges[i];
        // A corner that opens on the moved side at a sharp angle is a spike: its tip is rounded.
        const bool opens = cross(first.direction, second.direction) * side > 0.0;
        // The angle between the two edges as seen from the corner: pi for a straight run, near 0
        // for a hairpin. The clamp keeps rounding from pushing the product past 1, where acos
        // gives NaN.
        const double angle = std::acos(std::clamp(dot(first.direction * -1.0, second.direction), -1.0, 1.0));
        if (opens && angle < kSharpCornerRadians) {
            out.Add(toPoint(first.b));
            appendArc(out, ring[i], first, second, distance);
            out.Add(toPoint(second.a));
            continue;
        }
        out.Add(toPoint(joint(first, second)));
    }
    // Repeats the first point to close the ring, the form ThinOutline keeps by holding on to both
    // ends.
    if (out.GetSize() > 0)
        out.Add(out[0]);
    return out;
}

// Edges longer than two steps split into pieces of at most step, so that a fit follows them rather than
// bulging between far corners; the straight runs this makes stay straight segments of the fitted curve.
O2DArrayPoint densified(const O2DArrayPoint& points, double step)
{
    O2DArrayPoint out;
    for (int i = 0; i < points.GetSize(); ++i) {
        if (i > 0) {
            const CPoint& a = points[i - 1];
            const CPoint& b = points[i];
            const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
            // With a step of 2500, an edge of 5000 stays whole and one of 6000 becomes 3 pieces of
            // 2000.
            const int pieces = length > 2.0 * step ? int(std::ceil(length / step)) : 1;
            for (int k = 1; k < pieces; ++k)
                out.Add(CPoint(int(std::lround(a.x + double(b.x - a.x) * k / pieces)),
                               int(std::lround(a.y + double(b.y - a.y) * k / pieces))));
        }
        out.Add(points[i]);
    }
    return out;
}

O2DCurve curveOf(O2DArrayPoint points, const FitSettings& settings)
{
    O2DCurve curve;
    // Large polygons get a fitted curve; small ones keep their points as straight segments. The
    // points come by value because Clean changes them.
    if (points.IsBBoxLargerThan(settings.smallCurveSize)) {
        points.Clean(-1);
        O2DGeometry::FitCurve(curve, densified(points, kThinGap), true, settings.curveError, 1, 0, -1, 1, 1000);
        return curve;
    }
    points.Clean(1);
    curve.AddPolyline(points);
    curve.SetIsClosed(true);
    return curve;
}

} // namespace

double DistanceFor(double diagonal, int percent)
{
    return std::max(kMinimumDistance, diagonal * percent / 100.0);
}

double DistanceForText(double fontSize, int percent, Side side)
{
    // For a font size of 1000 and 10 percent, the distance is 50 outside and 20 inside, before the
    // minimum applies.
    const double share = side == Side::Outside ? 0.5 : 0.2;
    return std::max(kMinimumDistance, fontSize * percent * share / 100.0);
}

O2DPolyPolygon OffsetOutline(const O2DPolyPolygon& outline, double distance, Side side)
{
    O2DPolyPolygon out;
    out.SetClosed(true);
    // With sign 1 a ring whose convex corners have a positive cross product grows, and one that
    // runs the other way, such as a hole, shrinks; -1 reverses both.
    const double sign = side == Side::Outside ? 1.0 : -1.0;
    for (int i = 0; i < outline.GetPolyCount(); ++i) {
        const std::vector<Vec> ring = ringOf(outline.GetPolyAt(i));
        // Rings with fewer than three points are dropped, so indexes in the result need not match
        // those of outline.
        if (ring.size() >= 3)
            out.AddPolygon(offsetRing(ring, distance, sign));
    }
    return out;
}

O2DPolyPolygon ThinOutline(const O2DPolyPolygon& polygons, int minGap)
{
    O2DPolyPolygon out;
    out.SetClosed(polygons.IsClosed());
    const double gap = minGap;
    for (int i = 0; i < polygons.GetPolyCount(); ++i) {
        const O2DArrayPoint polygon = polygons.GetPolyAt(i);
        const int n = polygon.GetSize();
        // The steps below take a separate first and last point, so shorter polygons are copied as
        // they are.
        if (n < 2) {
            out.AddPolygon(polygon);
            continue;
        }
        // Walks from the last point back to the first, measuring from the point kept last. With a
        // gap of 2500 and points at 0, 1000, 3000 and 6000 on a line, 3000 stays and 1000 goes.
        // The first point is added whatever its gap, so a closed ring stays closed.
        std::vector<CPoint> kept{polygon[n - 1]};
        for (int j = n - 2; j >= 1; --j) {
            const CPoint& p = polygon[j];
            if (std::hypot(double(p.x - kept.back().x), double(p.y - kept.back().y)) >= gap)
                kept.push_back(p);
        }
        kept.push_back(polygon[0]);
        std::reverse(kept.begin(), kept.end());
        O2DArrayPoint thinned;
        for (const CPoint& p : kept)
            thinned.Add(p);
        out.AddPolygon(thinned);
    }
    return out;
}

O2DPolyPolygon PrepareOutline(const O2DPolyCurve& curves)
{
    O2DPolyPolygon flat;
    curves.ExpandApp(flat, -1, 0, 16);
    O2DPolyPolygon outline;
    O2DShapeMan::Simplify(flat, outline);
    // Done last, on the simplified polygons, since OffsetOutline reads the side to move to from
    // their direction.
    outline.Orient(1);
    return outline;
}

O2DPolyCurve BuildContour(const O2DPolyPolygon& outline, double distance, Side side, const FitSettings& settings,
                          const std::function<void()>& progress)
{
    O2DPolyCurve contour;
    // NaN, infinite, zero and negative distances give an empty contour; the side is chosen by
    // side, not by a negative distance.
    if (!std::isfinite(distance) || distance <= 0.0)
        return contour;
    const O2DPolyPolygon thinned = ThinOutline(OffsetOutline(outline, distance, side), kThinGap);
    // Loops that the offset turned inside out wind the other way: only positive winding is kept.
    O2DPolyPolygon resolved;
    if (!O2DShapeMan::Simplify(thinned, resolved, O2DFillRule::Positive))
        return contour;
    // Both lists run parallel to the polygons of resolved, so the same index serves all three.
    std::vector<int> directions;
    std::vector<int> depths;
    resolved.GetDirectionsAndDepths(directions, depths);
    for (int i = 0; i < resolved.GetPolyCount(); ++i) {
        if (progress)
            progress();
        const bool evenDepth = depths[std::size_t(i)] % 2 == 0;
        const int direction = directions[std::size_t(i)];
        // Direction 1 is kept at even depth and -1 at odd depth: an outer ring at depth 0 and its
        // hole at depth 1 stay, while a ring that winds against its depth is left out.
        if ((direction == -1 && evenDepth) || (direction == 1 && !evenDepth))
            continue;
        O2DCurve curve = curveOf(resolved.GetPolyAt(i), settings);
        // Leaves out scraps too small to enclose a shape: a curve needs at least 4 points, 3 of
        // them on the curve.
        if (curve.GetPointCount() > 3 && curve.GetOnCurveCount() > 2)
            contour.Add(curve);
    }
    return contour;
}

} // namespace Contour
