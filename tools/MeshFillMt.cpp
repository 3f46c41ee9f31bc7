/*
 * Edits the mesh of a fill through a selection of nodes, an insertion marker and the result of the
 * last hit test. HitTest records what lies under the pointer; Press, Click, StartMoving and DragBy
 * act on that record, so it has to run before them. Points come in as spread coordinates and are
 * turned into mesh units where the net is tested or changed. Nodes are known by row and column, so
 * operations that add or remove splines also replace or clear the stored selection and marker.
 */
#include "tools/MeshFillMt.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/FillDiscreteMesh.h"

#include <algorithm>
#include <cmath>

namespace {

bool MeshIsPointNear(const O2DDblPoint& a, const O2DDblPoint& b, double tolerance)
{
    return a.Distance(b) <= tolerance;
}

} // namespace

// The selection starts out empty, so this call also clears any selected flags that the nodes of
// the given fill carry.
CMeshFillMt::CMeshFillMt(const OrvexGDI::CFill* fill) : CFillSubMt(fill) { OnFillChanged(); }

// Null when the fill is of another class, so callers test the result before using it.
OrvexGDI::CFillDiscreteMesh* CMeshFillMt::GetMeshFill() { return dynamic_cast<OrvexGDI::CFillDiscreteMesh*>(m_fill.get()); }

const OrvexGDI::CFillDiscreteMesh* CMeshFillMt::GetMeshFill() const
{
    return dynamic_cast<const OrvexGDI::CFillDiscreteMesh*>(m_fill.get());
}

bool CMeshFillMt::AreHandlesShown() const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // A true result also means that the mesh is not null; PointAt and HitTest rely on this when
    // they use their mesh pointer after this test alone.
    return mesh && mesh->HasArea() && !m_hidden;
}

void CMeshFillMt::OnFillChanged()
{
    // The selection and the marker outlive a new copy of the same mesh, not a mesh of another shape.
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh) {
        m_selected.clear();
        m_insertion = {};
        m_hitKind = kHitNone;
        return;
    }
    const CFillBitmapMesh& net = mesh->GetMesh();
    // Nodes that the new net lacks must go before MarkSelection, which looks up every listed node.
    // If a net shrinks from four rows to three, the nodes of row 3 are dropped and the others stay
    // selected.
    std::erase_if(m_selected, [&](const O2DMesh_NodeId& id) { return !net.Contains(id); });
    if (m_insertion.exists && !net.Contains(m_insertion.node))
        m_insertion = {};
    MarkSelection();
}

void CMeshFillMt::MarkSelection()
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh)
        return;
    // The list m_selected is the master and the flags in the net are its copy. All flags are
    // cleared first, so nodes that have left the list lose theirs.
    mesh->GetMesh().DeselectNodes();
    for (const O2DMesh_NodeId& id : m_selected)
        mesh->GetMesh().Node(id).selected = true;
}

O2DDblPoint CMeshFillMt::ToSpread(const O2DDblPoint& meshPoint) const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    return mesh ? mesh->ToDocument(meshPoint) : meshPoint;
}

O2DDblPoint CMeshFillMt::ToMeshUnits(const O2DDblPoint& spreadPoint) const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    return mesh ? mesh->ToMesh(spreadPoint) : spreadPoint;
}

O2DDblPoint CMeshFillMt::PointOf(O2DMesh_NodeId node) const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // A missing node gives a default point, which cannot be told from a real position, so callers
    // pass nodes that they know to exist.
    return mesh && mesh->GetMesh().Contains(node) ? ToSpread(mesh->GetMesh().Node(node).pos) : O2DDblPoint();
}

O2DDblPoint CMeshFillMt::HandleOf(const HandleRef& handle) const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // A node may lack a handle in a direction. HitTest therefore checks GetInterior itself before
    // it compares the point returned here.
    const O2DDblPoint* p = mesh ? mesh->GetMesh().GetInterior(handle.node, handle.direction) : nullptr;
    return p ? ToSpread(*p) : O2DDblPoint();
}

