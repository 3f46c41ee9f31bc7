/*
 * Lays a grid of x and y lines over a spread and searches it for the routes of connectors. Build
 * collects the connectors' exits and the obstacles, adds lines through exits, gaps and channels,
 * fills up with regular lines and then closes the edges that meet an obstacle. FindPath searches
 * from exit to exit over the crossings, which are the nodes, stored row by row. Marks left on the
 * nodes by earlier routes steer the later ones, so the order of routing matters. Directions are 0
 * up, 1 left, 2 right, 3 down, which makes 3 - d the opposite of d and 1 << d its bit.
 */
#include "connectors/ConnectorGraph.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouterGraph.h"
#include "objects/ObjectVisitor.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace {

// These are connection ids, not search directions; DirectionOfSide turns one into the other.
enum Side { Top = 1, Bottom = 2, Right = 3, Left = 4 };

bool Overlaps(const CRect& a, const CRect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not overlap: 0..100 and
    // 100..200 are apart.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CRect Grown(CRect r, int dx, int dy)
{
    r.InflateRect(dx, dy);
    return r;
}

CRect Joined(const CRect& a, const CRect& b)
{
    // An empty rectangle adds nothing to the union, so an area can be built up from a default
    // CRect without pulling in the origin. It also means that a span of zero width must be widened
    // before it is joined, as Build does for the exits.
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    CRect joined;
    joined.UnionRect(a, b);
    return joined;
}

// Whether joining grown to stored leaves stored as it is (the union skips a rectangle without area); without
// making the union, as every obstacle is held against every one before it.
bool JoinKeeps(const CRect& stored, const CRect& grown)
{
    if (stored.IsRectEmpty())
        return grown == stored;
    if (grown.IsRectEmpty())
        return true;
    return grown.left >= stored.left && grown.top >= stored.top && grown.right <= stored.right &&
           grown.bottom <= stored.bottom;
}

// Exact match only, by binary search, so the lines have to be sorted ascending; -1 when the value
// has no line.
int IndexOf(const std::vector<int>& lines, int v)
{
    const auto it = std::lower_bound(lines.begin(), lines.end(), v);
    return it != lines.end() && *it == v ? int(it - lines.begin()) : -1;
}

// The side an end of the connector stands on: its connection id, or for an automatic end the side the router
// last chose; -1 for none.
int SideOf(const CConnectorRouterGraph& router, bool start)
{
    const CConnectorDo* owner = router.GetOwner();
    if (!owner)
        return -1;
    const int id = owner->GetConnectionId(start ? 0 : owner->GetConnectionCount() - 1);
    if (id == 0)
        return start ? router.GetStartSideChosen() : router.GetEndSideChosen();
    return id;
}

} // namespace

CConnectorGraph::CConnectorGraph(DocumentAccess access, bool privateGraph)
    : m_access(std::move(access)), m_private(privateGraph)
{
}

CConnectorGraph::~CConnectorGraph() = default;

// ---- Lines and obstacles ----

void CConnectorGraph::AddLine(int v, std::vector<int>& lines, int minimumGap)
{
    // The insertion point keeps the lines sorted, so only the two neighbours can be too close. The
    // gap is inclusive: with a line at 100 and a gap of 10, 110 is dropped and 111 goes in. A gap
    // of 0 drops duplicates only. The subtraction is done in 64 bits because the distance between
    // two ints can exceed an int.
    const auto above = std::lower_bound(lines.begin(), lines.end(), v);
    if (above != lines.end() && std::abs(qint64(*above) - v) <= minimumGap)
        return;
    if (above != lines.begin() && std::abs(qint64(v) - *(above - 1)) <= minimumGap)
        return;
    lines.insert(above, v);
}

// Index of the first line from the smaller value on and before the larger one, or -1. The lower
// bound counts and the upper does not: with lines at 100 and 200, the pair 200, 100 finds index 0,
// while 101, 200 finds nothing.
int CConnectorGraph::LineBetween(int a, int b, const std::vector<int>& lines)
{
    const auto it = std::lower_bound(lines.begin(), lines.end(), std::min(a, b));
    return it != lines.end() && *it < std::max(a, b) ? int(it - lines.begin()) : -1;
}

void CConnectorGraph::AddPoint(const CPoint& p)
{
    // A gap of 0 gives the point its exact lines however close others lie. NodeAt matches exactly,
    // so an exit dropped in favour of a near line would have no node and could not be routed.
    AddLine(p.x, m_xLines, 0);
    AddLine(p.y, m_yLines, 0);
}

void CConnectorGraph::AddObstacle(const CRect& bounds)
{
    // Obstacles are kept with the margin already added, the same growth GetEndRects gives the end
    // objects, so channels are measured between the edges that routes must respect.
    const CRect grown = Grown(bounds, m_margin, m_margin);
    for (const CRect& stored : m_obstacles) {
        // An obstacle inside a stored one closes no further edges and is dropped. The reverse is
        // not tidied up: a larger one arriving later is stored beside the smaller.
        if (stored == grown || JoinKeeps(stored, grown))
            return;
    }
    const CRect reach = Grown(grown, kStep, kStep);
    const auto gapLine = [](int low, int high, std::vector<int>& lines) {
        // A line is added only where none runs through the gap yet, so that a route can pass
        // between two near obstacles. Between edges at 1000 and 1600 it goes to 1300, unless
        // AddLine finds another within kGapLineGap.
        if (LineBetween(low, high, lines) == -1)
            AddLine(low + (high - low) / 2, lines, kGapLineGap);
    };
    for (const CRect& stored : m_obstacles) {
        // Only stored obstacles within kStep of the new one matter here; wider gaps are left to
        // the regular lines. Overlapping obstacles have no gap between them.
        if (Overlaps(stored, grown) || !Overlaps(stored, reach))
            continue;
        if (grown.right < stored.left)
            gapLine(grown.right, stored.left, m_xLines);
        if (stored.right < grown.left)
            gapLine(stored.right, grown.left, m_xLines);
        if (grown.bottom < stored.top)
            gapLine(grown.bottom, stored.top, m_yLines);
        if (stored.bottom < grown.top)
            gapLine(stored.bottom, grown.top, m_yLines);
    }
    m_obstacles.push_back(grown);
}

