// The application's own commands, routed through its message maps as the frame hands them on, with no project
// open unless a test opens one.
#include "app/HelpWindow.h"
#include "app/DefaultSkin.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/DisplayOptions.h"
#include "document/VantilCmdStack.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/uicore/CmdUI.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "view/History.h"
#include "SavedProject.h"

#include <QDesktopServices>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// Catches the addresses the program hands to the desktop for the schemes it names, while it lives.
class CommandsUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the name "Catch", so that method must stay a slot under this name;
    // renaming it would still compile, and the addresses would no longer arrive.
    explicit CommandsUrlCatcher(QStringList schemes) : m_schemes(std::move(schemes))
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Catch");
    }
    // The handlers are registered for the whole process, so they are taken back together with the
    // object that receives them.
    ~CommandsUrlCatcher() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    std::vector<QUrl> caught;

public slots:
    void Catch(const QUrl& url) { caught.push_back(url); }

private:
    QStringList m_schemes;
};

namespace {

// Dereferences without a check, so a start or an Init of the registry must have come first.
// ForgetRecentFiles runs before that and therefore looks for null itself.
OCRegistry& CommandsUserSettings()
{
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Before the first start of the test program there are no settings to forget.
void ForgetRecentFiles()
{
    if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->DeleteKey(QStringLiteral("Recent File List"));
}

// The Open dialog starts on the filter of its last confirmed use, which Save As shares; a test of the filter it
// starts on forgets that first.
void ForgetOpenDialogState()
{
    CommandsUserSettings().Set(QStringLiteral("Preferences"), QStringLiteral("OpenDialog"), QString());
    CommandsUserSettings().Set(QStringLiteral("Directories"), QStringLiteral("LoadDir"), QString());
    // Filter numbers count from 1, so this goes back to the first file type.
    CommandsUserSettings().Set(QStringLiteral("Import/Export"), QStringLiteral("LastFileOpen"), 1);
}

// A product application that records the requests of other programs it carries out.
class CommandsApp : public MivoApplication {
public:
    std::vector<int> carriedOut;
    // Takes the place of the inherited handling: a request is noted by its kind and nothing is
    // started for it.
    void ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation) override
    {
        carriedOut.push_back(operation->kind);
    }
};

// One run of the program with fresh recent files, ended at destruction. Start-up makes the first project
// through the New command; Start closes it unless asked to keep it, so that a test begins with no project open.
class CommandsSession {
public:
    CommandsSession() = default;
    // Runs the exit even when a test stopped early at a failed assertion. The recent files are
    // forgotten after the exit, so that entries written up to then go too.
    ~CommandsSession()
    {
        app.ExitInstance();
        ForgetRecentFiles();
        OCSetResponder(nullptr);
    }
    // A copy would end the same run a second time.
    CommandsSession(const CommandsSession&) = delete;
    CommandsSession& operator=(const CommandsSession&) = delete;

    // The arguments after the program's name.
    bool Start(const QStringList& arguments = {}, bool keepFirstProject = false)
    {
        // Also done before the start, since the list lives in the user's settings and may hold
        // entries from before this session.
        ForgetRecentFiles();
        app.PrepareStart(QStringList{QStringLiteral("mivora")} + arguments);
        if (!app.InitInstance())
            return false;
        if (!keepFirstProject)
            app.GetDocTemplate()->CloseAllDocuments();
        return true;
    }

    // The command as the frame hands it on when nothing before the application took it.
    bool Run(UINT id) { return app.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    // Asks whether a handler exists without running it: as in MFC, a non-null info makes OnCmdMsg
    // report the handler and not call it.
    bool Handles(UINT id)
    {
        AFX_CMDHANDLERINFO info;
        return app.OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    }
    // The state an update pass gives the command's menu item.
    bool Enabled(UINT id)
    {
        CCmdUI state;
        state.m_nID = id;
        // TRUE asks for the command to be disabled when no handler is found. If the pass requests
        // no state at all, the command counts as disabled here.
        state.DoUpdate(&app, TRUE);
        return state.GetRequestedEnable().value_or(false);
    }
    // The list is a fresh copy, so a test has to ask again after a command that opens or closes
    // projects.
    std::vector<CVantilDoc*> Documents() const { return app.GetDocTemplate()->GetDocuments(); }
    QStringList Recent() const { return app.GetDocTemplate()->GetRecentFiles(); }

    CommandsApp app;
};

// Answers every file dialog with the given paths (none: cancels) and records how it was set up.
class AnsweredFileDialog {
public:
    // Replaces the chooser of the file dialogs for as long as this object lives. The set-up is
    // recorded before the answer is given, so a cancelled dialog can be examined as well.
    explicit AnsweredFileDialog(QStringList answer) : m_answer(std::move(answer))
    {
        m_previous = OCFileDialog::SetChooser([this](OCFileDialog& dialog) {
            ++shown;
            kind = dialog.GetKind();
            flags = dialog.GetFlags();
            filters = dialog.GetFilters();
            selectedFilter = dialog.GetSelectedFilter();
            // No paths means cancel, and the dialog is left without results.
            if (m_answer.isEmpty())
                return IDCANCEL;
            dialog.SetResults(m_answer);
            return IDOK;
        });
    }
    // Puts back the chooser found at construction, so objects that overlap must be destroyed in
    // reverse order, as nested scopes do by themselves.
    ~AnsweredFileDialog() { OCFileDialog::SetChooser(std::move(m_previous)); }
    // The installed chooser holds this object's address, so a copy would not receive the records
    // but would still reset the chooser when destroyed.
    AnsweredFileDialog(const AnsweredFileDialog&) = delete;
    AnsweredFileDialog& operator=(const AnsweredFileDialog&) = delete;

