/*
 * Turns a search over the connector graph into the path of one connector. UpdateEnds must run
 * first, because Route searches between the two exit points it stores. Route picks a graph, builds
 * it when needed and hands the found nodes to buildRoute, which thins them to bends, marks the
 * edges as used and draws the curve with half-circle hops over crossings. When no way is found,
 * Route tries once more on a private graph and then falls back to a straight path. Route points,
 * midpoints and the channel segment are results of the last Route, and dragging and hit testing
 * read them.
 */
#include "connectors/ConnectorRouterGraph.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorGraph.h"
#include "objects/ObjectDocument.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

OC_IMPLEMENT_DYNCREATE(CConnectorRouterGraph, "CConnectorRouterGraph")

namespace {

CPoint BoxMidpoint(const CPoint& a, const CPoint& b)
{
    // Integer division drops the half: 10 and 15 give 12.
    return CPoint((std::min(a.x, b.x) + std::max(a.x, b.x)) / 2, (std::min(a.y, b.y) + std::max(a.y, b.y)) / 2);
}

// A bend lies at b when the middles of the two boxes it joins differ both ways.
bool BendsAt(const CPoint& a, const CPoint& b, const CPoint& c)
{
    const CPoint first = BoxMidpoint(a, b);
    const CPoint second = BoxMidpoint(b, c);
    // With a (0,0), b (100,0) and c (100,50) the middles are (50,0) and (100,25), which differ by
    // 50 and 25, so b is a bend. With c at (200,0) the y difference is 0 and b lies on a straight
    // run. A jog of 8 units or less moves the middle by at most 4 and does not count as a bend
    // either.
    return std::abs(first.x - second.x) > 4 && std::abs(first.y - second.y) > 4;
}

// Direction codes: 0 towards smaller y, 3 towards larger y, 1 towards smaller x, 2 towards larger
// x. Opposite directions add up to 3, which IsBridgeNode relies on. The y test comes first, so a
// slanted step counts as vertical; equal points give 1, and buildRoute skips such pairs before it
// asks.
int StepDirection(const CPoint& from, const CPoint& to)
{
    if (to.y > from.y)
        return 3;
    if (to.y < from.y)
        return 0;
    return to.x > from.x ? 2 : 1;
}

// Three outcomes: a readable value is stored, an absent or unconvertible one becomes -1 when the
// node resets missing values, and otherwise out keeps what it had.
void ReadId(IClassProperty* node, const char* name, int& out)
{
    CVariant value;
    qint32 read = -1;
    if (node->GetValue(name, value) && value.ToInt32(read))
        out = read;
    else if (node->ResetsMissing())
        out = -1;
}

} // namespace

CConnectorRouterGraph::CConnectorRouterGraph() = default;
CConnectorRouterGraph::~CConnectorRouterGraph() = default;

void CConnectorRouterGraph::CopyFrom(const CConnectorRouter& other)
{
    CConnectorRouter::CopyFrom(other);
    const auto* source = dynamic_cast<const CConnectorRouterGraph*>(&other);
    // A router of another kind has only the base part to give, so the fields below keep their
    // present values.
    if (!source)
        return;
    // Only the pointers are copied: both routers then use the same graph and spread, and neither
    // owns them.
    m_graph = source->m_graph;
    m_spread = source->m_spread;
    m_routePoints = source->m_routePoints;
    m_midPoints = source->m_midPoints;
    m_channel = source->m_channel;
    m_startLocation = source->m_startLocation;
    m_endLocation = source->m_endLocation;
    m_startExit = source->m_startExit;
    m_endExit = source->m_endExit;
    m_startConnectionId = source->m_startConnectionId;
    m_endConnectionId = source->m_endConnectionId;
    m_startSideChosen = source->m_startSideChosen;
    m_endSideChosen = source->m_endSideChosen;
    m_dragPoint = source->m_dragPoint;
    m_dragging = source->m_dragging;
    m_firstAttempt = source->m_firstAttempt;
}

