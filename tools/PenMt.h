#pragma once
// CPenMt: builds a curve node by node. A click places a node, a drag pulls out its handles (smooth mode), a
// click on a segment inserts a node, a click on a node in the middle of a curve deletes it and a click on the
// other end of the curve being drawn closes it. The segment kind follows the "Pen Mode" preference: smooth
// (cubic, handles pulled by the drag), smart (handles the curve works out) or line (straight). Every step
// leaves the node just made the only selected node, so that the next click continues from it. Ctrl makes the
// pen the node tool while it is held.
#include "platform/win/WinTypes.h"
#include "tools/CurveNodeMt.h"
#include "tools/PenMtDragHelper.h"

class CPenMt : public CCurveNodeMt {
public:
    static constexpr int kPenPress = kFirstLineMode + 8;
    static constexpr UINT kSmoothSegments = 2571;
    static constexpr UINT kLineSegments = 2572;
    static constexpr UINT kSmartSegments = 2573;
    static constexpr UINT kModeCaption = 2570;
    enum PenMode { kSmoothMode = 0, kSmartMode = 1, kLineMode = 2 };

    CPenMt();
    ~CPenMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CPenMt"); }
    bool IsNodeTool() const override { return false; }
    bool IsToggleTarget() const override { return false; }
    bool AcceptsSelection(const CSelection*) const override { return true; }
    bool IsCreatingObject() const override { return true; }
    bool CreatesObjects() const override { return true; }
    // A pen curve always stays selected: its next click goes on drawing it.
    bool GetSelectOnCreate() const override { return true; }
    bool OffersBackButton() const override { return false; }

    void OnActivate() override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    CRect GetFeedbackBounds() const override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnCancelMode() override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;

    static int GetPenMode();
    static void SetPenMode(int mode);
    bool IsNodeEditKeyDown() const;
    // The first click of a new curve, waiting for the second (spread coordinates).
    bool HasPendingFirstPoint() const { return m_helper.GetPendingFirstPoint().has_value(); }
    // The single selected node when it is the first or last node of an open curve.
    bool GetSingleEndNode(CurveSelectionItem& ref, const O2DCurve*& curve, CPtr<O2DPolyCurve>& holder) const;
    // Whether the mouse is over the other end node of the curve being drawn.
    bool WouldClose() const { return m_wouldClose; }
    // Works out WouldClose from the last hit test and the selected end node.
    void UpdateWouldClose();
    // Whether the next click continues the curve being drawn from its selected end node: outside node-edit
    // mode, with no press under way.
    bool ShowsRubberBand() const;
    // Whether the last hit test, with Ctrl held, found the marker at the end of the selected end node's
    // outgoing handle.
    bool IsOnOutHandleMarker() const { return m_onOutHandleMarker; }
    const CPenMtDragHelper& GetHelper() const { return m_helper; }

protected:
    BOOL OnModeCommand(UINT id);
    void OnUpdateMode(CCmdUI* ui);
    void OnUpdateModeCaption(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    friend class CPenMtDragHelper;
    class PenDrag;
    // The segment the next click would add in smooth mode, from the end node along its outgoing handle to the
    // mouse (tile space); false when none is shown.
    bool getRubberBand(CPoint& node, CPoint& control, CPoint& end) const;

    // The pen's handles and the piece of curve a press changes, in tile space, with the box they need.
    void drawPenFeedback(OrvexGDI::CAlphaBitmapRC& context);
    // A node's pen handles (spread coordinates): the node boxed when asked, each shown side a line ending in a square.
    void drawHandleMarks(OrvexGDI::CAlphaBitmapRC& context, CPenMtDragHelper::HandleMarks marks);
    CRect penFeedbackBounds() const;

    CPenMtDragHelper m_helper{*this};
    bool m_wouldClose = false;
    bool m_onOutHandleMarker = false;
};
