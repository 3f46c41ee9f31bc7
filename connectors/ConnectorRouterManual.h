#pragma once
// CConnectorRouterManual: the custom router. The path runs through a node list the person edits with the node
// tool; the first and the last node stay on the connector's ends, every other node stays where it was put.
// Interior nodes move with the connector; an end node moves only while its end is free.
#include "connectors/ConnectorRouter.h"

class CConnectorRouterManual : public CConnectorRouter {
    OC_DECLARE_DYNCREATE()
public:
    // At most this many nodes are read from a file; a longer list keeps only the two ends.
    static constexpr int kMaxNodes = 10000;

    void CopyFrom(const CConnectorRouter& other) override;
    void GetSegmentMidPoints(O2DArrayPoint& points) const override;
    void GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const override;
    // SetNode and MoveSegment change the nodes only; the caller re-routes when the drag ends.
    void SetNode(int index, const CPoint& point) override;
    // Moves segment index (nodes index and index + 1) so that its midpoint lands on point.
    void MoveSegment(int index, const CPoint& point) override;
    void InsertNode(int index, const CPoint& point) override;
    void DeleteNode(int index) override;
    void RouteIntoOutline(O2DOutline& outline, bool redraw, bool flag) override;
    void SetNodes(const O2DArrayPoint& nodes) override;
    void SetNodeAt(int& index, const CPoint& point) override;
    void Transform(const O2DLtGeneral& t) override;
    // The first and last nodes on the owner's end points; fewer than two nodes become those two.
    void UpdateEnds() override;
    bool HasEditableNodes() const override { return true; }

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    const O2DArrayPoint& GetNodeList() const { return m_nodes; }

private:
    // Updates the owner's ends and path after a change of the list.
    void rerouteOwner();

    O2DArrayPoint m_nodes;
};
