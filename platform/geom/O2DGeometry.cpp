/*
 * Answers angle, distance and hit-test questions on integer points, recognises rotated rectangles,
 * and prepares point lists by fitting curves or subdividing edges. The y axis points down, so
 * directions negate y to run anticlockwise on screen. Distances are computed exactly in integers,
 * while crossings, fits and subdivisions work in doubles and are rounded at the end. The functions
 * share no state, and results go out through reference parameters.
 */
#include "platform/geom/O2DGeometry.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLine.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/Fit.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/NodeList.h"
#include "platform/geom/detail/Polygon.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace Orvex2D::detail;

namespace {

using UWide = unsigned __int128;

// With 32-bit coordinates a difference can come close to 2^32 and the sum of two squares close to
// 2^65, which no 64-bit type holds.
UWide squaredDistance(const CPoint& a, const CPoint& b)
{
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    return UWide(std::llabs(dx)) * UWide(std::llabs(dx)) + UWide(std::llabs(dy)) * UWide(std::llabs(dy));
}

// floor(sqrt(s)) for s < 2^66.
unsigned long long isqrt(UWide s)
{
    // The floating-point root is only a first guess; the two loops correct it in exact integer
    // arithmetic.
    auto r = static_cast<unsigned long long>(std::sqrt(static_cast<long double>(s)));
    while (UWide(r) * r > s)
        --r;
    while (UWide(r + 1) * (r + 1) <= s)
        ++r;
    return r;
}

// The diagonal of the full coordinate range is about 6.1e9, beyond int, so large distances
// saturate instead of wrapping.
int clampInt(unsigned long long v)
{
    return v > static_cast<unsigned long long>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                : static_cast<int>(v);
}

// Subtracting in double avoids integer overflow between far-apart points.
double directionAcw(const CPoint& p, const CPoint& origin)
{
    return std::atan2(-(double(p.y) - origin.y), double(p.x) - origin.x);
}

// Contours of a set as (start, count) pairs.
std::vector<std::pair<int, int>> contourRanges(const O2DPolyPolygon& set)
{
    // Counts 4 and 3 give (0, 4) and (4, 3).
    std::vector<std::pair<int, int>> out;
    int start = 0;
    for (int c : set.GetCounts()) {
        out.emplace_back(start, c);
        start += c;
    }
    return out;
}

// Appends the edge without a, which the caller has already added, so that chained edges share
// their points. Length 250 with maxLen 100 makes 3 parts, cut near 83 and 167. An edge without
// length still adds b, which keeps repeated points.
void addSplitEdge(O2DArrayPoint& out, const CPoint& a, const CPoint& b, double maxLen)
{
    const double len = ToDbl(a).Distance(ToDbl(b));
    const long long parts = static_cast<long long>(std::ceil(len / maxLen));
    for (long long k = 1; k < parts; ++k) {
        const double u = double(k) / double(parts);
        out.Add(RoundPoint(a.x + (double(b.x) - a.x) * u, a.y + (double(b.y) - a.y) * u));
    }
    out.Add(b);
}

// Used both for how far a handle may lie off its side and for how far a corner may be out of
// square.
constexpr double kRectangleTol = 2.0;

// The four corners of a closed four-node curve with straight sides (handles on them), clockwise on screen.
bool rectangleCorners(const O2DCurve& curve, O2DDblPoint c[4])
{
    const auto& pts = curve.GetPoints();
    const auto& types = curve.GetTypes();
    const int n = curve.GetPointCount();
    if (!curve.IsClosed() || n < 2 || !(pts.front() == pts.back()))
        return false;
    std::vector<int> nodes;
    for (int i = 0; i + 1 < n; ++i) {
        if (IsNode(types, i))
            nodes.push_back(i);
    }
    if (nodes.size() != 4)
        return false;
    // The closing copy serves as a fifth node, so the loop also checks the handles of the last
    // side.
    nodes.push_back(n - 1);
    for (int k = 0; k < 4; ++k) {
        const int a = nodes[k];
        const int b = nodes[k + 1];
        c[k] = ToDbl(pts[a]);
        for (int h = a + 1; h < b; ++h) {
            if (SegmentDistance(ToDbl(pts[h]), ToDbl(pts[a]), ToDbl(pts[b])) > kRectangleTol)
                return false;
        }
    }
    // With y down, a negative cross product means anticlockwise on screen. Swapping the second and
    // fourth corners reverses the order and keeps the first.
    if (Cross(c[1] - c[0], c[2] - c[1]) < 0)
        std::swap(c[1], c[3]);
    return true;
}

// The side whose anticlockwise direction is smallest counts as the top; angle gets that direction.
int topSide(const O2DDblPoint c[4], double& angle)
{
    // The directions of a clockwise rectangle's sides lie a quarter turn apart, so the smallest
    // falls in the first quarter. Unrotated, they are 0 for the top, 270 degrees for the right,
    // 180 for the bottom and 90 for the left.
    int top = 0;
    angle = kTwoPi;
    for (int k = 0; k < 4; ++k) {
        const O2DDblPoint d = c[(k + 1) % 4] - c[k];
        const double a = NormaliseRadians(std::atan2(-d.y, d.x));
        if (a < angle) {
            angle = a;
            top = k;
        }
    }
    return top;
}

} // namespace

