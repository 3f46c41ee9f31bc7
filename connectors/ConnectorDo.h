#pragma once
// CConnectorDo: a line that joins a fixed number of ends (two for connectors). Each end is free, at a stored
// location, or attached to a connection point of another object, which it then follows. The router makes the
// path between the ends; the connector keeps it as polygons (straight, right-angle and custom routers) or as
// curves (the automatic router), never both.
//
// Keeping up to date always takes two steps in this order: UpdateConnections (end locations from the end objects)
// and Reroute (the path from the router).
#include "connectors/ConnectorRouter.h"
#include "objects/Connector.h"
#include "objects/FilledDo.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class CConnectorBranchGroup;
class O2DOutline;
class O2DPolyCurve;

class CConnectorDo final : public CFilledDo, public IConnector {
    OC_DECLARE_DYNCREATE()
public:
    // One end.
    struct End {
        CPoint location;               // for an attached end: its connection point at the last update
        CPtr<CBaseDo> object;          // null for a free end
        CPtr<CBaseDo> replacement;     // announced by event 1, takes the end over at event 2
        int connectionId = -1;         // -1 none (stays at location), 0 automatic, 1.. that point
        bool detached = false;         // the end object left the document, or the connector left its lists
        // A copy's end whose object was left out of the copy: that object's "ID", written as the end's DestID
        // while the end is free, so that the copy pasted back joins the object again.
        quint32 copiedDestId = 0xFFFFFFFFu;
    };

    CConnectorDo();
    ~CConnectorDo() override;

    // How many connectors exist in the whole program, in documents, undo steps and clipboards alike: with none, no
    // spread can hold one, and a re-route need not look through a spread's objects for them.
    static int LiveCount() { return s_liveCount.load(std::memory_order_acquire); }

    // ---- Kind queries ----
    virtual bool IsDimensionLine() const { return false; }

    // ---- Router ----
    // Takes a copy of router, sizes the ends to it and, unless it routes through the graph, re-routes.
    virtual void SetRouter(const CConnectorRouter& router, bool redraw);
    CConnectorRouter* GetRouter() const { return m_router.get(); }
    bool HasConnectorRouter() const { return m_router && m_router->IsConnectorRouter(); }
    int GetRouterKind() const { return m_router ? m_router->GetKind() : -1; }

    // ---- Routing ----
    // End locations from the end objects' connection points; automatic ends choose their nearest point.
    void UpdateConnections();
    // Makes the path again. Without a router a straight one is made (a failed check).
    void RoutePath(bool redraw);
    // RoutePath, moving fills and transparency with the path's bounds when it is routed as a polygon.
    virtual void Reroute(bool redraw);
    // The path as polygons holds at least one polygon.
    bool HasRoutedOutline() const;
    void GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const;

    // ---- Ends ----
    int GetConnectionCount() const override;
    void SetConnectionCount(int count) override;
    CPtr<CBaseDo> GetEndObject(int end) const override;
    int GetConnectionId(int end) const override;
    void SetConnection(int end, CBaseDo* object, int connectionId) override;
    void SetLocation(int end, const CPoint& location);
    // Marks a free end of a copy with the "ID" of the object the end stood on (see End::copiedDestId); attaching
    // the end anywhere forgets it.
    void KeepCopiedDestination(int end, quint32 id);
    CPoint GetLocation(int end) const;
    bool IsDetached(int end) const;
    // Appends an end (as a file or a paste resolves it); the object lists the connector.
    void AddConnection(CBaseDo* object, const CPoint& location, int connectionId);
    // The object at the other end of the one object is at; null when object is at neither end.
    CBaseDo* GetOtherEnd(const CBaseDo* object, int& end, int& connectionId) const;
    bool IsConnectedTo(const CBaseDo* object) const;
    // a for p == b, b for p == a, else the one farther from p.
    CPoint GetFartherEndLocation(const CPoint& p) const;
    int GetEndLinkNumber(int end) const override;
    void SetEndLinkNumber(int end, int number) override;
    void ClearRouter() override;

    // ---- Channel offsets of the automatic router ----
    double GetOffsetRatio(bool x) const { return x ? m_xOffsetRatio : m_yOffsetRatio; }
    bool HasOffsetPrecedence(bool x) const { return x ? m_xOffsetPrecedence : m_yOffsetPrecedence; }
    void SetOffsetRatio(bool x, double ratio, bool precedence);

