// The interactive message box: a box whose window goes while it is open (a progress window that deletes itself
// on close) goes with it and answers Cancel, rather than being freed from under its caller.
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>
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

} // namespace qtmessageresponder
