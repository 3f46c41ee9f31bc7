/*
 * Keeps a connector's path as an editable list of nodes and draws it as lines through them. The
 * owner's locations decide where the first and last nodes lie, since UpdateEnds copies them into
 * the list; InsertNode and DeleteNode therefore hand a new end node to the owner before
 * re-routing. SetNode and MoveSegment change the list alone, while the other edits finish with
 * rerouteOwner.
 */
#include "connectors/ConnectorRouterManual.h"

#include "connectors/ConnectorDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CConnectorRouterManual, "CConnectorRouterManual")

namespace {

// Connection 1, or 0 when there is just one. Without connections this gives -1, so callers check
// the count first.
int LastEnd(const CConnectorDo& owner)
{
    return std::min(owner.GetConnectionCount() - 1, 1);
}

bool Attached(const CConnectorDo& owner, int end)
{
    return owner.GetEndObject(end) && !owner.IsDetached(end);
}

} // namespace

void CConnectorRouterManual::CopyFrom(const CConnectorRouter& other)
{
    CConnectorRouter::CopyFrom(other);
    if (const auto* manual = dynamic_cast<const CConnectorRouterManual*>(&other))
        m_nodes = manual->m_nodes;
}

// Adds one midpoint for each pair of neighbouring nodes to what the array already holds; fewer
// than two nodes add none.
void CConnectorRouterManual::GetSegmentMidPoints(O2DArrayPoint& points) const
{
    for (int i = 0; i + 1 < m_nodes.GetSize(); ++i) {
        const CPoint a = m_nodes[i];
        const CPoint b = m_nodes[i + 1];
        points.Add(CPoint((std::min(a.x, b.x) + std::max(a.x, b.x)) / 2, (std::min(a.y, b.y) + std::max(a.y, b.y)) / 2));
    }
}

void CConnectorRouterManual::GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const
{
    for (int i = 0; i < m_nodes.GetSize(); ++i)
        points.Add(m_nodes[i]);
    if (!indices)
        return;
    indices->assign(size_t(m_nodes.GetSize()), -1);
    if (indices->empty())
        return;
    indices->front() = 0;
    const CConnectorDo* owner = GetOwner();
    // An owner without connections would give -1, the mark of an inner node, so the index is held
    // at 0 or above.
    indices->back() = owner ? std::max(owner->GetConnectionCount() - 1, 0) : 1;
}

void CConnectorRouterManual::SetNode(int index, const CPoint& point)
{
    if (OC_VERIFY(index >= 0 && index < m_nodes.GetSize()))
        m_nodes[index] = point;
}

void CConnectorRouterManual::MoveSegment(int index, const CPoint& point)
{
    if (!OC_VERIFY(index >= 0 && index + 1 < m_nodes.GetSize()))
        return;
    const CPoint a = m_nodes[index];
    const CPoint b = m_nodes[index + 1];
    // The old midpoint minus the target. For nodes (0,0) and (100,0) and a target of (50,30) it is
    // (0,-30), and subtracting it puts them at (0,30) and (100,30); length and slope stay the
    // same.
    const CPoint d((a.x + b.x) / 2 - point.x, (a.y + b.y) / 2 - point.y);
    m_nodes[index] = CPoint(a.x - d.x, a.y - d.y);
    m_nodes[index + 1] = CPoint(b.x - d.x, b.y - d.y);
}

void CConnectorRouterManual::InsertNode(int index, const CPoint& point)
{
    CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0 && index >= 0))
        return;
    // Within the list the new node goes before the one at index. Any larger index appends it,
    // which makes it the connector's last node, so the owner's end moves there; otherwise the next
    // UpdateEnds would overwrite it with the old location.
    if (index < m_nodes.GetSize()) {
        m_nodes.InsertAt(index, point);
    } else {
        m_nodes.Add(point);
        owner->SetLocation(LastEnd(*owner), point);
    }
    if (index == 0)
        owner->SetLocation(0, m_nodes[0]);
    rerouteOwner();
}

