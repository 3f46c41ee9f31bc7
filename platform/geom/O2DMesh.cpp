/*
 * Stores a grid of points joined by cubic curves in three flat arrays (points, horizontal handles,
 * vertical handles), edits it by whole rows or columns, and finds where a point lies on a curve or
 * in a cell. Public inserts and deletes check ids and limits, then call InsertColumn and
 * RemoveColumn, which check nothing themselves; row edits run the same code between two
 * transposes. These edits fill new arrays and swap them in last, because the column count sets the
 * stride of all three. Curves and patches copy their points, so they do not follow later edits.
 */
#include "platform/geom/O2DMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

O2DDblPoint MeshLerp(const O2DDblPoint& a, const O2DDblPoint& b, double t) { return a + (b - a) * t; }

std::array<double, 4> MeshLerpValue(const std::array<double, 4>& a, const std::array<double, 4>& b, double t)
{
    std::array<double, 4> out{};
    for (size_t i = 0; i < 4; ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

bool MeshFinite(const O2DDblPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double MeshSquaredDistance(const O2DDblPoint& a, const O2DDblPoint& b)
{
    const O2DDblPoint d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

// ---- Curve ----

bool O2DMesh_Curve::Set(const O2DMesh_Net& net, O2DMesh_NodeId node, int direction)
{
    // GetJunction answers invalid for an id outside the net or a direction outside 0..3, so past
    // the check below both handle pointers are non-null.
    const O2DMesh_NodeId end = net.GetJunction(node, direction);
    if (!net.Contains(node) || !end.IsValid())
        return false;
    // Flipping the lowest bit turns a direction round, so the second handle is looked up from the
    // far end: going right from (0, 0), it is the left handle of (0, 1).
    const int back = direction ^ 1;
    m_p = {net.Node(node).pos, *net.GetInterior(node, direction), *net.GetInterior(end, back), net.Node(end).pos};
    return true;
}

O2DDblPoint O2DMesh_Curve::Evaluate(double t) const
{
    const double s = 1.0 - t;
    return m_p[0] * (s * s * s) + m_p[1] * (3 * s * s * t) + m_p[2] * (3 * s * t * t) + m_p[3] * (t * t * t);
}

void O2DMesh_Curve::Split(double t, O2DMesh_Curve& first, O2DMesh_Curve& second) const
{
    // Along one axis, points 0, 3, 6, 9 split at t = 1/3 give a = 1, b = 4, c = 7, then ab = 2, bc
    // = 5 and mid = 3: the parts are 0, 1, 2, 3 and 3, 5, 7, 9.
    const O2DDblPoint a = MeshLerp(m_p[0], m_p[1], t), b = MeshLerp(m_p[1], m_p[2], t), c = MeshLerp(m_p[2], m_p[3], t);
    const O2DDblPoint ab = MeshLerp(a, b, t), bc = MeshLerp(b, c, t);
    const O2DDblPoint mid = MeshLerp(ab, bc, t);
    first.m_p = {m_p[0], a, ab, mid};
    second.m_p = {mid, bc, c, m_p[3]};
}

bool O2DMesh_Curve::IsPointOnCurve2(const O2DDblPoint& point, double& t, double tolerance) const
{
    // The nearest of a coarse walk, refined by halving the step around it.
    constexpr int kSteps = 64;
    double best = 0.0;
    double bestDistance = HUGE_VAL;
    // Samples the whole curve first, so that the halving below starts near the closest approach
    // and not at some other dip. On equal distances the smallest t stays.
    for (int i = 0; i <= kSteps; ++i) {
        const double at = double(i) / kSteps;
        const double d = MeshSquaredDistance(Evaluate(at), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    }
    // The step starts at half the sample spacing, 1/128. Both candidates are worked out from best
    // as it stood when the inner loop began, even if the first one replaces it.
    for (double step = 0.5 / kSteps; step > 1e-7; step *= 0.5) {
        for (const double at : {best - step, best + step}) {
            const double clamped = std::clamp(at, 0.0, 1.0);
            const double d = MeshSquaredDistance(Evaluate(clamped), point);
            if (d < bestDistance) {
                bestDistance = d;
                best = clamped;
            }
        }
    }
    // Set even when the answer is false: the caller then has the nearest place found.
    t = best;
    return bestDistance <= tolerance * tolerance;
}

// ---- Patch ----

O2DMesh_Patch::O2DMesh_Patch(const O2DMesh_Curve& top, const O2DMesh_Curve& bottom, const O2DMesh_Curve& left,
                             const O2DMesh_Curve& right)
    : m_top(top), m_bottom(bottom), m_left(left), m_right(right)
{
}

// The net is a full rectangle, so a corner with junctions right and below also has the fourth
// point. The four curves take their ends from the same nodes and so meet exactly, which Evaluate
// relies on. out is written only on success.
bool O2DMesh_Patch::Make(const O2DMesh_Net& net, O2DMesh_NodeId corner, O2DMesh_Patch& out)
{
    const O2DMesh_NodeId right = net.GetJunction(corner, Mesh_Right);
    const O2DMesh_NodeId below = net.GetJunction(corner, Mesh_Down);
    if (!right.IsValid() || !below.IsValid())
        return false;
    O2DMesh_Curve top, bottom, left, side;
    if (!top.Set(net, corner, Mesh_Right) || !bottom.Set(net, below, Mesh_Right) || !left.Set(net, corner, Mesh_Down)
        || !side.Set(net, right, Mesh_Down))
        return false;
    out = O2DMesh_Patch(top, bottom, left, side);
    return true;
}

O2DDblPoint O2DMesh_Patch::Evaluate(double u, double v) const
{
    const O2DDblPoint& p00 = m_top.Points()[0];
    const O2DDblPoint& p10 = m_top.Points()[3];
    const O2DDblPoint& p01 = m_bottom.Points()[0];
    const O2DDblPoint& p11 = m_bottom.Points()[3];
    // Adding the top-bottom blend to the left-right blend counts the corners twice, so their
    // bilinear blend is taken off once. At v = 0 the left and right terms cancel against the
    // corners and the top curve itself remains.
    const O2DDblPoint ruled = m_top.Evaluate(u) * (1 - v) + m_bottom.Evaluate(u) * v + m_left.Evaluate(v) * (1 - u)
                              + m_right.Evaluate(v) * u;
    const O2DDblPoint corners = p00 * ((1 - u) * (1 - v)) + p10 * (u * (1 - v)) + p01 * ((1 - u) * v) + p11 * (u * v);
    return ruled - corners;
}

bool O2DMesh_Patch::IsPointInPatch1(const O2DDblPoint& point, double& u, double& v, double tolerance) const
{
    // Start from the nearest of a coarse grid, then Newton steps on the patch's map.
    constexpr int kGrid = 8;
    double bestDistance = HUGE_VAL;
    for (int i = 0; i <= kGrid; ++i) {
        for (int j = 0; j <= kGrid; ++j) {
            const double d = MeshSquaredDistance(Evaluate(double(i) / kGrid, double(j) / kGrid), point);
            if (d < bestDistance) {
                bestDistance = d;
                u = double(i) / kGrid;
                v = double(j) / kGrid;
            }
        }
    }
    constexpr double kDelta = 1e-5;
    for (int iteration = 0; iteration < 30; ++iteration) {
        const O2DDblPoint at = Evaluate(u, v);
        const O2DDblPoint miss = point - at;
        if (miss.x * miss.x + miss.y * miss.y < 1e-24)
            break;
        // du and dv are forward-difference slopes of the map; the two steps below solve du * stepU
        // + dv * stepV = miss by Cramer's rule.
        const O2DDblPoint du = (Evaluate(u + kDelta, v) - at) / kDelta;
        const O2DDblPoint dv = (Evaluate(u, v + kDelta) - at) / kDelta;
        const double det = du.x * dv.y - du.y * dv.x;
        // The slopes are nearly parallel or vanish, so there is no usable step; the current u and
        // v are judged as they are.
        if (std::abs(det) < 1e-18)
            break;
        const double stepU = (miss.x * dv.y - miss.y * dv.x) / det;
        const double stepV = (du.x * miss.y - du.y * miss.x) / det;
        // Outside the cell the map may fold: keep the search a little beyond its sides.
        u = std::clamp(u + stepU, -0.5, 1.5);
        v = std::clamp(v + stepV, -0.5, 1.5);
    }
    const double clampedU = std::clamp(u, 0.0, 1.0);
    const double clampedV = std::clamp(v, 0.0, 1.0);
    // The first test measures from the clamped place, so a point just outside a side still counts
    // when within tolerance. The second accepts a miss under 1e-6 that needed no clamping, so an
    // inner point is found even with tolerance 0.
    const bool inside = MeshSquaredDistance(Evaluate(clampedU, clampedV), point) <= tolerance * tolerance
                        || (u == clampedU && v == clampedV && MeshSquaredDistance(Evaluate(u, v), point) < 1e-12);
    u = clampedU;
    v = clampedV;
    return inside;
}

// ---- Net ----

O2DMesh_Net::O2DMesh_Net() { Reinit(); }

void O2DMesh_Net::Reinit(int rows, int cols)
{
    rows = std::clamp(rows, kMinSide, kMaxSide);
    cols = std::clamp(cols, kMinSide, kMaxSide);
    std::array<std::array<double, 4>, 4> corners;
    corners.fill({255.0, 255.0, 255.0, 255.0});
    // The old corners must be read before m_rows and m_cols change, since Node finds them through
    // m_cols. The constructor arrives here with no nodes and so keeps white.
    if (!m_nodes.empty()) {
        corners = {Node({0, 0}).value, Node({0, m_cols - 1}).value, Node({m_rows - 1, 0}).value,
                   Node({m_rows - 1, m_cols - 1}).value};
    }
    m_rows = rows;
    m_cols = cols;
    m_nodes.assign(size_t(rows * cols), {});
    m_h.assign(size_t(rows * (cols - 1) * 2), {});
    m_v.assign(size_t((rows - 1) * cols * 2), {});
    for (int r = 0; r < rows; ++r) {
        const double y = double(r) / (rows - 1);
        for (int c = 0; c < cols; ++c) {
            const double x = double(c) / (cols - 1);
            O2DMesh_Node& node = Node({r, c});
            node.pos = {x, y};
            node.value = MeshLerpValue(MeshLerpValue(corners[0], corners[1], x), MeshLerpValue(corners[2], corners[3], x), y);
            if (c + 1 < cols) {
                // Handles at one and two thirds make the curve straight with t proportional to
                // distance. With 3 columns the first curve runs from 0 to 0.5 with handles at 1/6
                // and 1/3.
                const double next = double(c + 1) / (cols - 1);
                H(r, c, 0) = {x + (next - x) / 3, y};
                H(r, c, 1) = {x + (next - x) * 2 / 3, y};
            }
            if (r + 1 < rows) {
                const double next = double(r + 1) / (rows - 1);
                V(r, c, 0) = {x, y + (next - y) / 3};
                V(r, c, 1) = {x, y + (next - y) * 2 / 3};
            }
        }
    }
}

O2DMesh_NodeId O2DMesh_Net::GetJunction(O2DMesh_NodeId id, int direction) const
{
    static constexpr int kDr[] = {0, 0, -1, 1};
    static constexpr int kDc[] = {-1, 1, 0, 0};
    if (!Contains(id) || direction < 0 || direction > 3)
        return {};
    const O2DMesh_NodeId next{id.row + kDr[direction], id.col + kDc[direction]};
    return Contains(next) ? next : O2DMesh_NodeId{};
}

O2DDblPoint* O2DMesh_Net::GetInterior(O2DMesh_NodeId id, int direction)
{
    if (!GetJunction(id, direction).IsValid())
        return nullptr;
    // A curve is stored once, under its left or upper point, with handle 0 beside that point and
    // handle 1 beside the other end. Left and up therefore go to the previous column or row and
    // take handle 1. The pointer leads into m_h or m_v, so it does not outlast an insert, a delete
    // or a Reinit.
    switch (direction) {
    case Mesh_Left: return &H(id.row, id.col - 1, 1);
    case Mesh_Right: return &H(id.row, id.col, 0);
    case Mesh_Up: return &V(id.row - 1, id.col, 1);
    default: return &V(id.row, id.col, 0);
    }
}

const O2DDblPoint* O2DMesh_Net::GetInterior(O2DMesh_NodeId id, int direction) const
{
    return const_cast<O2DMesh_Net*>(this)->GetInterior(id, direction);
}

bool O2DMesh_Net::IsCorner(O2DMesh_NodeId id) const
{
    return (id.row == 0 || id.row == m_rows - 1) && (id.col == 0 || id.col == m_cols - 1);
}

void O2DMesh_Net::DeselectNodes()
{
    // Node comparison ignores the selection, so the net still equals a copy taken before.
    for (O2DMesh_Node& node : m_nodes)
        node.selected = false;
}

void O2DMesh_Net::Transpose()
{
    std::vector<O2DMesh_Node> nodes(m_nodes.size());
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c)
            nodes[size_t(c * m_rows + r)] = m_nodes[size_t(r * m_cols + c)];
    }
    // The transposed net's horizontal curve (c, r) is this net's vertical curve (r, c), and the other way.
    std::vector<O2DDblPoint> h(m_v.size());
    std::vector<O2DDblPoint> v(m_h.size());
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            for (int k = 0; k < 2; ++k) {
                // The last row has no curves below it and the last column none to its right.
                if (r + 1 < m_rows)
                    h[size_t((c * (m_rows - 1) + r) * 2 + k)] = V(r, c, k);
                if (c + 1 < m_cols)
                    v[size_t((c * m_rows + r) * 2 + k)] = H(r, c, k);
            }
        }
    }
    // Swapped only now, because H and V in the loop above index with the old column count.
    std::swap(m_rows, m_cols);
    m_nodes = std::move(nodes);
    m_h = std::move(h);
    m_v = std::move(v);
}

void O2DMesh_Net::InsertColumn(int col, double t)
{
    // Every horizontal curve from column col to col + 1 is split at t; the new vertical curves blend the
    // neighbouring columns' handles.
    const int rows = m_rows;
    const int oldCols = m_cols;
    std::vector<O2DMesh_Node> nodes;
    std::vector<O2DDblPoint> h;
    std::vector<O2DDblPoint> v;
    nodes.reserve(size_t(rows * (oldCols + 1)));
    for (int r = 0; r < rows; ++r) {
        O2DMesh_Curve curve;
        // Cannot fail: the callers make sure that column col + 1 exists.
        curve.Set(*this, {r, col}, Mesh_Right);
        O2DMesh_Curve first, second;
        curve.Split(t, first, second);
        for (int c = 0; c < oldCols; ++c) {
            nodes.push_back(Node({r, c}));
            if (c == col) {
                // The new point keeps the default Smooth type and is not selected; its colour is
                // blended linearly at t, not along the curve's length.
                O2DMesh_Node added;
                added.pos = first.Points()[3];
                added.value = MeshLerpValue(Node({r, c}).value, Node({r, c + 1}).value, t);
                nodes.push_back(added);
            }
        }
        for (int c = 0; c + 1 < oldCols; ++c) {
            if (c == col) {
                h.insert(h.end(), {first.Points()[1], first.Points()[2], second.Points()[1], second.Points()[2]});
            } else {
                h.insert(h.end(), {H(r, c, 0), H(r, c, 1)});
            }
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < oldCols; ++c) {
            v.insert(v.end(), {V(r, c, 0), V(r, c, 1)});
            if (c != col)
                continue;
            // nodes already has the new stride of oldCols + 1: with 3 old columns and col = 0, the
            // new point of row 1 is at 1 * 4 + 1 = 5.
            const O2DDblPoint top = nodes[size_t(r * (oldCols + 1) + col + 1)].pos;
            const O2DDblPoint bottom = nodes[size_t((r + 1) * (oldCols + 1) + col + 1)].pos;
            // The handles are blended as offsets from their own points and then set on the new
            // ones, so they stay in place relative to a new point that lies off the straight line
            // between its neighbours.
            const O2DDblPoint leave = MeshLerp(V(r, c, 0) - Node({r, c}).pos, V(r, c + 1, 0) - Node({r, c + 1}).pos, t);
            const O2DDblPoint arrive =
                MeshLerp(V(r, c, 1) - Node({r + 1, c}).pos, V(r, c + 1, 1) - Node({r + 1, c + 1}).pos, t);
            v.insert(v.end(), {top + leave, bottom + arrive});
        }
    }
    m_cols = oldCols + 1;
    m_nodes = std::move(nodes);
    m_h = std::move(h);
    m_v = std::move(v);
}

void O2DMesh_Net::InsertRow(int row, double t)
{
    // In the transposed net the row is a column with the same index, and t still runs from its
    // upper point; the second Transpose restores the layout.
    Transpose();
    InsertColumn(row, t);
    Transpose();
}

// col must be an inner column, since the points on both sides of it are read.
void O2DMesh_Net::RemoveColumn(int col)
{
    // The two curves meeting at the column become one whose handles undo a split at the ratio of their lengths.
    const int oldCols = m_cols;
    std::vector<O2DMesh_Node> nodes;
    std::vector<O2DDblPoint> h;
    std::vector<O2DDblPoint> v;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < oldCols; ++c) {
            if (c != col)
                nodes.push_back(Node({r, c}));
        }
        for (int c = 0; c + 1 < oldCols; ++c) {
            // The pair that starts at col is skipped here because the step for the curve before it
            // has already merged its far handle.
            if (c == col)
                continue;
            if (c + 1 != col) {
                h.insert(h.end(), {H(r, c, 0), H(r, c, 1)});
                continue;
            }
            const O2DDblPoint start = Node({r, c}).pos;
            const O2DDblPoint mid = Node({r, col}).pos;
            const O2DDblPoint end = Node({r, col + 1}).pos;
            const double a = start.Distance(mid);
            const double b = mid.Distance(end);
            // On a straight row with points at 0, 0.25 and 1, t = 0.25: the near handle 1/12
            // becomes (1/12) / 0.25 = 1/3 and the far one 0.75 becomes 1 - 0.25 / 0.75 = 2/3. If
            // all three points coincide, t is 0.5.
            const double t = a + b > 0 ? a / (a + b) : 0.5;
            // t is 0 or 1 when the removed point coincides with one end; that end's handle then
            // falls on the end itself instead of dividing by zero.
            const O2DDblPoint first = t > 0 ? start + (H(r, c, 0) - start) / t : start;
            const O2DDblPoint second = t < 1 ? end + (H(r, col, 1) - end) / (1 - t) : end;
            h.insert(h.end(), {first, second});
        }
    }
    for (int r = 0; r + 1 < m_rows; ++r) {
        for (int c = 0; c < oldCols; ++c) {
            if (c != col)
                v.insert(v.end(), {V(r, c, 0), V(r, c, 1)});
        }
    }
    m_cols = oldCols - 1;
    m_nodes = std::move(nodes);
    m_h = std::move(h);
    m_v = std::move(v);
}

