/*
 * Checks how the application starts and what it does with its idle time. Subclasses override
 * single start-up steps to make them fail, to point the web service at a local server or to
 * replace the clock, and leave the rest to the real code. Most tests follow the same path: arrange
 * the command line or the settings, call InitInstance, look at the projects, messages or packs
 * that result, then call ExitInstance. The settings stores, the pack manager and the user file
 * folders belong to the process, so what is written there before a start decides what it finds,
 * and the tests restore it afterwards.
 */
#include "app/Application.h"
#include "app/DefaultSkin.h"
#include "app/MainFrame.h"
#include "app/VNTemplate.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/ContentAssetTables.h"
#include "objects/BaseDo.h"
#include "document/ActiveVantilDoc.h"
#include "document/ImageManager.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

#include "support/FileBytes.h"
#include "support/LocalHttpResponder.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "view/RenderSchedule.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"
#include "SavedProject.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

namespace {

// An application whose start-up steps can be made to fail.
class FailingStartApp : public Application {
public:
    // Set these before InitInstance. With all of them false the class behaves like the plain
    // application.
    bool oleFails = false;
    bool frameStepFails = false;
    bool noMainFrame = false;

    // When the flag is set the base step is not called at all, so the step fails without having
    // set anything up.
    bool InitOle() override { return !oleFails && Application::InitOle(); }
    bool CreateDocTemplateAndMainFrame() override
    {
        return !frameStepFails && Application::CreateDocTemplateAndMainFrame();
    }
    std::unique_ptr<CMainFrame> CreateMainFrame() override
    {
        // Fails later than the frame step above: that step does run, and gets no frame from this
        // call.
        return noMainFrame ? nullptr : Application::CreateMainFrame();
    }
};

TEST(ApplicationStartUp, AStepThatFailsEndsStartUpCleanly)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.mivo"));
    // The file exists but cannot be read as a project, which is a different case from a path with
    // no file behind it.
    WriteAll(broken, QByteArray("not a project"));
    struct Case {
        const char* what;
        std::function<void(FailingStartApp&)> arrange;
        // How many message boxes the failed start shows.
        int messages;
    };
    const Case cases[] = {
        {"object linking does not start", [](FailingStartApp& app) { app.oleFails = true; }, 0},
        {"the frame step fails", [](FailingStartApp& app) { app.frameStepFails = true; }, 0},
        {"no main frame is made", [](FailingStartApp& app) { app.noMainFrame = true; }, 0},
        // The open says why; with no project the program does not go on.
        {"the command line's project does not open",
         [&broken](FailingStartApp& app) { app.PrepareStart({QStringLiteral("mivora"), broken}); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingStartApp app;
        c.arrange(app);
        // The responder must be in place before InitInstance, since the message about the broken
        // project comes up inside it. It is held by pointer so that it can be released at a chosen
        // point, before the responder is cleared at the end of the case.
        auto responder = std::make_unique<OCScopedResponder>(std::initializer_list<int> {IDOK});
        EXPECT_FALSE(app.InitInstance());
        EXPECT_FALSE(app.IsStarted());
        EXPECT_EQ((*responder)->Asked().size(), static_cast<size_t>(c.messages));
        // ExitInstance is still called after a failed start. It returns 1 here, where a start that
        // succeeded ends with 0.
        EXPECT_EQ(app.ExitInstance(), 1);
        EXPECT_EQ(app.GetMainFrame(), nullptr);
        // The image store is shared by the process, so a skin left open would carry over into the
        // next case.
        EXPECT_FALSE(ImageManager::Instance()->IsSkinOpen()) << "the image store is released all the same";
        responder.reset();
        OCSetResponder(nullptr);
    }
}

// A project file that opens becomes the first project, and with no file, or one that is gone, a
// new project is made. A broken file differs from a missing one: it ends the start, as the test
// above shows.
TEST(ApplicationStartUp, TheCommandLineDecidesTheFirstProject)
{
    QTemporaryDir dir;
    const QString card = dir.filePath(QStringLiteral("card.mivo"));
    ASSERT_TRUE(SaveEmptyProject(card));
    struct Case {
        const char* what;
        QStringList arguments;
        std::vector<QString> projects;   // the path of each project, empty for a new one
    };
    const Case cases[] = {
        {"no file: a new project", {QStringLiteral("mivora")}, {QString()}},
        {"a project file", {QStringLiteral("mivora"), card}, {card}},
        {"a file that is gone: a new project",
         {QStringLiteral("mivora"), dir.filePath(QStringLiteral("gone.mivo"))}, {QString()}},
        {"a regression run makes nothing", {QStringLiteral("mivora"), QStringLiteral("-REGRESSION")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file that is gone is told to the user.
        auto answers = std::make_unique<OCScopedResponder>(std::initializer_list<int> {IDOK});
        // Made anew for each case, since PrepareStart and InitInstance act on one start.
        Application app;
        app.PrepareStart(c.arguments);
        ASSERT_TRUE(app.InitInstance());
        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        // Must stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(projects.size(), c.projects.size());
        for (size_t i = 0; i < projects.size(); ++i)
            EXPECT_EQ(projects[i]->GetPathName(), c.projects[i]);
        // The regression case expects no projects, so its list has no first entry. Testing for
        // that first keeps the index valid.
        if (!projects.empty() && c.projects[0].isEmpty()) {
            EXPECT_EQ(projects[0]->GetTitle(), QStringLiteral("Mivo Project 1"));
        }
        answers.reset();
        app.ExitInstance();
        OCSetResponder(nullptr);
    }
}

// A plain start, up to the first picture of its project on screen, fails no internal check (the text of every
// bar it builds is in the string table, and no pass starts before the view's back buffers exist).
TEST(ApplicationStartUp, AStartUpToItsFirstPictureFailsNoInternalCheck)
{
    // Created before the application, so that checks failing in its constructor are recorded too.
    VerifyRecorder verify;
    Application app;
    app.PrepareStart({QStringLiteral("mivora")});
    ASSERT_TRUE(app.InitInstance());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    auto* view = dynamic_cast<CVantilView*>(projects[0]->GetView(0));
    ASSERT_NE(view, nullptr);
    const CRenderSchedule& schedule = view->GetRenderer()->Schedule();
    // The limit only keeps a broken start from hanging the run.
    QElapsedTimer guard;
    guard.start();
    // Run is not called, so the test handles events itself, for up to 5 ms a turn, until a pass
    // has been presented or two minutes have gone by.
    while (schedule.GetPresentedPassCount() == 0 && guard.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GT(schedule.GetPresentedPassCount(), 0);
    app.ExitInstance();
    OCSetResponder(nullptr);
    // Comparing with an empty list, not a count, makes a failure print the recorded checks.
    EXPECT_EQ(verify.failures, std::vector<std::string>());
}

// A relative target is taken from the install folder: "files" gives the "files" folder inside it.
// An absolute path is used as it stands. A target that does not exist makes the check return false
// and leaves the user file folder alone.
TEST(ApplicationStartUp, TheInstallTargetIsTheInstallationsOwnFolderUnlessItNamesAnother)
{
    QTemporaryDir install;
    ASSERT_TRUE(QDir(install.path()).mkdir(QStringLiteral("files")));
    struct Case {
        const char* what;
        // Null and empty differ here: a null string means that no install.ini is written for the
        // case.
        QString target;   // "Install"/"Target"; null: not set
        bool found;
        QString userFilesFrom;
    };
    const Case cases[] = {
        {"not set: the install folder", QString(), true, install.path()},
        {"a folder of the installation", QStringLiteral("files"), true, install.filePath(QStringLiteral("files"))},
        {"an absolute folder", install.filePath(QStringLiteral("files")), true,
         install.filePath(QStringLiteral("files"))},
        {"a folder that is not there", QStringLiteral("gone"), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file, so the target of the case before cannot be read
        // again.
        QFile::remove(install.filePath(QStringLiteral("install.ini")));
        if (!c.target.isNull())
            OCRegistry(install.filePath(QStringLiteral("install.ini")), false)
                .Set(QStringLiteral("Install"), QStringLiteral("Target"), c.target);
        // Set after install.ini is written, so the file is complete before the registry is pointed
        // at its folder.
        OCAppRegistry::Instance()->SetInstallFolder(install.path());
        // A marker that no case would produce. If it is still there after the check, the folder
        // was left untouched.
        OCAppUserFile::Instance()->Init(QStringLiteral("/unchanged"), QString(), QString(), QString(), 0);
        VerifyRecorder verify;
        Application app;
        EXPECT_EQ(app.CheckInstallTarget(), c.found);
        // A missing folder is reported, and start-up goes on without it.
        EXPECT_EQ(verify.Count(), c.found ? 0 : 1);
        EXPECT_EQ(OCAppUserFile::Instance()->GetInstallFolder(), c.found ? c.userFilesFrom : QStringLiteral("/unchanged"));
    }
    // Both objects outlive the test, and the folder they name is removed when it ends.
    OCAppRegistry::Instance()->SetInstallFolder(QString());
    OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
}

// An installation of its own, whose skin is the built one.
class WebSiteInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The settings stores have to be known before SetUp can write to the user's one further
        // down, which is earlier than InitInstance would open them.
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        const QString skins = GetSkinFolder();
        OCRegistry install(dir.filePath(QStringLiteral("install.ini")), false);
        // The install folder is a temporary one without a skin, so it points to the built skin for
        // InitInstance to load.
        install.Set(QStringLiteral("Directories"), QStringLiteral("Skins"), skins);
        // Gallery has hints and an address but no IsHelp value; Support has an address and IsHelp
        // but no hints. Together they show what a missing value turns into.
        install.Set(QStringLiteral("WebSites\\Gallery"), QStringLiteral("Hint"), QStringLiteral("Gall"));
        install.Set(QStringLiteral("WebSites\\Gallery"), QStringLiteral("RadioHint"), QStringLiteral("Visit the gallery"));
        install.Set(QStringLiteral("WebSites\\Gallery"), QStringLiteral("URL"), QStringLiteral("https://example.com/g"));
        install.Set(QStringLiteral("WebSites\\Support"), QStringLiteral("URL"), QStringLiteral("https://example.com/s"));
        install.Set(QStringLiteral("WebSites\\Support"), QStringLiteral("IsHelp"), 1);
        OCAppRegistry::Instance()->SetInstallFolder(dir.path());
        // The user's settings hold the list of names, and the installation holds the details. Old
        // names are deleted first so that exactly these three are listed. Unknown is left out of
        // install.ini on purpose.
        OCRegistry& settings = *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        settings.DeleteKey(QStringLiteral("WebSites"));
        for (const char* name : {"Gallery", "Support", "Unknown"})
            settings.Set(QStringLiteral("WebSites\\") + QString::fromLatin1(name), QStringLiteral("Seen"), 1);
    }
    // The user's settings are not part of the temporary folder, so the names have to be deleted by
    // hand.
    void TearDown() override
    {
        OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)->DeleteKey(QStringLiteral("WebSites"));
        OCAppRegistry::Instance()->SetInstallFolder(QString());
        OCSetResponder(nullptr);
    }

    QTemporaryDir dir;
};

// Each name in the user's list is looked up in the installation. Gallery and Support get their
// details from there, and Unknown keeps its place with an empty address, so a name that is not
// found does not shift the others.
TEST_F(WebSiteInstall, TheUsersListNamesTheLinksInItsOrderAndAMissingHelpMarkIsNoHelpLink)
{
    Application app;
    ASSERT_TRUE(app.InitInstance());
    const std::vector<Application::WebSiteLink>& links = app.GetWebSiteLinks();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].keyName, QStringLiteral("Gallery"));
    EXPECT_EQ(links[0].hint, QStringLiteral("Gall"));
    EXPECT_EQ(links[0].radioHint, QStringLiteral("Visit the gallery"));
    EXPECT_EQ(links[0].url, QStringLiteral("https://example.com/g"));
    EXPECT_FALSE(links[0].isHelp);
    EXPECT_EQ(links[1].keyName, QStringLiteral("Support"));
    EXPECT_EQ(links[1].url, QStringLiteral("https://example.com/s"));
    EXPECT_TRUE(links[1].isHelp);
    // A name the installation does not know still gives a link, with nothing in it.
    EXPECT_EQ(links[2].keyName, QStringLiteral("Unknown"));
    EXPECT_TRUE(links[2].url.isEmpty());
    app.ExitInstance();
    // The links last from the start to the exit. The reference taken above shows the same list, so
    // its entries must not be used after ExitInstance.
    EXPECT_TRUE(app.GetWebSiteLinks().empty());
}

// An application whose content web service is a local server, started with online content on or off.
class LocalWebsiteApp : public Application {
public:
    // Keeps a reference to the server, which therefore has to outlive the application.
    LocalWebsiteApp(const LocalHttpResponder& server, bool schoolMode, bool cleanMode)
        : m_server(server), m_schoolMode(schoolMode), m_cleanMode(cleanMode)
    {
    }
    // The argument is ignored, so both kinds of address lead to the local server and no request
    // leaves the machine.
    QString GetWebsiteUrl(bool) const override { return m_server.UrlOf(QString()).toString(); }

