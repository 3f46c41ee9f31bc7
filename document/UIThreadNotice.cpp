/*
 * Hands a callback over in two steps: a call through OCInUIThreadDo, then a zero-delay timer bound
 * to the context.
 */
#include "document/UIThreadNotice.h"

#include "platform/common/OCInUIThread.h"

#include <QPointer>
#include <QTimer>

void PostNoticeToUIThread(QObject* context, std::function<void()> fn)
{
    const QPointer<QObject> guard(context);
    OCInUIThreadDo([&guard, &fn] {
        // The timer gets its own copy of fn, since it fires after the locals captured by reference
        // are gone.
        if (guard)
            QTimer::singleShot(0, guard.data(), std::function<void()>(fn));
    });
}
