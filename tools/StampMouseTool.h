#pragma once
// StampMouseTool: stamp mode. The selected object becomes a rubber stamp: a ghost of it follows the mouse, and
// every click away from the selection drops a copy centred on the click, each one undo step. The selection can
// still be moved and resized by its handles. With nothing selected the mode switches itself off.
#include "tools/SelectMt.h"

class StampMouseTool : public CSelectMt {
public:
    static constexpr int kStampModeOn = 2226;
    static constexpr int kStampModeOff = 40052;

    QString GetToolClassName() const override { return QStringLiteral("StampMouseTool"); }
    void BuildContextBar() override;
    // The mode stays whatever is selected: it ends only by its button or another tool.
    bool AdaptToSelection() override { return true; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    int ClickOnSelection(UINT flags) override;
    bool SelectAtPoint(UINT flags, const CPoint& point) override;

    // The move that puts the centre of the stamp's bounds on a spread point.
    O2DLtGeneral GetStampTransform(const CPoint& spreadPoint) const;
    const CPtr<CBaseDo>& GetStamp() const { return m_stamp; }
    // Drops a copy centred on the spread point as one undo step.
    bool StampAt(const CPoint& spreadPoint);

private:
    bool isOnSelection() const;

    CPtr<CBaseDo> m_stamp;
    CPoint m_ghostTile;
    bool m_hasGhost = false;
};
