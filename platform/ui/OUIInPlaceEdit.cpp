/*
 * Runs a single edit: FastCreate shows the field, then a key or a focus loss reaches End, which
 * records the outcome and posts the handler to the event loop. Since m_ended is not reset, a
 * second edit needs a new editor.
 */
#include "platform/ui/OUIInPlaceEdit.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

OUIInPlaceEdit::OUIInPlaceEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(true);
}

bool OUIInPlaceEdit::FastCreate(const QRect& rect, const QString& text)
{
    if (rect.isEmpty() || !parentWidget())
        return false;
    setGeometry(rect);
    setText(text);
    selectAll();
    show();
    setFocus(Qt::OtherFocusReason);
    return true;
}

void OUIInPlaceEdit::End(bool cancelled)
{
    // The first cause wins: a focus loss that follows Escape calls End(false), which must not turn
    // the cancelled edit into a committed one.
    if (m_ended)
        return;
    m_ended = true;
    m_cancelled = cancelled;
    // The handler usually deletes the editor: let the event that ended it finish first.
    QPointer<OUIInPlaceEdit> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_onEnd)
            self->m_onEnd();
    });
}

void OUIInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        End(false);
        return;
    case Qt::Key_Escape:
        End(true);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void OUIInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    End(false);
}
