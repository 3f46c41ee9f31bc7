#pragma once
// CImageSliceMt: the Image Slice Tool (command 1318). While it is current the spread's web layer shows; a drag
// makes an upright image slice of the dragged rectangle, inserted into the web layer as one undo step "Create
// Image Slice"; a drag too small on screen makes none. Leaving it hides the web layer again (and empties the
// selection) unless "View Web Layer" is on.
#include "tools/BaseMt.h"

class CImageSliceMt : public CBaseMt {
public:
    static constexpr COLORREF kFeedbackColour = 0xFFC080;
    static constexpr BYTE kFeedbackOpacity = 48;

    QString GetToolClassName() const override { return QStringLiteral("CImageSliceMt"); }
    void OnActivate() override;
    void OnDeactivate() override;

    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override;
    CRect GetFeedbackBounds() const override;
    void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // The tool's own cursor; during a pan the base's.
    bool GetCursor(HCURSOR& out) const override;

    // A slice of the rectangle (spread coordinates) on the spread; false when nothing was made.
    bool CreateSlice(int spreadIndex, const CRect& rect);

private:
    class CSliceDrag;
    CRect sliceRectTile() const;

    int m_spread = -1;
    CRect m_sliceRect;
};
