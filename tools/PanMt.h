#pragma once
// CPanMt: the hand tool. A press anywhere, also on the selection or a guide, drags the view so that the page
// stays under the mouse; the release ends it. The view also switches it in while the space bar is held. It
// never changes the document.
#include "tools/BaseMt.h"

class CPanMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CPanMt"); }

    void BuildContextBar() override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnDragFinished(UINT flags) override;
    // The hand in every hit mode.
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
};