void CConnectorRouterGraph::GetSegmentMidPoints(O2DArrayPoint& points) const
{
    points = m_midPoints;
}

void CConnectorRouterGraph::GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const
{
    points = m_routePoints;
    if (!indices)
        return;
    // Bends belong to no connection and get -1; only the two ends carry a connection index. Five
    // points on an owner with two connections give 0, -1, -1, -1, 1. With a single point front and
    // back are the same element and the value for the back wins.
    indices->assign(size_t(m_routePoints.GetSize()), -1);
    if (!indices->empty()) {
        indices->front() = 0;
        indices->back() = GetOwner() ? GetOwner()->GetConnectionCount() - 1 : 1;
    }
}

// Turns a drag of one inner segment into an offset ratio on the owner. The route points stay as
// they are here; the line moves when the connector is routed again.
void CConnectorRouterGraph::MoveSegment(int segment, const CPoint& point)
{
    // Cleared before the checks, so the drag is over even when one of them returns early.
    m_dragging = false;
    CConnectorDo* owner = GetOwner();
    // The first and last segments are tied to the ends and cannot be moved. With four route points
    // only segment 1 passes.
    if (!owner || segment < 1 || segment + 2 >= m_routePoints.GetSize())
        return;
    const CPoint a = m_routePoints[segment];
    const CPoint b = m_routePoints[segment + 1];
    // A horizontal segment moves up or down (the y ratio), a vertical one sideways (the x ratio).
    const bool acrossX = a.x == b.x && a.y != b.y;
    const bool acrossY = a.y == b.y && a.x != b.x;
    // The two flags are equal only when both are false, which means a slanted or zero-length
    // segment with no direction to move in. A drop on the segment's own line changes nothing and
    // is ignored too.
    if (acrossX == acrossY || (acrossX ? point.x == a.x : point.y == a.y))
        return;
    // The gap the line may move in: the channel between facing ends, else the span of the two segments beside it.
    double low = acrossX ? m_routePoints[segment - 1].x : m_routePoints[segment - 1].y;
    double high = acrossX ? m_routePoints[segment + 2].x : m_routePoints[segment + 2].y;
    const CPoint start = m_routePoints[0];
    const CPoint end = m_routePoints[m_routePoints.GetSize() - 1];
    if (const CConnectorGraph* graph = GetGraphInUse()) {
        const auto sides = graph->FacingEnds(*this, start, end);
        const auto rects = sides ? graph->GetEndRects(*this) : std::nullopt;
        if (rects) {
            const CConnectorGraph::Channel channel =
                CConnectorGraph::ComputeChannel(*owner, start, end, sides->first, rects->first, rects->second);
            // The channel counts only when it runs the same way as the dragged segment; otherwise
            // its limits lie on the other axis and the span of the neighbouring segments stays in
            // force.
            if (channel.horizontal == acrossY) {
                low = channel.low;
                high = channel.high;
            }
        }
    }
    // A gap of no width gives no ratio: the drag is ignored rather than storing a non-finite one.
    const double width = high - low;
    if (width == 0)
        return;
    // The ratio is 0 in the middle of the gap and 0.5 at its high edge. With low 100, high 300 and
    // a drop at x 250 it is (250 - 200) / 200 = 0.25. It is not clamped here, so a drop outside
    // the gap gives a value beyond 0.5 either way. When low is the larger number the width is
    // negative, and the sign still counts from low towards high.
    const double ratio = ((acrossX ? point.x : point.y) - (low + high) / 2) / width;
    if (!std::isfinite(ratio))
        return;
    owner->SetOffsetRatio(acrossX, ratio, true);
    // The other members of its branch group in the same slot follow this line at the next re-route.
    owner->SetOffsetChanged(true);
}