void CConnectorRouterManual::DeleteNode(int index)
{
    CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0 && index >= 0 && index < m_nodes.GetSize()))
        return;
    m_nodes.RemoveAt(index);
    // The node that moved up to the front becomes the start, and the owner's first end follows it.
    if (m_nodes.GetSize() > 0 && index == 0)
        owner->SetLocation(0, m_nodes[0]);
    // After the removal index equals the new size only when the last node was deleted: taking
    // index 3 out of four nodes leaves three. The node before it becomes the end.
    if (m_nodes.GetSize() > 0 && index == m_nodes.GetSize())
        owner->SetLocation(LastEnd(*owner), m_nodes[m_nodes.GetSize() - 1]);
    rerouteOwner();
}

void CConnectorRouterManual::RouteIntoOutline(O2DOutline& outline, bool, bool)
{
    outline.Add(O2DPolyPolygon(m_nodes, false), false);
}

// The end nodes are not passed on to the owner, so the next UpdateEnds sets them to the owner's
// own locations.
void CConnectorRouterManual::SetNodes(const O2DArrayPoint& nodes)
{
    m_nodes = nodes;
    rerouteOwner();
}

void CConnectorRouterManual::SetNodeAt(int& index, const CPoint& point)
{
    if (!OC_VERIFY(index >= 0 && index < m_nodes.GetSize()))
        return;
    m_nodes[index] = point;
    rerouteOwner();
}

void CConnectorRouterManual::Transform(const O2DLtGeneral& t)
{
    CConnectorRouter::Transform(t);
    CConnectorDo* owner = GetOwner();
    if (!owner || owner->GetConnectionCount() == 0)
        return;
    // An end attached to an object stays with that object and is left out. With four nodes, the
    // start attached and the end free, nodes 1, 2 and 3 are transformed.
    const int first = Attached(*owner, 0) ? 1 : 0;
    const int last = Attached(*owner, LastEnd(*owner)) ? m_nodes.GetSize() - 1 : m_nodes.GetSize();
    for (int i = first; i < last; ++i)
        t.ApplyTo(m_nodes[i]);
    rerouteOwner();
}

void CConnectorRouterManual::UpdateEnds()
{
    const CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0))
        return;
    const CPoint start = owner->GetLocation(0);
    const CPoint finish = owner->GetLocation(LastEnd(*owner));
    // Such a list has no inner nodes to preserve, so it is rebuilt from the two ends. This also
    // repairs an empty list, as SetProperties or DeleteNode can leave behind.
    if (m_nodes.GetSize() < 2) {
        m_nodes.RemoveAll();
        m_nodes.Add(start);
        m_nodes.Add(finish);
        return;
    }
    m_nodes[0] = start;
    m_nodes[m_nodes.GetSize() - 1] = finish;
}

void CConnectorRouterManual::rerouteOwner()
{
    // A router still being made for a connector routes nothing: the connector has its old one yet.
    CConnectorDo* owner = GetOwner();
    if (owner && owner->GetRouter() == this && owner->GetConnectionCount() > 0) {
        owner->UpdateConnections();
        owner->Reroute(false);
    }
}

bool CConnectorRouterManual::GetProperties(IClassProperty* node)
{
    if (!CConnectorRouter::GetProperties(node))
        return false;
    std::vector<POINT> points;
    for (int i = 0; i < m_nodes.GetSize(); ++i)
        points.push_back(POINT{m_nodes[i].x, m_nodes[i].y});
    node->PutValue("Nodes", CVariant(points));
    return true;
}

bool CConnectorRouterManual::SetProperties(IClassProperty* node)
{
    if (!CConnectorRouter::SetProperties(node))
        return false;
    CVariant value;
    std::vector<POINT> points;
    // A list of 10000 nodes is taken whole, one of 10001 shrinks to two. An empty list that was
    // read clears the nodes, while a missing one clears them only if the node resets missing
    // values. No re-route happens here.
    if (node->GetValue("Nodes", value) && value.ToPointArray(points)) {
        // A list past the limit keeps only its two ends.
        if (points.size() > size_t(kMaxNodes))
            points = {points.front(), points.back()};
        m_nodes.RemoveAll();
        for (const POINT& p : points)
            m_nodes.Add(CPoint(p.x, p.y));
    } else if (node->ResetsMissing()) {
        m_nodes.RemoveAll();
    }
    return true;
}