// From (1000, 0) to (0, -1000) about (0, 0) the directions are 0 and a quarter turn, giving 9000.
int O2DGeometry::CalcAngle(const CPoint& from, const CPoint& centre, const CPoint& to)
{
    if (from == centre || to == centre)
        return 0;
    return RadiansToHundredths(directionAcw(to, centre) - directionAcw(from, centre));
}

double O2DGeometry::CalcAngle(const CPoint& p, const CPoint& origin)
{
    if (p == origin)
        return 0.0;
    return NormaliseRadians(directionAcw(p, origin));
}

// For (0, 0) and (2, 2), s is 8 and r is 2; 8 > 6, so the result is 3, where IDist gives 2.
int O2DGeometry::CalcDist(const CPoint& a, const CPoint& b)
{
    const UWide s = squaredDistance(a, b);
    const unsigned long long r = isqrt(s);
    // sqrt(s) >= r + 1/2 exactly when s > r^2 + r (an integer square root is never a half).
    return clampInt(s > UWide(r) * r + r ? r + 1 : r);
}

int O2DGeometry::IDist(const CPoint& a, const CPoint& b) { return clampInt(isqrt(squaredDistance(a, b))); }

bool O2DGeometry::Intersection(const O2DLine& a, const O2DLine& b, CPoint& at)
{
    const O2DDblPoint p(a.x1, a.y1);
    const O2DDblPoint d = O2DDblPoint(a.x2, a.y2) - p;
    const O2DDblPoint q(b.x1, b.y1);
    const O2DDblPoint e = O2DDblPoint(b.x2, b.y2) - q;
    const double den = Cross(d, e);
    // Also true when either segment has no length, so a single point never counts as crossing.
    if (den == 0)
        return false;
    const O2DDblPoint w = q - p;
    // t and u solve p + t d = q + u e: crossing both sides with e removes u, and crossing them
    // with d removes t.
    const double t = Cross(w, e) / den;
    const double u = Cross(w, d) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return false;
    at = RoundPoint(p + d * t);
    return true;
}

bool O2DGeometry::IsPointInRegion(const CPoint& p, const O2DPolyPolygon& region, bool evenOdd)
{
    const CPoint* pts = region.GetData().data();
    // Carried across all contours: a point within an outer contour and its hole is flipped twice
    // and ends outside.
    bool inside = false;
    for (const auto& [start, count] : contourRanges(region)) {
        if (count == 0)
            continue;
        if (evenOdd) {
            if (CrossingParity(pts + start, count, p, inside))
                return true;
            continue;
        }
        if (ClassifyPoint(pts + start, count, p) != PointClass::Outside)
            return true;
    }
    return evenOdd && inside;
}

bool O2DGeometry::IsPointNearRegion(const CPoint& p, const O2DOutline& outline, int dist)
{
    const O2DDblPoint q = ToDbl(p);
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyPolygon& set = outline.GetAt(i);
        const CPoint* pts = set.GetData().data();
        for (const auto& [start, count] : contourRanges(set)) {
            if (count == 1 && q.Distance(ToDbl(pts[start])) <= dist)
                return true;
            // An open polygon has no edge from its last point to its first; the index wraps round
            // only for the closing edge.
            const int edges = set.IsClosed() ? count : count - 1;
            for (int k = 0; k < edges && count > 1; ++k) {
                const CPoint& a = pts[start + k];
                const CPoint& b = pts[start + (k + 1) % count];
                if (SegmentDistance(q, ToDbl(a), ToDbl(b)) <= dist)
                    return true;
            }
        }
    }
    return false;
}

