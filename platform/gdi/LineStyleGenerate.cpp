// CLineStyle::Generate: the painted line as filled pieces, shaped as Stroke draws it.
#include "platform/gdi/LineStyle.h"

#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleVisitor.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLineExpander.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace OrvexGDI {

namespace {

constexpr int kRoundCapSteps = 16;

struct LinePath {
    O2DArrayDblPoint points;
    bool closed = false;
};

double lengthOf(const O2DDblPoint& v) { return std::hypot(v.x, v.y); }

O2DDblPoint unitOf(const O2DDblPoint& v)
{
    const double length = lengthOf(v);
    return length > 0.0 ? v / length : O2DDblPoint();
}

// Left of travel, the side of a positive offset.
O2DDblPoint leftOf(const O2DDblPoint& direction) { return {direction.y, -direction.x}; }

// The paths of outline without repeated points; those of fewer than two points are left out.
std::vector<LinePath> pathsOf(const O2DOutline& outline)
{
    std::vector<LinePath> paths;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyPolygon& set = outline.GetAt(i);
        for (int c = 0; c < set.GetPolyCount(); ++c) {
            LinePath path;
            path.closed = outline.IsClosed(i);
            for (const CPoint& p : set.GetPolyAt(c)) {
                const O2DDblPoint point(p.x, p.y);
                if (path.points.IsEmpty() || !(path.points[path.points.GetSize() - 1] == point))
                    path.points.Add(point);
            }
            if (path.closed && path.points.GetSize() > 2 && path.points[0] == path.points[path.points.GetSize() - 1])
                path.points.RemoveAt(path.points.GetSize() - 1);
            if (path.points.GetSize() >= 2)
                paths.push_back(std::move(path));
        }
    }
    return paths;
}

bool everyPathClosed(const std::vector<LinePath>& paths)
{
    return !paths.empty() && std::all_of(paths.begin(), paths.end(), [](const LinePath& p) { return p.closed; });
}

// The dashes of a path as open paths: the pattern starts at the first point and runs on round a closed path.
std::vector<LinePath> splitDashes(const LinePath& path, const std::vector<double>& dashes)
{
    std::vector<O2DDblPoint> along(path.points.begin(), path.points.end());
    if (path.closed)
        along.push_back(along.front());
    std::vector<LinePath> pieces;
    size_t entry = 0;
    double left = dashes[0];
    bool on = true;
    LinePath piece;
    piece.points.Add(along.front());
    for (size_t i = 1; i < along.size(); ++i) {
        O2DDblPoint from = along[i - 1];
        double segment = lengthOf(along[i] - from);
        const O2DDblPoint direction = unitOf(along[i] - from);
        while (segment > left) {
            from = from + direction * left;
            segment -= left;
            if (on) {
                piece.points.Add(from);
                pieces.push_back(std::move(piece));
                piece = LinePath();
            } else {
                piece.points.Add(from);
            }
            on = !on;
            entry = (entry + 1) % dashes.size();
            left = dashes[entry];
        }
        left -= segment;
        if (on)
            piece.points.Add(along[i]);
    }
    if (on && piece.points.GetSize() >= 2)
        pieces.push_back(std::move(piece));
    std::erase_if(pieces, [](const LinePath& p) { return p.points.GetSize() < 2; });
    return pieces;
}

// Square and projecting caps reach half the width beyond each end.
void extendEnds(LinePath& path, double reach)
{
    const int n = path.points.GetSize();
    path.points[0] = path.points[0] + unitOf(path.points[0] - path.points[1]) * reach;
    path.points[n - 1] = path.points[n - 1] + unitOf(path.points[n - 1] - path.points[n - 2]) * reach;
}

// Half a circle round an end point from its left side (+radius) to its right, bulging along outward.
void addRoundCap(O2DArrayDblPoint& out, const O2DDblPoint& centre, const O2DDblPoint& outward, double radius)
{
    const O2DDblPoint left = leftOf(outward);
    for (int step = 1; step < kRoundCapSteps; ++step) {
        const double angle = std::numbers::pi * step / kRoundCapSteps;
        out.Add(centre + (left * std::cos(angle) + outward * std::sin(angle)) * radius);
    }
}

