#pragma once
// CImageMapRectMt: the Hotspot Rectangle tool (command 1860). A drag makes a rectangular hotspot; a drag too
// small on screen makes none. The circle tool is the same with another shape.
#include "tools/ImageMapMt.h"

class CImageMapRectMt : public CImageMapMt {
public:
    // Feedback of a dragged shape, COLORREF, and its fill's opacity.
    static constexpr COLORREF kFeedbackColour = 0xE1AC76;
    static constexpr BYTE kFeedbackOpacity = 40;

    QString GetToolClassName() const override { return QStringLiteral("CImageMapRectMt"); }

    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override;
    CRect GetFeedbackBounds() const override;
    void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // The hotspot of the rectangle (spread coordinates) on the spread.
    virtual bool CreateHotspotFromRect(int spreadIndex, const CRect& rect);

protected:
    // The shape drawn while dragging, in tile space.
    virtual void RenderShape(OrvexGDI::CAlphaBitmapRC& context, const CRect& tile);
    virtual unsigned GetIdleTextId() const { return 1301; }
    virtual unsigned GetDragTextId() const { return 1308; }
    HCURSOR GetToolCursor() const override;
    // Whether the drag reads out the position of its first corner.
    virtual bool ShowsPositionReadout() const { return true; }

private:
    class CRectDrag;
    CRect dragRectTile() const;

    int m_dragSpread = -1;
    CRect m_dragRect;
};