CRect CConnectorGraph::GetObjectBounds(CBaseDo& object)
{
    return object.GetLineBounds();
}

// ---- Building ----

void CConnectorGraph::clear()
{
    // The kept walk is not dropped here: every Build starts with this call, and the walk is meant
    // to serve several of them within one KeptWalkScope.
    m_stale = false;
    m_nodes.clear();
    m_xLines.clear();
    m_yLines.clear();
    m_obstacles.clear();
    m_exitPoints.clear();
}

void CConnectorGraph::addChannelLine(CConnectorRouterGraph& router)
{
    CConnectorDo* owner = router.GetOwner();
    if (!owner)
        return;
    const CPoint start = router.GetStartLocation();
    const CPoint end = router.GetEndLocation();
    // The steps depend on each other: end rectangles are fetched only for facing ends, and without
    // both there is no channel and no line. The line goes across the channel's own direction, so a
    // horizontal channel adds a y line.
    const auto sides = FacingEnds(router, start, end);
    const auto rects = sides ? GetEndRects(router) : std::nullopt;
    if (!rects)
        return;
    const Channel channel = ComputeChannel(*owner, start, end, sides->first, rects->first, rects->second);
    AddLine(channel.Line(), channel.horizontal ? m_yLines : m_xLines, kGapLineGap);
}

// While a scope is open, the graph walks a spread once and reuses the result. The previous flag is
// remembered so that scopes can nest.
CConnectorGraph::KeptWalkScope::KeptWalkScope(CConnectorGraph& graph) : m_graph(graph), m_was(graph.m_keepWalk)
{
    m_graph.m_keepWalk = true;
}

CConnectorGraph::KeptWalkScope::~KeptWalkScope()
{
    m_graph.m_keepWalk = m_was;
    // Only the outermost scope drops the walk. The walk holds plain pointers to the spread's
    // objects, so they have to outlive it and the spread's contents must not change while a scope
    // is open.
    if (!m_was)
        m_graph.m_keptWalk = SpreadWalk();
}

// Returns the spread's objects, split into connectors and the rest. The result refers either to a
// kept walk or to the caller's fresh, so fresh has to live as long as the reference is used.
const CConnectorGraph::SpreadWalk& CConnectorGraph::walkSpread(CSpread* spread, SpreadWalk& fresh)
{
    // This graph's own walk is tried first, then that of the graph it borrows from. A kept walk
    // counts only while its scope is open and for the same spread.
    for (const CConnectorGraph* kept : {static_cast<const CConnectorGraph*>(this), m_walkSource}) {
        if (kept && kept->m_keepWalk && kept->m_keptWalk.spread == spread)
            return kept->m_keptWalk;
    }
    fresh.spread = spread;
    CObjectVisitor visitor([&fresh](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        if (CConnectorDo* found = AsConnectorDo(object.get()))
            fresh.connectors.push_back(found);
        else
            fresh.objects.push_back(object.get());
    });
    visitor.VisitSpread(spread);
    if (!m_keepWalk)
        return fresh;
    // One walk is kept at a time: walking another spread replaces it, and references to the former
    // one then see the new contents.
    m_keptWalk = std::move(fresh);
    return m_keptWalk;
}