O2DDblPoint CMeshFillMt::GetInsertionPoint() const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh || !m_insertion.exists)
        return {};
    // The marker is stored as a place in the mesh, not as a position: t along a curve, or u and v
    // within a cell. It is evaluated at every call and so follows the mesh when that changes
    // shape.
    if (m_insertion.onCurve) {
        O2DMesh_Curve curve;
        return curve.Set(mesh->GetMesh(), m_insertion.node, m_insertion.direction)
                   ? ToSpread(curve.Evaluate(m_insertion.t))
                   : O2DDblPoint();
    }
    O2DMesh_Patch patch;
    return O2DMesh_Patch::Make(mesh->GetMesh(), m_insertion.node, patch)
               ? ToSpread(patch.Evaluate(m_insertion.u, m_insertion.v))
               : O2DDblPoint();
}

// ---- Hit testing ----

O2DMesh_NodeId CMeshFillMt::PointAt(const O2DDblPoint& point, double tolerance) const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!AreHandlesShown())
        return {};
    const CFillBitmapMesh& net = mesh->GetMesh();
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Cols(); ++c) {
            // Where points overlap, the lowest row and then the lowest column wins.
            if (MeshIsPointNear(PointOf({r, c}), point, tolerance))
                return {r, c};
        }
    }
    return {};
}

int CMeshFillMt::HitTest(const O2DDblPoint& point, double pointTolerance, double curveTolerance)
{
    // Everything from the previous test is cleared first, so an early return leaves no stale hit
    // for Press or DragBy.
    m_hitKind = kHitNone;
    m_hitNode = {};
    m_hitHandle = {};
    m_curveHit = {};
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!AreHandlesShown())
        return m_hitKind;
    const CFillBitmapMesh& net = mesh->GetMesh();
    // The marker is a little larger than a point.
    if (m_insertion.exists && MeshIsPointNear(GetInsertionPoint(), point, pointTolerance * 1.2))
        return m_hitKind = kHitInsertion;
    // Selected points are tried before the rest, so that a selected point stays within reach when
    // another lies on top of it.
    for (const O2DMesh_NodeId& id : m_selected) {
        if (MeshIsPointNear(PointOf(id), point, pointTolerance)) {
            m_hitNode = id;
            return m_hitKind = kHitPoint;
        }
    }
    // Only handles of selected points can be hit, and they win over unselected points at the same
    // place.
    for (const O2DMesh_NodeId& id : m_selected) {
        for (int direction = 0; direction < 4; ++direction) {
            if (net.GetInterior(id, direction) && MeshIsPointNear(HandleOf({id, direction}), point, pointTolerance)) {
                m_hitHandle = {id, direction};
                return m_hitKind = kHitHandle;
            }
        }
    }
    if (const O2DMesh_NodeId id = PointAt(point, pointTolerance); id.IsValid()) {
        m_hitNode = id;
        return m_hitKind = kHitPoint;
    }
    // Curves are tested in mesh units, with the tolerance taken along the larger side.
    const O2DDblPoint extent = mesh->GetExtent();
    // With an extent of 200 by 100 and a tolerance of 4, the tolerance in mesh units is 4 / 200 =
    // 0.02. A mesh without extent gets 0 instead of a division by zero.
    const double side = std::max(std::abs(extent.x), std::abs(extent.y));
    const double tolerance = side > 0 ? curveTolerance / side : 0.0;
    const O2DDblPoint at = ToMeshUnits(point);
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Cols(); ++c) {
            // Right and down are enough: the curve to the left of a node or above it is the right
            // or down curve of its neighbour.
            for (const int direction : {int(Mesh_Right), int(Mesh_Down)}) {
                O2DMesh_Curve curve;
                double t = 0;
                if (curve.Set(net, {r, c}, direction) && curve.IsPointOnCurve2(at, t, tolerance)) {
                    m_curveHit = {true, {r, c}, direction, t, ToSpread(curve.Evaluate(t))};
                    return m_hitKind = kHitCurve;
                }
            }
        }
    }
    return m_hitKind;
}