// A band between the offsets from and to of the path: one contour round it, or a ring round a closed path.
O2DPolyPolygon bandOf(const LinePath& path, double from, double to, int cap, const O2DLineExpander& expander)
{
    O2DArrayDblPoint left, right;
    expander.GenerateOffsetPolyline(path.points, path.closed, to, left);
    expander.GenerateOffsetPolyline(path.points, path.closed, from, right);
    O2DPolyPolygon band;
    band.SetClosed(true);
    if (left.GetSize() < 2 || right.GetSize() < 2)
        return band;
    std::reverse(right.begin(), right.end());
    if (path.closed) {
        band.AddPolygon(left.ToArrayPoint());
        band.AddPolygon(right.ToArrayPoint());
        return band;
    }
    const int n = path.points.GetSize();
    const bool round = cap == CLineStyle::CapRound && from == -to;
    O2DArrayDblPoint contour = left;
    if (round)
        addRoundCap(contour, path.points[n - 1], unitOf(path.points[n - 1] - path.points[n - 2]), to);
    for (const O2DDblPoint& p : right)
        contour.Add(p);
    if (round)
        addRoundCap(contour, path.points[0], unitOf(path.points[0] - path.points[1]), to);
    band.AddPolygon(contour.ToArrayPoint());
    return band;
}

// The point of the nib's ellipse (semi-axes a along axis, b across it) farthest out in direction.
O2DDblPoint nibReach(const O2DDblPoint& direction, const O2DDblPoint& axis, double a, double b)
{
    const O2DDblPoint across = leftOf(axis);
    const double along = (direction.x * axis.x + direction.y * axis.y) * a;
    const double side = (direction.x * across.x + direction.y * across.y) * b;
    const double norm = std::hypot(along, side);
    if (norm <= 0.0)
        return {};
    return (axis * (along * a) + across * (side * b)) / norm;
}

// The nib's ellipse about centre.
O2DArrayDblPoint nibAt(const O2DDblPoint& centre, const O2DDblPoint& axis, double a, double b)
{
    O2DArrayDblPoint ellipse;
    constexpr int kSteps = 4 * kRoundCapSteps;
    for (int step = 0; step < kSteps; ++step) {
        const double angle = 2.0 * std::numbers::pi * step / kSteps;
        ellipse.Add(centre + nibReach({std::cos(angle), std::sin(angle)}, axis, a, b));
    }
    return ellipse;
}

// Contours of one piece drawn with the winding rule overlap into their union only when they all run one way.
void addContour(O2DPolyPolygon& piece, O2DArrayDblPoint contour, bool positive)
{
    double area = 0.0;
    for (int i = 0, n = contour.GetSize(); i < n; ++i) {
        const O2DDblPoint& a = contour[i];
        const O2DDblPoint& b = contour[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (area == 0.0)
        return;
    if ((area > 0.0) != positive)
        std::reverse(contour.begin(), contour.end());
    piece.AddPolygon(contour.ToArrayPoint());
}

// The points of an arc about centre from the direction start to end (the shorter way), radius along.
void addArc(O2DArrayDblPoint& out, const O2DDblPoint& centre, const O2DDblPoint& start, const O2DDblPoint& end,
            double radius)
{
    const double from = std::atan2(start.y, start.x);
    double sweep = std::atan2(end.y, end.x) - from;
    while (sweep > std::numbers::pi)
        sweep -= 2.0 * std::numbers::pi;
    while (sweep < -std::numbers::pi)
        sweep += 2.0 * std::numbers::pi;
    for (int step = 0; step <= kRoundCapSteps; ++step) {
        const double angle = from + sweep * step / kRoundCapSteps;
        out.Add(centre + O2DDblPoint(std::cos(angle), std::sin(angle)) * radius);
    }
}

// The band of a piece with corners as the union of one quadrilateral per segment and the join at each corner,
// as a stroke is painted: short segments beside a corner then cannot fold the band's inner edge over.
O2DPolyPolygon segmentBandOf(const LinePath& path, double from, double to, int join, double mitre, bool roundEnds)
{
    O2DPolyPolygon band;
    band.SetClosed(true);
    const int n = path.points.GetSize();
    const int segments = path.closed ? n : n - 1;
    auto directionOf = [&](int s) { return unitOf(path.points[(s + 1) % n] - path.points[s]); };
    for (int s = 0; s < segments; ++s) {
        const O2DDblPoint a = path.points[s];
        const O2DDblPoint b = path.points[(s + 1) % n];
        const O2DDblPoint left = leftOf(directionOf(s));
        addContour(band, {a + left * to, b + left * to, b + left * from, a + left * from}, true);
    }
    for (int k = path.closed ? 0 : 1; k < (path.closed ? n : n - 1); ++k) {
        const O2DDblPoint before = directionOf((k + n - 1) % n);
        const O2DDblPoint after = directionOf(k % n);
        const O2DDblPoint n0 = leftOf(before);
        const O2DDblPoint n1 = leftOf(after);
        // The side the path turns away from opens a gap between the segments' edges.
        const double side = n0.x * after.x + n0.y * after.y > 0.0 ? -1.0 : 1.0;
        const double outer = side > 0.0 ? to : from;
        if (outer * side <= 0.0)
            continue;
        const double inner = (side > 0.0 ? from : to) * side > 0.0 ? (side > 0.0 ? from : to) : 0.0;
        const O2DDblPoint corner = path.points[k];
        O2DArrayDblPoint wedge;
        wedge.Add(corner + n0 * inner);
        if (join == CLineStyle::JoinRound) {
            addArc(wedge, corner, n0 * side, n1 * side, std::abs(outer));
        } else {
            wedge.Add(corner + n0 * outer);
            const double cosine = n0.x * n1.x + n0.y * n1.y;
            const O2DDblPoint tip = (n0 + n1) / (1.0 + cosine);
            if (join == CLineStyle::JoinMitre && cosine > -1.0 && lengthOf(tip) <= mitre)
                wedge.Add(corner + tip * outer);
            wedge.Add(corner + n1 * outer);
        }
        wedge.Add(corner + n1 * inner);
        addContour(band, std::move(wedge), true);
    }
    if (roundEnds && !path.closed) {
        for (const O2DDblPoint& end : {path.points[0], path.points[n - 1]})
            addContour(band, nibAt(end, {1.0, 0.0}, to, to), true);
    }
    return band;
}

// The nib drawn along one path, as the flat pen paints it: the band each segment sweeps, the nib's whole
// ellipse at every corner (round joins) and, with round caps, at the ends.
O2DPolyPolygon sweepNib(const LinePath& path, const O2DDblPoint& axis, double a, double b, bool roundEnds)
{
    O2DPolyPolygon piece;
    piece.SetClosed(true);
    const int n = path.points.GetSize();
    const int segments = path.closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        const O2DDblPoint p = path.points[s];
        const O2DDblPoint q = path.points[(s + 1) % n];
        const O2DDblPoint reach = nibReach(leftOf(unitOf(q - p)), axis, a, b);
        addContour(piece, {p + reach, q + reach, q - reach, p - reach}, true);
    }
    for (int k = 0; k < n; ++k) {
        const bool end = !path.closed && (k == 0 || k == n - 1);
        if (!end || roundEnds)
            addContour(piece, nibAt(path.points[k], axis, a, b), true);
    }
    return piece;
}

} // namespace

