#pragma once
// CDimensionLineDo: the draw object of a dimension line. Its measured points are its records, its router (a
// dimension router) lays out the extension lines, the dimension line and the room for the text, and its text
// always shows the measured value written by its dimension style. Every re-route rewrites the text, lays the
// lines out around it and puts the turned text at the router's text point. Only the dimension line carries the
// line style's ends; the extension lines are drawn without.
//
// A measured point is free, or attached to the object measured there: it then keeps its place on that object
// and follows it when the object is moved or turned. While the line is in the document the object lists
// it (as it lists connectors), so its notice reaches the line; a line out of the document lets go of its objects.
// Threads: the route is replaced on the user-interface thread under m_routeLock, which drawing threads take to
// copy it.
#include "connectors/DimensionRouter.h"
#include "objects/Connector.h"
#include "objects/FilledDo.h"
#include "objects/ObjectVisitor.h"

#include <memory>
#include <mutex>
#include <vector>

class CDsBase;
class CDimensionLineDo;
class O2DOutline;

// Re-measures (update) or gathers (collect) the dimension lines it visits.
class CDimensionVisitor : public CObjectVisitor {
public:
    CDimensionVisitor() = default;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    bool update = false;
    bool updated = false;
    bool collect = false;
    // The gathered lines, in visit order (not counted: the walk's document holds them).
    std::vector<CDimensionLineDo*> lines;
};

class CDimensionLineDo : public CFilledDo, public CDimensionRouterOwner, public IConnector {
    OC_DECLARE_DYNCREATE()
public:
    CDimensionLineDo();
    ~CDimensionLineDo() override;

    // ---- Measured points ----
    int GetConnectionCount() const override;
    // New records start at (0, 0) and free.
    void SetConnectionCount(int count) override;
    CPoint GetConnectionLocation(int index) const override;
    void SetLocation(int index, const CPoint& point);
    CPtr<CBaseDo> GetEndObject(int index) const override;
    int GetConnectionId(int index) const override;
    // The object measured at an end (null frees it) and the connection point there (-1 for none). The point
    // keeps its present place on the object.
    void SetConnection(int index, CBaseDo* object, int connectionId) override;
    // Link numbers of points 0 and 1, which carry them across a copy of the line with its objects.
    int GetEndLinkNumber(int end) const override;
    void SetEndLinkNumber(int end, int number) override;
    // The router holds no link back to anything counted: it stays, so that a released line still lays out.
    void ClearRouter() override {}
    void ClearEndObjects();
    // Whether the point at index follows an object (the line is in the document and the object lists it).
    bool IsAttached(int index) const;

    // ---- Router ----
    CDimensionRouter* GetRouter() const { return m_router.get(); }
    // Takes the router, sizes the records by it, gives an angular router an angular style (keeping what of the
    // old style fits it) and re-routes.
    void SetRouter(std::unique_ptr<CDimensionRouter> router);

    // ---- Style ----
    const CDsBase& GetDimensionStyle() const { return *m_style; }
    // With kReplace in mask the style becomes a copy of style of the same kind; otherwise the masked fields are
    // merged through the current style's own filters. Re-routes.
    void SetDimensionStyle(const CDsBase& style, int mask);
    bool GetDisplayUnits() const { return m_displayUnits; }
    void SetDisplayUnits(bool on);

    // ---- Text ----
    CRect GetTextRect() override;
    int GetTextPos() const override;
    // The measurement as the style writes it.
    QString GetMeasurementText() const;
    void UpdateMeasurementText();
    // Fits the text on the router's text point: above, on or below the line, turned with it.
    void PositionText();

    // ---- Route ----
    // Lays the line out again; drag (while the user drags) keeps the text and draws the text box instead.
    void Reroute(bool drag);
    // A copy of the sub-paths the router built.
    O2DOutline GetRouteOutline() const;
    void AcceptDimensionVisitor(CDimensionVisitor& visitor);

    // ---- CBaseDo ----
    void GetCurves(O2DPolyPolyCurve& curves) override;
    QString GetTypeName() const override;
    bool SupportsAttribute(int kind) override;
    // Takes the records, router, style (of its kind), display-units flag and look of other.
    void CopyFrom(CBaseDo* other) override;
    void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {}) override;
    // Moves the free measured points (attached ones stay on their objects); the text is placed again rather
    // than scaled.
    void Transform(const O2DLtGeneral& t) override;
    void NotifyConnectors(int code, void* data) override;
    void OnConnectedObjectChanged(CBaseDo* source, int code, void* data) override;
    bool IsAttachedTo(const CBaseDo* object) const override;
    void OnTextChanged() override;
    bool IsShapeClosed() const override { return false; }
    CRect GetExtraBounds() override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void ConvertToCurves(DrawObjectList& out) override;
    void DrawShape(CRenderContextStack* stack) override;
    void RenderShape(RenderTargetContext* context) override;

    // ---- Persist: the filled object's properties, "Connections" (each "DestID" of an attached point's object,
    // "ConnectionID", "Location"),
    // "Router", "DisplayUnits", "IgnoreTextChanges" and the style as "DimStyleObject" ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // The line style sub-path index of an outline with count sub-paths is drawn with: both ends of style, only
    // its start, only its finish, or none.
    enum class SegmentEnds { Both, StartOnly, FinishOnly, None };
    static SegmentEnds GetSegmentEnds(int index, int count);

private:
    struct Record {
        CPoint location;
        CPtr<CBaseDo> object;
        int connectionId = -1;
        CPoint local;   // the location in the object's own space
        // A copy's point is free, but keeps the connection point it had, to take on its copied object.
        int copiedConnectionId = -1;
    };
    // The line is in the document (on a layer or in a container), where its objects list it.
    bool inDocument() const;
    void attachObjects();
    void detachObjects();
    void detach(const CPtr<CBaseDo>& object);
    void updateLocal(Record& record) const;
    // Where a point measured on object lies now.
    static CPoint followedPoint(const Record& record, CBaseDo& object);
    void makeText();
    std::unique_ptr<OrvexGDI::CLineStyle> segmentStyle(const OrvexGDI::CLineStyle& style, int index,
                                                       int count) const;
    void readRecords(IClassProperty* node);

    std::vector<Record> m_records;
    std::unique_ptr<CDimensionRouter> m_router;
    std::unique_ptr<CDsBase> m_style;
    mutable std::mutex m_routeLock;
    std::unique_ptr<O2DOutline> m_route;
    int m_ignoreTextChanges = 0;
    bool m_displayUnits = true;
    int m_endLinkNumber[2] = {-1, -1};
};
