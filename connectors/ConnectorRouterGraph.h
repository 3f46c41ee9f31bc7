#pragma once
// CConnectorRouterGraph: the automatic router. It routes its connector with right-angled segments around the
// obstacles of the spread on the connector graph, keeps the middle segment between two facing objects in the
// channel between them (centred, or where the user dragged it), and keeps its path as a curve. It is routed with
// its spread: the graph is built once for all automatic connectors, which then avoid each other's lines.
#include "connectors/ConnectorBranchGroup.h"
#include "connectors/ConnectorRouter.h"

#include <optional>

class CConnectorGraph;
class CSpread;
class O2DPolyCurve;

class CConnectorRouterGraph : public CConnectorRouter {
    OC_DECLARE_DYNCREATE()
public:
    CConnectorRouterGraph();
    ~CConnectorRouterGraph() override;

    void CopyFrom(const CConnectorRouter& other) override;
    bool UsesGraph() const override { return true; }
    void GetSegmentMidPoints(O2DArrayPoint& points) const override;
    void GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const override;
    void MoveSegment(int segment, const CPoint& point) override;
    void OnOwnerChanged(CBaseDo* source, int code, void* data) override;
    void RouteIntoOutline(O2DOutline& outline, bool redraw, bool flag) override;
    void GetGraphOutline(O2DOutline& outline) override;
    void Transform(const O2DLtGeneral& t) override;
    void UpdateEnds() override;
    void BeginSegmentDrag(const CPoint& point) override;
    void EndSegmentDrag() override { m_dragging = false; }

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // Makes the path and adds it to curves as one curve. With redraw the graph is built for this connector
    // alone first; otherwise the graph of the spread is used as it stands (built when it lacks the ends).
    void Route(O2DPolyCurve& curves, bool redraw);
    // Routes on this graph (null: the document's) for the spread (null: the owner's), as a connector that is
    // being drawn does before it belongs to a spread.
    void SetGraph(CConnectorGraph* graph, CSpread* spread);
    CConnectorGraph* GetGraphInUse() const;

    // Sides: "StartConnectionId" and "EndConnectionId" (-1 none), and the sides automatic ends last chose.
    int GetStartConnectionId() const { return m_startConnectionId; }
    int GetEndConnectionId() const { return m_endConnectionId; }
    void SetStartConnectionId(int id) { m_startConnectionId = id; }
    void SetEndConnectionId(int id) { m_endConnectionId = id; }
    int GetStartSideChosen() const { return m_startSideChosen; }
    int GetEndSideChosen() const { return m_endSideChosen; }
    void SetSidesChosen(int start, int end);

    // Where the route leaves the start object and enters the end object.
    CPoint GetExitPoint(int end) const;
    const CPoint& GetStartExit() const { return m_startExit; }
    const CPoint& GetEndExit() const { return m_endExit; }
    const CPoint& GetStartLocation() const { return m_startLocation; }
    const CPoint& GetEndLocation() const { return m_endLocation; }

    // Whether the route hops over another connector at the node of that index in the path.
    bool IsBridgeNode(int index, const std::vector<class CConnectorGraphNode*>& path) const;

    // The segment on which the route met its channel (direction, x, y), set by the search.
    void SetChannelSegment(int direction, int x, int y);
    // Whether a point lies on the channel segment (within a unit across it): that segment alone can be dragged,
    // and moves the channel line within its gap. False before a route met its channel.
    bool IsOnChannelSegment(const CPoint& point) const;
    bool IsDragging() const { return m_dragging; }

    // Branch mode: the lines the connector shares with its branch group, and the group's point and object
    // centre that tell which slot its channel takes. Kept until the next re-route of the spread gives new ones.
    void SetBranchLines(const ConnectorBranchLines& lines, const CPoint& groupPoint, const CPoint& groupCentre);
    void ClearBranchLines() { m_branch.reset(); }
    bool IsInBranchMode() const { return m_branch.has_value(); }
    // The shared line for a channel of that orientation, when the group set one in its slot.
    std::optional<int> GetBranchLine(bool horizontalChannel) const;
    const CPoint& GetDragPoint() const { return m_dragPoint; }

private:
    struct ChannelSegment {
        int direction = 0;
        int x = 0;
        int y = 0;
    };

    // The route points and the curve from a found path.
    void buildRoute(std::vector<class CConnectorGraphNode*>& path, O2DPolyCurve& curves);
    // A straight path between the ends, when no route exists even around the end objects alone.
    void routeStraight(O2DPolyCurve& curves);
    // Adds the half circle over the crossing at path[index] (merged with the crossings right after it);
    // returns the index of the last crossing it spans.
    int addBridge(O2DCurve& curve, const std::vector<class CConnectorGraphNode*>& path, int index) const;
    void snapChannelSegment(const O2DPolyCurve& curves);
    // Whether the lines crossing the path at the node (its neighbours across, both ways) belong to two other
    // members of this connector's branch group.
    bool joinsItsOwnBranches(class CConnectorGraphNode& node, int across, int back) const;
    void computeMidPoints();

    CConnectorGraph* m_graph = nullptr;   // not owned
    CSpread* m_spread = nullptr;   // not owned
    O2DArrayPoint m_routePoints;
    O2DArrayPoint m_midPoints;
    std::optional<ChannelSegment> m_channel;
    CPoint m_startLocation;
    CPoint m_endLocation;
    CPoint m_startExit;
    CPoint m_endExit;
    int m_startConnectionId = -1;
    int m_endConnectionId = -1;
    int m_startSideChosen = -1;
    int m_endSideChosen = -1;
    struct Branch {
        ConnectorBranchLines lines;
        CPoint point;
        CPoint centre;
    };
    std::optional<Branch> m_branch;   // not copied: a copy is no member of the group
    CPoint m_dragPoint;
    bool m_dragging = false;
    bool m_firstAttempt = true;
};
