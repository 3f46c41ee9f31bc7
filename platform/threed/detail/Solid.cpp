/*
 * Turns flat outlines into a lit solid and draws it with Cairo. The constructor does the geometry
 * once: it fixes the common centre and the eye distance, has AddPart stack inset copies of an
 * outline along the depth, join them with quads and project what faces the eye, then sorts the
 * faces farthest first. Painting works from that face list, computes the light anew from the
 * stored normals, and reads colours and pictures from the parts handed to it, so it needs the same
 * parts in the same order as the constructor. Centre and eye must be set before a face is added,
 * because projection and visibility both use them.
 */
#include "platform/threed/detail/Solid.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

namespace O3dApplet::detail {

namespace {

using Orvex3D::Vector;

constexpr double kDegree = std::numbers::pi / 180.0;
// Neighbouring walls whose outline edges turn less than this share their corner normals (a round side).
const double kSmoothCos = std::cos(40.0 * kDegree);
// Cells each way over a textured front face. A triangle maps its picture without perspective, so
// more cells follow the lens more closely, at a cost that grows with the square: 8 gives 8 * 8 * 2
// = 128 triangles.
constexpr int kTextureGrid = 8;

Vector Sub(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector Add(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector too short to have a direction yields the fallback, so callers get no division by zero
// and decide themselves what a degenerate case means.
Vector Normalised(const Vector& v, const Vector& fallback = {0, 0, 1})
{
    const double len = std::sqrt(Dot(v, v));
    return len > 1e-12 ? Vector{v.x / len, v.y / len, v.z / len} : fallback;
}

// Shoelace sum. With y down, a contour running clockwise on the page is positive: (0,0), (10,0),
// (10,10), (0,10) gives (0 + 100 + 100 + 0) / 2 = 100.
double SignedArea(const Contour& c)
{
    double a = 0.0;
    for (size_t i = 0, n = c.size(); i < n; ++i)
        a += c[i].x * c[(i + 1) % n].y - c[(i + 1) % n].x * c[i].y;
    return a / 2.0;
}

// Counts the edges crossed by a ray going right from p; an odd count is inside. The first half of
// the test skips horizontal edges, which also keeps the division from dividing by zero. The
// contour must not be empty, which Oriented ensures by filtering first.
bool Inside(const Contour& c, const Point2& p)
{
    bool in = false;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        if ((c[i].y > p.y) != (c[j].y > p.y) &&
            p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    }
    return in;
}

// Outer contours clockwise on the page (positive area, y down), holes the other way, so that (dy, -dx) of
// every edge points away from the material.
std::vector<Contour> Oriented(const std::vector<Contour>& contours)
{
    std::vector<Contour> out;
    for (const Contour& c : contours)
        if (c.size() >= 3 && std::abs(SignedArea(c)) > 1e-9)
            out.push_back(c);
    // Nesting depth decides the role: a contour inside one other is a hole, inside two it is an
    // island and counts as outer again. A single point stands for the whole contour, so contours
    // are taken not to cross. Reversing one here does not disturb later tests, since Inside gives
    // the same answer for either direction.
    for (size_t i = 0; i < out.size(); ++i) {
        int depth = 0;
        for (size_t j = 0; j < out.size(); ++j)
            if (j != i && Inside(out[j], out[i][0]))
                ++depth;
        const bool outer = depth % 2 == 0;
        if ((SignedArea(out[i]) > 0) != outer)
            std::reverse(out[i].begin(), out[i].end());
    }
    return out;
}

// Unit normal pointing away from the material, given the direction Oriented sets: the top edge
// (0,0) to (10,0) gives (0,-1), up the page. Repeated points give a zero normal.
Point2 EdgeNormal(const Point2& a, const Point2& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    return len > 1e-12 ? Point2{dy / len, -dx / len} : Point2{0, 0};
}

// Moves every point inwards by d along the mitre of its two edges (the corners stay matched ring to ring).
Contour Inset(const Contour& c, const std::vector<Point2>& normals, double d)
{
    if (d == 0.0)
        return c;
    const size_t n = c.size();
    Contour out(n);
    for (size_t i = 0; i < n; ++i) {
        const Point2& n1 = normals[(i + n - 1) % n];
        const Point2& n2 = normals[i];
        Point2 m{n1.x + n2.x, n1.y + n2.y};
        const double len = std::hypot(m.x, m.y);
        m = len > 1e-9 ? Point2{m.x / len, m.y / len} : n2;
        // Dividing by the cosine of half the turn moves both edges by the full d: at a square
        // corner it is 0.707, so the point moves 1.414 d along the diagonal, which is d in x and d
        // in y. The floor of 1/3 stops a needle-sharp corner from shooting off, limiting its move
        // to 3 d.
        const double cosHalf = std::max(m.x * n2.x + m.y * n2.y, 1.0 / 3.0);
        const double shift = d / cosHalf;
        out[i] = {c[i].x - m.x * shift, c[i].y - m.y * shift};
    }
    return out;
}

double Channel(std::uint32_t colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0; }

void SetSource(cairo_t* cr, std::uint32_t argb)
{
    cairo_set_source_rgba(cr, Channel(argb, 16), Channel(argb, 8), Channel(argb, 0), Channel(argb, 24));
}

// The corners pushed out from their middle by grow units, so that neighbouring patches overlap their seams.
std::vector<Vector> Grown(const std::vector<Vector>& corners, double grow)
{
    Vector mid;
    for (const Vector& p : corners)
        mid = Add(mid, p);
    mid = {mid.x / corners.size(), mid.y / corners.size(), 0};
    std::vector<Vector> out;
    for (const Vector& p : corners) {
        const double dx = p.x - mid.x, dy = p.y - mid.y, len = std::hypot(dx, dy);
        out.push_back(len > 1e-9 ? Vector{p.x + dx / len * grow, p.y + dy / len * grow, p.z} : p);
    }
    return out;
}

// The points of the contours lie one after another in face.points and counts tells where one ends,
// so the index runs on across contours. Holes come out open only under the even-odd rule, which
// the caller sets.
void ContourPath(cairo_t* cr, const Face& face)
{
    size_t at = 0;
    for (int count : face.counts) {
        for (int i = 0; i < count; ++i, ++at) {
            if (i == 0)
                cairo_move_to(cr, face.points[at].x, face.points[at].y);
            else
                cairo_line_to(cr, face.points[at].x, face.points[at].y);
        }
        cairo_close_path(cr);
    }
}

// Paints the picture onto the page triangle page[0..2] so that its pixels pic[0..2] land on the triangle's corners;
// the triangle grown by grow so that neighbours meet without seams.
void PictureTriangle(cairo_t* cr, cairo_surface_t* picture, const std::array<Vector, 3>& page,
                     const std::array<Point2, 3>& pic, cairo_extend_t extend, double alpha, double grow)
{
    const Point2 t0 = pic[0], t1 = pic[1], t2 = pic[2];
    const Vector s0 = page[0], s1 = page[1], s2 = page[2];
    // Twice the area of the picture triangle. Without area no mapping exists, and the triangle is
    // left out; both early returns come before cairo_save, so the context stays balanced.
    const double det = (t1.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (t1.y - t0.y);
    if (std::abs(det) < 1e-12)
        return;
    // Picture to page: columns from two edges of the triangle.
    const double ia = (t2.y - t0.y) / det, ib = -(t2.x - t0.x) / det;
    const double ic = -(t1.y - t0.y) / det, id = (t1.x - t0.x) / det;
    cairo_matrix_t m;
    // For picture corners (0,0), (10,0), (0,10) and page corners (0,0), (20,0), (0,20), det is
    // 100, ia and id are 0.1, ib and ic are 0, and the scale xx and yy comes to 2.
    m.xx = (s1.x - s0.x) * ia + (s2.x - s0.x) * ic;
    m.xy = (s1.x - s0.x) * ib + (s2.x - s0.x) * id;
    m.yx = (s1.y - s0.y) * ia + (s2.y - s0.y) * ic;
    m.yy = (s1.y - s0.y) * ib + (s2.y - s0.y) * id;
    m.x0 = s0.x - m.xx * t0.x - m.xy * t0.y;
    m.y0 = s0.y - m.yx * t0.x - m.yy * t0.y;
    // Cairo wants a pattern's matrix to go from user space to the picture, the reverse of what was
    // built. A page triangle seen edge-on has no inverse and is skipped.
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_save(cr);
    // Only the clip grows; the matrix still comes from the exact corners, so the picture is not
    // stretched by the overlap.
    const std::vector<Vector> grown = Grown({s0, s1, s2}, grow);
    cairo_move_to(cr, grown[0].x, grown[0].y);
    cairo_line_to(cr, grown[1].x, grown[1].y);
    cairo_line_to(cr, grown[2].x, grown[2].y);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, extend);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

double GreyLevel(std::uint32_t argb) { return (Channel(argb, 16) + Channel(argb, 8) + Channel(argb, 0)) / 3; }

} // namespace

Solid::Solid(const std::vector<Part>& parts, const Parameters& parameters) : m_p(parameters)
{
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const Part& part : parts)
        for (const Contour& c : part.contours)
            for (const Point2& p : c) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
    // The bounds still hold their start values, so there was no point at all: no faces are made
    // and IsEmpty reports true.
    if (left > right)
        return;
    m_centre = {(left + right) / 2, (top + bottom) / 2};
    const double depth = m_p.bevelDepth * (m_p.bevelOuter > 0 ? 2 : 1) + m_p.extrusion;
    const double size = std::max({right - left, bottom - top, depth, 1.0});
    const double halfLens = std::clamp(m_p.lens, 10, 90) * kDegree / 2;
    // Puts the eye where the largest extent just fills the lens angle, then back by another half
    // of it. With size 100 a lens of 90 degrees gives 50 + 50 = 100, one of 10 degrees about 621,
    // so a narrow lens flattens the perspective.
    m_eye = size / 2 / std::tan(halfLens) + size / 2;
    for (size_t i = 0; i < parts.size(); ++i)
        AddPart(parts[i], static_cast<int>(i));
    // Painting has no depth buffer, so nearer faces must come later to cover farther ones. The
    // stable sort leaves faces of equal depth in the order they were added, which keeps the result
    // repeatable.
    std::stable_sort(m_faces.begin(), m_faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
}

// Lists the cross-sections from front to back as an inset and a depth: front bevel, then lathe or
// straight extrusion, then the back bevel. maxInset keeps a bevel from folding a small outline
// over itself.
std::vector<Solid::Ring> Solid::Rings(double maxInset) const
{
    std::vector<Ring> rings;
    const bool bevel = m_p.bevelType >= 0 && m_p.bevelType <= Parameters::kCustomBevel && m_p.bevelInner > 0 &&
                       m_p.bevelDepth > 0;
    const Profile profile = m_p.BevelProfile();
    if (bevel) {
        const double inner = std::min<double>(m_p.bevelInner, maxInset);
        // With inner 100 and bevelDepth 50, the profile point (0,0) becomes inset 100 at z 0, and
        // (1,1) becomes inset 0 at z -50: the front starts small and widens to the full outline.
        for (const ProfilePoint& pt : profile)
            rings.push_back({inner * (1 - pt.y), -m_p.bevelDepth * pt.x});
    } else {
        rings.push_back({0, 0});
    }
    const double z0 = rings.back().z;
    if (m_p.latheCurve.size() >= 2) {
        // The lathe swells the outline instead of shrinking it, hence the minus: with latheOuter
        // 200 and extrusion 1000, the point (0.5, 1) gives inset -200, 500 units behind the bevel.
        for (const ProfilePoint& pt : m_p.latheCurve)
            rings.push_back({-m_p.latheOuter * pt.y, z0 - m_p.extrusion * pt.x});
    } else if (m_p.extrusion > 0) {
        // A bevel profile that ends still inset is first brought out to the full outline at the
        // same depth, so that the extrusion's sides run straight back.
        rings.push_back({rings.back().inset > 0 ? 0.0 : rings.back().inset, z0});
        rings.push_back({0, z0 - m_p.extrusion});
    }
    if (bevel && m_p.bevelOuter > 0) {
        const double outer = std::min<double>(m_p.bevelOuter, maxInset);
        const double zb = rings.back().z;
        // The back bevel is the front one mirrored: the profile is walked from its end and its
        // depth is counted from the other side, so (1,1) starts at zb with no inset and (0,0) ends
        // bevelDepth further back with the full inset.
        for (auto it = profile.rbegin(); it != profile.rend(); ++it)
            rings.push_back({outer * (1 - it->y), zb - m_p.bevelDepth * (1 - it->x)});
    }
    // Sections that meet repeat a ring, as when a bevel ends at inset 0 and the extrusion starts
    // there. Dropping the repeat avoids walls without area, which would have no normal of their
    // own.
    std::vector<Ring> out;
    for (const Ring& r : rings)
        if (out.empty() || std::abs(out.back().inset - r.inset) > 1e-9 || std::abs(out.back().z - r.z) > 1e-9)
            out.push_back(r);
    return out;
}

// Directions are turned without the shift to the centre that points need; Project is for points.
Vector Solid::Turn(const Vector& normal) const { return m_p.rotation.Apply(normal); }

Vector Solid::Project(const Vector& model) const
{
    // Turned about the middle of the solid's depth; the front plane of an unturned solid keeps its size.
    const double mid = -(m_p.bevelDepth * (m_p.bevelOuter > 0 ? 2 : 1) + m_p.extrusion) / 2.0;
    Vector q = m_p.rotation.Apply({model.x - m_centre.x, model.y - m_centre.y, model.z - mid});
    q.z += mid;
    // The floor keeps a point near or behind the eye from dividing by zero or flipping over, and
    // limits the enlargement to 20 times. The distance is returned as z, larger meaning farther,
    // and the face depths are averaged from it.
    const double distance = std::max(m_eye - q.z, m_eye * 0.05);
    const double s = m_eye / distance;
    return {m_centre.x + q.x * s, m_centre.y + q.y * s, distance};
}

// Takes a normal that is already turned but a point still in model space. It compares the normal
// with the line from that point to the eye, not with a fixed view direction, because under
// perspective a wall parallel to the view can still be seen. The turn about mid must stay the same
// as in Project, or faces vanish that should show.
bool Solid::FacesEye(const Vector& viewNormal, const Vector& modelPoint) const
{
    const double mid = -(m_p.bevelDepth * (m_p.bevelOuter > 0 ? 2 : 1) + m_p.extrusion) / 2.0;
    Vector q = m_p.rotation.Apply({modelPoint.x - m_centre.x, modelPoint.y - m_centre.y, modelPoint.z - mid});
    q.z += mid;
    return Dot(viewNormal, Sub({0, 0, m_eye}, q)) > 1e-9;
}

void Solid::AddPart(const Part& part, int index)
{
    const std::vector<Contour> contours = Oriented(part.contours);
    if (contours.empty())
        return;
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const Contour& c : contours)
        for (const Point2& p : c) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    // Two opposite sides may each move in by at most 0.45 of the shorter side of the box, so a
    // tenth of it remains between them. The limit is taken per part, so small parts get smaller
    // bevels.
    const std::vector<Ring> rings = Rings(0.45 * std::min(right - left, bottom - top));
    // WallUv reads these members, which the next part overwrites, so it gives right values only
    // while this part is being added. The tiny minimums guard its divisions against flat boxes and
    // a solid without depth.
    m_left = left;
    m_top = top;
    m_width = std::max(right - left, 1e-9);
    m_height = std::max(bottom - top, 1e-9);
    m_depth = std::max(-rings.back().z, 1e-9);

    Face front{Face::Front, index, {}, {Turn({0, 0, 1})}, {}, 0};
    Face back{Face::Back, index, {}, {Turn({0, 0, -1})}, {}, 0};
    // The contours share one front and one back cap, so holes end up in the same face as their
    // outline, while walls are made contour by contour.
    for (const Contour& base : contours) {
        const size_t n = base.size();
        std::vector<Point2> edgeNormals(n);
        std::vector<double> along(n + 1, 0.0);   // distance round the contour to each point; along[n] all round
        for (size_t i = 0; i < n; ++i) {
            edgeNormals[i] = EdgeNormal(base[i], base[(i + 1) % n]);
            along[i + 1] = along[i] + std::hypot(base[(i + 1) % n].x - base[i].x, base[(i + 1) % n].y - base[i].y);
        }
        m_perimeter = std::max(along[n], 1e-9);
        std::vector<std::vector<Vector>> ringPoints;
        for (const Ring& r : rings) {
            std::vector<Vector> pts;
            for (const Point2& p : Inset(base, edgeNormals, r.inset))
                pts.push_back({p.x, p.y, r.z});
            ringPoints.push_back(std::move(pts));
        }
        for (const Vector& p : ringPoints.front())
            front.points.push_back(p);
        front.counts.push_back(static_cast<int>(n));
        for (const Vector& p : ringPoints.back())
            back.points.push_back(p);
        back.counts.push_back(static_cast<int>(n));

        for (size_t k = 0; k + 1 < ringPoints.size(); ++k) {
            const auto& a = ringPoints[k];
            const auto& b = ringPoints[k + 1];
            std::vector<Vector> faceNormals(n);
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + 1) % n;
                const Vector side = Normalised(Cross(Sub(b[i], a[i]), Sub(a[j], a[i])), {0, 0, 0});
                const Vector across = Normalised(Cross(Sub(b[j], a[j]), Sub(b[i], b[j])), {0, 0, 0});
                faceNormals[i] = Normalised(Add(side, across), {edgeNormals[i].x, edgeNormals[i].y, 0});
            }
            // Returns the normal for one end of an edge's wall. A square's edges turn 90 degrees,
            // their normals have a dot product of 0, and the corner stays hard; a 24-sided circle
            // turns 15 degrees, giving 0.966, and is smoothed. Both neighbours form the same sum
            // at their shared corner, so the shading runs on without a step.
            auto corner = [&](size_t vertex, size_t edge) {
                // The left corner of an edge meets the edge before it, the right one the edge after.
                const size_t other = vertex == edge ? (edge + n - 1) % n : vertex;
                const Point2& e1 = edgeNormals[edge];
                const Point2& e2 = edgeNormals[other];
                if (e1.x * e2.x + e1.y * e2.y < kSmoothCos)
                    return faceNormals[edge];
                return Normalised(Add(faceNormals[edge], faceNormals[other]), faceNormals[edge]);
            };
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + 1) % n;
                Face wall{Face::Wall, index, {}, {}, {4}, 0};
                const Vector mid{(a[i].x + a[j].x + b[i].x + b[j].x) / 4, (a[i].y + a[j].y + b[i].y + b[j].y) / 4,
                                 (a[i].z + a[j].z + b[i].z + b[j].z) / 4};
                // Hidden walls are dropped before projection, judged by their middle.
                if (!FacesEye(Turn(faceNormals[i]), mid))
                    continue;
                const Vector nearI = corner(i, i), nearJ = corner(j, i);
                const Point2 flat{faceNormals[i].x, faceNormals[i].y};
                // Corners go round the quad: 0 and 1 on the front ring, 2 and 3 behind them, an
                // order PaintPictureWall relies on. The far end takes along[i + 1], not along[j]:
                // on the last edge of a 10 unit square the picture must run from 30 to 40, not
                // from 30 back to 0.
                for (const auto& [p, nrm, s] : {std::tuple{a[i], nearI, along[i]}, {a[j], nearJ, along[i + 1]},
                                                {b[j], nearJ, along[i + 1]}, {b[i], nearI, along[i]}}) {
                    wall.points.push_back(Project(p));
                    wall.normals.push_back(Turn(nrm));
                    wall.uv.push_back(WallUv(p, s, flat));
                }
                double d = 0;
                for (const Vector& p : wall.points)
                    d += p.z;
                wall.depth = d / 4;
                m_faces.push_back(std::move(wall));
            }
        }
    }
    for (Face* cap : {&front, &back}) {
        // Visibility is tested first because it needs the cap's model z, which the loop below
        // overwrites with the distance from the eye.
        if (!FacesEye(cap->normals.front(), {m_centre.x, m_centre.y, cap->points.front().z}))
            continue;
        double d = 0;
        for (Vector& p : cap->points) {
            p = Project(p);
            d += p.z;
        }
        cap->depth = d / cap->points.size();
        m_faces.push_back(std::move(*cap));
    }
}