bool CConnectorRouterGraph::IsOnChannelSegment(const CPoint& point) const
{
    if (!m_channel)
        return false;
    // Directions 0 and 3 run along y, so the distance across the segment is in x; 1 and 2 run
    // along x and are compared in y. The position along the segment is not tested.
    switch (m_channel->direction) {
    case 0:
    case 3:
        return std::abs(point.x - m_channel->x) <= 1;
    case 1:
    case 2:
        return std::abs(point.y - m_channel->y) <= 1;
    default:
        return OC_VERIFY(false);
    }
}

CConnectorGraph* CConnectorRouterGraph::GetGraphInUse() const
{
    // A graph set on the router wins over the document's. Route depends on this when it puts its
    // private graph in place for the nested call.
    if (m_graph)
        return m_graph;
    CObjectDocument* document = GetOwner() ? GetOwner()->GetObjectDocument() : nullptr;
    return document ? document->GetConnectorGraph() : nullptr;
}

// Neither pointer is owned, so both objects must outlive their use here or be replaced by a
// further call.
void CConnectorRouterGraph::SetGraph(CConnectorGraph* graph, CSpread* spread)
{
    m_graph = graph;
    m_spread = spread;
}

void CConnectorRouterGraph::OnOwnerChanged(CBaseDo*, int, void*)
{
    if (CConnectorGraph* graph = GetGraphInUse())
        graph->Invalidate();
}

void CConnectorRouterGraph::Transform(const O2DLtGeneral& t)
{
    CConnectorRouter::Transform(t);
    if (CConnectorGraph* graph = GetGraphInUse())
        graph->Invalidate();
}

void CConnectorRouterGraph::SetSidesChosen(int start, int end)
{
    m_startSideChosen = start;
    m_endSideChosen = end;
}

// Finds where the route leaves the end object: the connection point is pushed straight out to the
// nearest fitting side of the object's grown bounds. A detached end, an end without an object, or
// a point outside those bounds is its own exit.
CPoint CConnectorRouterGraph::GetExitPoint(int end) const
{
    const CConnectorDo* owner = GetOwner();
    if (!owner || owner->GetConnectionCount() == 0)
        return CPoint();
    const CPoint p = owner->GetLocation(end);
    const CPtr<CBaseDo> object = owner->IsDetached(end) ? nullptr : owner->GetEndObject(end);
    if (!object)
        return p;
    const CConnectorGraph* graph = GetGraphInUse();
    // One unit more than the graph's margin, so the exit lies just outside the object's bounds
    // grown by that margin.
    const int grow = (graph ? graph->GetMargin() : 0) + 1;
    CRect r = CConnectorGraph::GetObjectBounds(*object);
    r.InflateRect(grow, grow);
    if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom)
        return p;
    // The diagonals cut the rectangle into four triangles; the point leaves through the side of its own.
    const double w = std::max(1, r.right - r.left);
    const double h = r.bottom - r.top;
    const double u = p.x - r.left;
    const double v = r.bottom - p.y;
    // Here a and b are the heights of the two diagonals above the bottom edge at the point's x,
    // and v is the point's own height. In a rectangle 200 wide and 100 high, the point 190 from
    // the left and 50 up gives a = 95 and b = 5; v is below a but not below b, so it leaves on the
    // right. The exact centre is below neither diagonal and leaves through the top. The width is
    // at least 1 to keep this division valid.
    const double a = h * u / w;
    const double b = h - a;
    if (v < a && v < b)
        return CPoint(p.x, r.bottom);
    if (v < a)
        return CPoint(r.right, p.y);
    if (v < b)
        return CPoint(r.left, p.y);
    return CPoint(p.x, r.top);
}

void CConnectorRouterGraph::UpdateEnds()
{
    const CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner) || owner->GetConnectionCount() == 0)
        return;
    // The far end is connection 1, or connection 0 when there is only one, in which case both ends
    // coincide.
    const int last = std::min(owner->GetConnectionCount() - 1, 1);
    m_startLocation = owner->GetLocation(0);
    m_endLocation = owner->GetLocation(last);
    m_startExit = GetExitPoint(0);
    m_endExit = GetExitPoint(last);
}

