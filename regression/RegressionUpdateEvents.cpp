#include "regression/RegressionUpdateEvents.h"

#include <QCoreApplication>
#include <QEvent>

RegressionUpdateEvents::RegressionUpdateEvents(std::function<void()> updateConnection,
                                               std::function<void()> handleQueuedMessages)
    : m_updateConnection(std::move(updateConnection)), m_handleQueuedMessages(std::move(handleQueuedMessages))
{
}

RegressionUpdateEvents::~RegressionUpdateEvents() { Close(); }

bool RegressionUpdateEvents::PostUpdateConnection() { return post(kUpdateConnectionEvent); }

bool RegressionUpdateEvents::PostQueuedMessages() { return post(kQueuedMessagesEvent); }

void RegressionUpdateEvents::Close()
{
    if (!m_open)
        return;
    m_open = false;
    QCoreApplication::removePostedEvents(this, kUpdateConnectionEvent);
    QCoreApplication::removePostedEvents(this, kQueuedMessagesEvent);
}

bool RegressionUpdateEvents::post(int type)
{
    if (!m_open || !QCoreApplication::instance())
        return false;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(type)));
    return true;
}

bool RegressionUpdateEvents::event(QEvent* event)
{
    const int type = event->type();
    if (type != kUpdateConnectionEvent && type != kQueuedMessagesEvent)
        return QObject::event(event);
    if (!m_open)
        return true;
    const std::function<void()>& handler = type == kUpdateConnectionEvent ? m_updateConnection : m_handleQueuedMessages;
    if (handler)
        handler();
    return true;
}
