#pragma once
// CConnectorRouter: makes the path of a connector (or a dimension line) between its ends. The class itself is the
// straight router, a polyline through the ends in record order; the other kinds derive from it and replace the
// operations they route differently. Every kind can be created by its class name, so a file names its router.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Point.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class CConnectorDo;
class O2DLtGeneral;
class O2DOutline;

class CConnectorRouter : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Kinds, as the connector commands and files number them.
    enum Kind {
        Straight = 0,
        DogLeg = 1,
        Graph = 2,
        Manual = 3,
        DimensionHorizontal = 4,
        DimensionVertical = 5,
        DimensionDiagonal = 6,
        DimensionAngle = 7,
        DimensionAuto = 8,
    };
    static constexpr int kKindCount = 9;

    CConnectorRouter();
    ~CConnectorRouter() override;
    CConnectorRouter(const CConnectorRouter&) = delete;
    CConnectorRouter& operator=(const CConnectorRouter&) = delete;

    // ---- Virtual operations, slot order ----
    // Takes the other router's owner (and each kind its own state); other is of the same class.
    virtual void CopyFrom(const CConnectorRouter& other);
    // How many connection records the owner keeps.
    virtual int GetConnectionCount() const { return 2; }
    virtual bool UsesGraph() const { return false; }
    virtual bool IsConnectorRouter() const { return true; }
    // The midpoint of every segment, where the tools put a segment handle.
    virtual void GetSegmentMidPoints(O2DArrayPoint& points) const;
    // The path's nodes; indices (when given) names the record each node comes from, -1 for a bend.
    virtual void GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const;
    virtual void SetNode(int, const CPoint&) {}
    virtual void MoveSegment(int, const CPoint&) {}
    virtual void InsertNode(int, const CPoint&) {}
    virtual void DeleteNode(int) {}
    // An event of an object at one of the owner's ends; code 6 (the selection was edited) re-routes a connector
    // that does not use the graph, and redraws it in the view passed as data.
    virtual void OnOwnerChanged(CBaseDo* source, int code, void* data);
    // Adds the path to outline.
    virtual void RouteIntoOutline(O2DOutline& outline, bool redraw, bool flag);
    virtual void GetGraphOutline(O2DOutline&) {}
    virtual void GetTextBoxOutline(O2DOutline&) {}
    virtual void SetNodes(const O2DArrayPoint&) {}
    virtual void SetNodeAt(int&, const CPoint&) {}
    // Moves the free ends, then (unless the graph routes it) updates and re-routes the owner.
    virtual void Transform(const O2DLtGeneral& t);
    virtual void UpdateEnds() {}
    virtual void ResetTextPosition() {}
    virtual void AutoPlace() {}
    virtual void BeginSegmentDrag(const CPoint&) {}
    virtual void EndSegmentDrag() {}
    virtual bool HasEditableNodes() const { return false; }
    virtual bool IsDimensionRouter() const { return false; }

    // ---- Persistence: the base keeps nothing of its own ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // ---- Owner ----
    // The connector whose path this router makes; a plain link, the connector owns the router.
    CConnectorDo* GetOwner() const { return m_owner; }
    void SetOwner(CConnectorDo* owner) { m_owner = owner; }
    // The kind of this router's class; -1 for a class outside the table.
    int GetKind() const;
    // A new router of the same class with this router's state.
    std::unique_ptr<CConnectorRouter> Clone() const;

protected:
    // The owner's end locations in record order; empty without an owner.
    O2DArrayPoint GetEndPoints() const;

private:
    CConnectorDo* m_owner = nullptr;
};

// The class name of a kind; empty outside 0..8.
QString ConnectorRouterClassName(int kind);
// Whether routers of the kind can be made (its class is built into the program).
bool IsConnectorRouterKindBuilt(int kind);
// A new router of the kind with that owner. A kind outside 0..8, or one whose class is not built, is a failed
// check and gives a straight router. The manual kind starts with the owner's first two end points as nodes.
std::unique_ptr<CConnectorRouter> CreateConnectorRouter(int kind, CConnectorDo* owner);
// A new router of the kind with the existing router's owner; the manual kind takes the existing nodes, so that
// the visible path stays.
std::unique_ptr<CConnectorRouter> CreateConnectorRouterFrom(int kind, const CConnectorRouter& existing);
