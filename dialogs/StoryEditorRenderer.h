#pragma once
// CStoryEditorRenderer: draws the text of the Edit Text window: the window colour, the selection highlight and
// the composed text, as plain text in the control's zoom and scroll position.
#include "platform/ui/EditCtrlRenderer.h"

class CStoryEditorRenderer : public OuiLettrix::CEditCtrlRenderer {
public:
    void Render(QPainter& dc, const CRect& rect, OuiLettrix::CEditCtrl& ctrl) override;
};