// Rebuilds the graph for one connector, or with a null connector for all those of the spread.
// Without a spread, or with no connector to route, it stays empty and NodeAt finds nothing.
void CConnectorGraph::Build(CSpread* spread, CConnectorDo* connector)
{
    clear();
    if (!spread)
        return;
    SpreadWalk fresh;
    const SpreadWalk& walk = walkSpread(spread, fresh);
    const std::vector<CConnectorDo*>& connectors = walk.connectors;
    const std::vector<CBaseDo*>& objects = walk.objects;
    if (!connector && connectors.empty())
        return;
    auto* routed = connector ? dynamic_cast<CConnectorRouterGraph*>(connector->GetRouter()) : nullptr;
    if (connector) {
        // Connections are updated before the exits are read, as the lines and the end nodes are
        // placed from those exits.
        connector->UpdateConnections();
        if (routed) {
            AddPoint(routed->GetStartExit());
            AddPoint(routed->GetEndExit());
            m_exitPoints = {routed->GetStartExit(), routed->GetEndExit()};
            // The channel line goes in ahead of the obstacles, so AddObstacle can find it lying in
            // the gap between the two end objects and then adds no second line there.
            addChannelLine(*routed);
        }
    }
    // Obstacles are the objects of the routed connector's layer, or of the spread's current layer.
    const CLayer* layer = connector ? connector->GetLayerLink() : nullptr;
    if (!connector && m_access.currentLayer)
        layer = m_access.currentLayer(spread);
    CRect obstacleArea;
    for (CBaseDo* object : objects) {
        // With no layer the objects of every layer count.
        if (layer && object->GetLayerLink() != layer)
            continue;
        // A private graph sees only the objects its connector is attached to, so with a null
        // connector it has no obstacles at all.
        if ((m_private && !(connector && connector->IsConnectedTo(object))) || !object->IsObstructing())
            continue;
        const CRect bounds = GetObjectBounds(*object);
        AddObstacle(bounds);
        obstacleArea = Joined(obstacleArea, bounds);
    }
    CRect endArea;
    std::vector<CConnectorRouterGraph*> routers;
    for (CConnectorDo* each : connectors) {
        // A graph of one connector's own takes nothing from the others: they are brought up to date when they
        // are routed themselves, not once more for every connector that falls back on its own graph.
        if (each == connector || (connector && m_private))
            continue;
        // On a shared graph built for one connector, the others are still brought up to date, but
        // their exits add no lines.
        each->UpdateConnections();
        auto* router = dynamic_cast<CConnectorRouterGraph*>(each->GetRouter());
        if (connector || !router)
            continue;
        routers.push_back(router);
        AddPoint(router->GetStartExit());
        AddPoint(router->GetEndExit());
        m_exitPoints.push_back(router->GetStartExit());
        m_exitPoints.push_back(router->GetEndExit());
        CRect span(router->GetStartExit(), router->GetEndExit());
        span.NormalizeRect();
        // The extra unit gives area to exits that lie on one line, since Joined skips empty
        // rectangles. Exits at (100, 200) and (100, 900) span 100..101 by 200..901 instead of a
        // width of 0.
        endArea = Joined(endArea, CRect(span.left, span.top, span.right + 1, span.bottom + 1));
    }
    // Facing ends keep their middle segment in the channel between them.
    for (CConnectorRouterGraph* router : routers)
        addChannelLine(*router);
    if (routed) {
        CRect span(routed->GetStartExit(), routed->GetEndExit());
        span.NormalizeRect();
        endArea = Joined(endArea, CRect(span.left, span.top, span.right + 1, span.bottom + 1));
    }
    // Regular lines are added only if exits, channels or gaps have already given lines both ways.
    // An empty page rectangle falls back on the area of obstacles and exits.
    if (!m_xLines.empty() && !m_yLines.empty()) {
        const CRect area = Joined(obstacleArea, endArea);
        const CRect pages = m_access.pagesRect ? m_access.pagesRect(spread) : area;
        addRegularLines(pages.IsRectEmpty() ? area : pages, area);
    }
    // Node lookups start here, so every line has to be in by now: the nodes are made for the
    // number of lines at that moment. Marked exits are taken late by the breadth-first search,
    // which keeps other routes from running through them.
    for (const CPoint& exit : m_exitPoints) {
        if (CConnectorGraphNode* node = NodeAt(exit))
            node->endNode = true;
    }
    cutEdges();
}

// Fills the part common to pages and area, with some padding, at even steps; where the area
// reaches further than that, the lines thin out towards its edge.
void CConnectorGraph::addRegularLines(const CRect& pages, const CRect& area)
{
    constexpr int kPad = 2 * kStep + 3000;
    const int w0 = std::max(pages.left, area.left) - kPad;
    const int w1 = std::min(pages.right, area.right) + kPad;
    const int h0 = std::max(pages.top, area.top) - kPad;
    const int h1 = std::min(pages.bottom, area.bottom) + kPad;
    // Dividing and multiplying back puts the lines on multiples of kStep, wherever the area
    // begins. Division rounds towards zero: were kStep 1000, a start of 2500 would give 2000 and
    // one of -2500 would give -2000. Where an exit, gap or channel line is already within
    // kRegularGap, the regular one is left out.
    for (int x = (w0 / kStep) * kStep; x < w1; x += kStep)
        AddLine(x, m_xLines, kRegularGap);
    for (int y = (h0 / kStep) * kStep; y < h1; y += kStep)
        AddLine(y, m_yLines, kRegularGap);
    // Beyond the pages the lines spread out, each step half as long again as the one before.
    const auto outwards = [](int from, int limit, int direction, std::vector<int>& lines) {
        int step = kStep;
        int at = from;
        // The body runs before the limit is tested, so at least one line is added and the last one
        // lies at or beyond the limit. With a kStep of 1000 the lines would stand 1000, 2500 and
        // 4750 away from the start.
        do {
            at += direction * step;
            AddLine(at, lines, kRegularGap);
            step += step / 2;
        } while (direction < 0 ? at > limit : at < limit);
    };
    // The second test skips an area that sticks out of the pages by no more than the padding,
    // which the even steps already cover.
    if (area.left < pages.left && area.left < w0)
        outwards(w0, area.left, -1, m_xLines);
    if (area.right > pages.right && area.right > w1)
        outwards(w1, area.right, 1, m_xLines);
    if (area.top < pages.top && area.top < h0)
        outwards(h0, area.top, -1, m_yLines);
    if (area.bottom > pages.bottom && area.bottom > h1)
        outwards(h1, area.bottom, 1, m_yLines);
}

