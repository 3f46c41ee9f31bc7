// The interactive message box: a box whose window goes while it is open (a progress window that deletes itself
// on close) goes with it and answers Cancel, rather than being freed from under its caller.
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace qtmessageresponder {

TEST(OCQtMessageResponder, ABoxWhoseWindowIsDeletedWhileItIsOpenAnswersCancel)
{
    QPointer<QWidget> window = new QWidget;
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window.data());

    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::make_unique<OCQtMessageResponder>());
    bool overTheWindow = false;
    // Served by the box's own loop: once the box shows, its window is deleted.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        overTheWindow = box->parentWidget() == window.data();
        window->deleteLater();
    });
    poll.start();
    const int answer = OCMessageBox(QStringLiteral("Unable to transcode."), MB_OK | MB_ICONWARNING);
    OCSetResponder(std::move(previous));
    EXPECT_TRUE(overTheWindow);
    EXPECT_FALSE(window);
    EXPECT_EQ(answer, IDCANCEL);
}

// A box with a short message is still wide enough for its title beside the title bar's buttons: the window
// manager would otherwise cut "Mivora" to "Mi...ra".
TEST(OCQtMessageResponder, ABoxWithAShortMessageIsWideEnoughForItsTitle)
{
    struct Case {
        const char* text;
        unsigned type;
    };
    const Case cases[] = {
        {"Done!", MB_OK},
        {"", MB_OK},
        {"Saved.", MB_OK | MB_ICONINFORMATION},
        {"Go on?", MB_YESNO | MB_ICONQUESTION},
    };
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::make_unique<OCQtMessageResponder>());
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int titleBarHeight = QFontMetrics(QApplication::font()).height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int width = 0;
        QString title;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            width = box->width();
            title = box->windowTitle();
            box->reject();
        });
        poll.start();
        OCMessageBox(QString::fromUtf8(c.text), c.type);
        ASSERT_FALSE(title.isEmpty());
        EXPECT_GE(width, TitleReadableWidth(title));
        // The title itself, and room for an icon and three buttons each as wide as the title bar is high.
        EXPECT_GE(TitleReadableWidth(title), QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBarHeight);
    }
    OCSetResponder(std::move(previous));
}

} // namespace qtmessageresponder
