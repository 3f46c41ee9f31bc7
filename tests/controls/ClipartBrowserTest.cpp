// The clip-art browser: the installation's gallery list, and the browser program driven over its local socket
// (a fake browser that writes down what it gets): one program for several commands, a new one once it has
// gone, a stranger's connection refused, and a path that is no program refused.
#include "controls/ClipartBrowser.h"
#include "controls/GalleryNames.h"

#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

using Item = CGalleryNames::Item;

// One settings file as name and value pairs, with the galleries expected from it in their final
// order. A value is a title, a semicolon and a type.
struct GalleryCase {
    const char* name;
    std::vector<std::pair<QString, QString>> values;   // name, value
    std::vector<Item> listed;
};

TEST(GalleryNamesTest, GalleriesAreListedByTypeThenName)
{
    // Stands in when no entry can be used. It has an empty name, a title from the string resources
    // and type D.
    const Item fallback{QString(), LoadResString(422), QLatin1Char('D')};
    // Only the first character after the semicolon decides the type, so "Birds;G1" is a G gallery.
    // "Zoo" shows that the title may differ from the name. "Empty;" has no type character and is
    // skipped like an unknown type.
    const GalleryCase kCases[] = {
        {"none listed", {}, {fallback}},
        {"D before G, then by name",
         {{"Zoo", "Zoo pictures;G"}, {"Birds", "Birds;G1"}, {"Maps", "Maps;D"}},
         {{"Maps", "Maps", QLatin1Char('D')}, {"Birds", "Birds", QLatin1Char('G')}, {"Zoo", "Zoo pictures", QLatin1Char('G')}}},
        {"other types and malformed values skipped",
         {{"Odd", "Odd;X"}, {"Bare", "no separator"}, {"Empty", "Empty;"}, {"Kept", "Kept;D"}},
         {{"Kept", "Kept", QLatin1Char('D')}}},
        {"only malformed values", {{"Odd", "Odd;Q"}}, {fallback}},
    };
    for (const GalleryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that values set for one case are not found by the
        // next.
        QTemporaryDir dir;
        OCRegistry settings(dir.filePath(QStringLiteral("install.ini")), false);
        for (const auto& [name, value] : c.values)
            ASSERT_TRUE(settings.Set(QLatin1String(CGalleryNames::kKey), name, value));
        CGalleryNames galleries;
        galleries.Load(&settings);
        EXPECT_EQ(galleries.GetItems(), c.listed);
    }
}

TEST(ClipartBrowserTest, OnlyAnAbsoluteExecutableIsTheBrowser)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // file exists but has no execute permission.
    QFile(plain).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        QString path;
        bool found;
    };
    const Case kCases[] = {
        {"the program", QStringLiteral(MIVORA_FAKE_BROWSER), true},
        {"relative", QStringLiteral("fake_clipart_browser"), false},
        {"not executable", plain, false},
        {"a folder", dir.path(), false},
        {"missing", dir.filePath(QStringLiteral("gone")), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one settings file, and each overwrites the same value with its own path.
        OCRegistry settings(dir.filePath(QStringLiteral("install.ini")), false);
        ASSERT_TRUE(settings.Set(QLatin1String(CClipartBrowser::kProgramKey), QLatin1String(CClipartBrowser::kProgramValue), c.path));
        EXPECT_EQ(!CClipartBrowser::ProgramPath(&settings).isEmpty(), c.found);
    }
    OCRegistry empty(dir.filePath(QStringLiteral("empty.ini")), false);
    EXPECT_TRUE(CClipartBrowser::ProgramPath(&empty).isEmpty());
    CClipartBrowser browser;
    // Without a program, launching and sending return false, so a caller can try either without
    // checking first.
    EXPECT_FALSE(browser.Launch(QString()));
    EXPECT_FALSE(browser.Send(CClipartBrowser::kShowDefault));
}

class ClipartBrowserRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        log = dir.filePath(QStringLiteral("browser.log"));
        previous = qgetenv("MIVORA_FAKE_BROWSER_LOG");
        // The browser program inherits the environment when it is started, so this has to be set
        // before the first Launch.
        qputenv("MIVORA_FAKE_BROWSER_LOG", log.toLocal8Bit());
    }
    void TearDown() override { qputenv("MIVORA_FAKE_BROWSER_LOG", previous); }
    QStringList Lines() const
    {
        QFile file(log);
        // A log that cannot be opened, such as one not yet written, counts as having no lines.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Command lines begin with a digit. The filter leaves out the "owner" line that the fake
    // browser writes first.
    QStringList Commands() const { return Lines().filter(QRegularExpression(QStringLiteral("^\\d"))); }

    QTemporaryDir dir;
    QString log;
    QByteArray previous;
};

TEST_F(ClipartBrowserRunTest, CommandsGoToOneProgramUntilItEnds)
{
    CClipartBrowser browser;
    ASSERT_TRUE(browser.Launch(QStringLiteral(MIVORA_FAKE_BROWSER)));
    const qint64 first = browser.GetProcessId();
    // The number is passed to kill further down. Zero or a negative value there would signal a
    // whole group of processes, so the test stops here unless it is positive.
    ASSERT_GT(first, 0);
    EXPECT_TRUE(browser.ShowDefault());
    // Launching again while the program runs succeeds and keeps the same process.
    ASSERT_TRUE(browser.Launch(QStringLiteral(MIVORA_FAKE_BROWSER)));
    EXPECT_EQ(browser.GetProcessId(), first);
    // The log gets the command number and the payload in hex, low byte first: "B" is 4200, and
    // five letters with the final zero make 24 digits. The "0" line ahead of the others comes from
    // the launch itself, "1" from ShowDefault.
    EXPECT_TRUE(browser.ShowGallery(QStringLiteral("Birds")));
    // "Birds" as UTF-16 with its terminating zero.
    EXPECT_EQ(Commands(), QStringList({QStringLiteral("0 "), QStringLiteral("1 "),
                                       QStringLiteral("2 420069007200640073000000")}));
    ASSERT_TRUE(Lines().front().startsWith(QStringLiteral("owner /")));

    // The program goes: the next command starts a new one, which is told it started.
    ::kill(pid_t(first), SIGTERM);
    // The end of the process reaches the browser object through the event loop, so events must be
    // processed until IsRunning changes.
    QEventLoop loop;
    while (browser.IsRunning())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(browser.Launch(QStringLiteral(MIVORA_FAKE_BROWSER)));
    EXPECT_NE(browser.GetProcessId(), first);
    EXPECT_TRUE(browser.ShowDefault());
    // Both programs write to the same log. The first three commands belong to the one that was
    // ended and are skipped.
    EXPECT_EQ(Commands().mid(3), QStringList({QStringLiteral("0 "), QStringLiteral("1 ")}));
    browser.Close();
    EXPECT_FALSE(browser.IsRunning());
}

TEST_F(ClipartBrowserRunTest, AStrangersConnectionIsRefused)
{
    CClipartBrowser browser;
    ASSERT_TRUE(browser.Launch(QStringLiteral(MIVORA_FAKE_BROWSER)));
    // The fake browser logs the socket it was told to connect to. mid(6) cuts off "owner " with
    // its blank, and value(0) gives an empty string if nothing was logged, which the next line
    // catches.
    const QString owner = Lines().value(0).mid(6);
    ASSERT_FALSE(owner.isEmpty());
    QLocalSocket stranger;
    stranger.connectToServer(owner);
    ASSERT_TRUE(stranger.waitForConnected(5000));
    // The stranger is turned away once its knock is heard; the program's own connection still serves.
    QEventLoop loop;
    // The connection succeeds on the stranger's side before the browser has dealt with it. The
    // refusal is counted while events are processed.
    while (browser.GetRefusedCount() == 0)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(browser.ShowDefault());
    EXPECT_EQ(browser.GetRefusedCount(), 1);
    // The commands are those of a run without a stranger, so its connection neither added a line
    // nor displaced the real program.
    EXPECT_EQ(Commands(), QStringList({QStringLiteral("0 "), QStringLiteral("1 ")}));
}

} // namespace
