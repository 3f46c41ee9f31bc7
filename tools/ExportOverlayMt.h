#pragma once
// CExportOverlayMt: the Export Overlay tool (command 1092). Choosing it selects the export overlay of the current
// spread, or makes one over all the spread's pages as one undo step, and hands the view back to the select tool,
// whose export-overlay variant then shows the overlay's bar. While it is current a dragged rectangle becomes a new
// overlay. It also resets the selected overlay.
#include "tools/BaseMt.h"

class CExportOverlayDo;

class CExportOverlayMt : public CBaseMt {
public:
    // Feedback of a dragged rectangle, COLORREF, and its fill's opacity.
    static constexpr COLORREF kFeedbackColour = 0xF00A46;
    static constexpr BYTE kFeedbackOpacity = 24;

    QString GetToolClassName() const override { return QStringLiteral("CExportOverlayMt"); }
    bool IsGuideObjectTool() const override { return true; }
    bool CanBeResumed() const override { return false; }

    void OnActivate() override;
    // Unless "View Design Layer" is on, leaving the tool deselects everything and hides the design-guide layer;
    // not while the tool hands the view to the select tool itself, which would drop the overlay just selected.
    void OnDeactivate() override;

    // The next activation makes a new overlay even when the spread has one.
    void RequestNewGuide() { m_freshRequested = true; }
    // Puts the one selected export overlay back where it was made, as one undo step; nothing otherwise.
    void ResetGuide();
    // A new overlay over rect (spread coordinates) in the current spread's design-guide layer, one undo step
    // "Create Hotspot"; the new overlay is the selection.
    void CreateOverlay(const CRect& rect);

    // A press anywhere drags out a rectangle.
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override;
    CRect GetFeedbackBounds() const override;
    void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // The rectangle a running drag would make (spread coordinates), empty without one.
    const CRect& GetDragRectangle() const { return m_dragRect; }

private:
    class CRectDrag;

    CPtr<CExportOverlayDo> findOverlay() const;
    void selectAlone(const CPtr<CExportOverlayDo>& overlay);
    void handOver();
    // The drag rectangle mapped back into tile space.
    CRect dragRectTile() const;

    int m_dragSpread = -1;
    CRect m_dragRect;
    bool m_freshRequested = false;
    bool m_creating = false;
    bool m_handingOver = false;
};
