/*
 * Checks the application from the outside: its main window, the settings it leaves on disk, and
 * the texts for help and version. The window and settings tests start a real application, look at
 * what it shows or stores, and leave through Run or ExitInstance. The text tests need no
 * application object; they compare the help with what the command line parser does when given the
 * same switches.
 */
#include "app/Application.h"
#include "app/ApplicationCommandLineParser.h"
#include "app/MainFrame.h"
#include "attributes/AppLineStyleTable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Covers a whole life of the program, from InitInstance through the event loop to the close of its
// window, without calling ExitInstance itself.
TEST(Application, ShowsTheMainWindowTitledWithTheProductAndEndsWhenItCloses)
{
    Application app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.GetMainFrame(), nullptr);
    QWidget* frame = app.GetMainFrame()->GetWidget();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("Mivora 0.1"))) << frame->windowTitle().toStdString();
    EXPECT_TRUE(frame->isVisible());
    // The window shows the program's icon, drawn at the size a window list asks for, and the desktop can match
    // it to the program's desktop entry.
    const QImage icon = frame->windowIcon().pixmap(48, 48).toImage();
    ASSERT_FALSE(icon.isNull());
    // The middle pixel must not be fully transparent, since an icon that failed to draw could
    // still give an image of the right size.
    EXPECT_GT(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 0);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("mivora"));
    // The settings stores are open, and they live in the test's private home, not the user's.
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Set(QStringLiteral("Preferences"), QStringLiteral("Probe"), 1));
    EXPECT_EQ(settings->GetInt(QStringLiteral("Preferences"), QStringLiteral("Probe"), 0), 1);

    // Queued before Run, so the close happens on one of the loop's first turns. Called directly,
    // it would come before there was a loop to end.
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    EXPECT_EQ(app.Run(), 0);
    // Run has already taken the main frame down, so the frame pointer above must not be used from
    // here on.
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
    // Content in the file at this point shows that the settings held back during the start were
    // written out when it ended.
    QFile startWritten(settings->GetFilePath());
    ASSERT_TRUE(startWritten.open(QIODevice::ReadOnly));
    EXPECT_FALSE(startWritten.readAll().isEmpty());

    ASSERT_TRUE(settings->Set(QStringLiteral("Preferences"), QStringLiteral("AfterStart"), 7));
    // Opened anew after the value is set and before ExitInstance, so the value cannot have got
    // there through the writes made on leaving.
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
    // The table is fetched before the stale bytes are stored, so its content cannot come from
    // them.
    CAppLineStyleTable::Instance();
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    const QByteArray stale("stale");
    // Bytes that are no line style table. If leaving did not write the value, they would still be
    // there afterwards.
    ASSERT_TRUE(settings->Set(section, value, stale));
    app.ExitInstance();
    QByteArray stored;
    settings->Get(section, value, stored);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, stale);
    OCSetResponder(nullptr);
}

// Every switch the help names is one the command line acts on, shown with the value it takes.
TEST(Application, HelpTextNamesEverySwitchTheCommandLineReads)
{
    const QString help = GetHelpText();
    // A macro that was not replaced would leave its "%=" mark in the text.
    EXPECT_FALSE(help.contains(QStringLiteral("%="))) << "its macros are expanded";
    for (const char* handledFirst : {"--help", "--version", "file://"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(handledFirst))) << handledFirst;
    using Read = std::function<bool(const ApplicationCommandLineParser&)>;
    // Ties a line of the help to arguments that use the switch and to a test of what the parser
    // made of them.
    struct Case {
        const char* shown;
        QStringList arguments;
        Read acted;
    };
    // The output switch is given together with a regression script, as it names where the results
    // of such a run go. The others stand alone or with the value they take.
    const Case kCases[] = {
        {"-p FILE", {"-p", "/tmp/a.mivo"},
         [](const auto& line) { return line.m_nShellCommand == CCommandLineInfo::FilePrint; }},
        {"--nologo", {"--nologo"}, [](const auto& line) { return !line.m_bShowSplash; }},
        {"--regression SCRIPT", {"--regression", "s.lua"},
         [](const auto& line) { return line.m_bRegression && line.m_regressionScript == QLatin1String("s.lua"); }},
        {"--output FOLDER", {"--regression", "s.lua", "--output", "out"},
         [](const auto& line) { return line.m_regressionOutput == QLatin1String("out"); }},
        {"--record FILE", {"--record", "r.lua"},
         [](const auto& line) { return line.m_regressionRecord == QLatin1String("r.lua"); }},
        {"--wizard", {"--wizard"}, [](const auto& line) { return line.m_bWizard; }},
        {"--ipc", {"--ipc"}, [](const auto& line) { return line.m_bIpc; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        // The two spaces before and the one after make sure that the switch is found as an entry
        // of its own, not inside a longer word or a sentence.
        EXPECT_TRUE(help.contains(QStringLiteral("  ") + QString::fromLatin1(c.shown) + QLatin1Char(' ')));
        // A new parser for each case, so a flag set by one switch cannot make the next case pass.
        ApplicationCommandLineParser line;
        // The program's name comes first, as in a real argument list, so the switches start at the
        // second entry.
        ParseCommandLine(QStringList{QStringLiteral("mivora")} + c.arguments, line);
        EXPECT_TRUE(c.acted(line));
    }
}

TEST(Application, VersionTextNamesTheProductAndItsVersion)
{
    const QString text = GetVersionText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Mivora ")));
    // Accepts any version made of digits, a dot and digits, such as 0.1, so a new version number
    // does not break the test.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d+\\.\\d+"))));
}
