#pragma once
// CEditCtrlRenderer: what draws the text of an edit control. The control asks it for every repaint of its client
// area and draws the caret over the result; the program supplies the renderer, so the control knows nothing of
// how text runs are drawn.
#include "platform/win/Rect.h"

class QPainter;

namespace OuiLettrix {

class CEditCtrl;

class CEditCtrlRenderer {
public:
    virtual ~CEditCtrlRenderer() = default;
    // Paints rect (client pixels) of ctrl: background, text and the selection highlight. The control's transform
    // maps layout space to client pixels.
    virtual void Render(QPainter& dc, const CRect& rect, CEditCtrl& ctrl) = 0;
};

} // namespace OuiLettrix