    // Static, so that a test can restore the values when no application object is left. Does
    // nothing when the user's store is not open.
    static void SetOnlineModes(bool schoolMode, bool cleanMode)
    {
        if (OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
            user->Set(QStringLiteral("Preferences"), QStringLiteral("SchoolMode"), schoolMode);
            user->Set(QStringLiteral("Preferences"), QStringLiteral("CleanMode"), cleanMode);
        }
    }

protected:
    // The settings store exists once the installation is known; the preferences are read after.
    bool CheckInstallTarget() override
    {
        // The order matters: writing the modes before the base step could find no store, and
        // writing them after this step would be too late for the start to read them.
        const bool found = Application::CheckInstallTarget();
        SetOnlineModes(m_schoolMode, m_cleanMode);
        return found;
    }

private:
    const LocalHttpResponder& m_server;
    bool m_schoolMode;
    bool m_cleanMode;
};

// Start-up refreshes the packs with the web asked for the online list, once, unless SchoolMode or CleanMode keeps
// the program off the web. The cases that ask nothing come first: a request of theirs would reach the server
// before the last case's does.
TEST(ApplicationStartUp, StartUpAsksForTheOnlinePackListOnceUnlessOnlineContentIsOff)
{
    LocalHttpResponder server;
    ASSERT_TRUE(server.IsListening());
    const QString packs = QStringLiteral("/ws/packs.sha");
    // A small but complete list, with one designer and one pack, so that the request gets a usable
    // answer.
    server.Serve(packs, QByteArray(R"(<?xml version="1.0"?><_><Designer name="Ann"><AssetPack name="Roses"/>)"
                                   R"(</Designer></_>)"));
    // The categories are served as well, as an empty list, so that a request for them is answered
    // too.
    server.Serve(QStringLiteral("/ws/categories.sha"), QByteArray(R"(<?xml version="1.0"?><_/>)"));
    struct Case {
        const char* what;
        bool school;
        bool clean;
    };
    const Case cases[] = {{"clean mode", false, true}, {"school mode", true, false}, {"online content on", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalWebsiteApp app(server, c.school, c.clean);
        app.PrepareStart({QStringLiteral("mivora")});
        ASSERT_TRUE(app.InitInstance());
        // The offline cases have no request to wait for. The online one handles events here until
        // the request reaches the server, because leaving at once could end the program before it
        // is sent.
        if (!c.school && !c.clean) {
            // The limit only keeps a start that never asks from hanging the run.
            QElapsedTimer guard;
            guard.start();
            while (server.RequestsOf(packs) == 0 && guard.elapsed() < 60000)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        app.ExitInstance();
    }
    // Back to the defaults: off the web.
    LocalWebsiteApp::SetOnlineModes(false, true);
    OCSetResponder(nullptr);
    // The count runs over all three cases: 0 for clean mode, 0 for school mode and 1 for online
    // content. A second request in the last case, or one in the others, would make it 2 or more.
    EXPECT_EQ(server.RequestsOf(packs), 1);
}

// The packs are read on a thread of their own: the main window is up before a read that is held back ends (taking
// no commands meanwhile), and the packs, the first project and the window's commands come once it ends.
TEST(ApplicationStartUp, TheMainWindowShowsBeforeASlowPackReadEnds)
{
    QTemporaryDir userPacks;
    {
        // Written in a block of its own, so the pack object is gone before the start reads the
        // file.
        AssetPack written;
        written.SetName(QStringLiteral("Lagoon"));
        written.GetScrapTable(false)->Add(MakePtr<CAssetScrap>());
        ASSERT_TRUE(written.SaveAs(userPacks.filePath(QStringLiteral("Lagoon.pack"))));
    }
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_TRUE(settings);
    QString previousFolder;
    // The earlier folder is kept so that it can be put back; it stays empty if none was set.
    settings->LocalGet(QStringLiteral("Directories"), QStringLiteral("Assets"), previousFolder);
    settings->Set(QStringLiteral("Directories"), QStringLiteral("Assets"), userPacks.path());
    AssetPackManager& manager = AssetPackManager::GetInstance();
    manager.FinishReading();   // a read an earlier test left is not the one held here

    // The promise holds the reading thread back until the probe has looked at the window. The
    // future is a shared one so that it can be copied along with the lambda that waits on it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The bound only keeps a start that never shows its window from hanging the run.
    manager.SetReadGate([released] { released.wait_for(std::chrono::seconds(60)); });
    Application app;
    // The starting values are the opposite of what is expected, so if the probe never gets to
    // look, the checks below fail.
    struct Seen {
        bool reading = false;
        bool lagoon = true;
        bool enabled = true;
        bool project = true;
    } seen;
    QTimer probe;
    // With an interval of 0 the timer fires whenever the event loop has nothing else to do. It can
    // therefore fire during InitInstance, as long as that handles events while it waits for the
    // packs.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget* window = app.GetMainFrame() ? app.GetMainFrame()->GetWidget() : nullptr;
        // Too early: the timer stays active and tries again on a later turn.
        if (!window || !window->isVisible())
            return;
        // Stopped first, since a second call of set_value on the same promise would throw.
        probe.stop();
        // Read before the release. Afterwards the reading thread may finish at any moment, and the
        // values would depend on timing.
        seen = {manager.IsReading(), manager.FindPack(QStringLiteral("Lagoon")) != nullptr, window->isEnabled(),
                !app.GetDocTemplate()->GetDocuments().empty()};
        release.set_value();
    });
    probe.start();
    const bool started = app.InitInstance();
    probe.stop();
    // The manager outlives this test, so the gate is removed; otherwise later reads would still go
    // through it.
    manager.SetReadGate({});

    EXPECT_TRUE(started);
    EXPECT_TRUE(seen.reading) << "the window was up while the packs were still being read";
    EXPECT_FALSE(seen.lagoon);
    EXPECT_FALSE(seen.enabled) << "it takes no commands before there are packs";
    EXPECT_FALSE(seen.project) << "the first project waits for the packs it may use";
    // Once InitInstance has returned, the read has ended and its results are in place: the pack
    // can be found, the window takes commands and the first project exists.
    EXPECT_FALSE(manager.IsReading());
    EXPECT_TRUE(manager.FindPack(QStringLiteral("Lagoon")));
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->GetWidget()->isEnabled());
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    app.ExitInstance();
    // The manager would otherwise keep a pack whose file is deleted together with the temporary
    // folder.
    manager.RemovePack(manager.FindPack(QStringLiteral("Lagoon")));
    // The start made the settings store anew: the one read above is gone.
    settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_TRUE(settings);
    settings->Set(QStringLiteral("Directories"), QStringLiteral("Assets"), previousFolder);
    OCSetResponder(nullptr);
}

