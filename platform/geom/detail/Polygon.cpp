/*
 * Decides point and segment positions from the signs of 128-bit cross products, with no rounding.
 * Point classification counts ray crossings, while the segment test compares the sides on which
 * end points fall; both use a box check to settle collinear cases.
 */
#include "platform/geom/detail/Polygon.h"

#include <algorithm>

namespace Orvex2D::detail {

namespace {

using Wide = __int128;

// Operands are widened before subtracting: 32-bit coordinates can differ by nearly 2^32, and a
// product of two such differences exceeds 64 bits.
Wide cross(const CPoint& a, const CPoint& b, const CPoint& c)
{
    return Wide(Wide(b.x) - a.x) * (Wide(c.y) - a.y) - Wide(Wide(b.y) - a.y) * (Wide(c.x) - a.x);
}

// Proves that p is on the segment only if p is already known to be collinear with a and b.
bool inBox(const CPoint& p, const CPoint& a, const CPoint& b)
{
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

} // namespace

int Orientation(const CPoint& a, const CPoint& b, const CPoint& c)
{
    const Wide v = cross(a, b, c);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool CrossingParity(const CPoint* pts, std::size_t n, const CPoint& p, bool& inside)
{
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint& a = pts[i];
        const CPoint& b = pts[i + 1 == n ? 0 : i + 1];
        // An edge wholly above or below the point can neither hold it nor cross its ray: most edges of a large
        // polygon, passed over without the wide product.
        if ((a.y < p.y && b.y < p.y) || (a.y > p.y && b.y > p.y))
            continue;
        const Wide o = cross(a, b, p);
        if (o == 0 && inBox(p, a, b))
            return true;
        // Treating a point at ray height as not below makes a vertex shared by a rising and a
        // falling edge count consistently. For the square (0,0), (4,0), (4,4), (0,4) and p (2,2),
        // the right edge has o = 8 and rises in y, so it toggles; the left has o = 8 but falls, so
        // it does not.
        if ((a.y > p.y) != (b.y > p.y) && ((o > 0) == (b.y > a.y)))
            inside = !inside;
    }
    return false;
}

PointClass ClassifyPoint(const CPoint* pts, std::size_t n, const CPoint& p)
{
    if (n == 0)
        return PointClass::Outside;
    bool inside = false;
    if (CrossingParity(pts, n, p, inside))
        return PointClass::OnBoundary;
    return inside ? PointClass::Inside : PointClass::Outside;
}

int Direction(const CPoint* pts, std::size_t n)
{
    Wide sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint& a = pts[i];
        const CPoint& b = pts[(i + 1) % n];
        sum += Wide(a.x) * b.y - Wide(b.x) * a.y;
    }
    return sum > 0 ? 1 : (sum < 0 ? -1 : 0);
}

bool SegmentsTouch(const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d)
{
    const int o1 = Orientation(a, b, c);
    const int o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a);
    const int o4 = Orientation(c, d, b);
    // Unequal signs exclude the all-collinear case, where both products are 0 even for segments
    // lying apart on one line; the box tests below decide that.
    if (o1 != o2 && o3 != o4 && o1 * o2 <= 0 && o3 * o4 <= 0)
        return true;
    return (o1 == 0 && inBox(c, a, b)) || (o2 == 0 && inBox(d, a, b)) || (o3 == 0 && inBox(a, c, d)) ||
           (o4 == 0 && inBox(b, c, d));
}

} // namespace Orvex2D::detail