// Closes the edges that meet an obstacle. The nodes themselves stay, so an exit within an obstacle
// keeps its node but may lose its ways out.
void CConnectorGraph::cutEdges()
{
    const int columns = int(m_xLines.size());
    const int rows = int(m_yLines.size());
    if (columns == 0 || rows == 0)
        return;
    // Takes in the last line at or before the obstacle and the first one after it, limited to the
    // lines there are. An obstacle that no line crosses still has to cut the edge passing over it:
    // with lines at 0, 100, 200, 300 and an obstacle from 120 to 180, the range is 1 to 2 and the
    // edge from 100 to 200 is closed.
    const auto range = [](const std::vector<int>& lines, int low, int high) {
        auto first = std::upper_bound(lines.begin(), lines.end(), low);
        const int from = first == lines.begin() ? 0 : int(first - lines.begin()) - 1;
        const int to = std::min(int(std::upper_bound(lines.begin(), lines.end(), high) - lines.begin()),
                                int(lines.size()) - 1);
        return std::pair<int, int>(from, to);
    };
    for (const CRect& obstacle : m_obstacles) {
        const auto [c0, c1] = range(m_xLines, obstacle.left, obstacle.right);
        const auto [r0, r1] = range(m_yLines, obstacle.top, obstacle.bottom);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const int x = m_xLines[size_t(c)];
                const int y = m_yLines[size_t(r)];
                // Edges down are closed on columns that meet the obstacle, its border included.
                // The last row has no edge down within the range, hence r != r1.
                if (x >= obstacle.left && x <= obstacle.right && r != r1) {
                    // An edge is held at both its nodes, so both bits have to go: 8 is down here
                    // and 1 is up in the node below. For the edge to the right they are 4 and 2.
                    GetNode(r * columns + c)->openDirections &= ~8;
                    GetNode((r + 1) * columns + c)->openDirections &= ~1;
                }
                if (y >= obstacle.top && y <= obstacle.bottom && c != c1) {
                    GetNode(r * columns + c)->openDirections &= ~4;
                    GetNode(r * columns + c + 1)->openDirections &= ~2;
                }
            }
        }
    }
}

// ---- Nodes ----

CConnectorGraphNode* CConnectorGraph::makeNode(int index)
{
    if (index < 0 || index >= GetNodeCount())
        return nullptr;
    // All nodes are made in one go at the first request, so the vector does not grow afterwards
    // and node pointers hold until the graph is cleared. Index 7 in a grid of 5 columns is column
    // 2, row 1.
    if (m_nodes.empty()) {
        m_nodes.resize(size_t(GetNodeCount()));
        const int columns = int(m_xLines.size());
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            m_nodes[i].index = int(i);
            m_nodes[i].column = int(i) % columns;
            m_nodes[i].row = int(i) / columns;
        }
    }
    // Lines are added only while the graph is built, before any node is made.
    if (!OC_VERIFY(m_nodes.size() == size_t(GetNodeCount())))
        return nullptr;
    return &m_nodes[size_t(index)];
}

// Null unless the point lies exactly on an x line and on a y line; it is not moved to the nearest
// node.
CConnectorGraphNode* CConnectorGraph::NodeAt(const CPoint& p)
{
    const int column = IndexOf(m_xLines, p.x);
    const int row = IndexOf(m_yLines, p.y);
    return column < 0 || row < 0 ? nullptr : GetNode(row * int(m_xLines.size()) + column);
}

// Null for an invalid direction, a closed edge or the border of the grid. searchAStar has its own
// shorter form of this in step, so a change to the rules here belongs there too.
CConnectorGraphNode* CConnectorGraph::Neighbour(CConnectorGraphNode& node, int direction)
{
    if (direction < 0 || direction > 3 || !(node.openDirections & (1 << direction)))
        return nullptr;
    const int columns = int(m_xLines.size());
    const int column = ColumnOf(node);
    const int row = RowOf(node);
    switch (direction) {
    case 0:
        return row > 0 ? GetNode(node.index - columns) : nullptr;
    case 1:
        return column > 0 ? GetNode(node.index - 1) : nullptr;
    case 2:
        return column + 1 < columns ? GetNode(node.index + 1) : nullptr;
    default:
        return row + 1 < int(m_yLines.size()) ? GetNode(node.index + columns) : nullptr;
    }
}

// Marks the edge from node towards previous as taken by a route, on both of its nodes. Just one
// step is marked, so a route's nodes have to be passed pair by pair; nodes that share neither row
// nor column mark nothing.
void CConnectorGraph::MarkEdgeUsed(CConnectorGraphNode& node, CConnectorGraphNode& previous)
{
    int direction = -1;
    if (RowOf(node) == RowOf(previous))
        direction = ColumnOf(previous) > ColumnOf(node) ? 2 : 1;
    else if (ColumnOf(node) == ColumnOf(previous))
        direction = RowOf(previous) > RowOf(node) ? 3 : 0;
    if (direction < 0)
        return;
    // The node's own bit is set even if the edge is closed; the other node's bit needs the
    // neighbour, which Neighbour then refuses.
    node.usedDirections |= 1 << direction;
    if (CConnectorGraphNode* next = Neighbour(node, direction))
        next->usedDirections |= 1 << (3 - direction);
}

// ---- Ends and channels ----

int CConnectorGraph::DirectionOfSide(int side)
{
    switch (side) {
    case Top:
        return 0;
    case Left:
        return 1;
    case Right:
        return 2;
    // Bottom, and every id that is no side, such as -1, counts as down.
    default:
        return 3;
    }
}

int CConnectorGraph::GetStartDirection(const CConnectorRouterGraph& router) const
{
    const int id = router.GetStartConnectionId();
    return DirectionOfSide(id == 0 ? router.GetStartSideChosen() : id);
}

int CConnectorGraph::GetEndDirection(const CConnectorRouterGraph& router) const
{
    const int id = router.GetEndConnectionId();
    return DirectionOfSide(id == 0 ? router.GetEndSideChosen() : id);
}