    // ---- Branch group ----
    // The group of connectors sharing this one's connection point that it draws with; null for none. A plain
    // link: the group holds its members and clears it when it lets them go.
    CConnectorBranchGroup* GetBranchGroup() const { return m_branchGroup; }
    void SetBranchGroup(CConnectorBranchGroup* group) { m_branchGroup = group; }
    // Set when the channel segment is dragged; read and cleared when the group's shared lines are given out.
    bool IsOffsetChanged() const { return m_offsetChanged; }
    void SetOffsetChanged(bool changed) { m_offsetChanged = changed; }
    // The path as its group draws it: the stretch no member before it drew, as one polyline, without the line
    // ends that do not belong there. None: the path is drawn whole.
    struct BranchPath {
        O2DArrayPoint points;
        bool dropStart = false;
        bool dropFinish = false;
    };
    void SetBranchPath(std::optional<BranchPath> path);
    std::optional<BranchPath> GetBranchPath() const;
    // The side midpoint (1 top, 2 bottom, 3 right, 4 left) of the object nearest to location; -1 without sides.
    static int NearestSide(CBaseDo& object, const CPoint& location) { return nearestSide(object, location); }

    // ---- CBaseDo / CFilledDo overrides ----
    void Transform(const O2DLtGeneral& t) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    bool IsEmpty() override;
    bool HasSnapPoints() override { return false; }
    bool AcceptsConnectors() const override { return false; }
    bool HasLine() override { return true; }
    bool SupportsAttribute(int) override { return false; }
    bool Supports3dEffects() override { return false; }
    bool CanTakeFill() const override { return false; }
    bool IsShapeClosed() const override { return false; }
    void DrawShape(CRenderContextStack* stack) override;
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void NotifyConnectors(int code, void* data) override;
    void OnConnectedObjectChanged(CBaseDo* source, int code, void* data) override;
    bool IsAttachedTo(const CBaseDo* object) const override;
    void PruneConnectors() override;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void RenderCurves(OrvexGDI::IRenderTarget& target, const OrvexGDI::CGDIBrush& brush,
                      const OrvexGDI::CGDIPen& pen) override;

private:
    static inline std::atomic<int> s_liveCount{0};
    // The line style to draw the branch path with: the own one, its dropped ends taken off.
    std::unique_ptr<CLineStyle> branchLineStyle(const BranchPath& path) const;
    bool validEnd(int end) const { return end >= 0 && end < int(m_ends.size()); }
    int clampEnd(int end) const;
    // The point an automatic end takes: the connection point (index 1 and up) nearest to reference.
    static int nearestConnectionPoint(const O2DArrayPoint& points, const CPoint& reference);
    // For a right-angle route: the point of end whose path to the other end meets the end objects least, the
    // nearest to reference among those.
    int clearestConnectionPoint(const O2DArrayPoint& points, int end, const CPoint& reference) const;
    // The side midpoint (1 top, 2 bottom, 3 right, 4 left) of the object nearest to location; -1 without sides.
    static int nearestSide(CBaseDo& object, const CPoint& location);
    // Tells an automatic router the side of the end when it is its first or last.
    void syncRouterSide(int end);
    void readConnections(IClassProperty* node);

    std::unique_ptr<CConnectorRouter> m_router;
    std::vector<End> m_ends;
    std::unique_ptr<O2DOutline> m_outline;
    std::unique_ptr<O2DPolyCurve> m_curveOutline;
    double m_xOffsetRatio = 0.0;
    double m_yOffsetRatio = 0.0;
    bool m_xOffsetPrecedence = false;
    bool m_yOffsetPrecedence = false;
    int m_endLinkNumber[2] = {-1, -1};
    CConnectorBranchGroup* m_branchGroup = nullptr;   // not owned
    bool m_offsetChanged = false;
    std::optional<BranchPath> m_branchPath;   // under GetLock(): drawing threads read it
};

// The connector part of an object, or null.
CConnectorDo* AsConnectorDo(CBaseDo* object);
// Appends an object's connection points, in page space: index 0 the centre, 1 to 4 the top, bottom, right and
// left side midpoints (dimension: the frame points instead), then its user points. Returns how many come
// before the user points.
int CollectConnectionPoints(CBaseDo& object, O2DArrayPoint& points, std::vector<int>& kinds, bool dimension);
