#pragma once
// CDistanceDimensionLineMt: the Dimension tool. It keeps a pending dimension line whose router is the tool's
// kind (4 horizontal, 5 vertical, 6 slanted, 7 angular, 8 automatic) and draws it click to click: the press
// fixes point 0, the next click point 1 (for an angle then the vertex), the last click the text; an automatic
// line is done at the first release and places itself. The finished line goes in as one undo step "Create
// Dimension". Its context bar sets the text alignment, unit, precision and Show Units of the first selected
// dimension line, or of the defaults new lines take when none is selected. The selected line is edited as the
// node tool edits it: its measured points, text handle and label drag; a press anywhere else starts a new line,
// at the connection point under the mouse when there is one.
#include "connectors/ConnectionPointTable.h"
#include "tools/ConnectorNodeMt.h"
#include "tools/DimensionStyleBar.h"

#include <vector>

class CDimensionLineDo;
class CDsBase;

class CDistanceDimensionLineMt : public CConnectorNodeMt {
public:
    // Hit modes of a drawing drag.
    static constexpr int kModeFirstLeg = 25;   // point 1 follows the mouse
    static constexpr int kModeVertex = 26;     // angular kind: the vertex follows
    static constexpr int kModeText = 27;       // the text follows
    static constexpr int kModeDone = 28;       // last click given: the drag ends at the release
    // Context-bar controls.
    static constexpr int kAlignCombo = CDimensionStyleBar::kAlignCombo;
    static constexpr int kUnitsCombo = CDimensionStyleBar::kUnitsCombo;
    static constexpr int kPrecisionCombo = CDimensionStyleBar::kPrecisionCombo;
    static constexpr int kShowUnitsCommand = CDimensionStyleBar::kShowUnitsCommand;

    CDistanceDimensionLineMt();
    ~CDistanceDimensionLineMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CDistanceDimensionLineMt"); }
    bool IsCreatingObject() const override { return true; }
    bool IsToggleTarget() const override { return true; }
    bool IsNodeTool() const override { return false; }
    // Whatever is selected, the tool stays: it draws new lines.
    bool AcceptsSelection(const CSelection*) const override { return true; }
    bool AdaptToSelection() override { return false; }

    // ---- Kind and pending line ----
    int GetKind() const { return m_kind; }
    // Lets the pending line go, so that the next one is made with a router of the new kind.
    void SetKind(int kind);
    CDimensionLineDo* GetPendingObject() const { return m_pending.get(); }
    // Makes the pending line when there is none: a router of the tool's kind and the document's defaults.
    void CreatePendingObject();
    void ResetPendingObject();

    // ---- Mouse ----
    void OnActivate() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool IsClickDrag() const override;
    void OnDragClick(UINT flags) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override;
    bool IsNotPanning() const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    bool GetCursor(HCURSOR& out) const override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;

    // ---- Context bar ----
    void BuildContextBar() override;
    // The style the bar shows: the first selected dimension line's, else the defaults' style 1 (null without a
    // document).
    const CDsBase* GetShownStyle() const;
    // The first selected dimension line, or null.
    CDimensionLineDo* GetSelectedLine() const;
    // Applies the fields of style under mask to the first selected dimension line (one undo step) or, with
    // none selected, to the defaults new lines take.
    bool ApplyStyle(const CDsBase& style, int mask);
    // Show Units of the first selected line (one undo step) or of the defaults.
    bool ToggleShowUnits();
    // The unit ids the units combo lists, in order (those of the pending line's router).
    std::vector<int> GetListedUnits() const;

    // Handlers (public so that tests and scripts can run them as the bar does).
    void OnAlignChosen(NMHDR* header, LRESULT* result);
    void OnUnitChosen(NMHDR* header, LRESULT* result);
    void OnPrecisionChosen(NMHDR* header, LRESULT* result);
    void OnShowUnits();
    void OnUpdateAlign(CCmdUI* cmdUI);
    void OnUpdateUnits(CCmdUI* cmdUI);
    void OnUpdatePrecision(CCmdUI* cmdUI);
    void OnUpdateShowUnits(CCmdUI* cmdUI);

    // The connection point a press would start the line at, when the mouse is over one.
    CConnectionPoint GetHoverTarget() const;

private:
    class DimensionDrag;
    // The point's description for the status line: its position, or the measured object and its position.
    QString describePoint(int index) const;
    DimensionDrag* currentDrag() const;
    // Whether the hit mode is one of the node tool's, editing the selected line.
    static bool IsEditMode(int mode);
    // Collects the spread's connection points unless the table holds them for the document as it stands.
    void collectPoints(int spread);
    // Forgets the connection point under the mouse, asking for the feedback to follow when there was one.
    void clearHover(int& feedback);
    // Whether object is among those under the tile point.
    bool underPoint(const CPoint& point, const CBaseDo* object) const;

    CPtr<CDimensionLineDo> m_pending;
    int m_kind = 8;
    CConnectionPointTable m_points;
    const void* m_pointsSpread = nullptr;   // compared only, never followed
    int m_pointsChangePos = -1;
    CConnectionPoint m_hover;
    int m_hoverSpread = -1;

    DECLARE_MESSAGE_MAP()
};
