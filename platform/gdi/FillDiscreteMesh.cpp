/*
 * Draws a fill whose colours sit on a grid of nodes by turning the grid's cells into Cairo mesh
 * patches, and saves and restores that grid through a property node. CreatePattern is the core: it
 * maps mesh positions through the fill's two controls and the given transform, and colours the
 * patches with MeshValueAt. CreateRasterPattern hands small areas straight to it; for larger ones
 * RasterisePicture paints the patches at half resolution in threaded bands, and MeshFullResolution
 * can turn that picture into a device-sized copy. Those pictures go through a cache keyed by
 * GetHash, the device area and the transform.
 */
#include "platform/gdi/FillDiscreteMesh.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/gdi/detail/FillPaint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QHashFunctions>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace OrvexGDI {

namespace {

// Rows of the mesh's picture that one thread paints at the least.
constexpr int kMeshBandRows = 96;
// Counts the calling thread too: from 4 * 96 = 384 rows upwards the number of bands stays at four
// and the bands grow taller instead.
constexpr int kMeshMaxBands = 4;

// The patches of mesh that may paint rows top..bottom: a patch lies inside the hull of its 16 points.
detail::CairoPattern MeshPatchesOverRows(cairo_pattern_t* mesh, double top, double bottom)
{
    detail::CairoPattern band(cairo_pattern_create_mesh());
    unsigned count = 0;
    cairo_mesh_pattern_get_patch_count(mesh, &count);
    for (unsigned n = 0; n < count; ++n) {
        cairo_path_t* path = cairo_mesh_pattern_get_path(mesh, n);
        double lowest = HUGE_VAL, highest = -HUGE_VAL;
        const auto take = [&](double y) {
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        };
        // A path element takes header.length entries, its header included, so the outer step lands
        // on the next header and k starts at 1 to skip the current one. A curve has length 4 and
        // gives the points at 1, 2 and 3.
        for (int i = 0; i < path->num_data; i += path->data[i].header.length)
            for (int k = 1; k < path->data[i].header.length; ++k)
                take(path->data[i + k].point.y);
        double cx[4], cy[4];
        // The path holds just the boundary; the four interior control points are fetched
        // separately and may lie beyond the sides, so they widen the range as well.
        for (unsigned k = 0; k < 4; ++k) {
            cairo_mesh_pattern_get_control_point(mesh, n, k, &cx[k], &cy[k]);
            take(cy[k]);
        }
        // The margin of one row keeps patches that end right at the band's edge. For rows 100..200
        // a patch spanning 200.5..230 is kept and one spanning 202..230 is dropped.
        if (highest >= top - 1.0 && lowest <= bottom + 1.0) {
            cairo_mesh_pattern_begin_patch(band.get());
            for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
                const cairo_path_data_t* d = &path->data[i];
                if (d->header.type == CAIRO_PATH_MOVE_TO)
                    cairo_mesh_pattern_move_to(band.get(), d[1].point.x, d[1].point.y);
                else if (d->header.type == CAIRO_PATH_LINE_TO)
                    cairo_mesh_pattern_line_to(band.get(), d[1].point.x, d[1].point.y);
                else if (d->header.type == CAIRO_PATH_CURVE_TO)
                    cairo_mesh_pattern_curve_to(band.get(), d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y,
                                                d[3].point.x, d[3].point.y);
            }
            // Interior points and corner colours belong to the open patch, so they are copied
            // before end_patch. Setting the points explicitly keeps the source's shape rather than
            // letting Cairo derive them from the sides again.
            for (unsigned k = 0; k < 4; ++k) {
                cairo_mesh_pattern_set_control_point(band.get(), k, cx[k], cy[k]);
                double r, g, b, a;
                cairo_mesh_pattern_get_corner_color_rgba(mesh, n, k, &r, &g, &b, &a);
                cairo_mesh_pattern_set_corner_color_rgba(band.get(), k, r, g, b, a);
            }
            cairo_mesh_pattern_end_patch(band.get());
        }
        // The path is the caller's to free, whether or not its patch was kept.
        cairo_path_destroy(path);
    }
    cairo_pattern_set_extend(band.get(), cairo_pattern_get_extend(mesh));
    return band;
}