bool CMeshFillMt::CellAt(const O2DDblPoint& point, double tolerance, O2DMesh_NodeId& corner, double& u,
                         double& v) const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh || !mesh->HasArea() || m_hidden)
        return false;
    const CFillBitmapMesh& net = mesh->GetMesh();
    const O2DDblPoint extent = mesh->GetExtent();
    // The tolerance is taken along the diagonal here: an extent of 300 by 400 gives 500, so a
    // tolerance of 5 becomes 0.01.
    const double diagonal = std::hypot(extent.x, extent.y);
    const O2DDblPoint at = ToMeshUnits(point);
    // A cell is named by its upper left node, so the last row and column begin none: 4 by 4 nodes
    // make 3 by 3 cells. The values in corner, u and v are meant for use only when the result is
    // true.
    for (int r = 0; r + 1 < net.Rows(); ++r) {
        for (int c = 0; c + 1 < net.Cols(); ++c) {
            O2DMesh_Patch patch;
            if (O2DMesh_Patch::Make(net, {r, c}, patch) && patch.IsPointInPatch1(at, u, v, tolerance / diagonal)) {
                corner = {r, c};
                return true;
            }
        }
    }
    return false;
}

// ---- Selection ----

void CMeshFillMt::DeselectAllNodes()
{
    m_selected.clear();
    MarkSelection();
}

bool CMeshFillMt::SelectNode(O2DMesh_NodeId node, bool toggle)
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh || !mesh->GetMesh().Contains(node))
        return false;
    const auto found = std::find(m_selected.begin(), m_selected.end(), node);
    // True means that the node was added. Removing it by toggle returns false, as does finding it
    // already listed.
    if (found == m_selected.end()) {
        m_selected.push_back(node);
        MarkSelection();
        return true;
    }
    if (toggle) {
        m_selected.erase(found);
        MarkSelection();
    }
    return false;
}

bool CMeshFillMt::DeselectNode(O2DMesh_NodeId node)
{
    const auto found = std::find(m_selected.begin(), m_selected.end(), node);
    if (found == m_selected.end())
        return false;
    m_selected.erase(found);
    MarkSelection();
    return true;
}

bool CMeshFillMt::AllSelectedNodesOfType(int type) const
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // An empty selection is of no type; without this test all_of would answer true for it.
    if (!mesh || m_selected.empty())
        return false;
    return std::all_of(m_selected.begin(), m_selected.end(),
                       [&](const O2DMesh_NodeId& id) { return mesh->GetMesh().Node(id).type == type; });
}

void CMeshFillMt::SelectInRect(const O2DDblPoint& a, const O2DDblPoint& b, bool shift)
{
    const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // The points of a hidden mesh are out of reach, and a marquee over it leaves their selection alone.
    if (!mesh || !AreHandlesShown())
        return;
    // Shift adds to the selection and never takes a point out of it.
    if (!shift)
        m_selected.clear();
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const CFillBitmapMesh& net = mesh->GetMesh();
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Cols(); ++c) {
            const O2DDblPoint p = PointOf({r, c});
            // Points on the edge of the rectangle count as inside. The search keeps a point from
            // being listed twice, which would make DragBy move it twice as far.
            const bool listed = std::find(m_selected.begin(), m_selected.end(), O2DMesh_NodeId{r, c}) != m_selected.end();
            if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom && !listed)
                m_selected.push_back({r, c});
        }
    }
    MarkSelection();
}

// ---- Press, click and drag ----