Point2 Solid::WallUv(const Vector3& p, double s, const Point2& wallNormal) const
{
    // Fractions of the part's box and of the solid's depth, 0 at the front and 1 at the back. A
    // lathed wall bulges beyond the box and can fall outside 0..1.
    const double fx = (p.x - m_left) / m_width, fy = (p.y - m_top) / m_height, fz = -p.z / m_depth;
    switch (m_p.projection) {
    case Parameters::Side: {
        // From the left and right (Horizontal), from above and below (Vertical), or each wall from the side it
        // faces most (Both).
        const bool vertical = m_p.orientation == Parameters::Vertical ||
                              (m_p.orientation == Parameters::Both && std::abs(wallNormal.y) > std::abs(wallNormal.x));
        return vertical ? Point2{fx, fz} : Point2{fz, fy};
    }
    case Parameters::Wrap: {
        // Round the outline: tiled, the picture keeps its size and repeats; untiled, once round stretched.
        // A wrap runs one way round, so Both reads as Horizontal.
        if (m_p.orientation == Parameters::Vertical)
            return {fz, m_p.noTile ? s / m_perimeter : s / m_height};
        // At s 150 on a part 100 wide with a contour 400 long, tiling gives 1.5, halfway through
        // the second copy, and no tiling gives 0.375 of the single picture.
        return {m_p.noTile ? s / m_perimeter : s / m_width, fz};
    }
    default:
        // Straight through from the front: the walls carry the picture's edge along the depth.
        return {fx, fy};
    }
}

