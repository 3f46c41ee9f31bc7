#pragma once
// CConnectorGraph: the grid on which automatic connectors find their way around the obstacles of a spread.
// Vertical and horizontal lines cross at nodes; edges that run through an obstacle (grown by the standoff) are
// cut. Lines come from the connectors' exit points, the middles of narrow gaps between obstacles, the channels
// between facing end objects and a regular grid around it all. Nodes are made only when a search reaches them.
//
// Directions: 0 up, 1 left, 2 right, 3 down; the opposite of d is 3 - d; the bit of d is 1 << d.
#include "platform/common/OCBinaryHeap.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CBaseDo;
class CConnectorDo;
class CConnectorRouterGraph;
class CLayer;
class CSpread;
class O2DOutline;

class CConnectorGraphNode : public OCAStarNode {
public:
    // Found and Expanded are the breadth-first search's; Open and Closed the weighted search's.
    enum SearchState { Unvisited = 0, Found = 1, Expanded = 2, Open = 3, Closed = 4 };

    int index = 0;
    int column = 0;             // of the node's line in the x lines
    int row = 0;                // of its line in the y lines
    int usedDirections = 0;     // edges a routed connector runs along
    int openDirections = 15;    // edges that exist
    int arrival = 2;            // direction of the step that reached the node in the search
    int searchState = Unvisited;
    std::vector<CPoint> routeEnds;   // the exit points of every route through the node, two per route
    const CConnectorDo* connector = nullptr;   // the last connector routed through; compared only
    bool endNode = false;
};

class CConnectorGraph {
public:
    // What the graph asks of the document: the rectangle of a spread's pages, and the layer whose objects are
    // obstacles when a whole spread is rebuilt (the current one).
    struct DocumentAccess {
        std::function<CRect(const CSpread*)> pagesRect;
        std::function<const CLayer*(const CSpread*)> currentLayer;
    };
    // A channel between two facing end objects: the gap between their grown bounds, the direction a route
    // travels along the channel line and where that line lies.
    struct Channel {
        int low = 0;            // the start side's edge of the gap
        int high = 0;           // the end side's edge
        int direction = 3;
        bool horizontal = false;
        std::optional<int> offset;   // the line dragged away from the middle
        int Line() const { return offset ? *offset : (low + high) / 2; }
    };

    static constexpr int kStep = 10000;
    static constexpr int kRegularGap = 10000;
    static constexpr int kGapLineGap = 200;

    explicit CConnectorGraph(DocumentAccess access = {}, bool privateGraph = false);
    ~CConnectorGraph();
    CConnectorGraph(const CConnectorGraph&) = delete;
    CConnectorGraph& operator=(const CConnectorGraph&) = delete;

    const DocumentAccess& GetAccess() const { return m_access; }
    bool IsPrivate() const { return m_private; }
    // The space kept between connectors and obstacles.
    void SetMargin(int margin) { m_margin = margin; }
    int GetMargin() const { return m_margin; }
    // Bridges where routes cross: their radius, and the shortest span between two that stay apart.
    void SetBridges(int radius, int gap)
    {
        m_bridgeRadius = radius;
        m_bridgeGap = gap;
    }
    int GetBridgeRadius() const { return m_bridgeRadius; }
    int GetBridgeGap() const { return m_bridgeGap; }

    // While a scope lives, the graph keeps what its builds found walking a spread (its connectors and other
    // objects, in order) and builds for that spread take it from there: a pass that routes every connector of
    // a spread changes none of its objects, yet the graphs of one connector's own it falls back on would each
    // walk the whole spread again. Forgotten when the scope ends.
    class KeptWalkScope {
    public:
        explicit KeptWalkScope(CConnectorGraph& graph);
        ~KeptWalkScope();
        KeptWalkScope(const KeptWalkScope&) = delete;
        KeptWalkScope& operator=(const KeptWalkScope&) = delete;

    private:
        CConnectorGraph& m_graph;
        bool m_was;
    };
    // A graph made during such a pass (a connector's own) takes the walk that graph keeps.
    void UseKeptWalkOf(const CConnectorGraph* other) { m_walkSource = other; }

    // ---- Building ----
    // Rebuilds the graph for the spread: for one connector's route (connector set) or for every automatic
    // connector of it (connector null; a spread without connectors leaves the graph empty).
    void Build(CSpread* spread, CConnectorDo* connector);
    void AddPoint(const CPoint& p);
    void AddObstacle(const CRect& bounds);
    // Inserts v in order unless a line lies within minimumGap of it (0: only an equal line blocks).
    static void AddLine(int v, std::vector<int>& lines, int minimumGap);
    // The first line at or above min(a, b) when it lies below max(a, b), else -1.
    static int LineBetween(int a, int b, const std::vector<int>& lines);
    const std::vector<int>& GetXLines() const { return m_xLines; }
    const std::vector<int>& GetYLines() const { return m_yLines; }
    const std::vector<CRect>& GetObstacles() const { return m_obstacles; }