// Cairo rasterises a mesh's patches on one thread, each walked whole however little of it shows; the picture's
// bands are independent, so a large one is painted by several threads, each with the patches over its rows.
void PaintInBands(cairo_surface_t* picture, int width, int height, const detail::CairoPattern& mesh)
{
    // A picture of 300 rows gives 300 / 96 = 3 bands, split by rowOf at 0, 100, 200 and 300; one
    // of 90 rows gives 0, raised to 1. One band's end is the next one's start, so no row is missed
    // or painted twice.
    const int bands = std::clamp(height / kMeshBandRows, 1, kMeshMaxBands);
    unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const auto rowOf = [height, bands](int b) { return height * b / bands; };
    // The patterns are all built here, before a worker starts, so that the threads don't read the
    // source mesh at the same time. A single band needs no selection and uses the mesh itself.
    std::vector<detail::CairoPattern> patterns;
    for (int b = 0; b < bands; ++b)
        patterns.push_back(bands == 1 ? mesh : MeshPatchesOverRows(mesh.get(), rowOf(b), rowOf(b + 1)));
    const auto paintBand = [&](int b) {
        const int top = rowOf(b);
        // The band's surface borrows the picture's memory from row top on, with the same stride.
        // The picture must therefore outlive the workers, and their writes don't overlap.
        const detail::CairoSurface band(cairo_image_surface_create_for_data(
            data + std::size_t(top) * std::size_t(stride), CAIRO_FORMAT_ARGB32, width, rowOf(b + 1) - top, stride));
        // A band whose pattern or surface failed is left as it was, without stopping the others.
        if (cairo_pattern_status(patterns[std::size_t(b)].get()) != CAIRO_STATUS_SUCCESS
            || cairo_surface_status(band.get()) != CAIRO_STATUS_SUCCESS)
            return;
        // The patches are in coordinates of the whole picture. With top = 100 the offset puts
        // picture row 100 on row 0 of the band.
        cairo_surface_set_device_offset(band.get(), 0, -top);
        const detail::CairoContext cr(cairo_create(band.get()));
        cairo_set_source(cr.get(), patterns[std::size_t(b)].get());
        cairo_paint(cr.get());
        cairo_surface_flush(band.get());
    };
    std::vector<std::thread> workers;
    for (int b = 1; b < bands; ++b)
        workers.emplace_back(paintBand, b);
    // The calling thread paints the first band itself and then waits for the rest, because
    // patterns and paintBand are locals that the workers use by reference.
    paintBand(0);
    for (std::thread& worker : workers)
        worker.join();
}

// Both GetProperties and SetProperties look the mesh up under this name; changing it would make
// stored meshes unreadable.
constexpr const char* kMeshNode = "Mesh";
// The most patches one fill is cut into, however fine its quality asks.
constexpr int kMeshPatchBudget = 40000;
// Below this many device pixels a mesh is rasterised as it is; above, at half resolution and scaled up.
constexpr double kMeshRasterMinPixels = 512.0 * 512.0;
// Device pixels per pixel of the half-resolution picture, along each axis.
constexpr double kMeshRasterStep = 2.0;

// Gives each clear pixel next to a painted one that neighbour's colour, so that scaling the picture up blends
// the mesh's edge with its own colour rather than with clear: the edge stays as solid as a full-size one.
void MeshGrowIntoClear(unsigned char* data, int width, int height, int stride)
{
    // Neighbours are read from a copy, so a pixel filled in this pass is not taken for a painted
    // one. The edge grows by exactly one pixel instead of smearing along the scan direction.
    const std::vector<unsigned char> source(data, data + size_t(stride) * size_t(height));
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(source.data() + size_t(y) * size_t(stride))[x];
    };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            // In ARGB32 the top 8 bits of the 32-bit value are the alpha. A pixel with any alpha
            // at all counts as painted and keeps its value.
            if ((pixel(x, y) >> 24) != 0)
                continue;
            // The sides first, then the corners, so that a corner of the mesh's box is grown too.
            const int near[8][2] = {{x - 1, y},     {x + 1, y},     {x, y - 1},     {x, y + 1},
                                    {x - 1, y - 1}, {x + 1, y - 1}, {x - 1, y + 1}, {x + 1, y + 1}};
            for (const auto& n : near) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                    continue;
                if (const uint32_t value = pixel(n[0], n[1]); (value >> 24) != 0) {
                    row[x] = value;
                    break;
                }
            }
        }
    }
}