    int shown = 0;
    // The starting values of -1 stand for "no dialog shown yet".
    int kind = -1;
    quint32 flags = 0;
    std::vector<OCFileDialog::FilterEntry> filters;
    // Counts from 1, unlike the filters vector: filter n is filters[n - 1].
    int selectedFilter = -1;

private:
    QStringList m_answer;
    OCFileDialog::Chooser m_previous;
};

class ApplicationCommands : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so tests may use the folder
    // without checking it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes a project with nothing in it and returns its path. The check is not fatal, because an
    // ASSERT cannot be used in a function that returns a value; a failed save shows up again when
    // the test opens the file.
    QString SavedProject(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SaveEmptyProject(path));
        return path;
    }

    // The folder and its files are removed with the fixture, after the session inside the test
    // body has ended.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ApplicationCommands, WithNoProjectOpenTheApplicationTakesItsCommandsAndLeavesTheRest)
{
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    // The file is not created: having a place in the list is enough for 57616 to be enabled, and
    // opening is not tried here.
    session.app.GetDocTemplate()->AddToRecentFiles(dir.filePath(QStringLiteral("card.mivo")));

    struct Case {
        UINT id;
        bool handled;
        bool enabled;
    };
    // Handled and enabled are separate answers. Recent entry n is command 57616 + n, so with one
    // file in the list 57616 is enabled, while 57617 still has its handler but is disabled.
    const Case cases[] = {
        {57600, true, true},     // New
        {1980, true, true},      // New Drawing
        {57601, true, true},     // Open
        {32808, true, true},     // Import PDF
        {57666, true, true},     // Help Topics
        {57670, true, true},     // Help
        {57667, true, true},     // Help Index
        {1551, true, true},      // Tutorials
        {57664, true, true},     // About
        {33262, true, true},     // Getting started from scratch
        {40050, true, true},     // Getting started with templates
        {57616, true, true},     // the recent file
        {57617, true, false},    // an unused recent entry
        {57620, true, false},    // the last entry of a list of five
        {1978, true, true},      // New from Wizard
        {1938, false, false},    // Check for Update
        {3059, true, true},      // Import content packs
        {2949, false, false},    // regression indicators: there is no regression client
        {57603, false, false},   // Save belongs to a project
        {57665, false, false},   // Exit belongs to the main window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(session.Handles(c.id), c.handled);
        EXPECT_EQ(session.Enabled(c.id), c.enabled);
    }

    // Past the list's size the recent-file commands stay disabled, and the slip is reported.
    VerifyRecorder verify;
    // 57625 is 57616 + 9, the tenth entry of a list that holds five.
    EXPECT_FALSE(session.Enabled(57625));
    EXPECT_EQ(verify.Count(), 1);
}

TEST_F(ApplicationCommands, NewMakesTheDefaultProjectWithoutTheWizard)
{
    // Has to come before the start, which runs the New command itself and would otherwise show the
    // start-up screen.
    CPreferences::Instance()->SetShowStartupWizard(false);
    CommandsSession session;
    OCScopedResponder responder;   // nothing may be asked
    // Start-up makes its first project through the New command.
    ASSERT_TRUE(session.Start({}, true));
    ASSERT_EQ(session.Documents().size(), 1u);
    EXPECT_EQ(session.Documents()[0]->GetTitle(), QStringLiteral("Mivo Project 1"));
    EXPECT_FALSE(session.Documents()[0]->IsModified());
    EXPECT_TRUE(session.Documents()[0]->GetPathName().isEmpty());

    for (const UINT id : {57600u, 1980u})
        ASSERT_TRUE(session.Run(id));
    // One project from the start and one from each of the two commands; both commands draw on the
    // same running number for the title.
    ASSERT_EQ(session.Documents().size(), 3u);
    EXPECT_EQ(session.Documents()[1]->GetTitle(), QStringLiteral("Mivo Project 2"));
    EXPECT_EQ(session.Documents()[2]->GetTitle(), QStringLiteral("Mivo Project 3"));
    EXPECT_TRUE(responder->Asked().empty());
}

// With the preference on, New shows the start-up screen; closed with a project open it makes nothing, closed
// with none it leaves a blank project. New from Wizard shows the screen whatever the preference says.
TEST_F(ApplicationCommands, NewShowsTheStartUpScreenWhileThePreferenceIsOn)
{
    CommandsSession session;
    OCScopedResponder responder({IDCANCEL, IDCANCEL, IDCANCEL});
    // The preference must still be off here. A start-up screen during the start would use up one
    // of the three answers and shift the rest.
    ASSERT_TRUE(session.Start({}, true));
    ASSERT_EQ(session.Documents().size(), 1u);
    CPreferences::Instance()->SetShowStartupWizard(true);
    ASSERT_TRUE(session.Run(57600));
    EXPECT_EQ(session.Documents().size(), 1u) << "a closed screen makes nothing while a project is open";
    // The second case needs no project open, so that closing the screen has to leave a blank one
    // behind.
    session.app.GetDocTemplate()->CloseAllDocuments();
    ASSERT_TRUE(session.Run(57600));
    ASSERT_EQ(session.Documents().size(), 1u);
    EXPECT_FALSE(session.Documents()[0]->IsModified());
    // Off again, so that the third screen can come from the command alone; it also leaves the
    // preference off for tests that follow.
    CPreferences::Instance()->SetShowStartupWizard(false);
    ASSERT_TRUE(session.Run(1978));
    EXPECT_EQ(session.Documents().size(), 1u);
    ASSERT_EQ(responder->Asked().size(), 3u);
    for (const OCModalRequest& asked : responder->Asked()) {
        EXPECT_EQ(asked.kind, QStringLiteral("dialog"));
        EXPECT_EQ(asked.id, 5003);
    }
}

TEST_F(ApplicationCommands, OpenOpensEveryChosenProjectAndRemembersIt)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    const QString poster = SavedProject(QStringLiteral("poster.mivo"));
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    {
        // The inner scope ends this chooser before the cancelling one further down is installed.
        AnsweredFileDialog dialog({card, poster});
        ASSERT_TRUE(session.Run(57601));
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(dialog.kind, OCFileDialog::KindOpen);
        // Without this flag a dialog could not return the two paths given as its answer.
        EXPECT_TRUE(dialog.flags & OFN_ALLOWMULTISELECT);
        EXPECT_FALSE(dialog.filters.empty());
    }
    ASSERT_EQ(session.Documents().size(), 2u);
    EXPECT_EQ(session.Documents()[0]->GetPathName(), card);
    EXPECT_EQ(session.Documents()[1]->GetPathName(), poster);
    EXPECT_FALSE(session.Documents()[1]->IsModified());
    // The newest comes first: poster was opened after card, so it leads the list.
    EXPECT_EQ(session.Recent(), (QStringList{poster, card}));
    EXPECT_TRUE(CPreferences::Instance()->GetViewAllLayers());

