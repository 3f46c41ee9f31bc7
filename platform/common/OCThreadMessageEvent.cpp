/*
 * Wraps a message number and two parameters in a Qt event and queues it.
 */
#include "platform/common/OCThreadMessageEvent.h"

#include <QCoreApplication>
#include <QObject>

OCThreadMessageEvent::OCThreadMessageEvent(UINT message, quintptr wParam, qintptr lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

QEvent::Type OCThreadMessageEvent::EventType()
{
    // Registered once, on first use, so receivers can compare against one number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool OCThreadMessageEvent::Post(QObject* receiver, UINT message, quintptr wParam, qintptr lParam)
{
    if (!receiver)
        return false;
    // The event queue takes ownership and deletes the event.
    QCoreApplication::postEvent(receiver, new OCThreadMessageEvent(message, wParam, lParam));
    return true;
}