    // ---- Nodes ----
    int GetNodeCount() const { return int(m_xLines.size() * m_yLines.size()); }
    CConnectorGraphNode* NodeAt(const CPoint& p);
    CConnectorGraphNode* GetNode(int index)
    {
        // The block is made once the lines are final; the searches ask for nodes millions of times.
        if (index >= 0 && size_t(index) < m_nodes.size() && m_nodes.size() == m_xLines.size() * m_yLines.size())
            return &m_nodes[size_t(index)];
        return makeNode(index);
    }
    CPoint NodePosition(const CConnectorGraphNode& node) const
    {
        return CPoint(m_xLines[size_t(node.column)], m_yLines[size_t(node.row)]);
    }
    int ColumnOf(const CConnectorGraphNode& node) const { return node.column; }
    int RowOf(const CConnectorGraphNode& node) const { return node.row; }
    // The adjacent node that way; null when the edge is cut or the node lies on the border that way.
    CConnectorGraphNode* Neighbour(CConnectorGraphNode& node, int direction);
    void MarkEdgeUsed(CConnectorGraphNode& node, CConnectorGraphNode& previous);

    // ---- Ends and channels ----
    // The directions a route leaves its start side and enters its end side (3 without a side).
    static int DirectionOfSide(int side);
    int GetStartDirection(const CConnectorRouterGraph& router) const;
    int GetEndDirection(const CConnectorRouterGraph& router) const;
    // The sides of the two ends (-1 none) when they face each other, so that a channel lies between them.
    std::optional<std::pair<int, int>> FacingEnds(const CConnectorRouterGraph& router, const CPoint& start,
                                                  const CPoint& end) const;
    // Both end objects' bounds grown by the margin; none when an end has no object.
    std::optional<std::pair<CRect, CRect>> GetEndRects(const CConnectorRouterGraph& router) const;
    static Channel ComputeChannel(const CConnectorDo& connector, const CPoint& start, const CPoint& end, int startSide,
                                  const CRect& startRect, const CRect& endRect);
    // The obstacle rectangle of an object (its line bounds).
    static CRect GetObjectBounds(CBaseDo& object);

    // ---- Searching ----
    // The search FindPath makes (CConnectorMan::SearchMode); the document hands over its manager's.
    void SetSearchMode(int mode) { m_searchMode = mode; }
    int GetSearchMode() const { return m_searchMode; }
    // The chain of nodes from the node at start to the node at end, by the search mode: A* with bend costs, or
    // breadth-first with the fewest steps. Empty when there is no path, either point is no node, or the mode is
    // unknown (a failed check).
    std::vector<CConnectorGraphNode*> FindPath(CConnectorRouterGraph& router, const CPoint& start, const CPoint& end);
    // Whether the end lies in a small part of the graph that other routes' used edges and cut edges close off
    // from the start: a search from start would open all it can reach and fail. False when either is no node,
    // or when that cannot be told cheaply.
    bool IsEndShutOff(const CPoint& start, const CPoint& end);
    // What a search leaves on the graph when it fails: both its end nodes marked as ends.
    void MarkSearchEnds(const CPoint& start, const CPoint& end);

    // ---- Staleness ----
    void Invalidate() { m_stale = true; }
    bool IsStale() const { return m_stale; }

    // A picture of the grid: each node's open edges, then the lines.
    void GetGraphOutline(O2DOutline& outline);

private:
    CConnectorGraphNode* makeNode(int index);
    void clear();
    void addChannelLine(CConnectorRouterGraph& router);
    void addRegularLines(const CRect& pages, const CRect& area);
    void cutEdges();
    // The channel test of a search: true when the node lies at the channel; its arrival becomes the channel's.
    // The line where a route between facing ends turns into their channel, and the direction it turns to.
    struct ChannelLine {
        int line = 0;
        int direction = 0;
        bool horizontal = false;
    };
    std::optional<ChannelLine> channelLine(const CConnectorRouterGraph& router, const CPoint& start,
                                           const CPoint& end) const;
    // Whether the search reached the channel line at node; then the router's channel segment starts there.
    bool atChannel(CConnectorRouterGraph& router, const ChannelLine& channel, const CPoint& start, const CPoint& end,
                   CConnectorGraphNode& node);
    void resetSearch(const std::vector<CConnectorGraphNode*>& touched);
    std::vector<CConnectorGraphNode*> searchAStar(CConnectorRouterGraph& router, const CPoint& start, const CPoint& end);
    std::vector<CConnectorGraphNode*> searchBreadthFirst(CConnectorRouterGraph& router, const CPoint& start,
                                                         const CPoint& end);

    DocumentAccess m_access;
    bool m_private = false;
    int m_margin = 7200;
    int m_bridgeRadius = 7200;
    int m_bridgeGap = 7200;
    // Every node of the grid, made at once when the first is asked for: the lines are final by then, and one
    // block keeps a search's steps from node to neighbour near in memory.
    std::vector<CConnectorGraphNode> m_nodes;
    std::vector<int> m_xLines;
    std::vector<int> m_yLines;
    std::vector<CRect> m_obstacles;
    std::vector<CPoint> m_exitPoints;
    struct SpreadWalk {
        const CSpread* spread = nullptr;
        std::vector<CConnectorDo*> connectors;
        std::vector<CBaseDo*> objects;
    };
    // The spread's walk for Build: the one kept here or by the source graph, else a fresh one (kept when a
    // scope asks for it).
    const SpreadWalk& walkSpread(CSpread* spread, SpreadWalk& fresh);
    bool m_keepWalk = false;
    SpreadWalk m_keptWalk;
    const CConnectorGraph* m_walkSource = nullptr;   // not owned
    OCBinaryHeap m_open;
    std::vector<CConnectorGraphNode*> m_touched;
    int m_searchMode = 0;
    bool m_stale = true;
};