// The picture the scaled pattern draws, at device resolution over the same device pixels: the same values, drawn
// without a scaling filter. An integer offset keeps it a plain copy; null when that cannot be had.
detail::CairoPattern MeshFullResolution(const detail::CairoPattern& scaled)
{
    // Cairo lends this surface without a new reference, so it isn't destroyed here. A pattern that
    // isn't made from a surface, such as the mesh RasterisePicture falls back to, fails this call
    // and gives null.
    cairo_surface_t* half = nullptr;
    if (cairo_pattern_get_surface(scaled.get(), &half) != CAIRO_STATUS_SUCCESS)
        return {};
    cairo_matrix_t toPicture;
    cairo_pattern_get_matrix(scaled.get(), &toPicture);
    cairo_matrix_t toDevice = toPicture;
    // A pattern's matrix leads from device to picture, so its inverse gives the box in device
    // pixels. Matrix x' = (x - 96) / 2 inverts to xx = 2 and x0 = 96. Rotation or skew is refused,
    // since the box would no longer be upright.
    if (cairo_matrix_invert(&toDevice) != CAIRO_STATUS_SUCCESS || toDevice.xy != 0.0 || toDevice.yx != 0.0)
        return {};
    // The device box the picture covers.
    const double originX = toDevice.x0;
    const double originY = toDevice.y0;
    if (originX != std::floor(originX) || originY != std::floor(originY))
        return {};
    // A half-resolution picture 302 pixels wide at scale 2 gives a copy 604 wide.
    const int width = int(std::ceil(cairo_image_surface_get_width(half) * toDevice.xx));
    const int height = int(std::ceil(cairo_image_surface_get_height(half) * toDevice.yy));
    if (width <= 0 || height <= 0)
        return {};
    const detail::CairoSurface full(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(full.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    {
        const detail::CairoContext cr(cairo_create(full.get()));
        // Moves device pixel (originX, originY) to pixel (0, 0) of the copy; the matrix set on the
        // copy below carries the same shift, so the pixels land back where they came from.
        cairo_translate(cr.get(), -originX, -originY);
        cairo_set_source(cr.get(), scaled.get());
        // SOURCE stores the scaled pixels, alpha included, as they are instead of blending them
        // over what is there.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(full.get());
    detail::CairoPattern copy(cairo_pattern_create_for_surface(full.get()));
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -originX, -originY);
    cairo_pattern_set_matrix(copy.get(), &m);
    cairo_pattern_set_filter(copy.get(), CAIRO_FILTER_NEAREST);
    return copy;
}

using MeshValue = std::array<double, 4>;

// The cubic through four points at t = 0, 1/3, 2/3, 1, as its four control points.
std::array<O2DDblPoint, 4> MeshCubicThrough(const O2DDblPoint (&s)[4])
{
    // The weights in each inner sum add up to 6, so a constant stays constant. Evenly spaced
    // samples 0, 1, 2, 3 give (18 - 18 + 6) / 6 = 1 and (-9 + 36 - 15) / 6 = 2, which is the
    // straight line again.
    return {s[0], (s[0] * -5.0 + s[1] * 18.0 - s[2] * 9.0 + s[3] * 2.0) / 6.0,
            (s[0] * 2.0 - s[1] * 9.0 + s[2] * 18.0 - s[3] * 5.0) / 6.0, s[3]};
}

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the slopes, which are (p2 - p0) / 2
// at the start and (p3 - p1) / 2 at the end. Adjoining spans therefore meet without a crease.
double MeshCatmullRom(double p0, double p1, double p2, double p3, double t)
{
    return p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// The colour the mesh's interpolation gives at (u, v) of the cell at corner (row, col).
MeshValue MeshValueAt(const CFillBitmapMesh& mesh, int row, int col, double u, double v)
{
    // Indices beyond the grid are pulled back to its border, so the bicubic blend, which reaches
    // one node before and two after the cell's corner, sees the border node repeated.
    const auto at = [&](int r, int c) -> const MeshValue& {
        return mesh.Node({std::clamp(r, 0, mesh.Rows() - 1), std::clamp(c, 0, mesh.Cols() - 1)}).value;
    };
    MeshValue out{};
    if (mesh.GetInterpolation() == CFillBitmapMesh::GlobalBicubic) {
        for (size_t k = 0; k < 4; ++k) {
            double across[4];
            for (int i = 0; i < 4; ++i) {
                const int r = row - 1 + i;
                across[i] = MeshCatmullRom(at(r, col - 1)[k], at(r, col)[k], at(r, col + 1)[k], at(r, col + 2)[k], u);
            }
            // The spline can overshoot its nodes: 0, 255, 255, 0 gives about 287 halfway, which is
            // cut to 255.
            out[k] = std::clamp(MeshCatmullRom(across[0], across[1], across[2], across[3], v), 0.0, 255.0);
        }
        return out;
    }
    if (mesh.GetInterpolation() == CFillBitmapMesh::LocalBicubic) {
        // Eases u and v so that the colour's slope is zero at the cell's ends: 0.25 becomes 0.0625
        // * 2.5 = 0.156, while 0, 0.5 and 1 stay put. The bilinear blend below then needs just the
        // cell's own four corners.
        u = u * u * (3 - 2 * u);
        v = v * v * (3 - 2 * v);
    }
    for (size_t k = 0; k < 4; ++k) {
        const double top = at(row, col)[k] + (at(row, col + 1)[k] - at(row, col)[k]) * u;
        const double bottom = at(row + 1, col)[k] + (at(row + 1, col + 1)[k] - at(row + 1, col)[k]) * u;
        out[k] = top + (bottom - top) * v;
    }
    return out;
}

} // namespace

OC_IMPLEMENT_DYNCREATE(CFillDiscreteMesh, "CFillDiscreteMesh")

CFillDiscreteMesh::CFillDiscreteMesh() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillDiscreteMesh::Clone() const { return std::make_unique<CFillDiscreteMesh>(*this); }

bool CFillDiscreteMesh::SetMesh(const CFillBitmapMesh& mesh)
{
    if (!mesh.IsValid())
        return false;
    m_mesh = mesh;
    return true;
}

std::vector<O2DDblPoint> CFillDiscreteMesh::MakeDefaultControls(const CRect& r) const
{
    return {{double(r.left), double(r.top)}, {double(r.right), double(r.bottom)}};
}

O2DDblPoint CFillDiscreteMesh::GetOrigin() const { return m_controls.size() == 2 ? m_controls[0] : O2DDblPoint(); }

// The extent is signed: a second control left of or above the first gives negative values and
// mirrors the mesh. Without exactly two controls it is zero, which makes HasArea false and so
// leaves nothing to draw.
O2DDblPoint CFillDiscreteMesh::GetExtent() const
{
    return m_controls.size() == 2 ? m_controls[1] - m_controls[0] : O2DDblPoint();
}

bool CFillDiscreteMesh::HasArea() const
{
    const O2DDblPoint e = GetExtent();
    return std::abs(e.x) > 1e-9 && std::abs(e.y) > 1e-9;
}

// With controls (10, 20) and (110, 70) the extent is (100, 50), so mesh point (0.5, 0.5) becomes
// (60, 45).
O2DDblPoint CFillDiscreteMesh::ToDocument(const O2DDblPoint& p) const
{
    const O2DDblPoint e = GetExtent();
    return GetOrigin() + O2DDblPoint(p.x * e.x, p.y * e.y);
}

// Without area the division below would blow up, so the answer is then the default point, whatever
// p is.
O2DDblPoint CFillDiscreteMesh::ToMesh(const O2DDblPoint& p) const
{
    if (!HasArea())
        return {};
    const O2DDblPoint d = p - GetOrigin();
    const O2DDblPoint e = GetExtent();
    return {d.x / e.x, d.y / e.y};
}

bool CFillDiscreteMesh::IsUntransformedEqual(const CFill& other) const
{
    const auto* mesh = dynamic_cast<const CFillDiscreteMesh*>(&other);
    return mesh && CFill::IsUntransformedEqual(other) && m_mesh == mesh->m_mesh;
}

// CreateRasterPattern uses this as a cache key, so mesh data that changes the picture has to be
// mixed in here, or a stale picture could be reused. Node types and the delete mode are not part
// of it.
size_t CFillDiscreteMesh::GetHash() const
{
    size_t seed = qHashMulti(CFill::GetHash(), m_mesh.Rows(), m_mesh.Cols(), m_mesh.GetInterpolation(),
                             m_mesh.GetQuality());
    for (const O2DMesh_Node& node : m_mesh.Nodes())
        seed = qHashMulti(seed, node.pos.x, node.pos.y, node.value[0], node.value[1], node.value[2], node.value[3]);
    for (const O2DDblPoint& p : m_mesh.HorizontalControls())
        seed = qHashMulti(seed, p.x, p.y);
    for (const O2DDblPoint& p : m_mesh.VerticalControls())
        seed = qHashMulti(seed, p.x, p.y);
    return seed;
}

detail::CairoPattern CFillDiscreteMesh::CreatePattern(const RECT&, const O2DLtGeneral& toDevice) const
{
    if (!HasArea() || !m_mesh.IsValid())
        return {};
    const auto device = [&](const O2DDblPoint& meshPoint) {
        O2DDblPoint p = ToDocument(meshPoint);
        toDevice.ApplyTo(p);
        return p;
    };
    const double alpha = GetAlpha() / 255.0;
    // Shade darkens the colour channels and leaves alpha alone: shade 25 keeps 0.75, so a channel
    // of 200 is passed to Cairo as 200 / 255 * 0.75 = 0.588.
    const double keep = 1.0 - GetShade() / 100.0;
    const int cells = (m_mesh.Rows() - 1) * (m_mesh.Cols() - 1);
    // Bilinear blending is what a Coons patch does itself; the bicubic ones are cut finer as quality asks.
    int cuts = m_mesh.GetInterpolation() == CFillBitmapMesh::Bilinear ? 1 : 2 + m_mesh.GetQuality();
    // A 100 x 100 bicubic mesh of quality 2 starts at 4 cuts: 9801 cells * 16 = 156816 patches.
    // Three cuts still give 88209, two give 39204, which fits. One cut is the floor, so that a
    // cell isn't lost to the budget.
    while (cuts > 1 && cells * cuts * cuts > kMeshPatchBudget)
        --cuts;
    detail::CairoPattern pattern(cairo_pattern_create_mesh());
    cairo_pattern_t* mesh = pattern.get();
    for (int r = 0; r + 1 < m_mesh.Rows(); ++r) {
        for (int c = 0; c + 1 < m_mesh.Cols(); ++c) {
            O2DMesh_Patch patch;
            if (!O2DMesh_Patch::Make(m_mesh, {r, c}, patch))
                continue;
            // The four curves go round the cell head to tail, starting at its top left corner, as
            // Cairo wants a patch's sides.
            O2DMesh_Curve top, right, bottom, left;
            top.Set(m_mesh, {r, c}, Mesh_Right);
            right.Set(m_mesh, {r, c + 1}, Mesh_Down);
            bottom.Set(m_mesh, {r + 1, c + 1}, Mesh_Left);
            left.Set(m_mesh, {r + 1, c}, Mesh_Up);
            for (int i = 0; i < cuts; ++i) {
                for (int j = 0; j < cuts; ++j) {
                    const double u0 = double(i) / cuts, u1 = double(i + 1) / cuts;
                    const double v0 = double(j) / cuts, v1 = double(j + 1) / cuts;
                    // The sides: the cell's own curves where whole, else cubics through the patch.
                    const auto side = [&](double ua, double va, double ub, double vb) {
                        // Samples the side at thirds in device space and fits a cubic to them.
                        // Neighbouring pieces sample their shared side at the same places in
                        // reverse, so their edges meet.
                        O2DDblPoint s[4];
                        for (int k = 0; k < 4; ++k) {
                            const double t = k / 3.0;
                            s[k] = device(patch.Evaluate(ua + (ub - ua) * t, va + (vb - va) * t));
                        }
                        return MeshCubicThrough(s);
                    };
                    std::array<std::array<O2DDblPoint, 4>, 4> sides;
                    if (cuts == 1) {
                        const O2DMesh_Curve* whole[] = {&top, &right, &bottom, &left};
                        for (size_t k = 0; k < 4; ++k) {
                            for (size_t q = 0; q < 4; ++q)
                                sides[k][q] = device(whole[k]->Points()[q]);
                        }
                    } else {
                        sides = {side(u0, v0, u1, v0), side(u1, v0, u1, v1), side(u1, v1, u0, v1), side(u0, v1, u0, v0)};
                    }
                    cairo_mesh_pattern_begin_patch(mesh);
                    cairo_mesh_pattern_move_to(mesh, sides[0][0].x, sides[0][0].y);
                    for (const auto& s : sides)
                        cairo_mesh_pattern_curve_to(mesh, s[1].x, s[1].y, s[2].x, s[2].y, s[3].x, s[3].y);
                    // Corner k is where side k starts, so these pairs must keep the order of the
                    // sides; otherwise colours would land on the wrong corners.
                    const double us[] = {u0, u1, u1, u0};
                    const double vs[] = {v0, v0, v1, v1};
                    for (unsigned k = 0; k < 4; ++k) {
                        const MeshValue value = MeshValueAt(m_mesh, r, c, us[k], vs[k]);
                        cairo_mesh_pattern_set_corner_color_rgba(mesh, k, value[0] / 255.0 * keep,
                                                                 value[1] / 255.0 * keep, value[2] / 255.0 * keep,
                                                                 value[3] / 255.0 * alpha);
                    }
                    cairo_mesh_pattern_end_patch(mesh);
                }
            }
        }
    }
    return pattern;
}

detail::CairoPattern CFillDiscreteMesh::CreateRasterPattern(const RECT& bounds, const O2DLtGeneral& toDevice,
                                                            const RECT& deviceClip) const
{
    if (!HasArea() || !m_mesh.IsValid())
        return {};
    // Every curve lies in the hull of its ends and handles: the device box of all of them holds the mesh.
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    const auto take = [&](const O2DDblPoint& meshPoint) {
        O2DDblPoint p = ToDocument(meshPoint);
        toDevice.ApplyTo(p);
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    };
    for (const O2DMesh_Node& node : m_mesh.Nodes())
        take(node.pos);
    for (const O2DDblPoint& p : m_mesh.HorizontalControls())
        take(p);
    for (const O2DDblPoint& p : m_mesh.VerticalControls())
        take(p);
    // Catches a box that an infinite coordinate stretched or that no usable point ever narrowed,
    // before it is turned into integers.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return {};
    // Rounding outwards and adding two device pixels leaves room for the edge; the clip then
    // limits the cost to what can be seen. The sides are whole numbers, which MeshFullResolution
    // needs for its integer offset.
    left = std::max(std::floor(left) - kMeshRasterStep, double(deviceClip.left));
    top = std::max(std::floor(top) - kMeshRasterStep, double(deviceClip.top));
    right = std::min(std::ceil(right) + kMeshRasterStep, double(deviceClip.right));
    bottom = std::min(std::ceil(bottom) + kMeshRasterStep, double(deviceClip.bottom));
    if (right <= left || bottom <= top)
        return {};
    // 600 x 400 = 240000 device pixels stay below 262144 and are drawn as patches; 600 x 500 =
    // 300000 go through the picture.
    if ((right - left) * (bottom - top) < kMeshRasterMinPixels)
        return CreatePattern(bounds, toDevice);
    // The picture depends on the mesh, the transform and the part of the device it covers: a redraw of an
    // unchanged mesh in the same place reuses it rather than cutting and rasterising every patch again.
    const RECT area{LONG(left), LONG(top), LONG(right), LONG(bottom)};
    // The half-resolution picture makes a first draw quick; a mesh drawn again in the same place (a redraw while
    // other things are edited) is worth a full-resolution copy, which draws as a plain copy of pixels rather than
    // through a scaling filter.
    return m_cache.Get(GetHash(), area, detail::ToCairo(toDevice),
                       [&] { return RasterisePicture(bounds, toDevice, left, top, right, bottom); },
                       [](const detail::CairoPattern& scaled) { return MeshFullResolution(scaled); });
}

detail::CairoPattern CFillDiscreteMesh::RasterisePicture(const RECT& bounds, const O2DLtGeneral& toDevice,
                                                         double left, double top, double right, double bottom) const
{
    // One spare pixel on every side takes the grown edge.
    const int width = int(std::ceil((right - left) / kMeshRasterStep)) + 2;
    // A box 500 high needs 250 rows plus the 2 spare ones. Moving the origin back by one step, two
    // device pixels, puts one spare row before the box and one after it.
    const int height = int(std::ceil((bottom - top) / kMeshRasterStep)) + 2;
    const double originX = left - kMeshRasterStep;
    const double originY = top - kMeshRasterStep;
    // Appends x' = (x - originX) / 2 to the device transform: with left = 98 the origin is 96, and
    // device x 98 falls on picture column 1, leaving column 0 spare.
    O2DLtGeneral toPicture = toDevice;
    toPicture += O2DLtGeneral(1.0 / kMeshRasterStep, 0, -originX / kMeshRasterStep, 0, 1.0 / kMeshRasterStep,
                              -originY / kMeshRasterStep);
    const detail::CairoPattern mesh = CreatePattern(bounds, toPicture);
    if (!mesh)
        return {};
    const detail::CairoSurface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Without memory for the picture the mesh is still drawn, as patches at device resolution.
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
        return CreatePattern(bounds, toDevice);
    // The bands and MeshGrowIntoClear write to the pixels behind this surface's back, so it is
    // flushed before and marked dirty afterwards. Growing has to wait until all bands are joined,
    // as it reads across their borders.
    cairo_surface_flush(picture.get());
    PaintInBands(picture.get(), width, height, mesh);
    MeshGrowIntoClear(cairo_image_surface_get_data(picture.get()), width, height,
                      cairo_image_surface_get_stride(picture.get()));
    cairo_surface_mark_dirty(picture.get());
    detail::CairoPattern scaled(cairo_pattern_create_for_surface(picture.get()));
    cairo_matrix_t m;
    // The later translate applies first, so this is the same (x - originX) / 2 that toPicture ends
    // with, and the picture lands on the mesh's own device pixels.
    cairo_matrix_init_scale(&m, 1.0 / kMeshRasterStep, 1.0 / kMeshRasterStep);
    cairo_matrix_translate(&m, -originX, -originY);
    cairo_pattern_set_matrix(scaled.get(), &m);
    cairo_pattern_set_filter(scaled.get(), CAIRO_FILTER_BILINEAR);
    return scaled;
}

bool CFillDiscreteMesh::GetProperties(IClassProperty* node)
{
    if (!CFill::GetProperties(node))
        return false;
    IClassProperty* child = node->PutChild(kMeshNode);
    // Flattened in node order: a 3 x 3 mesh gives 18 point values, 36 colour values and 9 types,
    // the counts SetProperties checks for.
    std::vector<double> points, colours, types;
    for (const O2DMesh_Node& n : m_mesh.Nodes()) {
        points.insert(points.end(), {n.pos.x, n.pos.y});
        colours.insert(colours.end(), n.value.begin(), n.value.end());
        types.push_back(n.type);
    }
    // Every value is written: a mesh read back must be whole.
    child->PutValue("Rows", CVariant(qint32(m_mesh.Rows())));
    child->PutValue("Cols", CVariant(qint32(m_mesh.Cols())));
    detail::PutDoubles(child, "Points", points, {});
    detail::PutDoubles(child, "Colours", colours, {});
    detail::PutDoubles(child, "Types", types, {});
    detail::PutDoubles(child, "Across", detail::Flatten(m_mesh.HorizontalControls()), {});
    detail::PutDoubles(child, "Down", detail::Flatten(m_mesh.VerticalControls()), {});
    detail::PutInt(child, "Interpolation", m_mesh.GetInterpolation(), -1);
    detail::PutInt(child, "Quality", m_mesh.GetQuality(), -1);
    detail::PutInt(child, "DeleteMode", m_mesh.GetDeleteMode(), -1);
    return true;
}

bool CFillDiscreteMesh::SetProperties(IClassProperty* node)
{
    if (!CFill::SetProperties(node))
        return false;
    const IClassProperty* child = node->GetChild(kMeshNode);
    // Everything is read into a separate mesh, so m_mesh stays as it was until the result is
    // complete.
    CFillBitmapMesh read;
    int rows = 0, cols = 0, interpolation = 0, quality = 2, mode = 0;
    std::vector<double> points, colours, types, across, down;
    const bool whole = child && detail::GetInt(child, "Rows", rows, 0) && detail::GetInt(child, "Cols", cols, 0)
                       && detail::GetDoubles(child, "Points", points, {})
                       && detail::GetDoubles(child, "Colours", colours, {})
                       && detail::GetDoubles(child, "Types", types, {})
                       && detail::GetDoubles(child, "Across", across, {})
                       && detail::GetDoubles(child, "Down", down, {});
    bool valid = false;
    // The limits are checked before rows and cols are multiplied, so that negative or huge stored
    // sizes don't reach the allocation.
    if (whole && rows >= O2DMesh_Net::kMinSide && cols >= O2DMesh_Net::kMinSide && rows <= O2DMesh_Net::kMaxSide
        && cols <= O2DMesh_Net::kMaxSide) {
        const size_t count = size_t(rows * cols);
        // The loop below indexes up to i * 4 + 3 without further checks and relies on these exact
        // lengths.
        if (points.size() == count * 2 && colours.size() == count * 4 && types.size() == count) {
            std::vector<O2DMesh_Node> nodes(count);
            for (size_t i = 0; i < count; ++i) {
                nodes[i].pos = {points[i * 2], points[i * 2 + 1]};
                for (size_t k = 0; k < 4; ++k)
                    nodes[i].value[k] = std::isfinite(colours[i * 4 + k]) ? std::clamp(colours[i * 4 + k], 0.0, 255.0)
                                                                         : colours[i * 4 + k];
                // A fraction is cut off, and a value that names neither Symmetric nor Sharp, or is
                // not finite, becomes Smooth.
                const int type = std::isfinite(types[i]) ? int(types[i]) : O2DMesh_Node::Smooth;
                nodes[i].type = type == O2DMesh_Node::Symmetric || type == O2DMesh_Node::Sharp ? type
                                                                                                : O2DMesh_Node::Smooth;
            }
            // Handles are stored as x y pairs, so an odd count can't be paired up and rejects the
            // mesh.
            if (across.size() % 2 == 0 && down.size() % 2 == 0)
                valid = read.SetRaw(rows, cols, std::move(nodes), detail::Unflatten(across), detail::Unflatten(down));
        }
    }
    // Read apart from the mesh data, so these settings survive even when the points are rejected
    // and the grid takes their place.
    if (child) {
        detail::GetInt(child, "Interpolation", interpolation, 0);
        detail::GetInt(child, "Quality", quality, 2);
        detail::GetInt(child, "DeleteMode", mode, 0);
    }
    // A mesh that does not read whole and sound starts again from the grid.
    if (!valid)
        read.Reinit();
    read.SetInterpolation(interpolation);
    read.SetQuality(quality);
    read.SetDeleteMode(mode);
    // With no stored mesh, the current one is replaced by the fresh grid only if the node asks for
    // missing values to be reset.
    if (child || node->ResetsMissing())
        m_mesh = read;
    return true;
}

} // namespace OrvexGDI