bool CMeshFillMt::Press(const O2DDblPoint& point, bool shift, double cellTolerance)
{
    // The result tells whether the mesh takes the press. The selection is settled here, before it
    // is known whether a click or a drag follows.
    switch (m_hitKind) {
    case kHitInsertion: return true;
    case kHitHandle: ClearInsertion(); return true;
    case kHitPoint: {
        ClearInsertion();
        // A press on a selected point without Shift leaves the selection alone, so that the whole
        // group can be dragged by any of its points.
        const bool listed = std::find(m_selected.begin(), m_selected.end(), m_hitNode) != m_selected.end();
        if (listed && shift) {
            DeselectNode(m_hitNode);
            // When Shift has removed the last selected point there is nothing left to drag, so the
            // hit is dropped as well.
            if (m_selected.empty()) {
                m_hitKind = kHitNone;
                m_hitNode = {};
            }
        } else if (!listed) {
            if (!shift)
                DeselectAllNodes();
            SelectNode(m_hitNode, false);
        }
        return true;
    }
    case kHitCurve: return true;
    default: break;
    }
    if (!shift)
        DeselectAllNodes();
    O2DMesh_NodeId corner;
    double u = 0, v = 0;
    // A press within a cell is taken while the hit kind stays kHitNone; Click reads that as a
    // request for a marker in the cell.
    if (CellAt(point, cellTolerance, corner, u, v))
        return true;
    m_hitKind = kHitNone;
    m_hitNode = {};
    // Outside the mesh the selection is dropped even with Shift held.
    DeselectAllNodes();
    ClearInsertion();
    return false;
}

bool CMeshFillMt::Click(const O2DDblPoint& point, bool shift, double cellTolerance)
{
    // Only a click on the marker can return true, because it alone changes the mesh; the other
    // cases alter just the selection and the marker.
    switch (m_hitKind) {
    case kHitInsertion: return m_insertion.exists && AddNode();
    case kHitNone: {
        if (!shift)
            DeselectAllNodes();
        O2DMesh_NodeId corner;
        double u = 0, v = 0;
        const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
        if (!mesh || !CellAt(point, cellTolerance, corner, u, v)) {
            ClearInsertion();
            return false;
        }
        const CFillBitmapMesh& net = mesh->GetMesh();
        // The four corners of the cell are selected along with setting the marker, so dragging the
        // marker afterwards moves the cell as a whole. The fourth corner is reached by going down
        // and then right.
        const O2DMesh_NodeId right = net.GetJunction(corner, Mesh_Right);
        const O2DMesh_NodeId below = net.GetJunction(corner, Mesh_Down);
        for (const O2DMesh_NodeId& id : {corner, right, below, net.GetJunction(below, Mesh_Right)})
            SelectNode(id, false);
        m_insertion = {true, false, corner, Mesh_Right, 0.0, u, v};
        return false;
    }
    case kHitCurve:
        // Clicking a curve leaves no node selected, whether Shift is held or not. DeleteNodes then
        // finds only the marker and removes the spline it sits on.
        DeselectAllNodes();
        if (m_curveHit.exists)
            m_insertion = {true, true, m_curveHit.node, m_curveHit.direction, m_curveHit.t, 0.0, 0.0};
        return false;
    default: ClearInsertion(); return false;
    }
}

void CMeshFillMt::StartMoving()
{
    if (!m_insertion.exists)
        return;
    // Dragging a marker that sits on a curve bends the curve at that spot: its place is copied
    // into the curve hit before the marker is cleared. A marker inside a cell stays, and DragBy
    // moves the selected nodes with it.
    if (m_hitKind == kHitInsertion && m_insertion.onCurve) {
        const OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
        O2DMesh_Curve curve;
        if (mesh && curve.Set(mesh->GetMesh(), m_insertion.node, m_insertion.direction)) {
            m_curveHit = {true, m_insertion.node, m_insertion.direction, m_insertion.t,
                          ToSpread(curve.Evaluate(m_insertion.t))};
            m_hitKind = kHitCurve;
        }
        ClearInsertion();
        return;
    }
    if (m_hitKind == kHitCurve || m_hitKind == kHitNone)
        ClearInsertion();
}