    // Cancelled: nothing opens and nothing is asked.
    AnsweredFileDialog cancelled({});
    OCScopedResponder responder;
    // Called directly and not as a command, because its result tells that nothing was opened,
    // while Run tells whether the command was handled.
    EXPECT_FALSE(session.app.OpenFiles());
    EXPECT_EQ(session.Documents().size(), 2u);
    EXPECT_TRUE(responder->Asked().empty());
}

TEST_F(ApplicationCommands, OpeningAFileClosesTheOneUntouchedNewProjectButNotTwo)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    const QString poster = SavedProject(QStringLiteral("poster.mivo"));
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.Run(57600));
    ASSERT_EQ(session.Documents().size(), 1u);
    ASSERT_NE(session.app.OpenDocumentFile(card), nullptr);
    ASSERT_EQ(session.Documents().size(), 1u) << "the new, untouched project gave way";
    EXPECT_EQ(session.Documents()[0]->GetPathName(), card);

    ASSERT_TRUE(session.Run(57600));
    ASSERT_TRUE(session.Run(57600));
    ASSERT_NE(session.app.OpenDocumentFile(poster), nullptr);
    // Counts card, the two new projects and poster. The opened card is not a new project, so it
    // does not matter to the rule.
    EXPECT_EQ(session.Documents().size(), 4u) << "with two untouched projects neither is closed";

    // A modified new project is not untouched.
    session.app.GetDocTemplate()->CloseAllDocuments();
    ASSERT_TRUE(session.Run(57600));
    session.Documents()[0]->SetModifiedFlag(true);
    ASSERT_NE(session.app.OpenDocumentFile(card), nullptr);
    // The modified project stays beside card; closing it would have lost its change.
    EXPECT_EQ(session.Documents().size(), 2u);
}