void O2DMesh_Net::RemoveRow(int row)
{
    Transpose();
    RemoveColumn(row);
    Transpose();
}

O2DMesh_NodeId O2DMesh_Net::InsertSpline(O2DMesh_NodeId id, int direction, double t)
{
    const O2DMesh_NodeId end = GetJunction(id, direction);
    if (!end.IsValid() || !std::isfinite(t))
        return {};
    t = std::clamp(t, 0.0, 1.0);
    // Split from the left or upper end of the curve.
    if (direction == Mesh_Left || direction == Mesh_Up) {
        // For example (0, 2) going left at t = 0.25 becomes (0, 1) going right at 0.75. The new
        // point is then (0, 2), and the one the caller named moves to (0, 3).
        id = end;
        t = 1.0 - t;
        direction ^= 1;
    }
    if (direction == Mesh_Right) {
        if (m_cols >= kMaxSide)
            return {};
        InsertColumn(id.col, t);
        return {id.row, id.col + 1};
    }
    if (m_rows >= kMaxSide)
        return {};
    InsertRow(id.row, t);
    return {id.row + 1, id.col};
}

O2DMesh_NodeId O2DMesh_Net::InsertSplines(O2DMesh_NodeId corner, double u, double v)
{
    if (!GetJunction(corner, Mesh_Right).IsValid() || !GetJunction(corner, Mesh_Down).IsValid())
        return {};
    // Both limits are checked before either insert, so a refusal never leaves just one spline
    // added.
    if (m_cols >= kMaxSide || m_rows >= kMaxSide)
        return {};
    // Adding the column does not shift rows, so corner.row still holds. InsertRow then also splits
    // the new column's curve at v, which makes the point where both splines cross.
    InsertColumn(corner.col, std::clamp(u, 0.0, 1.0));
    InsertRow(corner.row, std::clamp(v, 0.0, 1.0));
    return {corner.row + 1, corner.col + 1};
}