void CMeshFillMt::AlignOpposite(O2DMesh_NodeId point, int direction)
{
    // The caller must have made sure that there is a mesh. Flipping the lowest bit of a direction
    // gives the opposite one, so the direction values have to stay paired as up with down and left
    // with right.
    CFillBitmapMesh& net = GetMeshFill()->GetMesh();
    const O2DDblPoint* handle = net.GetInterior(point, direction);
    O2DDblPoint* opposite = net.GetInterior(point, direction ^ 1);
    const O2DMesh_Node& node = net.Node(point);
    if (!handle || !opposite || node.type == O2DMesh_Node::Sharp)
        return;
    const O2DDblPoint out = *handle - node.pos;
    const double length = std::hypot(out.x, out.y);
    if (node.type == O2DMesh_Node::Symmetric) {
        *opposite = node.pos - out;
        return;
    }
    // Other types that are not sharp keep the length of the opposite handle and change only its
    // direction. With the dragged handle at (3, 4) from its point and the opposite one 10 long,
    // the factor is 10 / 5 = 2 and the opposite handle goes to (-6, -8).
    const O2DDblPoint current = *opposite - node.pos;
    const double keep = std::hypot(current.x, current.y);
    // A handle lying on its point has no direction to keep.
    if (length > 0 && keep > 0)
        *opposite = node.pos - out * (keep / length);
}

bool CMeshFillMt::DragBy(const OrvexGDI::CFill& before, const O2DDblPoint& offset)
{
    // Each step starts again from the fill as it was before the drag, so offset is the whole
    // distance since the start and not the last movement. The mesh pointer is fetched only after
    // the fill has been set.
    SetFill(&before);
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh || !mesh->HasArea())
        return false;
    const O2DDblPoint extent = mesh->GetExtent();
    // In mesh units the whole extent measures 1 along each axis: an offset of 20 over a width of
    // 200 is 0.1. HasArea is checked before this division.
    const O2DDblPoint d(offset.x / extent.x, offset.y / extent.y);
    CFillBitmapMesh& net = mesh->GetMesh();
    switch (m_hitKind) {
    case kHitHandle: {
        O2DDblPoint* handle = net.GetInterior(m_hitHandle.node, m_hitHandle.direction);
        if (!handle)
            return false;
        *handle += d;
        AlignOpposite(m_hitHandle.node, m_hitHandle.direction);
        return true;
    }
    case kHitPoint:
    case kHitInsertion: {
        if (m_selected.empty())
            return false;
        // The handles move by the same amount as their point, which keeps their direction and
        // length relative to it.
        for (const O2DMesh_NodeId& id : m_selected) {
            for (const int direction : {int(Mesh_Up), int(Mesh_Down), int(Mesh_Left), int(Mesh_Right)}) {
                if (O2DDblPoint* handle = net.GetInterior(id, direction))
                    *handle += d;
            }
            net.Node(id).pos += d;
        }
        return true;
    }
    case kHitCurve: {
        if (!m_curveHit.exists)
            return false;
        const O2DMesh_NodeId start = m_curveHit.node;
        const int direction = m_curveHit.direction;
        const O2DMesh_NodeId end = net.GetJunction(start, direction);
        O2DDblPoint* first = net.GetInterior(start, direction);
        // The second handle belongs to the far node and points back along the curve, hence the
        // opposite direction.
        O2DDblPoint* second = net.GetInterior(end, direction ^ 1);
        if (!first || !second)
            return false;
        // The curve point at t moves by d; near the ends the grip is held off them, where the curve
        // cannot follow.
        const double t = std::clamp(m_curveHit.t, kCurveGripMin, kCurveGripMax);
        // The two handles of a cubic weigh 3t(1-t)² and 3t²(1-t) at t. Moving them by shares 1-t
        // and t shifts the curve point by k times the scaled offset, so dividing by k cancels
        // that. At t = 0.5, k is 0.375: an offset of 0.3 becomes 0.8, each handle moves 0.4, and
        // the point moves 0.3.
        const double k = 3 * t * (1 - t) * (t * t + (1 - t) * (1 - t));
        const O2DDblPoint scaled = d / k;
        *first += scaled * (1 - t);
        *second += scaled * t;
        // Both end nodes may be smooth or symmetric, so the handles on their far sides are turned
        // to match, which also bends the neighbouring curves.
        AlignOpposite(start, direction);
        AlignOpposite(end, direction ^ 1);
        return true;
    }
    default: return false;
    }
}

