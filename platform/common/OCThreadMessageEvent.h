#pragma once
// A numbered message posted to a QObject from any thread, delivered on the receiver's thread. Heap objects
// passed in wParam or lParam belong to the receiver.
#include "platform/win/WinTypes.h"

#include <QEvent>
#include <QtGlobal>

class QObject;

class OCThreadMessageEvent : public QEvent {
public:
    OCThreadMessageEvent(UINT message, quintptr wParam, qintptr lParam);

    static QEvent::Type EventType();
    // Posts a new message event to receiver; false when there is no receiver.
    static bool Post(QObject* receiver, UINT message, quintptr wParam, qintptr lParam);

    UINT Message() const { return m_message; }
    quintptr WParam() const { return m_wParam; }
    qintptr LParam() const { return m_lParam; }

private:
    UINT m_message;
    quintptr m_wParam;
    qintptr m_lParam;
};
