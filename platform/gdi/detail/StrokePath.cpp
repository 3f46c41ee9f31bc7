/*
 * Turns a cairo context's current path into sub-paths that can be edited, finds which way their
 * open ends point, sets end shapes there and writes the path back. ReadPath builds the StrokePath,
 * PlaceLineEnds returns the shape outlines and, for internal ends, shortens that same path in
 * place, and WritePath puts it on a context. Flatten works apart from these: it reads the context
 * itself, so it sees a shortened line only after WritePath.
 */
#include "platform/gdi/detail/StrokePath.h"

#include "platform/gdi/LineEnd.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace OrvexGDI::detail {

namespace {

using PathHolder = std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)>;

double Length(const O2DDblPoint& v) { return std::hypot(v.x, v.y); }

// The first point after the start that differs from it, looking along the first segments.
bool StartDirection(const SubPath& sub, O2DDblPoint& out)
{
    for (const PathSegment& s : sub.segments) {
        for (const O2DDblPoint& p : s.curve ? std::vector<O2DDblPoint>{s.c1, s.c2, s.end}
                                            : std::vector<O2DDblPoint>{s.end}) {
            if (!(p == sub.start)) {
                // Points outwards, away from the line, and is not normalised: start (0,0) and p
                // (10,0) give (-10,0). Pullback uses that length as its limit.
                out = sub.start - p;
                return true;
            }
        }
    }
    // All points lie on the start, so there is no direction; PlaceLineEnds then places no shape,
    // which keeps PlaceShape from dividing by a zero length.
    return false;
}

// The mirror of StartDirection, walking backwards from the end. It needs at least one segment;
// PlaceLineEnds skips sub-paths without any.
bool FinishDirection(const SubPath& sub, O2DDblPoint& out)
{
    const O2DDblPoint last = sub.segments.back().end;
    for (auto s = sub.segments.rbegin(); s != sub.segments.rend(); ++s) {
        // A segment does not store where it begins: that is the end of the one before, or the
        // sub-path's start for the first.
        const O2DDblPoint before = std::next(s) == sub.segments.rend() ? sub.start : std::next(s)->end;
        for (const O2DDblPoint& p : s->curve ? std::vector<O2DDblPoint>{s->c2, s->c1, before}
                                             : std::vector<O2DDblPoint>{before}) {
            if (!(p == last)) {
                out = last - p;
                return true;
            }
        }
    }
    return false;
}

// Scales the outline by size and turns it so that its x axis runs along out, which must not be
// zero. With size 2, shape length 3, at (10,0) and out (5,0), the outline point (-3,1) lands on
// (10,2), or on (4,2) when internal.
std::vector<O2DDblPoint> PlaceShape(const LineEnd::Shape& shape, const O2DDblPoint& at, const O2DDblPoint& out,
                                    double size, bool internal)
{
    const double len = Length(out);
    const double c = out.x / len, s = out.y / len;
    const double shift = internal ? 0.0 : shape.length * size;
    std::vector<O2DDblPoint> placed;
    for (const O2DDblPoint& p : shape.outline) {
        const double x = p.x * size + shift, y = p.y * size;
        placed.emplace_back(at.x + x * c - y * s, at.y + x * s + y * c);
    }
    return placed;
}

// How far the line's end moves back under its end: never past the neighbouring point.
O2DDblPoint Pullback(const LineEnd::Shape& shape, const O2DDblPoint& out, double size)
{
    const double len = Length(out);
    // With inset 3, size 2 and a neighbour 10 away the end moves back 6; with size 4 the 12 is cut
    // to 9.99, just short of that point.
    const double back = std::min(shape.inset * size, len * 0.999);
    return out * (-back / len);
}

} // namespace