// ---- Commands ----

bool CMeshFillMt::SetNodeType(int type)
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // False means that nothing changed, which includes the case where every selected node has the
    // type already.
    if (!mesh || m_selected.empty() || AllSelectedNodesOfType(type))
        return false;
    CFillBitmapMesh& net = mesh->GetMesh();
    for (const O2DMesh_NodeId& id : m_selected) {
        O2DMesh_Node& node = net.Node(id);
        if (node.type == type)
            continue;
        node.type = type;
        // Making a node sharp frees its handles but leaves them where they are.
        if (type == O2DMesh_Node::Sharp)
            continue;
        // The handles line up through the point: right mirrors left, below mirrors above.
        for (const int from : {int(Mesh_Left), int(Mesh_Up)}) {
            const O2DDblPoint* handle = net.GetInterior(id, from);
            O2DDblPoint* opposite = net.GetInterior(id, from ^ 1);
            if (!handle || !opposite)
                continue;
            const O2DDblPoint out = *handle - node.pos;
            if (type == O2DMesh_Node::Symmetric) {
                *opposite = node.pos - out;
                continue;
            }
            // The right or lower handle keeps its own length here. With the left handle at (-2, 0)
            // from the point and the right one 3 long, the right one goes to (3, 0). If the first
            // handle lies on its point it gives no direction, and the other stays put.
            const double length = std::hypot(out.x, out.y);
            const O2DDblPoint current = *opposite - node.pos;
            if (length > 0)
                *opposite = node.pos - out * (std::hypot(current.x, current.y) / length);
        }
    }
    return true;
}

bool CMeshFillMt::AddNode()
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh || !m_insertion.exists)
        return false;
    CFillBitmapMesh& net = mesh->GetMesh();
    const O2DMesh_NodeId added = m_insertion.onCurve
                                     ? net.InsertSpline(m_insertion.node, m_insertion.direction, m_insertion.t)
                                     : net.InsertSplines(m_insertion.node, m_insertion.u, m_insertion.v);
    if (!added.IsValid())
        return false;
    // New splines shift the rows and columns behind them, so the old list is replaced by the new
    // node instead of being extended. The marker and the last hit are dropped for the same reason.
    m_selected = {added};
    MarkSelection();
    ClearInsertion();
    m_hitKind = kHitNone;
    return true;
}

bool CMeshFillMt::DeleteNodes()
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh)
        return false;
    CFillBitmapMesh& net = mesh->GetMesh();
    if (m_selected.empty()) {
        // With no node selected, the marker decides: on a curve it names the spline to delete,
        // while within a cell it deletes nothing.
        if (!m_insertion.exists || !m_insertion.onCurve)
            return false;
        // The marker's place is read before it is cleared; afterwards it could name a different
        // curve.
        const bool deleted = net.DeleteSpline(m_insertion.node, m_insertion.direction);
        ClearInsertion();
        DeselectAllNodes();
        return deleted;
    }
    ClearInsertion();
    // Rows and columns shift as splines go: the points to delete are flagged in the net itself.
    MarkSelection();
    // The list is emptied because its rows and columns go out of date with the first deletion; its
    // size is kept as the limit on the rounds.
    const size_t count = m_selected.size();
    m_selected.clear();
    bool deleted = false;
    // Each round takes one flagged point away or unflags it, so this ends even when nothing can go.
    for (size_t round = 0; round < count; ++round) {
        O2DMesh_NodeId next;
        // The search starts from the first node in every round, since the last deletion may have
        // renumbered the net. Nodes that the net calls vital are passed over.
        for (int r = 0; r < net.Rows() && !next.IsValid(); ++r) {
            for (int c = 0; c < net.Cols() && !next.IsValid(); ++c) {
                if (net.Node({r, c}).selected && !net.IsVital({r, c}))
                    next = {r, c};
            }
        }
        if (!next.IsValid())
            break;
        net.Node(next).selected = false;
        // The call stands to the left of the || so that it runs in every round; the other way
        // round, the first success would skip all later deletions.
        deleted = net.DeleteSplines(next, net.GetDeleteMode()) || deleted;
    }
    // Vital nodes can still carry their flag at this point; clearing it brings the net back in
    // line with the empty list.
    net.DeselectNodes();
    return deleted;
}