bool O2DGeometry::IsRectangle(const O2DCurve& curve, CRect& unrotated, int& rotation, CPoint& centre)
{
    O2DDblPoint c[4];
    if (!rectangleCorners(curve, c))
        return false;
    double sides[4];
    for (int k = 0; k < 4; ++k) {
        const O2DDblPoint in = c[(k + 3) % 4] - c[k];
        const O2DDblPoint out = c[(k + 1) % 4] - c[k];
        const double longest = std::max(Length(in), Length(out));
        // Dividing the dot product by the longer side gives the shorter side's lean along it in
        // units, so the tolerance does not grow with the rectangle. The zero test rejects a corner
        // whose sides both have no length.
        if (longest == 0 || std::abs(Dot(in, out)) > kRectangleTol * longest)
            return false;
        sides[k] = Length(out);
    }
    double angle = 0;
    const int top = topSide(c, angle);
    // Opposite sides are averaged because rounded corners can make them differ slightly.
    const int w = Round((sides[top] + sides[(top + 2) % 4]) / 2.0);
    const int h = Round((sides[(top + 1) % 4] + sides[(top + 3) % 4]) / 2.0);
    centre = RoundPoint((c[0] + c[1] + c[2] + c[3]) / 4.0);
    // Adding the full size to the left and top edges keeps odd sizes exact: width 5 about x = 10
    // spans 8 to 13.
    unrotated = CRect(centre.x - w / 2, centre.y - h / 2, centre.x - w / 2 + w, centre.y - h / 2 + h);
    rotation = RadiansToHundredths(angle);
    return true;
}

bool O2DGeometry::FitCurve(O2DCurve& out, const O2DArrayPoint& points, bool closed, double tol, int lines, int, int,
    int, int maxIter, const O2DDblPoint* tangents)
{
    // Emptied first, so a failed fit leaves no old curve behind.
    out.ReInit();
    FitOptions options;
    options.tol = std::max(tol, 1e-3);
    options.lines = lines == 1;
    options.maxSegments = std::max(maxIter, 1);
    if (tangents) {
        options.startTangent = tangents[0];
        options.endTangent = tangents[1];
    }
    std::vector<O2DDblPoint> pts(points.begin(), points.end());
    FitResult fit;
    if (!FitPoints(pts, closed, options, fit))
        return false;
    out.StartCurve(RoundPoint(fit.start));
    int startMove = O2DCurve::kSharp;
    for (const FitSegment& s : fit.segments) {
        const int endMove = s.smoothEnd ? O2DCurve::kSmooth : O2DCurve::kSharp;
        if (s.line)
            out.AddLine(RoundPoint(s.end));
        else
            out.AddCubicSimple(RoundPoint(s.c1), RoundPoint(s.c2), RoundPoint(s.end), startMove, endMove);
        // The next cubic starts with the smoothness this segment ended with, so both sides of a
        // node agree.
        startMove = endMove;
    }
    if (closed)
        out.AddClose();
    return true;
}

void O2DGeometry::ExpandLines(const O2DPolyPolygon& in, O2DPolyPolygon& out, double maxInches)
{
    const double maxLen = maxInches * 72000.0;
    // Written so that NaN fails too; the set is then passed on unsplit.
    if (!OC_VERIFY(maxLen > 0)) {
        out = in;
        return;
    }
    O2DPolyPolygon result;
    for (int i = 0; i < in.GetPolyCount(); ++i) {
        const O2DArrayPoint contour = in.GetPolyAt(i);
        O2DArrayPoint split;
        for (int k = 0; k < contour.GetSize(); ++k) {
            if (k == 0)
                split.Add(contour[0]);
            else
                addSplitEdge(split, contour[k - 1], contour[k], maxLen);
        }
        // A closed contour without its closing copy still has its closing edge; its last point is the first.
        if (in.IsClosed() && contour.GetSize() > 1 && !(contour[0] == contour[contour.GetSize() - 1])) {
            // The closing edge's split points are wanted, but its end repeats the first point and
            // is removed again to keep the contour's form.
            addSplitEdge(split, contour[contour.GetSize() - 1], contour[0], maxLen);
            split.RemoveAt(split.GetSize() - 1);
        }
        result.AddPolygon(split);
    }
    result.SetClosed(in.IsClosed());
    out = result;
}

// Both ends are added on each call, so chained calls repeat the shared point. From (0, 0) to (4,
// 2) with step 3 the points are (0, 0), (3, 2) and (4, 2).
void O2DGeometry::FastBresenham(const CPoint& a, const CPoint& b, int step, O2DArrayPoint& out)
{
    if (!OC_VERIFY(step > 0))
        step = 1;
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    long long err = dx + dy;
    CPoint p = a;
    for (long long index = 0;; ++index) {
        const bool atEnd = p == b;
        if (index % step == 0 || atEnd)
            out.Add(p);
        if (atEnd)
            return;
        // Both tests must use the error from before either update; when both pass, the step is
        // diagonal.
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}