// Gives the two sides when the route between them needs a middle segment running through the space
// between the objects. Ends level with each other in x or y, or without a known side, have none.
std::optional<std::pair<int, int>> CConnectorGraph::FacingEnds(const CConnectorRouterGraph& router,
                                                               const CPoint& start, const CPoint& end) const
{
    const int s = SideOf(router, true);
    const int e = SideOf(router, false);
    if (s < 0 || e < 0 || start.x == end.x || start.y == end.y)
        return std::nullopt;
    const auto in = [](int side, int a, int b) { return side == a || side == b; };
    // True when the line between the ends runs from lower left to upper right, y growing
    // downwards. For a start at (0, 100) and an end at (100, 0), Top with Bottom is a match, as is
    // Left with Right: that route turns back through the space between the objects.
    const bool rising = (end.y <= start.y && end.x > start.x) || (end.y > start.y && end.x <= start.x);
    bool facing = false;
    if (rising)
        facing = (in(s, Top, Left) && in(e, Right, Bottom)) || (in(s, Bottom, Right) && in(e, Top, Left));
    else
        facing = (in(s, Top, Right) && in(e, Left, Bottom)) || (in(s, Bottom, Left) && in(e, Top, Right));
    if (!facing)
        return std::nullopt;
    return std::pair<int, int>(s, e);
}

std::optional<std::pair<CRect, CRect>> CConnectorGraph::GetEndRects(const CConnectorRouterGraph& router) const
{
    const CConnectorDo* owner = router.GetOwner();
    if (!owner || owner->GetConnectionCount() < 2)
        return std::nullopt;
    // Both ends have to be attached to an object; a loose end has no rectangle to bound the
    // channel.
    const CPtr<CBaseDo> a = owner->IsDetached(0) ? nullptr : owner->GetEndObject(0);
    const CPtr<CBaseDo> b = owner->IsDetached(1) ? nullptr : owner->GetEndObject(1);
    if (!a || !b)
        return std::nullopt;
    return std::pair<CRect, CRect>(Grown(GetObjectBounds(*a), m_margin, m_margin),
                                   Grown(GetObjectBounds(*b), m_margin, m_margin));
}

// Picks the two object edges that bound the middle segment and the direction it runs in. The low
// value is the edge of p's object and high that of q's, so low is the larger one when q lies to
// the left or above.
CConnectorGraph::Channel CConnectorGraph::ComputeChannel(const CConnectorDo& connector, const CPoint& p,
                                                         const CPoint& q, int side, const CRect& a,
                                                         const CRect& b)
{
    Channel channel;
    channel.low = p.x;
    channel.high = q.x;
    const auto vertical = [&](int low, int high, int direction) {
        channel = {low, high, direction, false, std::nullopt};
    };
    const auto horizontal = [&](int low, int high, int direction) {
        channel = {low, high, direction, true, std::nullopt};
    };
    const bool down = p.y < q.y;
    const bool right = p.x < q.x;
    const auto is = [side](int one, int other) { return side == one || side == other; };
    // With q to the lower right, a start side of Top or Right gives a vertical segment between a's
    // right and b's left edge, running down; Bottom or Left gives a horizontal one between a's
    // bottom and b's top. The other three cases mirror this.
    if (down && right) {
        if (is(Top, Right))
            vertical(a.right, b.left, 3);
        else if (is(Bottom, Left))
            horizontal(a.bottom, b.top, 2);
    } else if (down) {
        if (is(Top, Left))
            vertical(a.left, b.right, 3);
        else if (is(Bottom, Right))
            horizontal(a.bottom, b.top, 1);
    } else if (right) {
        if (is(Top, Left))
            horizontal(a.top, b.bottom, 2);
        else if (is(Bottom, Right))
            vertical(a.right, b.left, 0);
    } else {
        if (is(Top, Right))
            horizontal(a.top, b.bottom, 1);
        else if (is(Bottom, Left))
            vertical(a.left, b.right, 0);
    }
    const bool x = !channel.horizontal;
    // A vertical segment is shifted in x, a horizontal one in y. The ratio counts from the middle
    // towards q's side: low 1000, high 2000 and ratio 0.25 give 1750, while low 2000 and high 1000
    // give 1250.
    if (connector.HasOffsetPrecedence(x)) {
        const double middle = (channel.low + channel.high) / 2;
        channel.offset = int(middle + (channel.high - channel.low) * connector.GetOffsetRatio(x));
    }
    return channel;
}

std::optional<CConnectorGraph::ChannelLine> CConnectorGraph::channelLine(const CConnectorRouterGraph& router,
                                                                         const CPoint& start, const CPoint& end) const
{
    const auto sides = FacingEnds(router, start, end);
    const auto rects = sides ? GetEndRects(router) : std::nullopt;
    if (!rects || !router.GetOwner())
        return std::nullopt;
    const Channel channel = ComputeChannel(*router.GetOwner(), start, end, sides->first, rects->first, rects->second);
    int line = channel.Line();
    // A branch shares its group's line, where the group set one in its slot; a line dragged on its own wins.
    if (!channel.offset && router.IsInBranchMode())
        line = router.GetBranchLine(channel.horizontal).value_or(line);
    else if (!channel.offset && router.IsDragging())
        line = channel.horizontal ? router.GetDragPoint().y : router.GetDragPoint().x;
    return ChannelLine{line, channel.direction, channel.horizontal};
}