bool CMeshFillMt::ResetMesh()
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh)
        return false;
    // Selection and marker go first, as their nodes may not exist in the reset net. The copy for
    // the comparison is taken afterwards, so a dropped selection alone does not count as a change.
    DeselectAllNodes();
    ClearInsertion();
    const CFillBitmapMesh before = mesh->GetMesh();
    mesh->GetMesh().Reinit();
    return !(mesh->GetMesh() == before);
}

bool CMeshFillMt::SetSelectedNodesColour(const OrvexGDI::CColour& colour)
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh || m_selected.empty())
        return false;
    // The net colours the nodes by its own flags, so these are brought up to date with the list
    // first.
    MarkSelection();
    return mesh->GetMesh().SetSelectedNodesColour(colour);
}

bool CMeshFillMt::SetColourAt(const O2DDblPoint& point, const OrvexGDI::CColour& colour, double pointTolerance,
                              double cellTolerance)
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh)
        return false;
    CFillBitmapMesh& net = mesh->GetMesh();
    // A node near the point takes the colour alone; elsewhere in a cell all four corners take it.
    // The selection plays no part, and a hidden mesh takes no colour because both lookups fail on
    // it.
    if (const O2DMesh_NodeId id = PointAt(point, pointTolerance); id.IsValid()) {
        net.SetNodeColour(id, colour);
        return true;
    }
    O2DMesh_NodeId corner;
    double u = 0, v = 0;
    if (!CellAt(point, cellTolerance, corner, u, v))
        return false;
    const O2DMesh_NodeId right = net.GetJunction(corner, Mesh_Right);
    const O2DMesh_NodeId below = net.GetJunction(corner, Mesh_Down);
    for (const O2DMesh_NodeId& id : {corner, right, below, net.GetJunction(below, Mesh_Right)})
        net.SetNodeColour(id, colour);
    return true;
}

bool CMeshFillMt::SetMeshAlpha(BYTE alpha)
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // An equal value returns false, so the result says whether the fill really changed.
    if (!mesh || mesh->GetAlpha() == alpha)
        return false;
    mesh->SetAlpha(alpha);
    return true;
}

bool CMeshFillMt::SetQuality(int quality)
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    if (!mesh)
        return false;
    const int before = mesh->GetMesh().GetQuality();
    mesh->GetMesh().SetQuality(quality);
    // The quality is read back from the net, so a value that the net does not take over counts as
    // no change.
    return mesh->GetMesh().GetQuality() != before;
}

bool CMeshFillMt::SetInterpolation(int interpolation)
{
    OrvexGDI::CFillDiscreteMesh* mesh = GetMeshFill();
    // The range check relies on Bilinear being the first and LocalBicubic the last of the
    // interpolation values.
    if (!mesh || interpolation < CFillBitmapMesh::Bilinear || interpolation > CFillBitmapMesh::LocalBicubic)
        return false;
    const int before = mesh->GetMesh().GetInterpolation();
    mesh->GetMesh().SetInterpolation(interpolation);
    return interpolation != before;
}

void CMeshFillMt::SetMeshHidden(bool hidden)
{
    m_hidden = hidden;
    // Dropping the hit keeps a later DragBy from moving something no longer shown. The selection
    // and the marker are kept and are there again when the mesh is shown.
    if (hidden)
        m_hitKind = kHitNone;
}
