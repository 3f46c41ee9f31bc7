#include "app/Application.h"
#include "app/MainFrame.h"
#include "platform/common/OCMessageResponder.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Application, ShowsTheMainWindowTitledWithTheProductAndEndsWhenItCloses)
{
    Application app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Mivora"));
    EXPECT_TRUE(frame->isVisible());

    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    EXPECT_EQ(app.ExitInstance(app.Run()), 0);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    OCSetResponder(nullptr);
}

TEST(Application, VersionTextNamesTheProductAndItsVersion)
{
    const QString text = GetVersionText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Mivora ")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d+\\.\\d+"))));
}