bool O2DMesh_Net::DeleteSpline(O2DMesh_NodeId id, int direction)
{
    if (!GetJunction(id, direction).IsValid())
        return false;
    // A horizontal curve lies on its row's spline, a vertical one on its column's.
    if (direction == Mesh_Left || direction == Mesh_Right) {
        // An inner row exists only with three or more rows, so keeping the border also keeps at
        // least kMinSide rows. The same holds for columns below.
        if (id.row == 0 || id.row == m_rows - 1)
            return false;
        RemoveRow(id.row);
        return true;
    }
    if (id.col == 0 || id.col == m_cols - 1)
        return false;
    RemoveColumn(id.col);
    return true;
}

bool O2DMesh_Net::DeleteSplines(O2DMesh_NodeId id, int mode)
{
    if (!Contains(id))
        return false;
    bool deleted = false;
    // Removing the row leaves column numbers alone, so id.col is still good for the second step.
    // With DeleteBoth a point on the left border, such as (1, 0), loses only its row.
    if (mode != DeleteColumn && id.row > 0 && id.row < m_rows - 1) {
        RemoveRow(id.row);
        deleted = true;
    }
    if (mode != DeleteRow && id.col > 0 && id.col < m_cols - 1) {
        RemoveColumn(id.col);
        deleted = true;
    }
    return deleted;
}