StrokePath ReadPath(cairo_t* cr)
{
    StrokePath path;
    PathHolder data(cairo_copy_path(cr), &cairo_path_destroy);
    if (data->status != CAIRO_STATUS_SUCCESS)
        return path;
    // header.length counts the header and its points, so it steps to the next element; the points
    // themselves start at index 1.
    for (int i = 0; i < data->num_data; i += data->data[i].header.length) {
        const cairo_path_data_t* d = &data->data[i];
        const auto pt = [d](int k) { return O2DDblPoint(d[k].point.x, d[k].point.y); };
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            path.push_back({pt(1), {}, false});
            break;
        case CAIRO_PATH_LINE_TO:
            if (path.empty())
                path.push_back({pt(1), {}, false});
            path.back().segments.push_back({false, {}, {}, pt(1)});
            break;
        case CAIRO_PATH_CURVE_TO:
            if (path.empty())
                path.push_back({pt(1), {}, false});
            path.back().segments.push_back({true, pt(1), pt(2), pt(3)});
            break;
        case CAIRO_PATH_CLOSE_PATH:
            if (!path.empty())
                path.back().closed = true;
            break;
        }
    }
    // Closing a path adds a move to its start, which is no sub-path of its own.
    std::erase_if(path, [](const SubPath& s) { return s.segments.empty() && !s.closed; });
    return path;
}

void WritePath(cairo_t* cr, const StrokePath& path)
{
    for (const SubPath& sub : path) {
        cairo_move_to(cr, sub.start.x, sub.start.y);
        for (const PathSegment& s : sub.segments) {
            if (s.curve)
                cairo_curve_to(cr, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.end.x, s.end.y);
            else
                cairo_line_to(cr, s.end.x, s.end.y);
        }
        if (sub.closed)
            cairo_close_path(cr);
    }
}

bool AllClosed(const StrokePath& path)
{
    // The empty test matters, as all_of is true for an empty range.
    return !path.empty() && std::all_of(path.begin(), path.end(), [](const SubPath& s) { return s.closed; });
}

std::vector<std::vector<O2DDblPoint>> PlaceLineEnds(StrokePath& path, int startEnd, int finishEnd, double size,
                                                    bool internal)
{
    std::vector<std::vector<O2DDblPoint>> shapes;
    const LineEnd::Shape& first = LineEnd::GetShape(startEnd);
    const LineEnd::Shape& last = LineEnd::GetShape(finishEnd);
    for (SubPath& sub : path) {
        if (sub.closed || sub.segments.empty())
            continue;
        O2DDblPoint startOut, finishOut;
        // Both directions are taken before either end moves, so shortening the start cannot turn
        // the finish.
        const bool hasStart = !first.outline.empty() && StartDirection(sub, startOut);
        const bool hasFinish = !last.outline.empty() && FinishDirection(sub, finishOut);
        if (hasStart)
            shapes.push_back(PlaceShape(first, sub.start, startOut, size, internal));
        if (hasFinish)
            shapes.push_back(PlaceShape(last, sub.segments.back().end, finishOut, size, internal));
        if (!internal)
            continue;
        // Move each end (and the control point beside it, keeping the tangent) back under its shape.
        if (hasStart) {
            const O2DDblPoint d = Pullback(first, startOut, size);
            sub.start += d;
            if (sub.segments.front().curve)
                sub.segments.front().c1 += d;
        }
        if (hasFinish) {
            const O2DDblPoint d = Pullback(last, finishOut, size);
            sub.segments.back().end += d;
            if (sub.segments.back().curve)
                sub.segments.back().c2 += d;
        }
    }
    // One flat list: ends without an outline or a direction add nothing, so an index does not tell
    // the sub-path.
    return shapes;
}

std::vector<std::vector<O2DDblPoint>> Flatten(cairo_t* cr)
{
    std::vector<std::vector<O2DDblPoint>> lines;
    // The flat copy has its curves already replaced by lines within the context's tolerance, so no
    // curve case is needed below.
    PathHolder data(cairo_copy_path_flat(cr), &cairo_path_destroy);
    if (data->status != CAIRO_STATUS_SUCCESS)
        return lines;
    O2DDblPoint start;
    for (int i = 0; i < data->num_data; i += data->data[i].header.length) {
        const cairo_path_data_t* d = &data->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            start = O2DDblPoint(d[1].point.x, d[1].point.y);
            lines.push_back({start});
            break;
        case CAIRO_PATH_LINE_TO:
            if (lines.empty())
                lines.push_back({});
            lines.back().emplace_back(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            // Closing repeats the start: a square drawn with four points becomes a polyline of
            // five.
            if (!lines.empty())
                lines.back().push_back(start);
            break;
        default:
            break;
        }
    }
    // Drops lone moves, including the one cairo adds after a close.
    std::erase_if(lines, [](const std::vector<O2DDblPoint>& l) { return l.size() < 2; });
    return lines;
}

} // namespace OrvexGDI::detail