// Idle tasks on a clock of the test's own.
class ClockedApp : public Application {
public:
    // Milliseconds, moved forward by the tasks themselves. No real time passes, so the slices come
    // out the same on any machine.
    qint64 now = 0;

protected:
    qint64 IdleTickCount() const override { return now; }
};

class RecordingTask : public IdleTask {
public:
    // takesMs is the time one run seems to take, and runs is how many runs the task needs before
    // it can be released.
    RecordingTask(ClockedApp& app, std::vector<int>& log, int id, qint64 takesMs, int runs = 1)
        : m_app(app), m_log(log), m_id(id), m_takesMs(takesMs), m_runsLeft(runs)
    {
    }
    // Moves the clock instead of sleeping, so the application sees the time as spent when Run
    // returns.
    void Run() override
    {
        m_log.push_back(m_id);
        m_app.now += m_takesMs;
        --m_runsLeft;
    }
    // Asked by the application to decide whether the task goes or comes round again. A task made
    // with 2 runs says no after the first and yes after the second.
    bool CanRelease() override { return m_runsLeft <= 0; }

private:
    // References to objects of the test: the application holds the tasks, so the log has to be
    // declared where it outlives their last run.
    ClockedApp& m_app;
    std::vector<int>& m_log;
    int m_id;
    qint64 m_takesMs;
    int m_runsLeft;
};

