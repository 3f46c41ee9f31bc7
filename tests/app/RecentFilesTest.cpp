/*
 * Starts and ends the whole application inside the test process to check the list of recent
 * projects: its order, its storage between runs, reopening by menu command, and trimming to the
 * preferred count. A session object's lifetime is one run, and the stored entries are read
 * straight from the user settings to compare them with the list in memory. Settings and
 * preferences outlive a session and are shared by the tests, so the fixture resets both around
 * each one.
 */
#include "app/Application.h"
#include "app/VNTemplate.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/MenuBar.h"
#include "support/QtPrinters.h"
#include "view/History.h"
#include "SavedProject.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kRecentAppSection = QStringLiteral("Recent File List");

OCRegistry& RecentAppSettings()
{
    // Needs an application already started in this process: before the first start there is no
    // settings registry to dereference. The fixture's clear() can run that early and therefore
    // tests the pointer itself.
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

QString StoredRecentFile(const char* name)
{
    // The marker keeps a missing entry distinct from one stored as empty text.
    QString text;
    return RecentAppSettings().Get(kRecentAppSection, QString::fromLatin1(name), text) ? text : QStringLiteral("<none>");
}

// One run of the program: started at construction, ended at destruction.
class RecentSession {
public:
    // A constructor cannot use ASSERT_TRUE, so the result is kept for the test to assert.
    RecentSession() { started = app.InitInstance(); }
    ~RecentSession()
    {
        app.ExitInstance();
        OCSetResponder(nullptr);
    }
    RecentSession(const RecentSession&) = delete;
    RecentSession& operator=(const RecentSession&) = delete;

    CVNTemplate& Template() const { return *app.GetDocTemplate(); }
    QStringList Recent() const { return Template().GetRecentFiles(); }

    Application app;
    bool started = false;
};

// Every test starts without stored recent files and with the default count, and leaves them so.
class RecentFilesApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        clear();
    }
    // Sessions are locals of the test body and have ended by now, so whatever they store while
    // ending is removed too.
    void TearDown() override { clear(); }

    static void clear()
    {
        CPreferences::Instance()->SetRecentFilesOnMenu(5);
        if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
            settings->DeleteKey(kRecentAppSection);
    }

    QString SavedProject(const QString& name)
    {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function.
        EXPECT_TRUE(SaveEmptyProject(path));
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(RecentFilesApp, OpenedProjectsAreRememberedAcrossRuns)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    const QString poster = SavedProject(QStringLiteral("poster.mivo"));
    {
        RecentSession first;
        ASSERT_TRUE(first.started);
        ASSERT_NE(first.app.GetRecentFileList(), nullptr);
        EXPECT_TRUE(first.Recent().isEmpty());
        ASSERT_TRUE(first.Template().OpenDocumentFile(card));
        ASSERT_TRUE(first.Template().OpenDocumentFile(poster));
        // Passing false leaves the order alone: card stays behind poster instead of moving to the
        // front.
        ASSERT_TRUE(first.Template().OpenDocumentFile(card, false));
        EXPECT_EQ(first.Recent(), (QStringList{poster, card}));
    }
    // Read after the block has ended the first run. File1 is the most recent entry, and card,
    // opened twice, takes one slot.
    EXPECT_EQ(StoredRecentFile("File1"), poster);
    EXPECT_EQ(StoredRecentFile("File2"), card);
    EXPECT_EQ(StoredRecentFile("File3"), QStringLiteral("<none>"));

    RecentSession next;
    EXPECT_EQ(next.Recent(), (QStringList{poster, card}));
}

TEST_F(RecentFilesApp, ChoosingAFileThatIsGoneReportsItAndDropsItFromTheList)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    const QString poster = SavedProject(QStringLiteral("poster.mivo"));
    RecentSession session;
    ASSERT_TRUE(session.started);
    ASSERT_TRUE(session.Template().OpenDocumentFile(card));
    ASSERT_TRUE(session.Template().OpenDocumentFile(poster));
    // With nothing left open, the commands below have to load from disk, and the document count
    // starts at zero.
    session.Template().CloseAllDocuments();
    ASSERT_TRUE(QFile::remove(card));
    {
        OCScopedResponder responder{IDOK};
        // Command ids count up from 57616 for the newest entry. The list is poster, card, so 57617
        // picks the deleted card.
        EXPECT_TRUE(session.app.OnOpenRecentFile(57617));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.contains(card)) << responder->Asked()[0].text.toStdString();
        EXPECT_TRUE(session.Template().GetDocuments().empty());
        EXPECT_EQ(session.Recent(), (QStringList{poster}));

        // With card dropped, poster is the only entry, still at 57616; 57620 would be the fifth.
        EXPECT_TRUE(session.app.OnOpenRecentFile(57616));
        EXPECT_TRUE(session.app.OnOpenRecentFile(57616)) << "open already: no second copy";
        EXPECT_TRUE(session.app.OnOpenRecentFile(57620)) << "an unused entry does nothing";
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    ASSERT_EQ(session.Template().GetDocuments().size(), 1u);
    EXPECT_EQ(session.Template().GetDocuments()[0]->GetPathName(), poster);
    EXPECT_EQ(session.Recent(), (QStringList{poster}));
}

TEST_F(RecentFilesApp, TheListFollowsTheNumberOfRecentFilesChosen)
{
    RecentSession session;
    ASSERT_TRUE(session.started);
    const QStringList names = {"/p/e.mivo", "/p/d.mivo", "/p/c.mivo", "/p/b.mivo", "/p/a.mivo"};
    // Added from last to first, so that e.mivo is newest and the list reads in the order of names.
    // The paths need not exist to be listed.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        session.Template().AddToRecentFiles(*name);
    ASSERT_EQ(session.Recent(), names);
    const IRecentFileMenu* fileMenu = session.app.m_pRecentFileMenu;
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(fileMenu->GetRecentMenuEntries().size(), 5u);

    // Changing the preference shortens the menu only; the list itself keeps five entries until
    // ApplyRecentFileCount.
    CPreferences::Instance()->SetRecentFilesOnMenu(2);
    EXPECT_EQ(fileMenu->GetRecentMenuEntries().size(), 2u) << "the File menu follows the number at once";
    session.app.ApplyRecentFileCount();
    EXPECT_EQ(session.Recent(), names.mid(0, 2)) << "the two most recent";
    EXPECT_EQ(StoredRecentFile("File5"), names[4]) << "written before the list was cut";

    CPreferences::Instance()->SetRecentFilesOnMenu(0);
    // A count of zero removes the list object altogether, so later additions have nowhere to go
    // and the stored entries stay as they were.
    session.app.ApplyRecentFileCount();
    EXPECT_EQ(session.app.GetRecentFileList(), nullptr);
    EXPECT_TRUE(session.Recent().isEmpty());
    EXPECT_FALSE(session.app.OnOpenRecentFile(57616)) << "no list: the command is not handled";
    session.Template().AddToRecentFiles(QStringLiteral("/p/f.mivo"));
    EXPECT_EQ(StoredRecentFile("File1"), names[0]) << "dropped without writing";

    CPreferences::Instance()->SetRecentFilesOnMenu(5);
    // Going from no list to five slots reads the settings again. All five return because neither
    // the cut to two nor the removal erased File3 to File5.
    session.app.ApplyRecentFileCount();
    EXPECT_EQ(session.Recent(), names) << "the stored entries come back";
}