// Tells whether the node is at or past the channel line, seen in the direction from start to end.
// On success it also reports the segment to the router and turns the node's arrival into the
// channel's direction, so the search treats moving along the channel as going straight on.
bool CConnectorGraph::atChannel(CConnectorRouterGraph& router, const ChannelLine& channel, const CPoint& start,
                                const CPoint& end, CConnectorGraphNode& node)
{
    const CPoint at = NodePosition(node);
    bool reached = false;
    if (channel.horizontal)
        reached = start.y < end.y ? at.y >= channel.line : at.y <= channel.line;
    else
        reached = start.x < end.x ? at.x >= channel.line : at.x <= channel.line;
    if (!reached)
        return false;
    router.SetChannelSegment(channel.direction, at.x, at.y);
    node.arrival = channel.direction;
    return true;
}

// ---- Searching ----

void CConnectorGraph::resetSearch(const std::vector<CConnectorGraphNode*>& touched)
{
    // Every node a search did not open is still as the last reset left it.
    for (CConnectorGraphNode* node : touched) {
        node->searchState = CConnectorGraphNode::Unvisited;
        node->ResetSearch();
    }
}

// Returns the nodes from start to end, or an empty path if an exit has no node or no way is found.
// Equal exits give a path of one node.
std::vector<CConnectorGraphNode*> CConnectorGraph::FindPath(CConnectorRouterGraph& router, const CPoint& startExit,
                                                            const CPoint& endExit)
{
    switch (m_searchMode) {
    case 0: return searchAStar(router, startExit, endExit);
    case 1: return searchBreadthFirst(router, startExit, endExit);
    default:
        OC_VERIFY(false);
        return {};
    }
}

// One node discovered by the breadth-first search and the node it was discovered from.
struct CConnectorNodePair {
    CConnectorGraphNode* parent;
    CConnectorGraphNode* child;
};

std::vector<CConnectorGraphNode*> CConnectorGraph::searchBreadthFirst(CConnectorRouterGraph& router,
                                                                      const CPoint& startExit, const CPoint& endExit)
{
    std::vector<CConnectorGraphNode*> path;
    CConnectorGraphNode* start = NodeAt(startExit);
    CConnectorGraphNode* end = NodeAt(endExit);
    if (!start || !end)
        return path;
    const CPoint startLocation = router.GetStartLocation();
    const CPoint endLocation = router.GetEndLocation();
    // The start goes into the list at once, since resetSearch puts back only what is listed here.
    std::vector<CConnectorGraphNode*>& touched = m_touched;
    touched.assign(1, start);
    start->arrival = GetStartDirection(router);
    const std::optional<ChannelLine> channel = channelLine(router, startLocation, endLocation);
    bool checking = channel.has_value();
    // A route that shares an exit with this one may be run along, as connectors leaving the same
    // point are allowed to share their way.
    const auto ownEnds = [&](const CConnectorGraphNode& node) {
        return std::any_of(node.routeEnds.begin(), node.routeEnds.end(),
                           [&](const CPoint& p) { return p == startExit || p == endExit; });
    };
    std::deque<CConnectorGraphNode*> queue{start};
    // Nodes along another route wait until nothing else is left.
    std::deque<CConnectorGraphNode*> waiting;
    std::vector<CConnectorNodePair> pairs;
    CConnectorGraphNode* current = nullptr;
    while (current != end) {
        // A node left waiting may still lead on when nothing else does.
        if (queue.empty() && !waiting.empty()) {
            queue.push_back(waiting.front());
            waiting.pop_front();
        }
        if (queue.empty())
            break;
        CConnectorGraphNode* taken = nullptr;
        while (!taken && !queue.empty()) {
            CConnectorGraphNode* node = queue.front();
            queue.pop_front();
            // Both bits of the axis the node was entered on: arriving to the left (1) gives 2 | 4,
            // so a route along that row counts whichever way it went.
            const int along = (1 << node->arrival) | (1 << (3 - node->arrival));
            if (!(node->usedDirections & along) && !node->endNode) {
                taken = node;
            } else if (queue.empty()) {
                // The last node in the queue is taken even if it is occupied, or the search would
                // stop here. One waiting node moves up so that there is something to go on with.
                // The start, alone in the queue at first, is taken this way although Build marked
                // it as an end.
                if (!waiting.empty()) {
                    queue.push_back(waiting.front());
                    waiting.pop_front();
                }
                taken = node;
            } else if (node == end || ownEnds(*node)) {
                taken = node;
            } else {
                waiting.push_back(node);
            }
        }
        if (!taken)
            break;
        taken->searchState = CConnectorGraphNode::Expanded;
        // This has to come before arrival is read, because atChannel may change it. It succeeds
        // once per search, for the first node taken at the line.
        if (checking && atChannel(router, *channel, startLocation, endLocation, *taken))
            checking = false;
        const int arrival = taken->arrival;
        // Going straight on is tried first, then the other directions in turn: an arrival of 2
        // gives 2, 3, 0, 1. Since a node keeps the way it was first found, this favours routes
        // with fewer turns.
        for (int i = arrival; i < arrival + 4; ++i) {
            const int d = i % 4;
            CConnectorGraphNode* next = Neighbour(*taken, d);
            if (!next || next->searchState != CConnectorGraphNode::Unvisited)
                continue;
            next->arrival = d;
            pairs.push_back({taken, next});
            next->searchState = CConnectorGraphNode::Found;
            touched.push_back(next);
            queue.push_back(next);
            if (next == end)
                break;
        }
        current = taken;
    }
    if (current == end) {
        std::unordered_map<const CConnectorGraphNode*, CConnectorGraphNode*> parents;
        // A node is found only once, so each child has a single parent and the walk back from the
        // end leads to the start.
        for (const CConnectorNodePair& pair : pairs)
            parents.emplace(pair.child, pair.parent);
        for (CConnectorGraphNode* node = end; node;) {
            path.push_back(node);
            // Each node remembers the exits of the routes over it; later searches compare these to
            // see whether they may share its edges.
            node->routeEnds.push_back(startExit);
            node->routeEnds.push_back(endExit);
            if (node == start)
                break;
            const auto parent = parents.find(node);
            node = parent == parents.end() ? nullptr : parent->second;
        }
        std::reverse(path.begin(), path.end());
    }
    resetSearch(touched);
    start->endNode = true;
    end->endNode = true;
    return path;
}

