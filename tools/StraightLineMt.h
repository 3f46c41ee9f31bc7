#pragma once
// CStraightLineMt: draws straight lines by dragging from a start to an end point. A drag on empty page makes a
// new two-node line; one that starts on the first or last node of the selected open curve adds a straight
// segment at that end (or closes the curve when it ends on the other end); one whose ends both lie on the
// selected curve sets the line into it. Shift keeps the angle to steps of 15 degrees. The new line stays the
// extend target, so that the next drag from its end continues it into a polyline.
#include "tools/LineMt.h"

class CStraightLineMt : public CLineMt {
public:
    static constexpr UINT kCurveClosedCommand = 32877;

    CStraightLineMt();
    ~CStraightLineMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CStraightLineMt"); }
    void BuildContextBar() override;
    // Only the hit mode and the extend target are reset; the node tool's leaving runs too, so that its read-out
    // and shortcut context do not stay behind.
    void OnDeactivate() override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // The running line (spread coordinates of its spread); false without one.
    bool GetRubberBand(CPoint& start, CPoint& end, int& spread) const;

private:
    class LineDrag;
    bool isLineMode(int mode) const { return mode >= kPressNewLine && mode <= kPressInnerNode; }
};
