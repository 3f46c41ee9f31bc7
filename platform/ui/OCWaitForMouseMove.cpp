/*
 * Waits in a nested event loop until a matching pointer or key event arrives or the timer fires.
 * An event filter on the application sees events before their receivers; it keeps a clone of the
 * match, swallows the original and ends the loop. The clone is posted afterwards, so its receiver
 * handles it after the wait.
 */
#include "platform/ui/OCWaitForMouseMove.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// Ends the loop at the first move or release over the window (or a child of it), or the first key press.
class NextPointerEventWatch : public QObject {
public:
    NextPointerEventWatch(QWidget* window, QEventLoop& loop) : m_window(window), m_loop(loop) {}
    int answer = 0;
    QPointer<QObject> target;
    std::unique_ptr<QEvent> event;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Once an answer stands, later events pass untouched, so at most one is held back.
        if (answer != 0 || !m_window)
            return false;
        const int kind = kindOf(watched, e->type());
        if (kind == 0)
            return false;
        // Kept for its receiver, which gets it once the wait is over.
        answer = kind;
        target = watched;
        event.reset(e->clone());
        m_loop.quit();
        return true;
    }

private:
    int kindOf(QObject* watched, QEvent::Type type) const
    {
        // A key press sent to an object that is not a widget, such as a QWindow, passes on.
        if (type == QEvent::KeyPress)
            return qobject_cast<QWidget*>(watched) ? kWaitKeyPressed : 0;
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return 0;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)))
            return 0;
        return type == QEvent::MouseMove ? kWaitMouseMoved : kWaitButtonReleased;
    }

    QPointer<QWidget> m_window;
    QEventLoop& m_loop;
};

} // namespace

int OCWaitForMouseMove(QWidget* window, int ms)
{
    if (!window)
        return 0;
    QEventLoop loop;
    NextPointerEventWatch watch(window, loop);
    qApp->installEventFilter(&watch);
    // The loop is the timer's context object, so a late timer cannot reach a destroyed loop.
    QTimer::singleShot(std::max(0, ms), &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&watch);
    // The receiver may have been destroyed meanwhile. postEvent takes ownership, hence release().
    if (watch.target && watch.event)
        QCoreApplication::postEvent(watch.target, watch.event.release());
    return watch.answer;
}
