// The wait after a press: the first move, release or key press ends it with its kind and still reaches the
// window; with nothing happening it ends when its time is up. Events are queued before the wait starts.
#include "platform/ui/OCWaitForMouseMove.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class CountingWidget : public QWidget {
public:
    int moves = 0;
    int releases = 0;
    int keys = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

QMouseEvent* MouseEvent(QWidget& window, QEvent::Type type)
{
    const QPointF at(5, 5);
    const Qt::MouseButtons buttons = type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton;
    return new QMouseEvent(type, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
}

} // namespace

TEST(WaitForMouseMove, TheFirstMoveReleaseOrKeyEndsTheWaitWithItsKindAndStillReachesTheWindow)
{
    struct Case {
        const char* name;
        std::function<QEvent*(QWidget&)> make;
        int answer;
        int CountingWidget::*count;
    };
    const Case cases[] = {
        {"move", [](QWidget& w) { return MouseEvent(w, QEvent::MouseMove); }, kWaitMouseMoved, &CountingWidget::moves},
        {"release", [](QWidget& w) { return MouseEvent(w, QEvent::MouseButtonRelease); }, kWaitButtonReleased,
         &CountingWidget::releases},
        {"key", [](QWidget&) { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier); }, kWaitKeyPressed,
         &CountingWidget::keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWidget window;
        window.resize(50, 50);
        window.show();
        QApplication::processEvents();
        QApplication::postEvent(&window, c.make(window));
        // A long bound: the queued event ends the wait long before it.
        EXPECT_EQ(OCWaitForMouseMove(&window, 600000), c.answer);
        EXPECT_EQ(window.*c.count, 0) << "held back during the wait";
        QApplication::processEvents();
        EXPECT_EQ(window.*c.count, 1) << "handed on after it";
    }
}

TEST(WaitForMouseMove, WithNothingHappeningTheWaitEndsWhenItsTimeIsUp)
{
    CountingWidget window;
    CountingWidget other;
    window.show();
    other.show();
    QApplication::processEvents();
    // A move over another window is not the pointer leaving the press.
    QApplication::postEvent(&other, MouseEvent(other, QEvent::MouseMove));
    EXPECT_EQ(OCWaitForMouseMove(&window, 0), 0);
    EXPECT_EQ(OCWaitForMouseMove(nullptr, 600000), 0);
    QApplication::processEvents();
    EXPECT_EQ(other.moves, 1);
}
