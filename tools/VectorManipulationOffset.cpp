// Widening polylines into closed band outlines.
#include "tools/VectorManipulationToolHelper.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLine.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VectorManipulationToolHelper {

namespace {

// Past this length a straight continuation keeps its own offset points too.
constexpr int kKeepStraightJoinLength = 90;

// Point reflection, 2a - x: with a = (100,0) and x = (90,10) it gives (110,-10), just as far from
// a on the other side.
CPoint mirrorThrough(const CPoint& a, const CPoint& x)
{
    return CPoint(2 * a.x - x.x, 2 * a.y - x.y);
}

// The two edges of the band as they grow, in walking order. The prev points are the shifted copies
// of the last segment walked; their far ends enter left and right only when the next join or the
// open end adds them.
struct Sides {
    std::vector<CPoint> left;
    std::vector<CPoint> right;
    CPoint prevL0, prevL1, prevR0, prevR1;
};

// Joins the segment a-b to the previous one on both sides: the inner side meets at the crossing, the outer
// side at the crossing mirrored through a, or a bevel when that would reach farther than width.
void join(Sides& s, const CPoint& a, const CPoint& b, const CPoint& la, const CPoint& lb, const CPoint& ra,
          const CPoint& rb, int width)
{
    CPoint x;
    if (O2DGeometry::Intersection(O2DLine(s.prevL0, s.prevL1), O2DLine(la, lb), x)) {
        s.left.push_back(x);
        // The mirrored point sticks out from a exactly as far as the crossing does, so one
        // distance judges both. At zero the mirror would fall on a as well and pinch the band to a
        // point, so the bevel is used there too.
        const int reach = O2DGeometry::IDist(x, a);
        if (reach == 0 || reach > width) {
            s.right.push_back(s.prevR1);
            s.right.push_back(ra);
        } else {
            s.right.push_back(mirrorThrough(a, x));
        }
        return;
    }
    if (O2DGeometry::Intersection(O2DLine(ra, rb), O2DLine(s.prevR0, s.prevR1), x)) {
        s.right.push_back(x);
        const int reach = O2DGeometry::IDist(x, a);
        if (reach == 0 || reach > width) {
            s.left.push_back(s.prevL1);
            s.left.push_back(la);
        } else {
            s.left.push_back(mirrorThrough(a, x));
        }
        return;
    }
    // Neither pair crosses, as on a straight continuation: the previous segment's ends alone carry
    // both edges past a.
    s.right.push_back(s.prevR1);
    s.left.push_back(s.prevL1);
    if (O2DGeometry::IDist(a, b) > kKeepStraightJoinLength) {
        s.left.push_back(la);
        s.right.push_back(ra);
    }
}

// The first point after index from that differs from a; -1 at the end.
int nextDiffering(const O2DArrayPoint& p, int from, const CPoint& a)
{
    for (int i = from; i < p.GetSize(); ++i) {
        if (!(p[i] == a))
            return i;
    }
    return -1;
}

// Shifts each segment by half the width along its normal. For (0,0) to (100,0) and width 20 the
// normal is (0,10), so left runs along y = 10 and right along y = -10. The half is a whole number:
// width 5 gives 2.
void offset(O2DArrayPoint& out, const O2DArrayPoint& given, bool closed, int width)
{
    // A closed polyline is walked round to its first point again.
    O2DArrayPoint p = given;
    if (closed)
        p.AddClose();
    const int half = width / 2;
    Sides s;
    int i = 0;
    bool last = false;
    while (!last && i >= 0 && i < p.GetSize()) {
        const CPoint a = p[i];
        // Repeated points are skipped, so b differs from a and the division by length below never
        // meets zero.
        int j = nextDiffering(p, i + 1, a);
        if (j < 0) {
            if (s.left.empty())
                return;
            if (!closed) {
                s.left.push_back(s.prevL1);
                s.right.push_back(s.prevR1);
                break;
            }
            // Back at the start: the first segment is taken once more so that the start corner
            // gets a proper join, and last ends the loop after it.
            j = nextDiffering(p, 0, a);
            if (j < 0)
                return;
            last = true;
        }
        const CPoint b = p[j];
        const double nx = a.y - b.y;
        const double ny = b.x - a.x;
        const double length = std::hypot(nx, ny);
        const CPoint n(int(std::lround(nx / length * half)), int(std::lround(ny / length * half)));
        const CPoint la(a.x + n.x, a.y + n.y), lb(b.x + n.x, b.y + n.y);
        const CPoint ra(a.x - n.x, a.y - n.y), rb(b.x - n.x, b.y - n.y);
        if (s.left.empty()) {
            s.left.push_back(la);
            s.right.push_back(ra);
        } else {
            join(s, a, b, la, lb, ra, rb, width);
        }
        s.prevL0 = la;
        s.prevL1 = lb;
        s.prevR0 = ra;
        s.prevR1 = rb;
        i = j;
    }
    if (s.left.empty())
        return;
    // The first entries were plain shifts of the start point, made when there was no earlier
    // segment to join; the corner found at the end of the round replaces them.
    if (closed) {
        s.left.front() = s.left.back();
        s.right.front() = s.right.back();
    }
    O2DArrayPoint band;
    for (const CPoint& q : s.left)
        band.Add(q);
    // Left forwards, then right backwards, goes once round the band.
    for (auto it = s.right.rbegin(); it != s.right.rend(); ++it)
        band.Add(*it);
    band.AddClose();
    for (const CPoint& q : band.GetData())
        out.Add(q);
}

} // namespace

void OffsetPolylineToStroke(O2DArrayPoint& out, const O2DArrayPoint& polyline, int width)
{
    offset(out, polyline, polyline.IsClosed(), width);
}

void OffsetPolygonsToStroke(O2DPolyPolygon& out, const O2DPolyPolygon& in, int width)
{
    for (int i = 0; i < in.GetPolyCount(); ++i) {
        const O2DArrayPoint contour = in.GetPolyAt(i);
        O2DArrayPoint band;
        offset(band, contour, in.IsClosed() || contour.IsClosed(), width);
        // A contour without two different points leaves band empty and adds nothing.
        if (!band.IsEmpty())
            out.AddPolygon(band);
    }
    out.SetClosed(true);
}

} // namespace VectorManipulationToolHelper
