/*
 * Draws colour blends over four-cornered patches and answers the geometry questions around them.
 * PolygonCovers tests whether a shape holds a whole rectangle. PatchPattern hands the blend to
 * Cairo as a mesh, while BilinearPlace and Bilinear work out the same kind of blend point by
 * point: the (u, v) found by the first is what the second expects. They share one corner order: 0
 * at (0,0), 1 at (1,0), 2 at (1,1) and 3 at (0,1). No state is kept between calls.
 */
#include "platform/gdi/detail/MeshPaint.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI::detail {

namespace {

double Cross(const O2DDblPoint& a, const O2DDblPoint& b) { return a.x * b.y - a.y * b.x; }

CairoPattern WithMatrix(CairoPattern pattern, const cairo_matrix_t& toWorld)
{
    // Cairo reads a pattern matrix as user space to pattern space, so the caller passes the
    // inverse of its document-to-device matrix.
    cairo_pattern_set_matrix(pattern.get(), &toWorld);
    return pattern;
}

void AddPatch(cairo_pattern_t* mesh, const O2DDblPoint (&p)[4], const Rgba (&c)[4])
{
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, p[0].x, p[0].y);
    // Three lines are enough: ending the patch closes the fourth side. Corner colour i belongs to
    // point i, so p and c must run in the same order.
    for (int i = 1; i < 4; ++i)
        cairo_mesh_pattern_line_to(mesh, p[i].x, p[i].y);
    for (int i = 0; i < 4; ++i)
        cairo_mesh_pattern_set_corner_color_rgba(mesh, unsigned(i), c[i].r, c[i].g, c[i].b, c[i].a);
    cairo_mesh_pattern_end_patch(mesh);
}

// The unit normal of side a -> b that points away from centre.
O2DDblPoint Outward(const O2DDblPoint& a, const O2DDblPoint& b, const O2DDblPoint& centre)
{
    const O2DDblPoint d = b - a;
    const double len = std::hypot(d.x, d.y);
    // a and b must differ, or this divides by zero; PatchPattern drops repeated corners first. For
    // a = (0,0), b = (10,0) and centre (5,5) the normal is (0,-1), which already points away and
    // is not flipped.
    O2DDblPoint n(d.y / len, -d.x / len);
    const O2DDblPoint mid = (a + b) * 0.5;
    if ((mid.x - centre.x) * n.x + (mid.y - centre.y) * n.y < 0.0)
        n = n * -1.0;
    return n;
}

} // namespace

bool PolygonCovers(const std::vector<O2DDblPoint>& polygon, const RECT& bounds)
{
    const size_t n = polygon.size();
    if (n < 3)
        return false;
    double turning = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const O2DDblPoint a = polygon[(i + 1) % n] - polygon[i];
        const O2DDblPoint b = polygon[(i + 2) % n] - polygon[(i + 1) % n];
        const double turn = Cross(a, b);
        // A zero turn means a repeated corner or three in line, so a triangle must come as three
        // corners, not as four with the last repeating the first. Equal signs prove convexity only
        // up to four corners; a five-pointed star would pass too.
        if (turn == 0.0 || (turning != 0.0 && (turn > 0.0) != (turning > 0.0)))
            return false;
        turning = turn;
    }
    const O2DDblPoint corners[] = {{double(bounds.left), double(bounds.top)},
                                   {double(bounds.right), double(bounds.top)},
                                   {double(bounds.right), double(bounds.bottom)},
                                   {double(bounds.left), double(bounds.bottom)}};
    for (size_t i = 0; i < n; ++i) {
        const O2DDblPoint edge = polygon[(i + 1) % n] - polygon[i];
        // side is the edge length times the distance from the edge, so the tolerance grows with
        // the edge: for edge (100,0) it is 1e-7, which lets a corner lie 1e-9 units outside.
        const double tolerance = 1e-9 * (std::abs(edge.x) + std::abs(edge.y));
        for (const O2DDblPoint& c : corners) {
            const double side = Cross(edge, c - polygon[i]);
            if (turning > 0.0 ? side < -tolerance : side > tolerance)
                return false;
        }
    }
    return true;
}

Rgba Bilinear(const std::vector<Rgba>& paints, double u, double v)
{
    return Mix(Mix(paints[0], paints[1], u), Mix(paints[3], paints[2], u), v);
}

