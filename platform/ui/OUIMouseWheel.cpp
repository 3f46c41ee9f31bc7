/*
 * Climbs from the widget under the pointer to the first one with a CWnd and sends the wheel
 * message there.
 */
#include "platform/ui/OUIMouseWheel.h"

#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QWidget>

OUIMouseWheel& OUIMouseWheel::Instance()
{
    static OUIMouseWheel wheel;
    return wheel;
}

CWnd* OUIMouseWheel::WindowAt(const CPoint& screen)
{
    for (QWidget* w = QApplication::widgetAt(QPoint(screen.x, screen.y)); w; w = w->parentWidget())
        if (CWnd* window = CWnd::FromWidget(w))
            return window;
    return nullptr;
}

BOOL OUIMouseWheel::HandleMessage(UINT flags, short delta, const CPoint& screen, CWnd* from)
{
    CWnd* target = WindowAt(screen);
    if (!target || target == from)
        return FALSE;
    // Each coordinate is cut to 16 bits, so x = -5 travels as 65531 and has to be read back as
    // signed.
    return BOOL(target->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(WORD(flags), WORD(delta)),
                                    MAKELPARAM(WORD(short(screen.x)), WORD(short(screen.y)))));
}
