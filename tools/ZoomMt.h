#pragma once
// CZoomMt: the magnifier. A click zooms in a step about the click (out with Shift), a dragged rectangle is
// zoomed to fill the window (out of it with Shift), a right click zooms out a step (in with Shift) and a drag
// with Ctrl pans. It never changes the document.
#include "tools/BaseMt.h"

class CZoomMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CZoomMt"); }
    bool IsToggleTarget() const override { return true; }

    // In while Shift and the right button are both held or both up; out while exactly one of them is.
    static bool IsZoomIn();
    // The current zoom (percent) times 5/4 zooming in, 4/5 zooming out.
    int GetStepZoom(bool zoomIn) const;
    int GetStepZoom() const { return GetStepZoom(IsZoomIn()); }

    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    // A rectangle dragged from the press zooms to it; one too small on screen is a click that steps the zoom.
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnLButtonDblClk(UINT, const CPoint&) override {}
    void OnRButtonDown(UINT flags, const CPoint& point) override;
    void OnRButtonUp(UINT flags, const CPoint& point) override;
    // The rectangle being marked, drawn as the marquee is.
    void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderSelectionBox(OrvexGDI::CAlphaBitmapRC*, bool) override {}
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC*) override {}
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

private:
    class CZoomRectDrag;

    // The zoom a release of the marquee would give.
    int zoomForMarquee(const CRect& tileRect, bool zoomIn) const;
    void zoomAbout(int percent, const CPoint& tilePoint);
};