// Finds the route by lowest cost, with turns dearer than straight steps. Unlike the breadth-first
// search, which only puts occupied nodes off, it refuses used edges outright unless the route
// shares an exit, so it can fail where the other gets through.
std::vector<CConnectorGraphNode*> CConnectorGraph::searchAStar(CConnectorRouterGraph& router, const CPoint& startExit,
                                                               const CPoint& endExit)
{
    std::vector<CConnectorGraphNode*> path;
    CConnectorGraphNode* start = NodeAt(startExit);
    CConnectorGraphNode* end = NodeAt(endExit);
    if (!start || !end)
        return path;
    const CPoint startLocation = router.GetStartLocation();
    const CPoint endLocation = router.GetEndLocation();
    // The open set and the list of nodes to reset are kept from one search to the next: a spread's routes run
    // hundreds of searches on one graph.
    std::vector<CConnectorGraphNode*>& touched = m_touched;
    touched.assign(1, start);
    start->arrival = GetStartDirection(router);
    const int endDirection = GetEndDirection(router);
    const bool enteredVertically = endDirection == 3 || endDirection == 0;
    // The estimate weighs columns and rows by the direction at the end. For an end 4 columns and 2
    // rows away it is 4 * 10 + 2 * 5 = 50 with a vertical direction and 40 otherwise. No weight
    // exceeds the 10 of the cheapest step, so the estimate does not overstate the cost still to
    // come.
    const int wx = enteredVertically ? 10 : 5;
    const int wy = enteredVertically ? 5 : 10;
    const int endColumn = ColumnOf(*end);
    const int endRow = RowOf(*end);
    // Where the route turns into the channel between facing ends is fixed for the whole search: worked out once
    // rather than at every node taken, which read the end objects' bounds each time.
    const std::optional<ChannelLine> channel = channelLine(router, startLocation, endLocation);
    bool checking = channel.has_value();
    // Neighbour without its checks: the start is a node of this graph, so the whole block is made.
    CConnectorGraphNode* const nodes = m_nodes.data();
    const int columns = int(m_xLines.size());
    const int rows = int(m_yLines.size());
    const auto step = [nodes, columns, rows](const CConnectorGraphNode& from, int d) -> CConnectorGraphNode* {
        if (!(from.openDirections & (1 << d)))
            return nullptr;
        switch (d) {
        case 0:
            return from.row > 0 ? nodes + (from.index - columns) : nullptr;
        case 1:
            return from.column > 0 ? nodes + (from.index - 1) : nullptr;
        case 2:
            return from.column + 1 < columns ? nodes + (from.index + 1) : nullptr;
        default:
            return from.row + 1 < rows ? nodes + (from.index + columns) : nullptr;
        }
    };
    OCBinaryHeap& open = m_open;
    open.Clear();
    open.Add(start);
    start->searchState = CConnectorGraphNode::Open;
    CConnectorGraphNode* current = nullptr;
    while (current != end && !open.IsEmpty()) {
        auto* node = static_cast<CConnectorGraphNode*>(open.PopLowest());
        OC_VERIFY(node->searchState == CConnectorGraphNode::Open);
        node->searchState = CConnectorGraphNode::Closed;
        current = node;
        if (node == end)
            break;
        bool channelHere = false;
        // Tested before arrival is read: the first node at the line has its arrival turned, and
        // the step into the channel then costs no more than going straight.
        if (checking && atChannel(router, *channel, startLocation, endLocation, *node))
            channelHere = true, checking = false;
        const int arrival = node->arrival;
        const bool ownEnds = std::any_of(node->routeEnds.begin(), node->routeEnds.end(), [&](const CPoint& p) {
            return p == startExit || p == endExit;
        });
        for (int d = 0; d < 4; ++d) {
            if (!ownEnds && (node->usedDirections & (1 << d)))
                continue;
            CConnectorGraphNode* next = step(*node, d);
            if (!next || next->searchState == CConnectorGraphNode::Closed)
                continue;
            // Costs count steps between lines, not distance. From a node at 30, going straight on
            // gives 40 and turning 45; the two exceptions below make certain turns cheaper, at the
            // channel and at a start with connection id -1.
            int cost = node->g + 15;
            if (d == arrival)
                cost = node->g + 10;
            else if (channelHere && d == (arrival + 1) % 4)
                cost = node->g + 14;
            else if (node == start && router.GetStartConnectionId() == -1 && d == 3 - arrival)
                cost = node->g + 10;
            const int h = std::abs(next->column - endColumn) * wx + std::abs(next->row - endRow) * wy;
            // The node's values are written before the heap is told through Add or Lower, so that
            // it is placed by the new ones.
            const auto take = [&] {
                next->arrival = d;
                next->parent = node;
                next->g = cost;
                next->h = h;
                next->f = cost + h;
            };
            if (next->searchState == CConnectorGraphNode::Unvisited) {
                take();
                touched.push_back(next);
                open.Add(next);
                next->searchState = CConnectorGraphNode::Open;
            } else if (next->searchState == CConnectorGraphNode::Open) {
                // Only a strictly better way replaces the one found first.
                if (next->f > cost + h) {
                    take();
                    open.Lower(next);
                }
            } else {
                take();
                OC_VERIFY(false);
            }
        }
    }
    if (current == end) {
        // The parent links have to be followed before resetSearch runs. The walk stops at the
        // start explicitly and does not count on its parent being null.
        for (auto* node = end; node; node = static_cast<CConnectorGraphNode*>(node->parent)) {
            path.push_back(node);
            node->routeEnds.push_back(startExit);
            node->routeEnds.push_back(endExit);
            if (node == start)
                break;
        }
        std::reverse(path.begin(), path.end());
    }
    open.Clear();
    resetSearch(touched);
    start->endNode = true;
    end->endNode = true;
    return path;
}

