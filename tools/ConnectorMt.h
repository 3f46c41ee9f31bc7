#pragma once
// CConnectorMt: the connector tool. A drag from one object's connection point to another object makes a new
// connector between them (a press away from any point starts a free end, a release away from any object ends
// free; a release inside an object attaches to its automatic point). Its kind is the router of new connectors:
// 0 direct, 1 right angle, 2 automatic. Over a connector alone, or over one with Ctrl held where it crosses
// other objects, the tool edits it as the connector node tool does: a press selects it, and the selected
// connector's ends, bends and segments drag as they do there, so that connectors are mended without a change
// of tool.
#include "connectors/ConnectionPointTable.h"
#include "tools/ConnectorNodeMt.h"

#include <memory>

class CConnectorGraph;

class CConnectorMt : public CConnectorNodeMt {
public:
    // The hit mode of a drag that draws a new connector, past the node tool's and the dimension tool's modes.
    static constexpr int kDrawMode = HitMode::Tool + 14;
    // The context bar of the connector tools: the connector and dimension tools, the connector kinds and the
    // connection-point tool, then the line controls (0 is a separator).
    static constexpr int kContextBar[] = {1856, 1315, 0, 1371, 1369, 1370, 1372, 0, 1199, 183, 0, 1748, 0, 184, 0, 1747};

    CConnectorMt();
    ~CConnectorMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CConnectorMt"); }
    bool IsCreatingObject() const override { return true; }
    bool IsToggleTarget() const override { return true; }
    bool IsNodeTool() const override { return false; }
    // Whatever is selected, the tool stays: it draws new connectors.
    bool AcceptsSelection(const CSelection*) const override { return true; }
    bool AdaptToSelection() override { return false; }

    int GetConnectorKind() const { return m_kind; }
    void SetConnectorKind(int kind) { m_kind = kind; }

    void OnActivate() override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    // While no drag runs: the points of the object a press would start at, that point framed.
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // Whether the hit mode is one of the node tool's, editing a connector rather than drawing one.
    static bool IsEditMode(int mode);

    // The connection points of the spread, collected when a drag starts.
    const CConnectionPointTable& GetConnectionPoints() const { return m_points; }
    // How far from a connection point (spread units) a press or release still takes it.
    int GetSearchRadius(int spread) const { return SearchRadius(*this, spread); }
    // The same for any connector tool.
    static int SearchRadius(const CBaseMt& tool, int spread);
    // Overlay drawing shared by the connector tools, in the pen and brush the context holds: the connection points
    // of object on spread (its centre and own points round, its own points crossed, its sides as diamonds), and
    // the frame around a point (spread coordinates) an end holds or would take.
    static void DrawObjectPoints(const CBaseMt& tool, OrvexGDI::CAlphaBitmapRC& context, CBaseDo& object,
                                 int spread, bool dimension);
    static void DrawPointHighlight(const CBaseMt& tool, OrvexGDI::CAlphaBitmapRC& context, const CPoint& point,
                                   int spread);

private:
    class ConnectDrag;
    // The connection point the mouse is over while no drag runs, for the hover feedback.
    struct Hover {
        int spread = -1;
        CPtr<CBaseDo> object;
        CPoint point;
        // A connector lies under the mouse, which Ctrl would let the tool edit.
        bool overConnector = false;
    };

    // The start object's connection points and the start point framed.
    void renderStart(OrvexGDI::CAlphaBitmapRC& context, CBaseDo* object, const CPoint& point, int spread);
    // Lets the node tool take the mouse over a connector; false when the point starts a new connector instead.
    bool hitTestConnectorEdit(UINT flags, const CPoint& point, int& feedback, bool& overConnector);
    void setHover(const Hover& hover, int& feedback);
    // An end for the status line: where it lies, in ruler coordinates.
    QString describeEnd(const CConnectionPoint& end) const;

    // Collects the spread's connection points unless the table already holds them for the document as it stands.
    void collectPoints(int spread, bool force);
    // The tool's own grid, sharing the document's settings.
    CConnectorGraph* drawingGraph();

    int m_kind = 0;
    UINT m_pressFlags = 0;   // Shift and Ctrl at the press that starts a connector
    CConnectionPointTable m_points;
    // The grid an automatic connector is routed on while it is drawn, before it belongs to the spread.
    std::unique_ptr<CConnectorGraph> m_graph;
    // What the table was collected for; compared only, never followed.
    const void* m_pointsSpread = nullptr;
    int m_pointsChangePos = -1;
    Hover m_hover;   // under GetToolLock()
};