TEST_F(ApplicationCommands, AContentPackIsRefusedWithAMessageAndTheOtherFilesStillOpen)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    // A pack is an archive like a project; its name alone tells it apart.
    const QString pack = dir.filePath(QStringLiteral("Flowers.PACK"));
    ASSERT_TRUE(QFile::copy(card, pack));
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    // The pack comes first, so its refusal must not end the loop over the chosen files.
    AnsweredFileDialog dialog({pack, card});
    OCScopedResponder responder{IDOK};
    // True although one file was refused, since the other one opened.
    EXPECT_TRUE(session.app.OpenFiles());
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_TRUE(responder->Asked()[0].text.contains(pack)) << responder->Asked()[0].text.toStdString();
    ASSERT_EQ(session.Documents().size(), 1u);
    EXPECT_EQ(session.Documents()[0]->GetPathName(), card);
    // A refused file must not enter the recent list, where it would be offered again.
    EXPECT_EQ(session.Recent(), (QStringList{card}));
}

// Choosing the template type ticks "Open as Untitled": the template opens as a new untitled project, so that saving
// it never writes over the template.
TEST_F(ApplicationCommands, ATemplateChosenByItsTypeOpensAsAnUntitledProject)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    const QString templatePath = dir.filePath(QStringLiteral("Birthday.vnx"));
    ASSERT_TRUE(QFile::copy(card, templatePath));
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    session.app.GetDocTemplate()->CloseAllDocuments();
    // A chooser of its own, because AnsweredFileDialog returns paths without changing the file
    // type, and here the choice of the type is what matters.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        // The index counts from 0 and ChangeType from 1, hence the i + 1 below.
        for (int i = 0; i < dialog.GetFilterCount(); ++i) {
            if (dialog.GetFilters()[size_t(i)].patterns.contains(QStringLiteral("*.vnx")))
                dialog.ChangeType(i + 1);
        }
        dialog.SetResults({templatePath});
        return IDOK;
    });
    const bool opened = session.app.OpenFiles();
    // Put back before the first assertion that can leave the test, since the chooser refers to
    // local variables.
    OCFileDialog::SetChooser(previous);
    ASSERT_TRUE(opened);
    ASSERT_EQ(session.Documents().size(), 1u);
    // With no path, saving cannot fall back on the template's file; the title must not carry the
    // template's name either.
    EXPECT_EQ(session.Documents()[0]->GetPathName(), QString());
    EXPECT_FALSE(session.Documents()[0]->GetTitle().contains(QStringLiteral("Birthday")));
}

TEST_F(ApplicationCommands, APreferredExtensionSelectsItsFilter)
{
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    // Needs the settings, so it comes after the start. Otherwise a filter confirmed by an earlier
    // test would decide the result of the "xyz" case.
    ForgetOpenDialogState();
    struct Case {
        QString extension;
        QString selectedPattern;   // empty: the type confirmed last, the first when none was
    };
    const Case cases[] = {
        {QStringLiteral("pdf"), QStringLiteral("*.pdf")},
        {QStringLiteral("mivo"), QStringLiteral("*.mivo")},
        {QStringLiteral("xyz"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension.toStdString());
        // The dialog is cancelled, so no type is confirmed and one case cannot set the starting
        // filter of the next.
        AnsweredFileDialog dialog({});
        session.app.OpenFiles(c.extension);
        ASSERT_EQ(dialog.shown, 1);
        if (c.selectedPattern.isEmpty()) {
            // An extension that belongs to no filter falls back on the remembered type, which was
            // reset to the first.
            EXPECT_EQ(dialog.selectedFilter, 1);
            continue;
        }
        // These two checks are fatal because the value is used as an index right after them.
        ASSERT_GE(dialog.selectedFilter, 1);
        ASSERT_LE(dialog.selectedFilter, static_cast<int>(dialog.filters.size()));
        EXPECT_TRUE(dialog.filters[dialog.selectedFilter - 1].patterns.contains(c.selectedPattern));
    }
}

TEST_F(ApplicationCommands, ARecentFileThatIsGoneIsReportedAndLeavesTheList)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    const QString poster = SavedProject(QStringLiteral("poster.mivo"));
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    session.app.GetDocTemplate()->AddToRecentFiles(card);
    // Added last, so poster is the first entry, 57616, and card is 57617.
    session.app.GetDocTemplate()->AddToRecentFiles(poster);
    ASSERT_TRUE(QFile::remove(poster));

    OCScopedResponder responder{IDOK};
    // True says that the command was handled, not that a file was opened.
    EXPECT_TRUE(session.Run(57616));
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_TRUE(responder->Asked()[0].text.contains(poster)) << responder->Asked()[0].text.toStdString();
    EXPECT_TRUE(session.Documents().empty());
    // With poster dropped, card moves up from 57617 to 57616, which is how it is opened further
    // down.
    EXPECT_EQ(session.Recent(), (QStringList{card}));
    EXPECT_FALSE(session.Enabled(57617)) << "the entry it left is unused now";

    EXPECT_TRUE(session.Run(57617)) << "an unused entry does nothing and reports nothing";
    EXPECT_TRUE(session.Run(57616));
    ASSERT_EQ(session.Documents().size(), 1u);
    EXPECT_EQ(session.Documents()[0]->GetPathName(), card);
    // Still the one message about the missing file: neither the unused entry nor the successful
    // opening added another.
    EXPECT_EQ(responder->Asked().size(), 1u);
}