// Quick test to spare a search that would flood the grid in vain from the start. True means the
// end cannot be reached; false only means that this was not shown. The rules for a step have to
// match those in searchAStar, or routes it could find would be ruled out.
bool CConnectorGraph::IsEndShutOff(const CPoint& startExit, const CPoint& endExit)
{
    CConnectorGraphNode* start = NodeAt(startExit);
    CConnectorGraphNode* end = NodeAt(endExit);
    if (!start || !end || start == end)
        return false;
    // Backwards from the end over the steps FindPath may take into each node: the nodes from which the end can
    // be reached. A search reaches every node it can, so when this set closes without the start, it fails. A
    // set that grows past the budget is left to the search itself.
    constexpr size_t kBudget = 40;
    constexpr int kMarked = 5;   // no search state: every node is Unvisited between searches
    const int columns = int(m_xLines.size());
    const int rows = int(m_yLines.size());
    std::vector<CConnectorGraphNode*> reached{end};
    end->searchState = kMarked;
    bool shut = true;
    // The list grows while it is gone through, hence the index. The reference is to the node and
    // not to the list's slot, so it stays valid when the list reallocates.
    for (size_t i = 0; i < reached.size() && shut; ++i) {
        const CConnectorGraphNode& to = *reached[i];
        const int column = ColumnOf(to);
        const int row = RowOf(to);
        // The neighbour on each side (up 0, left 1, right 2, down 3), which steps back in direction 3 - side.
        CConnectorGraphNode* sides[4] = {
            row > 0 ? GetNode(to.index - columns) : nullptr,
            column > 0 ? GetNode(to.index - 1) : nullptr,
            column + 1 < columns ? GetNode(to.index + 1) : nullptr,
            row + 1 < rows ? GetNode(to.index + columns) : nullptr,
        };
        for (int side = 0; side < 4 && shut; ++side) {
            CConnectorGraphNode* from = sides[side];
            const int d = 3 - side;
            if (!from || from->searchState == kMarked || !(from->openDirections & (1 << d)))
                continue;
            const bool ownEnds = std::any_of(from->routeEnds.begin(), from->routeEnds.end(), [&](const CPoint& p) {
                return p == startExit || p == endExit;
            });
            if (!ownEnds && (from->usedDirections & (1 << d)))
                continue;
            // The node is marked and listed even when this settles the answer, so the loop at the
            // end puts its state back as well.
            if (from == start || reached.size() >= kBudget)
                shut = false;
            from->searchState = kMarked;
            reached.push_back(from);
        }
    }
    // The marks must not outlast the call: searchAStar knows no such state and would run into its
    // OC_VERIFY(false), and searchBreadthFirst would take the node for one already visited.
    for (CConnectorGraphNode* node : reached)
        node->searchState = CConnectorGraphNode::Unvisited;
    return shut;
}

// Sets the same end marks a search leaves, found or not, so that a search passed over does not
// change how later routes treat these exits.
void CConnectorGraph::MarkSearchEnds(const CPoint& startExit, const CPoint& endExit)
{
    CConnectorGraphNode* start = NodeAt(startExit);
    CConnectorGraphNode* end = NodeAt(endExit);
    if (!start || !end)
        return;
    start->endNode = true;
    end->endNode = true;
}

void CConnectorGraph::GetGraphOutline(O2DOutline& outline)
{
    constexpr int kArm = 2000;
    O2DArrayPoint stars;
    for (int i = 0; i < GetNodeCount(); ++i) {
        CConnectorGraphNode* node = GetNode(i);
        const CPoint p = NodePosition(*node);
        stars.Add(p);
        // The arms stand in the order of the directions, so d picks both the bit and the arm. A
        // closed edge shows as a missing arm.
        const CPoint arms[] = {{0, -kArm}, {-kArm, 0}, {kArm, 0}, {0, kArm}};
        for (int d = 0; d < 4; ++d) {
            if (!(node->openDirections & (1 << d)))
                continue;
            stars.Add(CPoint(p.x + arms[d].x, p.y + arms[d].y));
            // Each arm returns to the node, so the next one starts from its centre.
            stars.Add(p);
        }
    }
    outline.Add(O2DPolyPolygon(stars, false), false);
    O2DArrayPoint lines;
    for (int x : m_xLines) {
        // Each line is drawn out and back, so the move on to the next x line runs along y = 0 and
        // not across the grid. The length is fixed at 50000 and does not follow the grid's extent.
        lines.Add(CPoint(x, 0));
        lines.Add(CPoint(x, 50000));
        lines.Add(CPoint(x, 0));
    }
    for (int y : m_yLines) {
        lines.Add(CPoint(0, y));
        lines.Add(CPoint(50000, y));
        lines.Add(CPoint(0, y));
    }
    outline.Add(O2DPolyPolygon(lines, false), false);
}