void CLineStyleCalligraphic::Generate(const O2DOutline& outline, CLineStyleVisitor& visitor) const
{
    if (GetWidth() <= 0.0)
        return;
    // The page's y axis points down: an anticlockwise nib angle turns up the page.
    const double angle = GetNibAngle() / 100.0 * std::numbers::pi / 180.0;
    const O2DDblPoint axis(std::cos(angle), -std::sin(angle));
    const double a = GetWidth() / 2.0;
    for (const LinePath& path : pathsOf(outline)) {
        const O2DPolyPolygon piece = sweepNib(path, axis, a, a * kNibThickness, GetCap() == CapRound);
        if (!piece.IsEmpty())
            visitor.OnPolygon(piece);
    }
}

void CLineStyle::Generate(const O2DOutline& outline, CLineStyleVisitor& visitor) const
{
    if (IsNone() || m_width <= 0.0)
        return;
    const std::vector<LinePath> paths = pathsOf(outline);
    const bool aligned = IsEdge() && everyPathClosed(paths);
    const auto section = GetCrossSection(aligned);
    const std::vector<double> dashes = GetDashArray(m_width);
    O2DLineExpander expander;
    expander.SetEnsureConvex(false);
    expander.SetMiterLimit(std::max(1, m_mitre));
    expander.SetCapStyle(m_cap);
    expander.SetJoinStyle(m_join);
    // Positive offsets lie inside a closed path, where an inner line is drawn.
    expander.SetDirectionTest(true);
    const bool square = m_cap == CapSquare || m_cap == CapProjecting;
    for (const LinePath& path : paths) {
        std::vector<LinePath> pieces = dashes.empty() ? std::vector<LinePath>{path} : splitDashes(path, dashes);
        for (LinePath& piece : pieces) {
            if (square && !piece.closed && section.size() == 1)
                extendEnds(piece, section.front().second);
            // A dash round a corner may hold segments shorter than the line is wide.
            const bool corner = !dashes.empty() && piece.points.GetSize() > 2;
            for (const auto& [from, to] : section) {
                const O2DPolyPolygon band = corner ? segmentBandOf(piece, from, to, m_join, std::max(1, m_mitre),
                                                                   m_cap == CapRound && from == -to)
                                                   : bandOf(piece, from, to, m_cap, expander);
                if (!band.IsEmpty())
                    visitor.OnPolygon(band);
            }
        }
    }
}

} // namespace OrvexGDI