void CConnectorRouterGraph::BeginSegmentDrag(const CPoint& point)
{
    m_dragPoint = point;
    m_dragging = true;
}

void CConnectorRouterGraph::SetBranchLines(const ConnectorBranchLines& lines, const CPoint& groupPoint,
                                           const CPoint& groupCentre)
{
    m_branch = Branch{lines, groupPoint, groupCentre};
}

// Gives no value outside branch mode, without an owner, or when the group has set no line in the
// slot. The slot follows from the channel's orientation and from the owner's end farther from the
// group's point, compared with the group's centre.
std::optional<int> CConnectorRouterGraph::GetBranchLine(bool horizontalChannel) const
{
    const CConnectorDo* owner = GetOwner();
    if (!m_branch || !owner)
        return std::nullopt;
    const BranchSlot slot =
        BranchSlotOf(horizontalChannel, owner->GetFartherEndLocation(m_branch->point), m_branch->centre);
    if (!m_branch->lines.IsSet(slot))
        return std::nullopt;
    return m_branch->lines.Get(slot);
}

// Must be called during the search, since Route clears the segment before searching and buildRoute
// adjusts it afterwards.
void CConnectorRouterGraph::SetChannelSegment(int direction, int x, int y)
{
    m_channel = ChannelSegment{direction, x, y};
}

void CConnectorRouterGraph::RouteIntoOutline(O2DOutline& outline, bool redraw, bool)
{
    O2DPolyCurve curves;
    Route(curves, redraw);
    O2DPolyPolygon flat;
    curves.ExpandAdaptive(flat, 1);
    outline.Add(flat, false);
}

void CConnectorRouterGraph::GetGraphOutline(O2DOutline& outline)
{
    if (CConnectorGraph* graph = GetGraphInUse())
        graph->GetGraphOutline(outline);
}

void CConnectorRouterGraph::Route(O2DPolyCurve& curves, bool redraw)
{
    CConnectorDo* owner = GetOwner();
    CConnectorGraph* graph = GetGraphInUse();
    CSpread* spread = m_spread ? m_spread : owner ? owner->GetSpread() : nullptr;
    // The old results go before any early return, so a connector that cannot be routed shows no
    // leftover points, midpoints or channel.
    m_routePoints.RemoveAll();
    m_midPoints.RemoveAll();
    m_channel.reset();
    if (!owner || owner->GetConnectionCount() == 0)
        return;
    if (!graph || !spread) {
        routeStraight(curves);
        return;
    }
    // A graph without a node at one of the exits cannot be searched between them, so it is rebuilt
    // even when no redraw was asked for.
    if (redraw || !graph->NodeAt(m_startExit) || !graph->NodeAt(m_endExit))
        graph->Build(spread, owner);
    std::vector<CConnectorGraphNode*> path;
    // On the shared graph an end that other routes have shut in cannot be reached: the search that would open
    // every node it can reach to learn that is skipped, and the route goes on to a graph of its own as after it.
    if (m_firstAttempt && graph->IsEndShutOff(m_startExit, m_endExit))
        graph->MarkSearchEnds(m_startExit, m_endExit);
    else
        path = graph->FindPath(*this, m_startExit, m_endExit);
    // An empty path on the first attempt leads to the private graph. The nested Route runs with
    // m_firstAttempt false, so a second failure ends in the straight path and the recursion goes
    // no deeper than one level.
    if (path.empty()) {
        if (!m_firstAttempt) {
            routeStraight(curves);
            return;
        }
        // Around the connector's own end objects only; straight when even that finds no way.
        m_firstAttempt = false;
        CConnectorGraph own(graph->GetAccess(), true);
        own.SetMargin(graph->GetMargin());
        own.UseKeptWalkOf(graph);
        CConnectorGraph* const previous = m_graph;
        // The nested Route, buildRoute and the bridge tests all fetch their graph through
        // GetGraphInUse, so the private one must be in place during the call.
        m_graph = &own;
        own.Build(spread, owner);
        Route(curves, false);
        // The private graph is a local of this block, so the pointer has to be put back before it
        // goes out of scope.
        m_graph = previous;
        m_firstAttempt = true;
        return;
    }
    buildRoute(path, curves);
    m_firstAttempt = true;
}

