/*
 * Measures, thins, builds and serialises lists of integer points. Thinning picks indices of the
 * points to keep, first by gap and then by straightness, and copies points and their parallel
 * values together by those indices; exact repeats alone are removed in place instead. The builders
 * compute in doubles and round once per point as they append, so whatever the list held before
 * stays in front.
 */
#include "platform/geom/O2DArrayPoint.h"

#include "platform/geom/detail/Binary.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Polygon.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Orvex2D::detail;

namespace {

bool isNear(const CPoint& a, const CPoint& b, int minGap)
{
    // A negative gap must not reach the distance test below: even two equal points, at distance 0,
    // would fail it.
    if (minGap <= 0)
        return a == b;
    // The limit is inclusive: (0,0) and (3,4) are 5 apart and count as near for a gap of 5.
    return ToDbl(a).Distance(ToDbl(b)) <= minGap;
}

// Indices of kept points after dropping those within minGap of the last kept one.
std::vector<int> keepApart(const std::vector<CPoint>& pts, int minGap, bool closed)
{
    // Index 0 is kept unseen, so the list must not be empty; Clean returns early for fewer than
    // two points.
    std::vector<int> kept{0};
    const int n = static_cast<int>(pts.size());
    for (int i = 1; i < n; ++i) {
        const bool closingCopy = closed && i == n - 1;
        if (closingCopy || !isNear(pts[i], pts[kept.back()], minGap))
            kept.push_back(i);
    }
    // The closing copy stays; points crowding it go instead.
    if (closed) {
        // With a gap of 5, the closed list (0,0) (100,0) (3,0) (0,0) loses (3,0) here: it was far
        // from (100,0) but crowds the closing copy. The size test protects the first point and the
        // copy.
        while (kept.size() > 2 && isNear(pts[kept[kept.size() - 2]], pts[n - 1], minGap))
            kept.erase(kept.end() - 2);
    }
    return kept;
}

// What keepApart keeps with no gap, in place: a point equal to the last kept one goes, the closing copy of a
// closed list stays and the copies crowding it go instead. The new count.
int dropRepeats(std::vector<CPoint>& pts, std::vector<std::uint8_t>* parallel, bool closed)
{
    const size_t n = pts.size();
    // Up to the first repeat every point stays where it is; a list without one is left alone, as no repeat can
    // crowd its closing copy either.
    const auto repeat = std::adjacent_find(pts.begin(), pts.end());
    if (repeat == pts.end())
        return int(n);
    // adjacent_find points at the first of the equal pair, so for A B B C it gives index 1, two
    // points are settled and the loop starts at the second B.
    size_t kept = size_t(repeat - pts.begin()) + 1;
    // The target index is below or equal to the source, so no unread point is overwritten.
    const auto keep = [&](size_t from, size_t to) {
        pts[to] = pts[from];
        if (parallel)
            (*parallel)[to] = (*parallel)[from];
    };
    for (size_t i = kept; i < n; ++i) {
        const bool closingCopy = closed && i == n - 1;
        if (closingCopy || !(pts[i] == pts[kept - 1]))
            keep(i, kept++);
    }
    if (closed) {
        while (kept > 2 && pts[kept - 2] == pts[kept - 1]) {
            // The closing copy overwrites the equal point before it and brings its own parallel
            // value: A B A A becomes A B A with the last A's value.
            keep(kept - 1, kept - 2);
            --kept;
        }
    }
    pts.resize(kept);
    if (parallel)
        parallel->resize(kept);
    return int(kept);
}

// Drops kept points lying within tol of the segment between their kept neighbours; both ends stay.
std::vector<int> dropStraight(const std::vector<CPoint>& pts, const std::vector<int>& kept, int tol)
{
    if (kept.size() < 3)
        return kept;
    std::vector<int> out{kept.front()};
    for (size_t k = 1; k + 1 < kept.size(); ++k) {
        // The left neighbour is the last survivor, the right one the next candidate, not yet
        // tested itself. With tol 1, (5,1) between (0,0) and (10,0) goes, as its distance is
        // exactly 1.
        const double d = SegmentDistance(ToDbl(pts[kept[k]]), ToDbl(pts[out.back()]), ToDbl(pts[kept[k + 1]]));
        if (d > tol)
            out.push_back(kept[k]);
    }
    out.push_back(kept.back());
    return out;
}

} // namespace