CRect Solid::GetBBox() const
{
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const Face& f : m_faces)
        for (const Vector& p : f.points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    if (left > right)
        return CRect();
    // One unit is added beyond the rounding on each side: 10.2 on the left becomes 9, and 20.1 on
    // the right becomes 22.
    return CRect(static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                 static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1);
}

// Ambient and diffuse light scale the base colour, while the highlight is added on top in the
// light's own colour. Position plays no part, so one normal gives one colour. With ambient 20,
// base 80 and a white light straight ahead, a face turned 60 degrees gets 0.2 + 0.8 * 0.5 = 0.6,
// and a grey of 128 becomes 77.
std::uint32_t Solid::Shade(const Parameters& p, const Vector& normal, std::uint32_t colour)
{
    const Vector n = Normalised(normal);
    const Vector eye{0, 0, 1};
    double diffuse[3] = {p.ambient / 100.0, p.ambient / 100.0, p.ambient / 100.0};
    double specular[3] = {0, 0, 0};
    const double exponent = 2.0 + p.shininess * 1.2;
    for (const Light& light : p.lights) {
        if (!light.active)
            continue;
        const double a = light.angle * kDegree, e = light.elevation * kDegree;
        // Points towards the light, with y down: angle 0 at elevation 0 is (0,-1,0), the top of
        // the page, angle 90 is (1,0,0), the right, and elevation 90 is (0,0,1), towards the
        // viewer.
        const Vector l{std::cos(e) * std::sin(a), -std::cos(e) * std::cos(a), std::sin(e)};
        const double sign = (light.inverted ? -1.0 : 1.0) * light.intensity / 100.0;
        const double d = std::max(0.0, Dot(n, l)) * p.base / 100.0;
        const double s = std::pow(std::max(0.0, Dot(n, Normalised(Add(l, eye)))), exponent) * p.highlight / 100.0;
        // Light colours are COLORREF: red in the low byte.
        const double rgb[3] = {Channel(light.colour, 0), Channel(light.colour, 8), Channel(light.colour, 16)};
        for (int c = 0; c < 3; ++c) {
            diffuse[c] += sign * d * rgb[c];
            specular[c] += sign * s * rgb[c];
        }
    }
    const double base[3] = {Channel(colour, 16), Channel(colour, 8), Channel(colour, 0)};
    std::uint32_t out = colour & 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        // Clamped after the sum, not light by light: inverted lights can push it below 0 and
        // others bring it back, so the order of the lights does not matter.
        const double v = std::clamp(base[c] * diffuse[c] + specular[c], 0.0, 1.0);
        out |= static_cast<std::uint32_t>(std::lround(v * 255)) << (16 - 8 * c);
    }
    return out;
}

