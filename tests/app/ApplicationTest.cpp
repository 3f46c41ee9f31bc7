#include "app/Application.h"
#include "app/MainFrame.h"
#include "attributes/AppLineStyleTable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Application, ShowsTheMainWindowTitledWithTheProductAndEndsWhenItCloses)
{
    Application app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.GetMainFrame(), nullptr);
    QWidget* frame = app.GetMainFrame()->GetWidget();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("Mivora 0.1"))) << frame->windowTitle().toStdString();
    EXPECT_TRUE(frame->isVisible());
    // The settings stores are open, and they live in the test's private home, not the user's.
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Set(QStringLiteral("Preferences"), QStringLiteral("Probe"), 1));
    EXPECT_EQ(settings->GetInt(QStringLiteral("Preferences"), QStringLiteral("Probe"), 0), 1);

    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    OCSetResponder(nullptr);
}

TEST(Application, LeavingWritesTheLineStyleTableBack)
{
    Application app;
    ASSERT_TRUE(app.InitInstance());
    const QString section = QStringLiteral("LineStyles");
    const QString value = QStringLiteral("LineStyleTable");
    CAppLineStyleTable::Instance();
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    const QByteArray stale("stale");
    ASSERT_TRUE(settings->Set(section, value, stale));
    app.ExitInstance();
    QByteArray stored;
    settings->Get(section, value, stored);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, stale);
    OCSetResponder(nullptr);
}

TEST(Application, VersionTextNamesTheProductAndItsVersion)
{
    const QString text = GetVersionText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Mivora ")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d+\\.\\d+"))));
}
