#include "app/Application.h"
#include "app/MainFrame.h"
#include "attributes/AppLineStyleTable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"

#include <QApplication>
#include <QFile>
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

// The start writes its settings together; once it is done, a value set reaches the file at once. (Read as bytes: a
// second store on the same file in this process would see changes still waiting.)
TEST(Application, SettingsWrittenAfterTheStartReachTheFileAtOnce)
{
    Application app;
    ASSERT_TRUE(app.InitInstance());
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    QFile startWritten(settings->GetFilePath());
    ASSERT_TRUE(startWritten.open(QIODevice::ReadOnly));
    EXPECT_FALSE(startWritten.readAll().isEmpty());

    ASSERT_TRUE(settings->Set(QStringLiteral("Preferences"), QStringLiteral("AfterStart"), 7));
    QFile afterStart(settings->GetFilePath());
    ASSERT_TRUE(afterStart.open(QIODevice::ReadOnly));
    EXPECT_TRUE(afterStart.readAll().contains("AfterStart=7"));
    app.ExitInstance();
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
