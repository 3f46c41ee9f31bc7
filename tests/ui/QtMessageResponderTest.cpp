// A message box over a window that is closed, to be deleted, while the box waits for its answer: the box goes
// with its window and the question reads as cancelled; nothing frees memory it never owned.
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

TEST(QtMessageResponder, AWindowDeletedWhileItsBoxWaitsTakesTheBoxAlongAsACancel)
{
    QPointer<QWidget> owner = new QWidget;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    owner->show();
    QApplication::setActiveWindow(owner);
    ASSERT_EQ(QApplication::activeWindow(), owner.data());
    // The window is closed, to be deleted, while the box over it waits for its answer.
    QTimer::singleShot(0, owner, [owner] { owner->close(); });

    OCQtMessageResponder responder;
    OCModalRequest request;
    request.text = QStringLiteral("Reload the movie?");
    request.type = MB_YESNO | MB_ICONQUESTION;
    EXPECT_EQ(responder.Respond(request), IDCANCEL);
    EXPECT_TRUE(owner.isNull());
}