TEST_F(ApplicationCommands, TheWebAddressIsAlwaysAWebAddressOfTheMakersSite)
{
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    OCRegistry& settings = CommandsUserSettings();
    const QString fallback = QStringLiteral("www.mivora.com");
    struct Case {
        QString stored;
        QString address;   // after the scheme
    };
    const Case cases[] = {
        {QString(), fallback},
        {QStringLiteral("shop.example.com"), QStringLiteral("shop.example.com")},
        {QStringLiteral(" shop.example.com/en "), QStringLiteral("shop.example.com/en")},
        {QStringLiteral("file:///etc/passwd"), fallback},
        {QStringLiteral("javascript:alert(1)"), fallback},
        {QStringLiteral("ftp://shop.example.com"), fallback},
        {QStringLiteral("user@evil.example.com"), fallback},
        {QStringLiteral("/home/user/page.html"), fallback},
        {QStringLiteral("shop.example.com:8080/en"), QStringLiteral("shop.example.com:8080/en")},
        {QStringLiteral("bad host name"), fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ASSERT_TRUE(settings.Set(QStringLiteral("Misc"), QStringLiteral("WebsiteAddress"), c.stored));
        // The argument chooses the scheme, and the host and path are the same for both.
        EXPECT_EQ(session.app.GetWebsiteUrl(true), QStringLiteral("https://") + c.address);
        EXPECT_EQ(session.app.GetWebsiteUrl(false), QStringLiteral("http://") + c.address);
    }
    // The settings outlive this test, so the last case is cleared from them.
    settings.Set(QStringLiteral("Misc"), QStringLiteral("WebsiteAddress"), QString());
}

TEST_F(ApplicationCommands, TutorialsOpenOnlyWebAddressesAndDocumentsAndNeverRunAFile)
{
    const QString guide = dir.filePath(QStringLiteral("tutorials.html"));
    WriteAll(guide, QByteArray("<html></html>"));
    const QString script = dir.filePath(QStringLiteral("tutorials.sh"));
    WriteAll(script, QByteArray("#!/bin/sh\ntouch ran\n"));
    // Made executable so that its refusal cannot be put down to missing permissions.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner | QFileDevice::ExeUser);

    CommandsSession session;
    ASSERT_TRUE(session.Start());
    // The file scheme is caught too, so that opening the local guide ends here and does not start
    // a browser.
    CommandsUrlCatcher catcher({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")});
    OCRegistry& settings = CommandsUserSettings();
    const QString section = QStringLiteral("DIRECTORIES");
    struct Case {
        QString tutorialsRes;
        QString tutorials;
        QString opened;   // empty: the message that the tutorials are missing
    };
    // TutorialsRes is looked at first and Tutorials when it is empty: the third row has both and
    // opens the guide. A script, another scheme, a file that is not there and two empty settings
    // lead to the message.
    const Case cases[] = {
        {QStringLiteral("https://example.com/tutorials"), QString(), QStringLiteral("https://example.com/tutorials")},
        {QString(), guide, QUrl::fromLocalFile(guide).toString()},
        {guide, QStringLiteral("https://example.com/other"), QUrl::fromLocalFile(guide).toString()},
        {script, QString(), QString()},
        {QStringLiteral("javascript:alert(1)"), QString(), QString()},
        {dir.filePath(QStringLiteral("gone.html")), QString(), QString()},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialsRes.toStdString() + " | " + c.tutorials.toStdString());
        settings.Set(section, QStringLiteral("TutorialsRes"), c.tutorialsRes);
        settings.Set(section, QStringLiteral("Tutorials"), c.tutorials);
        // The catcher serves the whole loop, so it is emptied before a case is counted.
        catcher.caught.clear();
        OCScopedResponder responder{IDOK};
        EXPECT_TRUE(session.Run(1551));
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(catcher.caught.empty());
            ASSERT_EQ(responder->Asked().size(), 1u);
            EXPECT_TRUE(responder->Asked()[0].text.startsWith(QStringLiteral("To view the Tutorial files")));
            EXPECT_FALSE(responder->Asked()[0].text.contains(QStringLiteral("%=")));
        } else {
            ASSERT_EQ(catcher.caught.size(), 1u);
            EXPECT_EQ(catcher.caught[0].toString(), c.opened);
            EXPECT_TRUE(responder->Asked().empty());
        }
    }
    // The settings outlive the test; removing the section takes both entries with it.
    settings.DeleteKey(section);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ran"))));
}

TEST_F(ApplicationCommands, TheFirstNewOfAStartForARequestCarriesOutTheRequestInstead)
{
    CommandsSession session;
    // The request arrives while start-up's New command waits for it.
    QTimer::singleShot(50, [&session] {
        // A timer's function runs only when events are processed, so the request arrives at all
        // only if the waiting New command keeps the event loop going.
        auto operation = std::make_shared<IpcOperation>();
        operation->kind = 3;
        session.app.PushPendingOperation(operation);
    });
    OCScopedResponder responder;
    // The first project is kept on purpose. If Start closed the projects itself, the empty list
    // checked below would prove nothing.
    ASSERT_TRUE(session.Start({QStringLiteral("-ipc")}, true));
    EXPECT_EQ(session.app.carriedOut, (std::vector<int>{3}));
    EXPECT_TRUE(session.Documents().empty()) << "the request decides what to start";
    EXPECT_TRUE(responder->Asked().empty());

    // Later commands make projects at once.
    ASSERT_TRUE(session.Run(57600));
    EXPECT_EQ(session.Documents().size(), 1u);
    // The earlier request is not carried out a second time by a later New.
    EXPECT_EQ(session.app.carriedOut.size(), 1u);
}

TEST_F(ApplicationCommands, WhenNoRequestComesNewSaysSoOnceAndMakesTheProject)
{
    CommandsSession session;
    // Set before Start, because the wait takes place inside it.
    session.app.SetRequestWaitLimit(300);
    {
        // The one answer belongs to the message about the wait. The responder further down has
        // none, so a second message would show in its Asked().
        OCScopedResponder responder{IDOK};
        ASSERT_TRUE(session.Start({QStringLiteral("-ipc")}, true));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.startsWith(QStringLiteral("Exceeded maximum wait")))
            << responder->Asked()[0].text.toStdString();
        EXPECT_EQ(session.Documents().size(), 1u);
    }
    // New no longer waits, and a request that comes later is left to idle time.
    auto operation = std::make_shared<IpcOperation>();
    session.app.PushPendingOperation(operation);
    OCScopedResponder responder;
    ASSERT_TRUE(session.Run(57600));
    EXPECT_TRUE(responder->Asked().empty());
    EXPECT_EQ(session.Documents().size(), 2u);
    EXPECT_TRUE(session.app.carriedOut.empty());
}

