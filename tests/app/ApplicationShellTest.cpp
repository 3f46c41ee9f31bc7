/*
 * Checks what the application does around its message loop: queued requests and idle passes,
 * exceptions thrown in window handlers, the order of shutdown, and what may be handed to the
 * desktop. A recording subclass of the application notes the requests it is given, and a URL
 * catcher stands in for the desktop, so the tests can compare both with what they asked for.
 * Scripted responders answer the message boxes and keep their texts. The application, the
 * preferences, the settings stores and the responder are shared by the whole process, so tests
 * that change them put them back at the end.
 */
#include "app/Application.h"
#include "controls/DesktopOpen.h"
#include "app/MainFrame.h"
#include "app/VNTemplate.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Wnd.h"

#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "SavedProject.h"

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

// Catches what the program hands to the desktop; while it lives, the schemes it names go to it.
class ShellUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so Catch has to stay a slot with exactly this spelling in
    // a Q_OBJECT class; renaming it would still compile.
    explicit ShellUrlCatcher(QStringList schemes) : m_schemes(std::move(schemes))
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Catch");
    }
    // Gives the schemes back to the desktop's default handling, so a later test does not depend on
    // a catcher that has gone.
    ~ShellUrlCatcher() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    std::vector<QUrl> caught;
    // Runs inside the call that opens the address, so it can look at the state of the program at
    // that very moment. May be left empty.
    std::function<void()> onCatch;

public slots:
    void Catch(const QUrl& url)
    {
        // Stored before the callback runs, so the callback already finds the address in the list.
        caught.push_back(url);
        if (onCatch)
            onCatch();
    }

private:
    QStringList m_schemes;
};

namespace {

// An application that records the requests of other programs it carries out.
class ShellRecordingApp : public Application {
public:
    std::vector<int> carriedOut;
    std::function<void()> afterEach;

    // The base class is not called: the request is noted by its kind and has no further effect.
    void ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation) override
    {
        carriedOut.push_back(operation->kind);
        if (afterEach)
            afterEach();
    }
};

// Sets just the kind, which is enough to tell requests apart in the recorded list.
std::shared_ptr<IpcOperation> ShellOperation(int kind)
{
    auto operation = std::make_shared<IpcOperation>();
    operation->kind = kind;
    return operation;
}

// Requests 3, 1, 2 are queued. Pass 0 takes none, pass 1 takes 3, pass 2 takes 1, and both report
// more to do. Pass 3 takes 2 and returns false, since the queue is then empty. The kinds are out
// of numeric order so that sorting them would show.
TEST(ApplicationIdle, EachPassAfterTheFirstCarriesOutOneRequestInOrderUntilNoneRemain)
{
    ShellRecordingApp app;
    for (int kind : {3, 1, 2})
        ASSERT_TRUE(app.PushPendingOperation(ShellOperation(kind)));
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_TRUE(app.carriedOut.empty()) << "the first pass only updates the commands";
    EXPECT_TRUE(app.OnIdle(1));
    EXPECT_EQ(app.carriedOut, (std::vector<int> {3}));
    EXPECT_TRUE(app.OnIdle(2));
    EXPECT_FALSE(app.OnIdle(3)) << "the last request carried out, the passes stop";
    EXPECT_EQ(app.carriedOut, (std::vector<int> {3, 1, 2}));
    EXPECT_FALSE(app.OnIdle(4));
    EXPECT_EQ(app.carriedOut.size(), 3u);
}

// Idle passes are started again by messages that can change the state of the commands. A key press
// counts as one; a timer tick or a pointer move would otherwise keep the passes running without
// need.
TEST(ApplicationIdle, TimersAndPointerMovesDoNotStartThePassesAgain)
{
    Application app;
    for (UINT message : {WM_TIMER, WM_MOUSEMOVE}) {
        MSG msg {};
        msg.message = message;
        EXPECT_FALSE(app.IsIdleMessage(&msg)) << message;
    }
    MSG key {};
    key.message = WM_KEYDOWN;
    EXPECT_TRUE(app.IsIdleMessage(&key));
}