void Solid::PaintPictureWall(cairo_t* cr, const Face& face, const Part& part, double grow) const
{
    const double tw = cairo_image_surface_get_width(part.texture);
    const double th = cairo_image_surface_get_height(part.texture);
    const std::vector<Vector> corners = Grown(face.points, grow);
    cairo_save(cr);
    cairo_move_to(cr, corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i)
        cairo_line_to(cr, corners[i].x, corners[i].y);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The wall is composed in a group so that the shading layer meets the picture's pixels alone
    // and not what is already on the page.
    cairo_push_group(cr);
    std::array<Point2, 4> pic;
    for (int i = 0; i < 4; ++i)
        pic[i] = {face.uv[i].x * tw, face.uv[i].y * th};
    // Seen from the front a wall takes a line of the picture (its edge) along the whole depth: the back corners
    // are moved half a pixel off that line so that the mapping stays one, sampling the edge's pixels.
    const auto cross = [](const Point2& a, const Point2& b, const Point2& c) {
        return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    };
    if (std::abs(cross(pic[0], pic[1], pic[2])) < 1e-6 || std::abs(cross(pic[0], pic[2], pic[3])) < 1e-6) {
        Point2 e{pic[1].x - pic[0].x, pic[1].y - pic[0].y};
        if (std::hypot(e.x, e.y) < 1e-9)
            e = {pic[3].x - pic[0].x, pic[3].y - pic[0].y};
        const double len = std::hypot(e.x, e.y);
        // A wall whose front edge runs from (0,0) to (10,0) in the picture gets the offset (0,
        // 0.5), so the back corners become (10, 0.5) and (0, 0.5) and both triangles gain an area.
        const Point2 n = len < 1e-9 ? Point2{0.5, 0.0} : Point2{-e.y / len * 0.5, e.x / len * 0.5};
        for (int i : {2, 3}) {
            pic[i].x += n.x;
            pic[i].y += n.y;
        }
        // With the corners all at one pixel position a single shift would leave a line. The second
        // shift opens a half-pixel square: (0,0), (0,0.5), (0.5,0.5), (0.5,0).
        if (len < 1e-9) {
            pic[1].y += 0.5;
            pic[2].y += 0.5;
        }
    }
    const cairo_extend_t extend = m_p.noTile ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REPEAT;
    const double alpha = Channel(part.colour, 24);
    // The exact corners are passed, not the grown ones, because PictureTriangle grows its own
    // clip; growing twice would shift the picture.
    PictureTriangle(cr, part.texture, {face.points[0], face.points[1], face.points[2]}, {pic[0], pic[1], pic[2]},
                    extend, alpha, grow);
    PictureTriangle(cr, part.texture, {face.points[0], face.points[2], face.points[3]}, {pic[0], pic[2], pic[3]},
                    extend, alpha, grow);
    // Lit corner by corner, as the plain walls are: darkened where the light falls less.
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i)
        cairo_mesh_pattern_line_to(mesh, corners[i].x, corners[i].y);
    for (int i = 0; i < 4; ++i) {
        // Shading white gives the light alone. A level of 0.6 becomes black at 40 percent, which
        // leaves 0.6 of the picture's brightness. Coloured lights count by their mean and do not
        // tint the picture.
        const double level = GreyLevel(Shade(m_p, face.normals[i], 0xFFFFFFFF));
        cairo_mesh_pattern_set_corner_color_rgba(mesh, i, 0, 0, 0, std::clamp(1.0 - level, 0.0, 1.0));
    }
    cairo_mesh_pattern_end_patch(mesh);
    // ATOP darkens the painted pixels and keeps their alpha, so a translucent picture does not
    // gain a black veil.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source(cr, mesh);
    cairo_paint(cr);
    cairo_pattern_destroy(mesh);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Solid::Paint(cairo_t* cr, const std::vector<Part>& parts) const
{
    double px = 1.0, py = 0.0;
    // One device pixel measured in user units, so the overlap stays half a pixel at any zoom: at a
    // scale of 2 it is 0.25 units.
    cairo_device_to_user_distance(cr, &px, &py);
    const double grow = std::hypot(px, py) * 0.5;   // half a pixel
    for (const Face& face : m_faces) {
        // Skips faces whose part lies beyond a shorter list than the one the solid was built from.
        if (face.part < 0 || face.part >= static_cast<int>(parts.size()))
            continue;
        const Part& part = parts[face.part];
        if (face.kind == Face::Wall && part.texture && face.uv.size() == 4) {
            PaintPictureWall(cr, face, part, grow);
            continue;
        }
        if (face.kind == Face::Wall) {
            const std::vector<Vector> corners = Grown(face.points, grow);
            cairo_pattern_t* mesh = cairo_pattern_create_mesh();
            cairo_mesh_pattern_begin_patch(mesh);
            cairo_mesh_pattern_move_to(mesh, corners[0].x, corners[0].y);
            for (int i = 1; i < 4; ++i)
                cairo_mesh_pattern_line_to(mesh, corners[i].x, corners[i].y);
            // Cairo blends the four corner colours across the patch, so smoothed normals show as a
            // gradient on a wall that is itself a plain quad.
            for (int i = 0; i < 4; ++i) {
                const std::uint32_t c = Shade(m_p, face.normals[i], part.colour);
                cairo_mesh_pattern_set_corner_color_rgba(mesh, i, Channel(c, 16), Channel(c, 8), Channel(c, 0),
                                                         Channel(c, 24));
            }
            cairo_mesh_pattern_end_patch(mesh);
            cairo_set_source(cr, mesh);
            cairo_paint(cr);
            cairo_pattern_destroy(mesh);
            continue;
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        const std::uint32_t lit = Shade(m_p, face.normals.front(), part.colour);
        // The back takes the plain lit colour even when the part has a picture.
        if (face.kind == Face::Back || !part.texture || part.textureBox.IsRectEmpty()) {
            ContourPath(cr, face);
            SetSource(cr, lit);
            cairo_fill(cr);
            continue;
        }
        // The fill's picture, mapped onto the turned front triangle by triangle.
        cairo_save(cr);
        ContourPath(cr, face);
        cairo_clip(cr);
        const CRect& box = part.textureBox;
        const double tw = cairo_image_surface_get_width(part.texture);
        const double th = cairo_image_surface_get_height(part.texture);
        // Gives a grid point twice, on the turned front plane and in picture pixels. The grid
        // covers the whole texture box, and the clip set above trims it to the outline.
        auto at = [&](int gx, int gy) {
            const double x = box.left + box.Width() * double(gx) / kTextureGrid;
            const double y = box.top + box.Height() * double(gy) / kTextureGrid;
            return std::pair{Project({x, y, 0.0}),
                             Point2{tw * gx / kTextureGrid, th * gy / kTextureGrid}};
        };
        for (int gy = 0; gy < kTextureGrid; ++gy)
            for (int gx = 0; gx < kTextureGrid; ++gx) {
                const auto c00 = at(gx, gy), c10 = at(gx + 1, gy), c01 = at(gx, gy + 1), c11 = at(gx + 1, gy + 1);
                for (const auto& tri : {std::array{c00, c10, c11}, std::array{c00, c11, c01}})
                    PictureTriangle(cr, part.texture, {tri[0].first, tri[1].first, tri[2].first},
                                    {tri[0].second, tri[1].second, tri[2].second}, CAIRO_EXTEND_PAD,
                                    Channel(part.colour, 24), grow);
            }
        // Lit like the walls: darkened where the light falls less, brightened by the highlight.
        const double level = GreyLevel(Shade(m_p, face.normals.front(), 0xFFFFFFFF));
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0, 0, 0, std::clamp(1.0 - level, 0.0, 1.0));
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_restore(cr);
    }
}

} // namespace O3dApplet::detail