TEST_F(ApplicationCommands, HelpCommandsOpenTheirPagesAndHelpIndexNeedsThePages)
{
    // Two pages are enough: 33262 is expected to open 185.html, and the other commands the entry
    // page.
    WriteAll(dir.filePath(QStringLiteral("Mivora.html")), QByteArray("<html></html>"));
    WriteAll(dir.filePath(QStringLiteral("185.html")), QByteArray("<html></html>"));
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    OCRegistry& settings = CommandsUserSettings();
    const QString entry = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Mivora.html"))).toString();
    const QString scratch = QUrl::fromLocalFile(dir.filePath(QStringLiteral("185.html"))).toString();
    struct Case {
        UINT id;
        bool pagesThere;
        QString opened;   // empty: nothing opens
        bool told;        // the user hears that help could not be opened
    };
    // Without pages the commands part ways: 57666 tells the user that help could not be opened,
    // while 57667 does nothing and says nothing, though both count as handled.
    const Case cases[] = {
        {57666, true, entry, false},
        {57670, true, entry, false},
        {57667, true, entry, false},
        {33262, true, scratch, false},
        {40050, true, entry, false},   // no page of its own: the entry page
        {57666, false, QString(), true},
        {57667, false, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.pagesThere ? " with pages" : " without pages"));
        settings.Set(QStringLiteral("DIRECTORIES"), QStringLiteral("Help"),
                     c.pagesThere ? dir.path() : dir.filePath(QStringLiteral("gone")));
        // Removes the window of the case before, whose page would otherwise be taken for this
        // one's. Deleting null is allowed, so the first case needs no check.
        delete CHelpWindow::Find();
        OCScopedResponder responder{IDOK};
        EXPECT_TRUE(session.Run(c.id));
        const CHelpWindow* help = CHelpWindow::Find();
        // A window that exists but is hidden counts as nothing opened.
        const QString shown = help && help->isVisible() ? QUrl::fromLocalFile(help->GetPage()).toString() : QString();
        EXPECT_EQ(shown, c.opened);
        EXPECT_EQ(responder->Asked().size(), c.told ? 1u : 0u);
    }
    delete CHelpWindow::Find();
    settings.Set(QStringLiteral("DIRECTORIES"), QStringLiteral("Help"), QString());
}

