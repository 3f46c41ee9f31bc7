/*
 * Holds the caller for up to the double-click interval and tells whether a second mouse press came
 * on the window. An application-wide filter watches while a local event loop runs, and the press
 * or the timer ends the loop. The press is held back and posted to its widget afterwards.
 */
#include "platform/ui/OCWaitForDblClk.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> g_dblClkWaitOverrideMs{0};

// Ends the loop at the first left press on the window or a child of it.
class SecondPressWatch : public QObject {
public:
    SecondPressWatch(QWidget* window, QEventLoop& loop) : m_window(window), m_loop(loop) {}
    bool pressed = false;
    QPointer<QWidget> target;
    std::unique_ptr<QEvent> press;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Qt reports the second press of a double click as MouseButtonDblClick, so both types
        // count.
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && m_window) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget == m_window || m_window->isAncestorOf(widget)) && !pressed) {
                // Kept for the window, which gets it once the wait is over.
                pressed = true;
                target = widget;
                // Cloned because the original event does not outlive its delivery.
                press.reset(event->clone());
                m_loop.quit();
                return true;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop& m_loop;
};

} // namespace

void OCSetDblClkWaitForTesting(int ms)
{
    g_dblClkWaitOverrideMs.store(ms);
}

bool OCWaitForDblClk(QWidget* window)
{
    if (!window)
        return false;
    const int overrideMs = g_dblClkWaitOverrideMs.load();
    // An override of 50 waits 50 ms; 0 or less takes the platform's interval.
    const int ms = overrideMs > 0 ? overrideMs : QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QEventLoop loop;
    SecondPressWatch watch(window, loop);
    qApp->installEventFilter(&watch);
    // The loop is the timer's context, so a timer still pending when a press ends the wait goes
    // with it.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&watch);
    // If the widget was deleted meanwhile the press is dropped, yet the answer stays true.
    // postEvent takes ownership, hence the release.
    if (watch.target && watch.press)
        QCoreApplication::postEvent(watch.target, watch.press.release());
    return watch.pressed;
}