// The requests are queued before Run and no input follows, so the loop itself has to start the
// passes and keep them going until the queue is empty.
TEST(ApplicationIdle, TheEventLoopCarriesOutQueuedRequestsWithoutInput)
{
    ShellRecordingApp app;
    ASSERT_TRUE(app.InitInstance());
    for (int kind : {1, 2, 3, 4})
        ASSERT_TRUE(app.PushPendingOperation(ShellOperation(kind)));
    QWidget* frame = app.GetMainFrame()->GetWidget();
    // The close is queued with a zero timer, not called directly, so the pass that carries out the
    // fourth request returns before the window goes. The frame is the timer's context, which
    // cancels the call if the frame is destroyed first.
    app.afterEach = [&app, frame] {
        if (app.carriedOut.size() == 4)
            QTimer::singleShot(0, frame, [frame] { frame->close(); });
    };
    // Should the passes stall, the window closes anyway and the count below fails.
    QTimer::singleShot(5000, frame, [frame] { frame->close(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.carriedOut, (std::vector<int> {1, 2, 3, 4}));
    // Leaves no responder behind for the next test.
    OCSetResponder(nullptr);
}

// Private messages start at WM_APP, so these two cannot collide with the system's own.
constexpr UINT kShellThrowMessage = WM_APP + 71;
constexpr UINT kShellThrowCommand = 33071;
constexpr UINT kShellAnswerMessage = WM_APP + 72;

// A window whose handlers fail on request, next to one that answers normally, to show that a
// failure in one handler leaves the others working.
class ShellThrowingWnd : public CWnd {
public:
    bool throwOnCreate = false;

protected:
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    LRESULT OnAnswer(WPARAM, LPARAM) { return 7; }
    // Throws an int, which no handler for std::exception would catch, so the report must cope with
    // exceptions of any type.
    void OnThrowCommand() { throw 5; }
    // Returning 0 lets the creation go on; the throw takes the place of that answer when the flag
    // is set.
    int OnCreate(CREATESTRUCT*)
    {
        if (throwOnCreate)
            throw std::runtime_error("create failed");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ShellThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(kShellThrowMessage, &ShellThrowingWnd::OnThrow)
    ON_MESSAGE(kShellAnswerMessage, &ShellThrowingWnd::OnAnswer)
    ON_COMMAND(kShellThrowCommand, &ShellThrowingWnd::OnThrowCommand)
END_MESSAGE_MAP()

TEST(ApplicationExceptions, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn)
{
    // InitInstance is not called, so the exception has to be reported without a main frame or an
    // open project.
    Application app;
    // One answer for each message box expected below: the private message, the command and the
    // failed creation.
    OCScopedResponder responder({IDOK, IDOK, IDOK});
    ShellThrowingWnd window;
    ASSERT_TRUE(window.Create(nullptr, QString(), 0, RECT{}, nullptr, 0));

    // The result depends on the message that failed: 0 for an ordinary message, 1 for WM_COMMAND.
    EXPECT_EQ(window.SendMessage(kShellThrowMessage), 0);
    EXPECT_EQ(window.SendMessage(WM_COMMAND, kShellThrowCommand), 1) << "a command counts as handled";
    ASSERT_EQ(responder->Asked().size(), 2u);
    for (const OCModalRequest& asked : responder->Asked()) {
        EXPECT_TRUE(asked.text.startsWith(QStringLiteral("An unhandled exception occurred in Mivora.\nThe project "))) << asked.text.toStdString();
        EXPECT_TRUE(asked.type & MB_ICONERROR);
    }
    EXPECT_EQ(window.SendMessage(kShellAnswerMessage), 7) << "the window still works";

    // The flag must be set before Create, because OnCreate runs inside it. The exception turns
    // into a failed creation that leaves no window handle.
    ShellThrowingWnd refused;
    refused.throwOnCreate = true;
    EXPECT_FALSE(refused.Create(nullptr, QString(), 0, RECT{}, nullptr, 0));
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
    ASSERT_EQ(responder->Asked().size(), 3u);
    EXPECT_TRUE(responder->Asked()[2].text.contains(QStringLiteral("when attempting to create a window")));

    // A failed paint would only fail again: no message.
    MSG paint {};
    paint.message = WM_PAINT;
    // A null exception is passed, as for one of unknown type. The count stays at the three
    // messages already asked.
    EXPECT_EQ(app.ProcessWndProcException(nullptr, &paint), 0);
    EXPECT_EQ(responder->Asked().size(), 3u);
}

// Shutdown.
class ApplicationShutdown : public ::testing::Test {
protected:
    // Looked up on each call, not kept, because starting the application can replace the store.
    static OCRegistry& Settings() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    static bool Stored(const char* section, const char* value)
    {
        QString text;
        return Settings().Get(QString::fromLatin1(section), QString::fromLatin1(value), text);
    }
    // Opens a saved project, so that the recent list has an entry, and forgets what the settings hold.
    void StartWithARecentProject()
    {
        ASSERT_TRUE(app.InitInstance());
        const QString path = dir.filePath(QStringLiteral("card.mivo"));
        ASSERT_TRUE(SaveEmptyProject(path));
        ASSERT_NE(app.GetDocTemplate()->OpenDocumentFile(path), nullptr);
        // Clearing these keys after the project is opened means that a value found later was
        // written by the shutdown, not by the start.
        Settings().DeleteKey(QStringLiteral("Recent File List"));
        Settings().DeleteKey(QStringLiteral("Preferences"));
    }
    void TearDown() override
    {
        // The preferences object outlives the fixture, so the flag that a test may have switched
        // off is turned on again.
        CPreferences::Instance()->SetSaveOnExit(true);
        OCSetResponder(nullptr);
    }

    // Declared before the application, so the folder is removed after the application has been
    // destroyed.
    QTemporaryDir dir;
    Application app;
};

TEST_F(ApplicationShutdown, SavesTheRecentListAndPreferencesBeforeOpeningThePendingAddress)
{
    StartWithARecentProject();
    CPreferences::Instance()->SetSaveOnExit(true);
    ShellUrlCatcher catcher({QStringLiteral("https")});
    bool savedFirst = false;
    // The settings are examined when the address is handed over. Looking after ExitInstance would
    // not tell which came first.
    catcher.onCatch = [&savedFirst] {
        savedFirst = Stored("Recent File List", "File1") && Stored("Preferences", "Save On Exit");
    };
    app.SetPendingWebAddress(QStringLiteral("https://example.com/update"));
    EXPECT_EQ(app.ExitInstance(), 0);
    ASSERT_EQ(catcher.caught.size(), 1u);
    EXPECT_EQ(catcher.caught[0], QUrl(QStringLiteral("https://example.com/update")));
    EXPECT_TRUE(savedFirst);
    EXPECT_TRUE(app.GetPendingWebAddress().isEmpty());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

TEST_F(ApplicationShutdown, WithoutSaveOnExitThePreferencesStayUnwrittenButTheRecentListIsKept)
{
    StartWithARecentProject();
    // The two are independent: the flag governs the preferences, while the recent list is written
    // either way.
    CPreferences::Instance()->SetSaveOnExit(false);
    app.ExitInstance();
    EXPECT_TRUE(Stored("Recent File List", "File1"));
    EXPECT_FALSE(Stored("Preferences", "Save On Exit"));
}

// A refused address must not hold up the exit: it is told to the user in one message, and the exit
// code is still 0.
TEST_F(ApplicationShutdown, APendingAddressThatIsRefusedIsReportedAndShutdownEnds)
{
    ASSERT_TRUE(app.InitInstance());
    OCScopedResponder responder({IDOK});
    app.SetPendingWebAddress(QStringLiteral("ftp://example.com/update.exe"));
    EXPECT_EQ(app.ExitInstance(), 0);
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_EQ(responder->Asked()[0].text,
              QStringLiteral("There was an error running the update file ftp://example.com/update.exe"));
}

// Handing things to the desktop.
TEST(DesktopOpen, WebAddressesAndPlainFilesGoToTheDesktopAndNothingIsRun)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    WriteAll(notes, QByteArray("notes"));
    const QString script = dir.filePath(QStringLiteral("update.sh"));
    WriteAll(script, QByteArray("#!/bin/sh\ntouch ran\n"));
    // The owner's execute permission makes this a file that some desktops would run when asked to
    // open it.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // This one has no execute permission, but a desktop entry names a command to start, so it is
    // refused by its kind.
    const QString entry = dir.filePath(QStringLiteral("update.desktop"));
    WriteAll(entry, QByteArray("[Desktop Entry]\nExec=touch ran\n"));

    // Catching file addresses as well keeps the accepted cases from starting real programs on the
    // machine that runs the tests.
    ShellUrlCatcher catcher({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")});
    struct Case {
        QString address;
        bool opened;
    };
    // Spaces around an address are dropped, but one inside it makes it invalid. Files are judged
    // alike whether given as a path or as a file URL, and must exist and be neither a folder nor
    // something that can be run. Other schemes, a bare file name, a web address without a host and
    // an empty string are refused.
    const Case cases[] = {
        {QStringLiteral("http://example.com/help"), true},
        {QStringLiteral("https://example.com/a b"), false},
        {QStringLiteral(" https://example.com/help "), true},
        {notes, true},
        {QUrl::fromLocalFile(notes).toString(), true},
        {script, false},
        {QUrl::fromLocalFile(script).toString(), false},
        {entry, false},
        {dir.filePath(QStringLiteral("gone.txt")), false},
        {dir.path(), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("mailto:someone@example.com"), false},
        {QStringLiteral("update.sh"), false},
        {QStringLiteral("http:///nohost"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const size_t before = catcher.caught.size();
        EXPECT_EQ(OpenOnDesktop(c.address), c.opened);
        // The return value and the catcher must agree: one more address for an accepted case, none
        // for a refused one.
        EXPECT_EQ(catcher.caught.size(), before + (c.opened ? 1 : 0));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ran"))));
}

} // namespace

#include "ApplicationShellTest.moc"