// An installation of its own (whose skin is the built one) with web-site links of every kind of address.
class WebSiteLinkCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The page really exists, so the links to it are refused for their kind of address and not
        // because the file is missing.
        page = dir.filePath(QStringLiteral("shop.html"));
        WriteAll(page, QByteArray("<html></html>"));
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        // Read before the install folder is moved to the temporary one, and then written into the
        // new installation, so that the skins are still found there.
        const QString skins = GetSkinFolder();
        OCRegistry install(dir.filePath(QStringLiteral("install.ini")), false);
        install.Set(QStringLiteral("Directories"), QStringLiteral("Skins"), skins);
        const std::pair<const char*, QString> links[] = {
            {"Shop", QStringLiteral("https://example.com/shop")},
            {"Page", page},
            {"PageAddress", QUrl::fromLocalFile(page).toString()},
            {"Script", QStringLiteral("javascript:alert(1)")},
            {"Files", QStringLiteral("ftp://example.com/files")},
            {"Nothing", QString()},
        };
        for (const auto& [name, url] : links)
            install.Set(QStringLiteral("WebSites\\") + QString::fromLatin1(name), QStringLiteral("URL"), url);
        OCAppRegistry::Instance()->SetInstallFolder(dir.path());
        OCRegistry& settings = *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        // The user's settings outlast a test. Links left from before are removed first, so that
        // the list holds exactly the six written here.
        settings.DeleteKey(QStringLiteral("WebSites"));
        for (const auto& link : links)
            settings.Set(QStringLiteral("WebSites\\") + QString::fromLatin1(link.first), QStringLiteral("Seen"), 1);
    }
    // The links and the install folder are state of the whole process, and the folder disappears
    // with the fixture, so both are reset here.
    void TearDown() override
    {
        OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)->DeleteKey(QStringLiteral("WebSites"));
        OCAppRegistry::Instance()->SetInstallFolder(QString());
    }

    QTemporaryDir dir;
    QString page;
};

TEST_F(WebSiteLinkCommands, OnlyWebAddressesOpenAndEveryOtherLinkIsRefused)
{
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_EQ(session.app.GetWebSiteLinks().size(), 6u);
    // Takes in the schemes of the links to be refused as well. One that was opened by mistake
    // would be caught and counted here and not reach the desktop.
    CommandsUrlCatcher catcher({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                QStringLiteral("ftp"), QStringLiteral("javascript")});
    // Link i is command 8069 + i, in the order of the user's list; only the web address opens.
    const std::vector<Application::WebSiteLink>& links = session.app.GetWebSiteLinks();
    for (size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(links[i].keyName.toStdString());
        const bool opens = links[i].keyName == QStringLiteral("Shop");
        catcher.caught.clear();
        OCScopedResponder responder{IDOK};
        // Handled in both cases: a refused link answers with its message and does not pass the
        // command on.
        EXPECT_TRUE(session.Run(8069 + static_cast<UINT>(i)));
        EXPECT_EQ(catcher.caught.size(), opens ? 1u : 0u);
        ASSERT_EQ(responder->Asked().size(), opens ? 0u : 1u);
        if (opens) {
            EXPECT_EQ(catcher.caught[0].toString(), QStringLiteral("https://example.com/shop"));
        } else {
            EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Unable to Preview in Browser (Error 5)"));
        }
    }

    // A command without a link does nothing.
    OCScopedResponder responder;
    catcher.caught.clear();
    // 8075 is 8069 + 6, the place right after the six links numbered 0 to 5.
    EXPECT_TRUE(session.Run(8075));
    EXPECT_TRUE(catcher.caught.empty());
    EXPECT_TRUE(responder->Asked().empty());
}

// The menu bar's item of a command, or null.
QAction* MenuBarActionOf(CMainFrame& frame, UINT id)
{
    // Searches the menus of the bar in order and returns the first match; bar items without a menu
    // are passed over.
    for (QAction* top : frame.GetMainWindow()->menuBar()->actions()) {
        if (QAction* found = top->menu() ? CMenu::FindCommand(*top->menu(), id) : nullptr)
            return found;
    }
    return nullptr;
}