// Walks the path once to fill the route points and mark the graph, then draws the curve from the
// nodes that were kept. For nodes (0,0), (10,0), (20,0), (20,30) with the ends on their exits,
// (10,0) is dropped as the middle of a straight run and the route points become (0,0), (20,0),
// (20,30).
void CConnectorRouterGraph::buildRoute(std::vector<CConnectorGraphNode*>& path, O2DPolyCurve& curves)
{
    CConnectorGraph& graph = *GetGraphInUse();
    const int k = int(path.size());
    const auto pos = [&graph](const CConnectorGraphNode* node) { return graph.NodePosition(*node); };
    if (m_startLocation == m_startExit) {
        m_routePoints.Add(pos(path[0]));
    } else {
        m_routePoints.Add(m_startLocation);
        // The exit point becomes a route point only when the path turns there; on a straight
        // departure it would split one segment in two.
        if (k > 1 && BendsAt(m_startLocation, pos(path[0]), pos(path[1])))
            m_routePoints.Add(pos(path[0]));
    }
    std::vector<bool> drop(size_t(k), false);
    for (int i = 1; i < k; ++i) {
        CConnectorGraphNode* p = path[size_t(i - 1)];
        CConnectorGraphNode* q = path[size_t(i)];
        // Two nodes at one position make a step without direction; the earlier one is left out.
        if (pos(p) == pos(q)) {
            drop[size_t(i - 1)] = true;
            continue;
        }
        // Here arrival holds the direction of the step that leaves p. It has to be set before the
        // test below, because IsBridgeNode compares it with the value of the node before.
        p->arrival = StepDirection(pos(p), pos(q));
        if (i - 1 >= 1) {
            // A node in the middle of a straight run is dropped unless the route hops there; a hop
            // needs its node in the curve.
            if (p->arrival == path[size_t(i - 2)]->arrival && !IsBridgeNode(i - 1, path))
                drop[size_t(i - 1)] = true;
            else
                m_routePoints.Add(pos(p));
        }
        // Edge and connector are recorded on the shared nodes, so that connectors routed later on
        // this graph see the crossing and joinsItsOwnBranches can tell whose line it is.
        graph.MarkEdgeUsed(*q, *p);
        p->connector = GetOwner();
        q->connector = GetOwner();
    }
    if (k > 1) {
        if (m_endLocation == m_endExit) {
            m_routePoints.Add(m_endLocation);
        } else {
            if (BendsAt(m_routePoints[m_routePoints.GetSize() - 1], m_endExit, m_endLocation))
                m_routePoints.Add(m_endExit);
            m_routePoints.Add(m_endLocation);
        }
    }
    std::vector<CConnectorGraphNode*> kept;
    for (int i = 0; i < k; ++i) {
        if (!drop[size_t(i)] || i == k - 1)
            kept.push_back(path[size_t(i)]);
    }
    O2DCurve curve;
    curve.StartCurve(m_startLocation == m_startExit ? pos(kept[0]) : m_startLocation);
    for (int e = 0; e < int(kept.size()); ++e) {
        // A hop may cover several crossings. The index jumps to the last one covered, so the loop
        // goes on with the node after it.
        if (IsBridgeNode(e, kept))
            e = addBridge(curve, kept, e);
        else
            curve.AddLine(pos(kept[size_t(e)]));
    }
    if (m_endLocation != m_endExit)
        curve.AddLine(m_endLocation);
    curve.EndCurve();
    curves.Add(curve);
    // Runs after the curve was added, because it reads the finished segments back from it.
    snapChannelSegment(curves);
    computeMidPoints();
}