TEST(ApplicationIdleTasks, TasksRunInOrderInSlicesOfAboutAHundredMilliseconds)
{
    ClockedApp app;
    std::vector<int> log;
    EXPECT_FALSE(app.AddIdleTask(nullptr));
    ASSERT_TRUE(app.AddIdleTask(std::make_unique<RecordingTask>(app, log, 1, 60)));
    // The one task that needs two runs of 30 ms, placed in the middle to show that it goes behind
    // task 3 and not straight into its second run.
    ASSERT_TRUE(app.AddIdleTask(std::make_unique<RecordingTask>(app, log, 2, 30, 2)));
    ASSERT_TRUE(app.AddIdleTask(std::make_unique<RecordingTask>(app, log, 3, 50)));

    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_TRUE(log.empty()) << "the first pass only updates the commands";
    // 60 + 30 = 90 ms: the slice goes on; 90 + 50 = 140 ms ends it. Task 2 is not finished and comes round again.
    EXPECT_TRUE(app.OnIdle(1));
    EXPECT_EQ(log, (std::vector<int> {1, 2, 3}));
    // Only the second run of task 2 is left. It takes the clock from 140 to 170 ms, well within a
    // new slice, and the list is then empty.
    EXPECT_FALSE(app.OnIdle(2)) << "task 2 finishes and nothing remains";
    EXPECT_EQ(log, (std::vector<int> {1, 2, 3, 2}));
    EXPECT_FALSE(app.HasIdleTasks());
}

