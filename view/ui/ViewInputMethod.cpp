/*
 * Filters the viewport's events on behalf of an input method. Committed text goes to the view as
 * character messages, queries are answered from the current tool and the caret, and other events
 * pass on untouched.
 */
#include "view/ui/ViewInputMethod.h"

#include "platform/textengine_ui/Caret.h"
#include "platform/win/WinMessages.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewMouseTool.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QWidget>

CViewInputMethod::CViewInputMethod(CVantilView& view, QWidget& viewport)
    : QObject(&viewport), m_view(view), m_viewport(viewport)
{
    // Qt sends a widget input method events only while this attribute is set.
    viewport.setAttribute(Qt::WA_InputMethodEnabled, true);
    viewport.installEventFilter(this);
}

bool CViewInputMethod::takesText() const
{
    const IViewMouseTool* tool = m_view.GetMouseTool();
    return tool && tool->IsTextInputTool();
}

bool CViewInputMethod::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_viewport)
        return false;
    if (event->type() == QEvent::InputMethod) {
        // The committed text arrives as the characters a keyboard would have typed, one edit each.
        const auto* method = static_cast<QInputMethodEvent*>(event);
        // The loop runs over UTF-16 units, so a character outside the basic plane arrives as two
        // messages: U+1F600 as 0xD83D, then 0xDE00.
        for (const QChar unit : method->commitString())
            m_view.SendMessage(WM_CHAR, WPARAM(unit.unicode()), 1);
        event->accept();
        return true;
    }
    if (event->type() != QEvent::InputMethodQuery)
        return false;
    auto* query = static_cast<QInputMethodQueryEvent*>(event);
    // One query can ask for several properties at once, so each bit is tested by itself.
    if (query->queries() & Qt::ImEnabled)
        query->setValue(Qt::ImEnabled, takesText());
    if (query->queries() & Qt::ImCursorRectangle) {
        // The caret's line is in the view's client pixels; the method asks in the viewport's.
        QRectF rect;
        if (const std::optional<QLineF> line = m_view.GetCaret().GetLine()) {
            const QWidget* client = m_view.GetWidget();
            const QPointF top = client ? m_viewport.mapFrom(client, line->p1()) : line->p1();
            const QPointF bottom = client ? m_viewport.mapFrom(client, line->p2()) : line->p2();
            // A caret line from (50, 20) to (50, 38) has no width; the adjustment makes it a
            // rectangle 1 wide and 18 high. Without a caret the rectangle stays empty.
            rect = QRectF(top, bottom).normalized().adjusted(0, 0, 1, 0);
        }
        query->setValue(Qt::ImCursorRectangle, rect);
    }
    query->accept();
    return true;
}