bool CConnectorRouterGraph::IsBridgeNode(int index, const std::vector<CConnectorGraphNode*>& path) const
{
    // The ends of the path never carry a hop. This also guarantees a node on both sides, which
    // addBridge reads without checking.
    if (index <= 0 || index >= int(path.size()) - 1)
        return false;
    const CConnectorGraphNode& previous = *path[size_t(index - 1)];
    const CConnectorGraphNode& node = *path[size_t(index)];
    // Differing directions mean the path turns at this node, and a corner gets no hop.
    if (previous.arrival != node.arrival)
        return false;
    // The two directions across the path.
    const int s = (5 - node.arrival) % 4;
    const int t = 3 - s;
    const bool bs = node.usedDirections & (1 << s);
    const bool bt = node.usedDirections & (1 << t);
    if (!node.endNode && bs && bt && joinsItsOwnBranches(*path[size_t(index)], s, t))
        return false;
    // An ordinary node needs used edges on both sides, so a line that merely ends at the path gets
    // no hop. At an end node one used side is enough.
    return node.endNode ? (bs || bt) : (bs && bt);
}

bool CConnectorRouterGraph::joinsItsOwnBranches(CConnectorGraphNode& node, int across, int back) const
{
    // Branches of one group meet without hops: the lines across the path at the node are two other members.
    const CConnectorDo* owner = GetOwner();
    const CConnectorBranchGroup* group = owner ? owner->GetBranchGroup() : nullptr;
    CConnectorGraph* graph = GetGraphInUse();
    if (!group || !graph)
        return false;
    const CConnectorGraphNode* one = graph->Neighbour(node, across);
    const CConnectorGraphNode* other = graph->Neighbour(node, back);
    // Two different connectors are required: a single line running straight through is a real
    // crossing and keeps its hop, even when it belongs to the group.
    if (!one || !other || !one->connector || !other->connector || one->connector == other->connector)
        return false;
    return one->connector->GetBranchGroup() == group && other->connector->GetBranchGroup() == group;
}

int CConnectorRouterGraph::addBridge(O2DCurve& curve, const std::vector<CConnectorGraphNode*>& path, int index) const
{
    const CConnectorGraph& graph = *GetGraphInUse();
    const auto pos = [&graph](const CConnectorGraphNode* node) { return graph.NodePosition(*node); };
    const auto manhattan = [](const CPoint& a, const CPoint& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); };
    const CPoint p = pos(path[size_t(index)]);
    const CPoint q = pos(path[size_t(index - 1)]);
    // The radius is held to the distance from the node before, so the arc cannot start behind it;
    // the distance to the node after limits it further below.
    int r = std::min(graph.GetBridgeRadius(), manhattan(p, q));
    int last = index;
    int d = manhattan(p, pos(path[size_t(last + 1)]));
    const int limit = std::max(2 * r, graph.GetBridgeGap());
    // Crossings closer than the limit share one hop.
    while (last + 1 < int(path.size()) - 1 && IsBridgeNode(last + 1, path) && d < limit) {
        ++last;
        d = manhattan(pos(path[size_t(last)]), pos(path[size_t(last + 1)]));
    }
    r = std::min(r, d);
    const CPoint e = pos(path[size_t(last)]);
    const int dx = e.x - p.x;
    const int dy = e.y - p.y;
    // Half the distance between the first and last crossing is added, so the arc spans both with r
    // to spare on each side. With r = 5 and crossings 8 apart the radius is 9 around their middle.
    const int radius = r + (std::abs(dx) + std::abs(dy)) / 2;
    // The arc starts on the side the path comes from, and 18000 is half a turn.
    int start = 0;
    if (p.x == q.x)
        start = p.y < q.y ? 27000 : 9000;
    else
        start = p.x < q.x ? 0 : 18000;
    // The sign keeps the bulge on one side whichever way the path is drawn: from 18000 by +18000
    // and from 0 by -18000 both pass the angle 27000, and the two vertical cases both pass 0.
    const int sweep = start >= 18000 ? 18000 : -18000;
    curve.AppendEllipse(radius, radius, start, sweep, p.x + dx / 2, p.y + dy / 2, false);
    return last;
}