TEST_F(WebSiteLinkCommands, TheHelpMenuListsTheLinksInPlaceOfItsPlaceholders)
{
    // Adds to the file that SetUp has written. This has to happen before the session starts, so
    // that the run sees the hint and the help mark.
    OCRegistry install(dir.filePath(QStringLiteral("install.ini")), false);
    install.Set(QStringLiteral("WebSites\\Shop"), QStringLiteral("Hint"), QStringLiteral("Buy prints"));
    install.Set(QStringLiteral("WebSites\\Files"), QStringLiteral("IsHelp"), 1);
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    CMainFrame* frame = session.app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    QAction* sites = MenuBarActionOf(*frame, CMainFrame::kWebSitesPlaceholder);
    ASSERT_NE(sites, nullptr);
    QMenu* help = CMenu::MenuOf(*sites);
    ASSERT_NE(help, nullptr);
    // The menu is not opened on screen, so the signal that makes it list the links is sent by
    // hand.
    emit help->aboutToShow();

    // Five sites under 2774, the help link under 2775, each as 8069 + its place in the list.
    QStringList captions;
    std::vector<UINT> ids;
    for (QAction* action : help->actions()) {
        const UINT id = CMenu::CommandIdOf(action);
        // Leaves out the fixed items of the Help menu, including the two placeholders.
        if (id >= CMainFrame::kFirstWebSiteEntry && id <= CMainFrame::kLastWebSiteEntry) {
            captions << action->text();
            ids.push_back(id);
        }
    }
    const std::vector<Application::WebSiteLink>& links = session.app.GetWebSiteLinks();
    ASSERT_EQ(ids.size(), links.size());
    EXPECT_TRUE(captions.contains(QStringLiteral("Shop")));
    // The placeholder is hidden and not deleted, which is why the pointer found before the menu
    // was filled can still be used.
    EXPECT_FALSE(sites->isVisible());
    QString prompt;
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].keyName == QStringLiteral("Shop")) {
            // The hint is looked up by the command's id, so it has to follow the link's place in
            // the list and not its place in the menu.
            frame->GetMessageString(CMainFrame::kFirstWebSiteEntry + UINT(i), prompt);
            EXPECT_EQ(prompt, QStringLiteral("Buy prints"));
        }
    }
    // The help link sits where 2775 was, ahead of the sites.
    const auto files = std::find_if(links.begin(), links.end(), [](const auto& l) { return l.isHelp; });
    ASSERT_NE(files, links.end());
    // The id comes from the list and the position from the menu. If the help link stands at place
    // 1, its entry is 8070 and still comes first.
    EXPECT_EQ(ids.front(), CMainFrame::kFirstWebSiteEntry + UINT(files - links.begin()));
}

// 8079 is Re-colour Picture: the links stop at ten, before it.
TEST_F(WebSiteLinkCommands, OnlyTenLinksGetAnEntryAndNoneTakesRecolourPicturesCommand)
{
    OCRegistry install(dir.filePath(QStringLiteral("install.ini")), false);
    OCRegistry& settings = *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // Eight more beside the six of SetUp make fourteen, four over the limit.
    for (int i = 0; i < 8; ++i) {
        const QString key = QStringLiteral("WebSites\\More%1").arg(i);
        install.Set(key, QStringLiteral("URL"), QStringLiteral("https://example.com/%1").arg(i));
        settings.Set(key, QStringLiteral("Seen"), 1);
    }
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_EQ(session.app.GetWebSiteLinks().size(), 14u);
    QAction* sites = MenuBarActionOf(*session.app.GetMainFrame(), CMainFrame::kWebSitesPlaceholder);
    ASSERT_NE(sites, nullptr);
    QMenu* help = CMenu::MenuOf(*sites);
    ASSERT_NE(help, nullptr);
    emit help->aboutToShow();
    int entries = 0;
    for (QAction* action : help->actions()) {
        const UINT id = CMenu::CommandIdOf(action);
        // The range is deliberately wider than ten ids. Entries beyond the limit would be counted
        // and make the total wrong, where a narrower range would hide them.
        entries += id >= CMainFrame::kFirstWebSiteEntry && id < CMainFrame::kFirstWebSiteEntry + 100 ? 1 : 0;
        EXPECT_NE(id, 8079u);
    }
    EXPECT_EQ(entries, 10);
    // 8078 is 8069 + 9, the tenth and last link.
    EXPECT_TRUE(session.Handles(8078));
    EXPECT_FALSE(session.Handles(8079)) << "the application leaves 8079 to the picture commands";
}

// An edit that changes nothing, so that a project's undo list has steps.
class CommandsTestStep : public OCCmd {
public:
    // Counts as an edit and reports success throughout, so a step can be added to a project
    // without touching its contents.
    bool IsEdit() const override { return true; }
    bool BaseDo(IOCCmdTarget*) override { return true; }
    bool Undo() override { return true; }
    bool Redo() override { return true; }
};

TEST_F(ApplicationCommands, AChangedUndoLevelReachesEveryOpenProject)
{
    CommandsSession session;
    ASSERT_TRUE(session.Start());
    // Kept to be restored at the end: the preferences are one shared object that other tests read
    // too.
    const int level = CPreferences::Instance()->GetUndoOrderingLevel();
    ASSERT_TRUE(session.Run(57600));
    ASSERT_TRUE(session.Run(57600));
    for (CVantilDoc* document : session.Documents()) {
        for (int i = 0; i < 3; ++i)
            document->AddCommand(MakePtr<CommandsTestStep>());
        // Makes sure that the level in force lets three steps stand; otherwise the drop to one
        // would show nothing.
        ASSERT_EQ(document->GetCmdStack()->GetSize(), 3);
    }
    // No command runs between this and the checks, so the change itself has to cut both projects'
    // lists from three steps to one.
    CPreferences::Instance()->SetUndoOrderingLevel(1);
    for (CVantilDoc* document : session.Documents())
        EXPECT_EQ(document->GetCmdStack()->GetSize(), 1);
    CPreferences::Instance()->SetUndoOrderingLevel(level);
}

#include "ApplicationCommandsTest.moc"
