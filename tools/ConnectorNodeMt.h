#pragma once
// CConnectorNodeMt: the node tool of a selected connector. Its ends drag from one connection point to another
// (or off into free space) as one "Change Connection" step; its bends and inner segments drag as one "Change
// Route" step, which gives a connector of another kind the custom router first so that its path stays; Delete
// removes the bend under the last press. The first and last nodes cannot be deleted. A selected dimension line
// shows its measured points and text handle to drag (Shift keeps the text level with or plumb over where the
// drag began); a drag from its label moves the text as well, and a click on the label puts the text controls on
// the context bar in place of the line and style controls, whose choices are one step each on the line. A press
// on an object away from the handles selects it: nothing here moves a whole connector.
#include "connectors/ConnectionPointTable.h"
#include "tools/NodeMt.h"

class CConnectorDo;
class CDimensionLineDo;
class CDsBase;
class CCmdUI;

class CConnectorNodeMt : public CNodeMt {
public:
    // Hover modes and the drags they start.
    static constexpr int kNodeMode = HitMode::Tool;
    static constexpr int kSegmentMode = HitMode::Tool + 1;
    static constexpr int kEndDrag = HitMode::Tool + 2;
    static constexpr int kBendDrag = HitMode::Tool + 3;
    static constexpr int kSegmentDrag = HitMode::Tool + 4;
    static constexpr int kLabelMode = HitMode::Tool + 5;   // over a dimension line's label
    // Past the dimension tool's own drawing modes: the label pressed (a click edits its text, a drag moves it),
    // and the pointer over an object away from the handles (a press selects).
    static constexpr int kLabelDrag = HitMode::Tool + 11;
    static constexpr int kObjectMode = HitMode::Tool + 12;

    CConnectorNodeMt();
    ~CConnectorNodeMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CConnectorNodeMt"); }
    // Selections of connectors only.
    bool AcceptsSelection(const CSelection* selection) const override;

    void OnActivate() override;
    void OnUpdate(void* sender, int hint, void* object) override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // The Delete key's command (Clear) removes the current bend instead of the connector.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    // Between drags the handles show as they do while one runs.
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    // Over a node or segment handle, and while one is dragged: the move cursor; the status line says what a
    // press does or what the drag is doing.
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // The selection's only object when it is a connector, else null.
    CPtr<CConnectorDo> GetEditedConnector() const;
    // The selection's only object when it is a dimension line, else null. Its measured points drag onto
    // connection points or into free space and its text handle places the text, one step each.
    CPtr<CDimensionLineDo> GetEditedDimension() const;
    int GetCurrentNode() const { return m_currentNode; }
    // After a click on a dimension line's label, until a press elsewhere or another selection: the context bar
    // holds the text controls.
    bool IsEditingLabel() const { return m_editingLabel; }
    // The edited dimension line's label box in tile space; empty without one.
    CRect GetLabelRect() const;

    // Handlers of the dimension-style controls (public so that tests can run them as the bar does).
    void OnAlignChosen(NMHDR* header, LRESULT* result);
    void OnUnitChosen(NMHDR* header, LRESULT* result);
    void OnPrecisionChosen(NMHDR* header, LRESULT* result);
    void OnShowUnits();
    void OnUpdateAlign(CCmdUI* cmdUI);
    void OnUpdateUnits(CCmdUI* cmdUI);
    void OnUpdatePrecision(CCmdUI* cmdUI);
    void OnUpdateShowUnits(CCmdUI* cmdUI);

    // Which segments of a route may be dragged: not the first or last, not a short one, and only where the
    // router moves segments (the custom router) or, on an automatic route, its channel segment.
    static std::vector<bool> DraggableSegments(const CConnectorDo& connector);
    // What names an end in the status line: its object's name, else where the end lies.
    QString GetEndName(int end) const;

private:
    class EndDrag;
    class RouteDrag;
    class DimensionDrag;

    // The connector's nodes and segment midpoints in tile space (spread index from the selection).
    struct Handles {
        O2DArrayPoint nodes;
        std::vector<long> indices;
        O2DArrayPoint midpoints;
        std::vector<bool> draggable;
    };
    Handles handles() const;
    // Whether an object lies under the tile point while something is selected.
    bool overObject(const CPoint& point) const;
    int spreadIndex() const;
    // Gives a connector whose router has no editable nodes the custom router with the same path.
    static void makeRouterManual(CConnectorDo& connector);
    // Whether Delete now concerns the current bend (or segment) rather than the selection.
    bool deleteTakesNode() const;
    // Removes the current bend as one "Change Route" step; the ends are never removed.
    void deleteCurrentNode();
    // The end objects' connection points, with the point each end holds framed.
    void renderEndObjectPoints(OrvexGDI::CAlphaBitmapRC& context) const;
    void renderLabelBox(OrvexGDI::CAlphaBitmapRC& context) const;
    // Redraws what the connector covered before a change and covers now.
    void redrawConnector(CBaseDo& connector, const CRect& before);
protected:
    // Switches the context bar between the text controls and the line and style controls.
    void setEditingLabel(bool on);

private:
    // The edited line's style takes the fields of style under mask, one step.
    void applyStyle(const CDsBase& style, int mask);

    int m_hoveredNode = -1;
    int m_hoveredSegment = -1;
    int m_currentNode = -1;
    int m_currentSegment = -1;
    bool m_editingLabel = false;
    CConnectionPointTable m_points;

    DECLARE_MESSAGE_MAP()
};