void CConnectorRouterGraph::routeStraight(O2DPolyCurve& curves)
{
    m_firstAttempt = true;
    O2DOutline outline;
    // The base version is named explicitly; a virtual call would come back to this class and into
    // Route again.
    CConnectorRouter::RouteIntoOutline(outline, false, false);
    m_routePoints.RemoveAll();
    m_routePoints.Add(m_startExit);
    m_routePoints.Add(m_endExit);
    for (int i = 0; i < outline.GetSize(); ++i)
        curves.AddCurves(outline.GetAt(i));
    computeMidPoints();
}

// Moves the stored channel coordinate onto a segment the curve really has. IsOnChannelSegment
// allows one unit only, so with a channel at y 100 and horizontal segments at 40 and 97 the stored
// value becomes 97, and the line can still be picked.
void CConnectorRouterGraph::snapChannelSegment(const O2DPolyCurve& curves)
{
    if (!m_channel || curves.GetSize() == 0)
        return;
    const O2DCurve& curve = curves.GetAt(0);
    const bool horizontal = m_channel->direction == 1 || m_channel->direction == 2;
    std::vector<int> found;
    for (int i = 1; i < curve.GetPointCount(); ++i) {
        const CPoint a = curve.GetPoint(i - 1);
        const CPoint b = curve.GetPoint(i);
        if (horizontal && a.y == b.y && a.x != b.x)
            found.push_back(a.y);
        if (!horizontal && a.x == b.x)
            found.push_back(a.x);
    }
    const int wanted = horizontal ? m_channel->y : m_channel->x;
    // Nothing to adjust when no segment runs the channel's way or one already lies exactly on it.
    if (found.empty() || std::find(found.begin(), found.end(), wanted) != found.end())
        return;
    const auto nearest = std::min_element(found.begin(), found.end(), [wanted](int a, int b) {
        // The difference is taken in 64 bits, as two far-apart int coordinates could overflow.
        return std::abs(qint64(a) - wanted) < std::abs(qint64(b) - wanted);
    });
    (horizontal ? m_channel->y : m_channel->x) = *nearest;
}

// Midpoint i lies on the segment from route point i to i + 1, the numbering MoveSegment uses.
// Fewer than two route points give no midpoints.
void CConnectorRouterGraph::computeMidPoints()
{
    m_midPoints.RemoveAll();
    for (int i = 1; i < m_routePoints.GetSize(); ++i)
        m_midPoints.Add(BoxMidpoint(m_routePoints[i - 1], m_routePoints[i]));
}

bool CConnectorRouterGraph::GetProperties(IClassProperty* node)
{
    if (!CConnectorRouter::GetProperties(node))
        return false;
    // An id of -1 is the default and is written only when the node asks for defaults; ReadId
    // restores it on reading if the node resets missing values.
    const bool all = node->WritesDefaults();
    if (all || m_startConnectionId != -1)
        node->PutValue("StartConnectionId", CVariant(qint32(m_startConnectionId)));
    if (all || m_endConnectionId != -1)
        node->PutValue("EndConnectionId", CVariant(qint32(m_endConnectionId)));
    return true;
}

bool CConnectorRouterGraph::SetProperties(IClassProperty* node)
{
    if (!CConnectorRouter::SetProperties(node))
        return false;
    ReadId(node, "StartConnectionId", m_startConnectionId);
    ReadId(node, "EndConnectionId", m_endConnectionId);
    return true;
}