TEST(ApplicationIdleTasks, APendingOperationComesBeforeTheTasksOfThePass)
{
    std::vector<int> log;
    // Writes its requests into the same log as the tasks, with 0 for a request, so that one list
    // shows the order of both.
    class RecordingApp : public ClockedApp {
    public:
        explicit RecordingApp(std::vector<int>& log) : m_log(log) {}
        void ProcessPendingOperation(const std::shared_ptr<IpcOperation>&) override { m_log.push_back(0); }

    private:
        std::vector<int>& m_log;
    } app(log);
    ASSERT_TRUE(app.AddIdleTask(std::make_unique<RecordingTask>(app, log, 1, 10)));
    ASSERT_TRUE(app.PushPendingOperation(std::make_shared<IpcOperation>()));
    // Starts with pass 1, because pass 0 would just update the commands. This one pass carries out
    // the request, then the task, and returns false as nothing remains.
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(log, (std::vector<int> {0, 1}));
}

// A command that failed halfway may have left the project in a bad state. It therefore loses its
// path, so that a plain save cannot overwrite the good file on disk, and is marked as modified so
// that the work is not dropped unasked.
TEST(ApplicationExceptions, AfterAFailedCommandTheActiveProjectMustBeSavedUnderANewName)
{
    QTemporaryDir dir;
    const QString card = dir.filePath(QStringLiteral("card.mivo"));
    ASSERT_TRUE(SaveEmptyProject(card));
    Application app;
    app.PrepareStart({QStringLiteral("mivora"), card});
    ASSERT_TRUE(app.InitInstance());
    CVantilDoc* project = app.GetDocTemplate()->GetDocuments().at(0);
    ASSERT_EQ(project->GetPathName(), card);
    // Makes this project the active one whatever window has the focus. The earlier source is kept,
    // because the lambda holds a pointer that is no longer valid once the project is closed.
    const ActiveVantilDocSource previous = SetActiveVantilDocSource([project] { return project; });
    {
        OCScopedResponder responder({IDOK});
        MSG msg {};
        msg.message = WM_COMMAND;
        const std::runtime_error failure("failed");
        // The handler is called directly with a WM_COMMAND message, with no window involved. It
        // returns 1, as for a handled command, after one message box.
        EXPECT_EQ(app.ProcessWndProcException(&failure, &msg), 1);
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    EXPECT_TRUE(project->GetPathName().isEmpty());
    EXPECT_NE(project->GetTitle(), QStringLiteral("card.mivo"));
    EXPECT_TRUE(project->IsModified()) << "closing it asks to save";
    SetActiveVantilDocSource(previous);
    // The responder above has gone by now, so the flag is cleared to keep the exit from asking
    // whether to save.
    project->SetModifiedFlag(false);
    app.ExitInstance();
    OCSetResponder(nullptr);
}

} // namespace