CairoPattern PatchPattern(const std::vector<O2DDblPoint>& corners, const std::vector<Rgba>& paints,
                          const cairo_matrix_t& toDevice)
{
    const std::optional<cairo_matrix_t> toWorld = Inverse(toDevice);
    if (!toWorld || corners.size() != 4 || paints.size() != 4)
        return {};
    CairoPattern pattern(cairo_pattern_create_mesh());
    AddPatch(pattern.get(), {corners[0], corners[1], corners[2], corners[3]},
             {paints[0], paints[1], paints[2], paints[3]});
    // Around it, two device pixels of padding in the colours of its sides and corners (as beyond the patch
    // of the rastered form), so that the object's anti-aliased edge is painted too.
    const double scale = std::sqrt(std::abs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx));
    // The margin is in document units: at 4 device pixels per unit it is 0.5. With unequal scales
    // the root of the determinant is their geometric mean, so the padding is then only about two
    // pixels.
    const double margin = scale > 0.0 ? 2.0 / scale : 0.0;
    std::vector<O2DDblPoint> ring;
    std::vector<Rgba> ringPaints;
    for (size_t i = 0; i < 4; ++i) {
        // Neighbouring equal corners are merged, and the last with the first below, because a side
        // of no length has no normal. A triangle given as p0 p1 p2 p0 leaves a ring of three.
        if (ring.empty() || !(corners[i] == ring.back())) {
            ring.push_back(corners[i]);
            ringPaints.push_back(paints[i]);
        }
    }
    if (ring.size() > 1 && ring.front() == ring.back()) {
        ring.pop_back();
        ringPaints.pop_back();
    }
    const size_t n = ring.size();
    if (n < 3 || margin <= 0.0)
        return WithMatrix(std::move(pattern), *toWorld);
    O2DDblPoint centre;
    for (const O2DDblPoint& p : ring)
        centre += p * (1.0 / double(n));
    std::vector<O2DDblPoint> normals;
    // normals[i] belongs to the side from ring[i] to ring[i + 1] and already has the margin's
    // length.
    for (size_t i = 0; i < n; ++i)
        normals.push_back(Outward(ring[i], ring[(i + 1) % n], centre) * margin);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const O2DDblPoint& a = ring[i];
        const O2DDblPoint& b = ring[j];
        // Both ends of a side keep their colour out to the strip's far edge, so the colour changes
        // along the side but not across the padding.
        AddPatch(pattern.get(), {a, b, b + normals[i], a + normals[i]},
                 {ringPaints[i], ringPaints[j], ringPaints[j], ringPaints[i]});
        // The corner at b, between this side's strip and the next one's.
        const O2DDblPoint& next = normals[j];
        AddPatch(pattern.get(), {b, b + normals[i], b + normals[i] + next, b + next},
                 {ringPaints[j], ringPaints[j], ringPaints[j], ringPaints[j]});
    }
    return WithMatrix(std::move(pattern), *toWorld);
}

O2DDblPoint BilinearPlace(const std::vector<O2DDblPoint>& c, const O2DDblPoint& p)
{
    // Solve p = p0 + u e + v f + u v g for (u, v).
    const O2DDblPoint e = c[1] - c[0], f = c[3] - c[0], g = c[0] - c[1] + c[2] - c[3], h = p - c[0];
    const double k2 = Cross(g, f);
    const double k1 = Cross(e, f) + Cross(h, g);
    const double k0 = Cross(h, e);
    const auto uFor = [&](double v) {
        const double dx = e.x + g.x * v, dy = e.y + g.y * v;
        // Dividing by the larger component keeps the quotient stable; dx is zero here only when dy
        // is zero too.
        if (std::abs(dx) >= std::abs(dy))
            return dx == 0.0 ? 0.0 : (h.x - f.x * v) / dx;
        return (h.y - f.y * v) / dy;
    };
    const auto clamp01 = [](double x) { return std::isfinite(x) ? std::clamp(x, 0.0, 1.0) : 0.0; };
    // For a parallelogram g is zero and the equation is linear. With e = (10,0), f = (0,10) and h
    // = (2.5,5), k1 is 100 and k0 is -50, so v is 0.5 and u 0.25. The 1e-300 keeps the test true
    // when k1 and k2 are both zero, which would otherwise lead to a division by zero.
    if (std::abs(k2) < 1e-12 * (std::abs(k1) + 1e-300)) {
        const double v = k1 == 0.0 ? 0.0 : -k0 / k1;
        return {clamp01(uFor(v)), clamp01(v)};
    }
    // A point outside the patch may have no real solution; the discriminant is then taken as zero.
    const double root = std::sqrt(std::max(0.0, k1 * k1 - 4.0 * k0 * k2));
    // Of the two roots, the one that lands in (or nearest to) the patch.
    double best[2] = {0.0, 0.0};
    double bestMiss = HUGE_VAL;
    for (double v : {(-k1 - root) / (2.0 * k2), (-k1 + root) / (2.0 * k2)}) {
        const double u = uFor(v);
        // The miss is how far u and v together lie outside 0..1, and zero inside the patch. On a
        // tie the first root stays, and if neither gives a finite miss the answer is (0,0).
        const double miss = std::max({0.0, -u, u - 1.0}) + std::max({0.0, -v, v - 1.0});
        if (std::isfinite(miss) && miss < bestMiss) {
            bestMiss = miss;
            best[0] = u;
            best[1] = v;
        }
    }
    return {clamp01(best[0]), clamp01(best[1])};
}

} // namespace OrvexGDI::detail
