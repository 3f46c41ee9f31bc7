#pragma once
// CRotateCanvasMt: turns the view, not the document. A drag anywhere turns the way the current spread is
// shown about the centre of its pages (15-degree steps with Shift); Escape during the drag puts the angle
// back, Escape otherwise returns to the previous tool, a double click or "Reset Canvas" sets it to 0 and the
// "Canvas Angle" box of the context toolbar shows and sets it. Nothing is recorded in the document.
#include "tools/BaseMt.h"

class CCmdUI;

class CRotateCanvasMt : public CBaseMt {
public:
    static constexpr UINT kResetCanvasCommand = 438;
    static constexpr UINT kCanvasAngleControl = 441;

    CRotateCanvasMt();
    ~CRotateCanvasMt() override;
    QString GetToolClassName() const override { return QStringLiteral("CRotateCanvasMt"); }
    bool IsToggleTarget() const override { return true; }

    // The angle of a tile point about the pivot, anticlockwise from the right (hundredths, 0 .. 35999).
    int GetAngleOfPoint(const CPoint& tilePoint) const;
    // The centre of the current spread's pages in tile space, taken when the tool was switched in.
    const CPoint& GetPivot() const { return m_pivot; }

    void BuildContextBar() override;
    void OnActivate() override;
    void OnCancelMode() override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    // A press turns the view about the pivot with the mouse (15-degree steps with Shift); a turn stays as it was
    // last shown, and Escape puts the angle it started from back.
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void DoubleClickAction(const CPoint& point) override;
    void UpdateDragRects() override;
    CRect GetFeedbackBounds() const override;
    bool RenderOverlayLayers(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderSelectionBox(OrvexGDI::CAlphaBitmapRC*, bool) override {}
    void RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC*, bool) override {}
    void RenderSelectionFrame(OrvexGDI::CAlphaBitmapRC*) override {}
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

protected:
    void OnResetCanvas();
    void OnCanvasAngleNotify(NMHDR* header, LRESULT* result);
    void OnUpdateCanvasAngle(CCmdUI* ui);

private:
    class CTurnDrag;

    // The page icon's corners in tile space, unturned, centred on the drawing pivot.
    CRect pageIconRect() const;
    void drawPageIcon(OrvexGDI::CAlphaBitmapRC& context, COLORREF colour) const;
    void drawAngleHand(OrvexGDI::CAlphaBitmapRC& context, COLORREF colour) const;
    void drawAngleText(OrvexGDI::CAlphaBitmapRC& context, COLORREF colour) const;

    CPoint m_pivot;
    // What the feedback draws, refreshed with the drag rectangles.
    int m_drawRotation = 0;
    CPoint m_drawPivot;
    int m_drawSpread = -1;
    CRect m_drawPagesRect;

    DECLARE_MESSAGE_MAP()
};