CRect O2DArrayPoint::GetBBox() const
{
    if (m_points.empty())
        return {};
    // Right and bottom hold the largest coordinates themselves, so a single point gives a box of
    // zero width and height.
    CRect r(m_points.front(), m_points.front());
    for (const CPoint& p : m_points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

bool O2DArrayPoint::IsBBoxLargerThan(int size) const
{
    const CRect r = GetBBox();
    // Subtracts in 64 bits, since coordinates near opposite ends of the int range would overflow
    // an int difference.
    return static_cast<long long>(r.right) - r.left > size || static_cast<long long>(r.bottom) - r.top > size;
}

bool O2DArrayPoint::IsPointInside(const CPoint& p) const
{
    return ClassifyPoint(m_points.data(), m_points.size(), p) != PointClass::Outside;
}

int O2DArrayPoint::Clean(int minGap, int straightTol, std::vector<std::uint8_t>* parallel)
{
    const int n = GetSize();
    // On a size mismatch the points are still cleaned, and the parallel values stay as they were.
    if (parallel && !OC_VERIFY(parallel->size() == m_points.size()))
        parallel = nullptr;
    if (n < 2)
        return 0;
    if (minGap <= 0 && straightTol <= 0)
        return n - dropRepeats(m_points, parallel, IsClosed());
    std::vector<int> kept = keepApart(m_points, minGap, IsClosed());
    // Works on indices into m_points, so the list itself must stay untouched until the swap below.
    if (straightTol > 0)
        kept = dropStraight(m_points, kept, straightTol);
    std::vector<CPoint> points;
    std::vector<std::uint8_t> values;
    points.reserve(kept.size());
    for (int i : kept) {
        points.push_back(m_points[i]);
        if (parallel)
            values.push_back((*parallel)[i]);
    }
    m_points.swap(points);
    if (parallel)
        parallel->swap(values);
    return n - GetSize();
}

void O2DArrayPoint::AppendEllipse(const CPoint& centre, const CSize& radii, int start, int sweep, int count, bool close)
{
    // A sweep of 36000 gives 360 points; one of 200 would give 2 and is raised to 3.
    if (count == -1)
        count = std::max(3, static_cast<int>(std::lround(std::abs(double(sweep)) / 100.0)));
    if (!OC_VERIFY(count > 0))
        return;
    const int first = GetSize();
    for (int k = 0; k < count; ++k) {
        double c = 0;
        double s = 0;
        // Divides by count, not count - 1, so the end angle is left out: sweep 9000 with 3 points
        // gives 0, 30 and 60 degrees, and a full turn does not repeat its start.
        CosSinHundredths(start + double(k) * sweep / count, c, s);
        Add(RoundPoint(centre.x + radii.cx * c, centre.y - radii.cy * s));
    }
    // Closes onto this ellipse's own first point, which is not the list's first when points were
    // there before.
    if (close)
        Add(m_points[first]);
}

void O2DArrayPoint::AppendThickLine(const CPoint& p1, const CPoint& p2, int width)
{
    O2DDblPoint d = ToDbl(p2) - ToDbl(p1);
    const double len = Length(d);
    // A zero-length line has no direction and is taken as running right: width 4 at (10,10) gives
    // the square (8,8) (12,8) (12,12) (8,12).
    d = len == 0 ? O2DDblPoint(1, 0) : d / len;
    const O2DDblPoint left(d.y, -d.x);
    const double h = width / 2.0;
    const O2DDblPoint a = ToDbl(p1) - d * h;
    const O2DDblPoint b = ToDbl(p2) + d * h;
    Add(RoundPoint(a + left * h));
    Add(RoundPoint(b + left * h));
    Add(RoundPoint(b - left * h));
    Add(RoundPoint(a - left * h));
}

CVariant O2DArrayPoint::ToVariant() const
{
    return CVariant(std::vector<POINT>(m_points.begin(), m_points.end()));
}

std::optional<O2DArrayPoint> O2DArrayPoint::FromVariant(const CVariant& value)
{
    std::vector<POINT> raw;
    if (!value.ToPointArray(raw))
        return std::nullopt;
    O2DArrayPoint out;
    out.m_points.assign(raw.begin(), raw.end());
    return out;
}

QByteArray O2DArrayPoint::ToBinary() const
{
    QByteArray out;
    PutInt32(out, GetSize());
    for (const CPoint& p : m_points) {
        PutInt32(out, p.x);
        PutInt32(out, p.y);
    }
    return out;
}

std::optional<O2DArrayPoint> O2DArrayPoint::FromBinary(QByteArrayView data)
{
    BinaryReader in(data);
    std::int32_t count = 0;
    // Dividing the remaining bytes avoids overflow in count * 8, and the test comes before the
    // resize so that a false count cannot ask for huge memory. Bytes after the last point are
    // ignored.
    if (!in.GetInt32(count) || count < 0 || in.Remaining() / 8 < count)
        return std::nullopt;
    O2DArrayPoint out;
    out.m_points.resize(static_cast<size_t>(count));
    for (CPoint& p : out.m_points) {
        in.GetInt32(p.x);
        in.GetInt32(p.y);
    }
    return out;
}