bool O2DMesh_Net::IsValid() const
{
    // The sides are checked first, which keeps the size products below small.
    if (m_rows < kMinSide || m_cols < kMinSide || m_rows > kMaxSide || m_cols > kMaxSide)
        return false;
    if (m_nodes.size() != size_t(m_rows * m_cols) || m_h.size() != size_t(m_rows * (m_cols - 1) * 2)
        || m_v.size() != size_t((m_rows - 1) * m_cols * 2))
        return false;
    // Lets a point lie a rounding error outside the square: -1e-7 passes, -1e-5 does not.
    constexpr double kSlack = 1e-6;
    for (const O2DMesh_Node& node : m_nodes) {
        if (!MeshFinite(node.pos) || node.pos.x < -kSlack || node.pos.y < -kSlack || node.pos.x > 1 + kSlack
            || node.pos.y > 1 + kSlack)
            return false;
        for (const double channel : node.value) {
            if (!std::isfinite(channel))
                return false;
        }
    }
    // Handles may reach outside the square, but not without bound.
    const auto sane = [](const O2DDblPoint& p) { return MeshFinite(p) && std::abs(p.x) < 100 && std::abs(p.y) < 100; };
    return std::all_of(m_h.begin(), m_h.end(), sane) && std::all_of(m_v.begin(), m_v.end(), sane);
}

bool O2DMesh_Net::SetRaw(int rows, int cols, std::vector<O2DMesh_Node> nodes, std::vector<O2DDblPoint> h,
                         std::vector<O2DDblPoint> v)
{
    // The data goes into a separate net and replaces this one only once it passes IsValid, so a
    // refusal leaves this net as it was. The vectors passed in are used up either way.
    O2DMesh_Net read;
    read.m_rows = rows;
    read.m_cols = cols;
    read.m_nodes = std::move(nodes);
    read.m_h = std::move(h);
    read.m_v = std::move(v);
    if (!read.IsValid())
        return false;
    *this = std::move(read);
    return true;
}
