/*
 * Starts the real application object and drives its main window through messages, commands and Qt
 * events, then checks projects, menus, bars, dialogs, placement and auto-save. MainWindowSession
 * owns the application and gives each test a start, a stop and ways to open projects;
 * OptionsBarsSession adds clean bar settings and a started window. Settings outlive a stop, which
 * is how a second start within one test shows what was stored, and why tests put settings back at
 * their end. Message boxes are answered by a scripted responder and dialogs by a modal hook, so
 * nothing waits for a user. Pointers to bars, controls and projects belong to one start and must
 * be fetched again after the next.
 */
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/MainWindowPlacement.h"
#include "app/MdiClientWindow.h"
#include "app/MivoApplication.h"
#include "app/MivoMainFrame.h"
#include "colour/AdjustImageThread.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/raster/FilterParams.h"
#include "panes/ApplicationDockFarm.h"
#include "view/ui/TextEngineEvents.h"
#include "app/ToolbarManager.h"
#include "app/VNTemplate.h"
#include "commandtargets/BaseCt.h"
#include "commandtargets/ToolCt.h"
#include "dialogs/CustomiseOptionsPage.h"
#include "dialogs/NewToolbarDlg.h"
#include "dialogs/OptionsBarHooks.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/PreferencesPages.h"
#include "dialogs/StartupWizard.h"
#include "dialogs/ToolBarsOptionsPage.h"
#include "controls/XtpBrushPreviewControl.h"
#include "document/ActiveVantilDoc.h"
#include "document/DrawingScale.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPLineStylesComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "tools/BaseMt.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCPrivateFolders.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMonitor.h"
#include "platform/ui/View.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlTabWorkspace.h"
#include "platform/ui/XTPImageEditorDlg.h"
#include "platform/uicore/CmdUI.h"

#include "support/FileBytes.h"
#include "support/PdfFixtures.h"
#include "support/QtPrinters.h"
#include "SavedProject.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QGuiApplication>
#include <QPalette>
#include <QClipboard>
#include <QMouseEvent>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The placement is stored under this name with an empty section name, as StoreFramePlacementBytes
// writes it.
const QString kFramePlacementValue = QStringLiteral("MainWindow2.1");

// The user's settings as the program opens them, so that a test can prepare them before a start.
OCRegistry& FrameSettings()
{
    const QString company = OCVersionString(QStringLiteral("%=CompanyName%"));
    const QString product = OCVersionString(QStringLiteral("%=ProductName%"));
    const QString version = OCVersionString(QStringLiteral("%=ProductVersion%"));
    // Init is given the same kind of names a start uses, taken from the version strings, so that
    // values written here before a start are the ones the program then reads.
    OCAppRegistry::Instance()->Init(company, QStringLiteral("Common"), product, version, QStringLiteral("Misc"));
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Makes the raw bytes of a stored placement. The length argument goes only into the structure's
// own length field, while the array keeps the full size of the structure, so a test can have a
// right byte count with a wrong length field.
QByteArray FramePlacementBytes(UINT showCmd, const RECT& normal, UINT length = sizeof(WINDOWPLACEMENT))
{
    WINDOWPLACEMENT placement{};
    placement.length = length;
    placement.showCmd = showCmd;
    placement.rcNormalPosition = normal;
    return QByteArray(reinterpret_cast<const char*>(&placement), sizeof(placement));
}

void StoreFramePlacementBytes(const QByteArray& bytes)
{
    // ASSERT_TRUE leaves this helper only. The calling test carries on after a failed write,
    // already marked as failed.
    ASSERT_TRUE(FrameSettings().Set(QString(), kFramePlacementValue, bytes));
}

// Writes the preference and reloads the preferences object, because the running program asks that
// object and not the store. As the Documents bar test shows, 0 hides the bar, 1 shows it from two
// projects on and 2 shows it for one as well.
void SetDocumentsBarPreference(int visibility)
{
    ASSERT_TRUE(FrameSettings().Set(QStringLiteral("Preferences"), QStringLiteral("WorkspaceToolBarVisibility"),
                                    visibility));
    CPreferences::Instance()->LoadSettings();
}

// The rectangle in the result is the window's restored place, even while the window is maximised,
// which makes it the value to compare across restarts.
WINDOWPLACEMENT FramePlacementOf(const CWnd& window)
{
    WINDOWPLACEMENT placement;
    EXPECT_TRUE(window.GetWindowPlacement(&placement));
    return placement;
}

// The program started with fresh settings (no stored placement, the Documents bar shown with two projects),
// stopped at the end of each test.
class MainWindowSession : public ::testing::Test {
protected:
    // Only prepares settings and does not start the program, so a test can store its own placement
    // or preference first. Empty placement bytes count as nothing stored, and the first start then
    // opens maximised.
    void SetUp() override
    {
        StoreFramePlacementBytes(QByteArray());
        SetDocumentsBarPreference(1);
    }
    void TearDown() override
    {
        Stop();
        OCSetResponder(nullptr);
    }

    // A start of a new application object; one that ran before is stopped and gone first.
    void Start()
    {
        Stop();
        app = std::make_unique<MivoApplication>();
        // InitInstance creates the main window and the first project, so the frame can be fetched
        // only afterwards.
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
    }
    // A start whose first project (the one start-up makes) is closed again.
    void StartEmpty()
    {
        Start();
        app->CloseAllDocuments(FALSE);
    }
    // The project start-up made.
    CVantilDoc* StartedProject() const
    {
        const std::vector<CVantilDoc*> projects = Template().GetDocuments();
        // Gives null unless exactly one project is open, so a test that gets a project here also
        // knows that start-up made no second one.
        return projects.size() == 1 ? projects[0] : nullptr;
    }
    // Ends the application in two steps: ExitInstance while the object is whole, then the object
    // itself. It may be called twice or before any start, since a missing application is passed
    // over. The frame pointer is cleared too because it points into what has just gone.
    void Stop()
    {
        if (app && app->IsStarted())
            app->ExitInstance();
        app.reset();
        frame = nullptr;
    }

    CVNTemplate& Template() const { return *app->GetDocTemplate(); }
    // Makes a project through File > New, the user's way, and finds it through the active project
    // window. The result is null when no project window is active or its document is of another
    // type.
    CVantilDoc* NewProject()
    {
        app->OnFileNew();
        auto* active = frame ? frame->MDIGetActive() : nullptr;
        return active ? dynamic_cast<CVantilDoc*>(active->GetActiveDocument()) : nullptr;
    }
    // Finds the project window by way of the document's first view; a document without views has
    // none, which gives null rather than a failed lookup.
    static CChildFrame* FrameOf(const CVantilDoc* document)
    {
        if (!document || document->GetViewCount() == 0)
            return nullptr;
        return dynamic_cast<CChildFrame*>(document->GetView(0)->GetParentFrame());
    }
    static bool IsMaximised(const CChildFrame* child) { return child && child->GetSubWindow()->isMaximized(); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Writes an empty project into the test's own folder and opens it through the template. Unlike
    // NewProject it gives a document with a file behind it, so a later save has somewhere to write
    // without asking for a name.
    CVantilDoc* OpenSaved(const QString& name)
    {
        if (!SaveEmptyProject(Path(name)))
            return nullptr;
        return Template().OpenDocumentFile(Path(name));
    }

    // Declared before app, and members are destroyed in reverse order, so the folder and its files
    // last longer than the application that has them open.
    QTemporaryDir dir;
    std::unique_ptr<MivoApplication> app;
    // Not owned. It is set by Start and cleared by Stop, and a test that closes the window itself
    // still has the object until Stop.
    CMainFrame* frame = nullptr;
};

TEST_F(MainWindowSession, StartsToTheProductsMainWindowShownMaximisedWithItsMenus)
{
    Start();
    EXPECT_NE(dynamic_cast<MivoMainFrame*>(frame), nullptr);
    EXPECT_EQ(app->m_pMainWnd, frame);
    ASSERT_NE(frame->GetMainWindow(), nullptr);
    EXPECT_TRUE(frame->GetMainWindow()->isVisible());
    EXPECT_TRUE(frame->GetMainWindow()->isMaximized());
    EXPECT_EQ(frame->GetTitle(), QStringLiteral("Mivora 0.1"));
    EXPECT_FALSE(frame->GetMainWindow()->menuBar()->actions().isEmpty());
    EXPECT_TRUE(frame->GetDocumentsBar()->isHidden()) << "one project is open";
    EXPECT_EQ(frame->GetTabClient()->GetPaintManager()->GetAppearance(), 3);
    EXPECT_EQ(frame->GetTabClient()->GetFlags(), 0x23u);
}

// Whether the menu bar shows the command (null: not on the menus).
std::optional<bool> MenuCommandShown(CMainFrame& frame, UINT id)
{
    for (QAction* top : frame.GetMainWindow()->menuBar()->actions()) {
        // A null answer and false mean different things: the command is missing from the menus, or
        // it is there and hidden. Tests therefore check has_value before they look at the value.
        if (const QAction* found = top->menu() ? CMenu::FindCommand(*top->menu(), id) : nullptr)
            return found->isVisible();
    }
    return std::nullopt;
}

TEST_F(MainWindowSession, MenuCommandsShowForTheirKindOfProject)
{
    Start();
    ASSERT_NE(StartedProject(), nullptr);
    EXPECT_EQ(frame->GetActiveDocumentKind(), 0);
    // Sends the idle message directly, so the menus are brought up to date now instead of whenever
    // the event loop falls idle.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // Export as PDF (1621) and the Page Manager (1555) belong to ordinary projects.
    const UINT ordinary[] = {1621, 1555};
    for (const UINT id : ordinary) {
        ASSERT_TRUE(MenuCommandShown(*frame, id).has_value()) << id;
        EXPECT_TRUE(*MenuCommandShown(*frame, id)) << id;
    }
    // Nothing of the Animation menu shows in an ordinary project: its sub-menus' commands (the states among
    // them) belong to key-frame animations, where alone they can be enabled.
    QAction* animation = nullptr;
    // The menu is recognised by two commands it holds, 2390 and 2440, rather than by its title, so
    // a change of wording or language does not lose it.
    for (QAction* top : frame->GetMainWindow()->menuBar()->actions())
        if (top->menu() && CMenu::FindCommand(*top->menu(), 2390) && CMenu::FindCommand(*top->menu(), 2440))
            animation = top;
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->isVisible());
    for (const UINT id : {2440u, 2441u, 2442u, 2486u, 2390u}) {
        ASSERT_TRUE(MenuCommandShown(*frame, id).has_value()) << id;
        EXPECT_FALSE(*MenuCommandShown(*frame, id)) << id;
    }
    // Forces the menus of kind 1 while the active project is still of kind 0. This changes only
    // what is shown, which is why the idle pass below turns it back.
    frame->ShowMenuItemsForDocumentKind(1);
    for (const UINT id : ordinary)
        EXPECT_FALSE(*MenuCommandShown(*frame, id)) << id;
    EXPECT_TRUE(animation->isVisible());
    for (const UINT id : {2440u, 2441u, 2442u})
        EXPECT_TRUE(*MenuCommandShown(*frame, id)) << id;
    // The next idle pass shows the menus of the active project's kind again.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(*MenuCommandShown(*frame, 1621));
}

TEST_F(MainWindowSession, ASubMenuOfOneKindsCommandsHidesWithThem)
{
    Start();
    // Index 1 is the second menu of the bar; the test adds its own sub-menu there.
    QMenu* edit = frame->GetMainWindow()->menuBar()->actions().value(1)->menu();
    ASSERT_NE(edit, nullptr);
    QMenu* runs = edit->addMenu(QStringLiteral("Runs"));
    // Both ids belong to kind 1 only. The sub-menu has no command id of its own, so its visibility
    // has to be derived from its entries.
    for (const UINT id : {2390U, 2392U})
        CMenu::SetCommandId(*runs->addAction(QString::number(id)), id);
    // The separator must not count as an entry of no kind. If it did, the sub-menu would stay
    // visible for kind 0 and the first check below would fail.
    runs->addSeparator();
    frame->ShowMenuItemsForDocumentKind(0);
    EXPECT_FALSE(runs->menuAction()->isVisible());
    frame->ShowMenuItemsForDocumentKind(1);
    EXPECT_TRUE(runs->menuAction()->isVisible());
    // An entry of no kind keeps the sub-menu shown whatever the kind.
    runs->addAction(QStringLiteral("Other"));
    frame->ShowMenuItemsForDocumentKind(0);
    EXPECT_TRUE(runs->menuAction()->isVisible());
}

TEST_F(MainWindowSession, ANewProjectOpensMaximisedAndItsCaptionMarksEditsWithoutChangingItsTitle)
{
    Start();
    CVantilDoc* project = StartedProject();
    ASSERT_NE(project, nullptr);
    CChildFrame* child = FrameOf(project);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(IsMaximised(child));
    EXPECT_EQ(child->GetWindowText(), QStringLiteral("Mivo Project 1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->GetWindowText(), QStringLiteral("Mivora 0.1 - [Mivo Project 1]"))
        << "a maximised project shows once, after the program's title";

    // The star is added where the caption is shown, in the project window and on its tab, while
    // the title stays as it was. Code that uses the title, such as the question whether to save
    // changes, therefore shows the name without a star.
    project->SetModifiedFlag(true);
    EXPECT_EQ(child->GetWindowText(), QStringLiteral("Mivo Project 1 *"));
    EXPECT_EQ(project->GetTitle(), QStringLiteral("Mivo Project 1"));
    EXPECT_EQ(frame->GetTabWorkspace()->GetItemCaption(0), QStringLiteral("Mivo Project 1 *"));

    project->SetModifiedFlag(false);
    EXPECT_EQ(child->GetWindowText(), QStringLiteral("Mivo Project 1"));
}

TEST_F(MainWindowSession, ALaterProjectFollowsTheStateOfTheActiveProjectWindow)
{
    Start();
    CVantilDoc* first = StartedProject();
    ASSERT_NE(first, nullptr);
    CVantilDoc* second = NewProject();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(IsMaximised(FrameOf(second))) << "the active window was maximised";
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Mivo Project 2"));

    FrameOf(second)->MDIRestore();
    ASSERT_FALSE(IsMaximised(FrameOf(second)));
    QCoreApplication::processEvents();
    // The order of the two names changes with the window's state: a restored project comes first,
    // as here, while a maximised one follows the program's title in brackets.
    EXPECT_EQ(frame->GetWindowText(), QStringLiteral("Mivo Project 2 - Mivora 0.1"));
    // The third project is made while the active window is restored, so it opens restored. The
    // second was made next to a maximised one and opened maximised.
    CVantilDoc* third = NewProject();
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(IsMaximised(FrameOf(third))) << "the active window was restored";
    EXPECT_EQ(frame->MDIGetActive(), FrameOf(third));
}

// Answers every message after activating the newest project window, still hidden, as a modal box's own event
// loop may do while a file opens.
class ActivatingResponder : public OCMessageResponder {
public:
    explicit ActivatingResponder(QMdiArea* area) : m_area(area) {}
    int Respond(const OCModalRequest&) override
    {
        // The newest window is the last in the area's list. Activating it here puts an activation
        // in the middle of the open, before the project window has been shown.
        if (const QList<QMdiSubWindow*> windows = m_area->subWindowList(); !windows.isEmpty())
            m_area->setActiveSubWindow(windows.back());
        ++answered;
        return IDOK;
    }
    int answered = 0;

private:
    // Belongs to the main window; the responder is put in place and taken away while that window
    // is up.
    QMdiArea* m_area;
};

// A file whose open tells of substituted fonts still opens maximised when it is the only project.
TEST_F(MainWindowSession, AProjectWhoseOpenShowsAMessageStillOpensMaximised)
{
    // No other project may be open, since a later project follows the active window's state and
    // would hide what this test looks for.
    StartEmpty();
    const QByteArray pdf = PdfFixtures::MakePdfWithMissingFont();
    WriteAll(Path(QStringLiteral("card.pdf")), pdf);
    auto responder = std::make_unique<ActivatingResponder>(frame->GetMDIClient());
    // Ownership moves into OCSetResponder on the next line, so a plain pointer is kept for reading
    // the count.
    const ActivatingResponder* answers = responder.get();
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(responder));
    CVantilDoc* opened = Template().OpenDocumentFile(Path(QStringLiteral("card.pdf")));
    // The count is read before the old responder is put back. OCSetResponder hands back the one it
    // replaces, and as nothing keeps that result the responder is destroyed there, leaving the
    // plain pointer invalid.
    const int answered = answers->answered;
    OCSetResponder(std::move(previous));
    ASSERT_NE(opened, nullptr);
    EXPECT_GT(answered, 0) << "the open told of the substituted font";
    EXPECT_TRUE(IsMaximised(FrameOf(opened)));
}

TEST_F(MainWindowSession, TheDocumentsBarShowsAsThePreferenceSays)
{
    StartEmpty();
    struct Case { int preference; int projects; bool shown; };
    // With preference 1 the number of projects decides: one project keeps the bar hidden and two
    // show it. The other two preferences give the same answer for both counts.
    const Case kCases[] = {
        {0, 1, false}, {0, 2, false}, {1, 1, false}, {1, 2, true}, {2, 1, true}, {2, 2, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "preference " << c.preference << ", projects " << c.projects);
        // The preference changes while the window is up, and the projects opened afterwards make
        // the bar follow it, so no restart is needed between rows.
        SetDocumentsBarPreference(c.preference);
        for (int opened = 0; opened < c.projects; ++opened)
            ASSERT_NE(NewProject(), nullptr);
        EXPECT_EQ(!frame->GetDocumentsBar()->isHidden(), c.shown);
        // Each row counts its own projects, so the ones of the row before have to be closed.
        app->CloseAllDocuments(FALSE);
    }
}

TEST_F(MainWindowSession, ClosingTheSecondProjectHidesTheDocumentsBarAgain)
{
    Start();
    ASSERT_NE(StartedProject(), nullptr);
    CVantilDoc* second = NewProject();
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(frame->GetDocumentsBar()->isHidden());
    // This is the message of the project window's own close box. The project is unchanged, so it
    // closes without a question.
    FrameOf(second)->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(Template().GetDocumentCount(), 1);
    EXPECT_TRUE(frame->GetDocumentsBar()->isHidden());
}

TEST_F(MainWindowSession, TheMainWindowTakesTextEngineEventsAndFreesTheirRecords)
{
    Start();
    const std::size_t before = TextEngineEvents::WaitingRecords();
    // The record is handed over with the event, so the receiver has to free it. The number of
    // waiting records is back at its former value straight after the call, which shows that the
    // window took the record and that it did not stay behind.
    EXPECT_TRUE(PostTextEngineEvent(frame->GetSafeHwnd(),
                                    std::make_unique<TextEngineEvents::RepaintRecord>(nullptr, RECT{0, 0, 5, 5}, false)));
    EXPECT_EQ(TextEngineEvents::WaitingRecords(), before);
}

TEST_F(MainWindowSession, TheSessionMayNotEndWhileADialogIsOpenAndTheUserIsToldWhy)
{
    Start();
    {
        OCScopedResponder responder;
        // Without a dialog the session may end and nothing is said. This comes first so that the
        // refusal below can be put down to the dialog alone.
        EXPECT_TRUE(frame->OnQueryEndSession());
        EXPECT_TRUE(responder->Asked().empty());
    }
    QDialog options(frame->GetWidget());
    options.setWindowModality(Qt::ApplicationModal);
    // show does not run a loop as exec would, so the test goes on while the dialog is the active
    // modal window.
    options.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &options);
    OCScopedResponder responder{IDOK};
    EXPECT_FALSE(frame->OnQueryEndSession());
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_EQ(responder->Asked()[0].text,
              QStringLiteral("Your desktop session is trying to close Mivora, but cannot because a dialog is open. "
                             "Please close the dialog and try again."));
}

// The start-up screen is no reason to keep the session: it may end, and ending it closes the screen.
TEST_F(MainWindowSession, TheStartUpScreenLetsTheSessionEnd)
{
    Start();
    StartupWizard wizard(frame->GetWidget());
    bool mayEnd = false;
    bool closed = false;
    OCScopedResponder responder;
    // The hook is called inside DoModal, which gives the test its chance to act while the start-up
    // screen is up. It leaves other dialogs alone by comparing addresses.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        if (&dialog != &wizard || !wizard.GetDialogWindow())
            return;
        // Up as the user sees it: the modal window in front.
        wizard.GetDialogWindow()->setWindowModality(Qt::ApplicationModal);
        wizard.GetDialogWindow()->show();
        EXPECT_EQ(QApplication::activeModalWidget(), wizard.GetDialogWindow());
        mayEnd = frame->OnQueryEndSession() != FALSE;
        // Closing the screen ends DoModal with kClosedForSessionEnd, a result of its own, so the
        // caller can tell an ending session from a choice made on the screen.
        closed = CloseStartupWizard();
    });
    const int result = wizard.DoModal();
    // The hook refers to local variables of this test, so the former one is put back as soon as
    // DoModal has returned.
    CDialog::SetModalHook(previous);
    EXPECT_TRUE(mayEnd);
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, StartupWizard::kClosedForSessionEnd);
    EXPECT_TRUE(responder->Asked().empty()) << "nothing to tell the user";
}

// What the window's update handlers say of the command: enabled, disabled, or none when no handler said.
std::optional<bool> FrameCommandEnabled(CMainFrame& frame, UINT id)
{
    CCmdUI ui;
    ui.m_nID = id;
    // FALSE leaves a command that has no handler alone instead of disabling it, so the answer
    // stays empty and can be told from a handler that said no.
    ui.DoUpdate(&frame, FALSE);
    return ui.GetRequestedEnable();
}

// As a menu shows it: a command nothing handles is disabled.
bool MenuCommandEnabled(CMainFrame& frame, UINT id)
{
    CCmdUI ui;
    ui.m_nID = id;
    // TRUE disables a command that nothing handles, as a menu does. A handler that says nothing
    // about enabling leaves the entry enabled, hence value_or(true).
    ui.DoUpdate(&frame, TRUE);
    return ui.GetRequestedEnable().value_or(true);
}

bool CloseAllButThisEnabled(CMainFrame& frame)
{
    // No answer counts as disabled here, so a missing handler makes the expectation of an enabled
    // command fail.
    return FrameCommandEnabled(frame, 3009).value_or(false);
}

TEST_F(MainWindowSession, TheWindowsOwnCommandsShowAsTheyShould)
{
    StartEmpty();
    struct Case { UINT id; bool withProject; std::optional<bool> enabled; };
    // The order of the rows matters: a project opened by a row stays open, so the row that needs
    // one is last. Command 33289 shows the difference: it is disabled without a project and gets
    // no answer about enabling with one.
    const Case kCases[] = {
        {1186, false, true}, {37101, false, false}, {33289, false, false}, {33289, true, std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.withProject ? " with a project" : ""));
        if (c.withProject) {
            ASSERT_NE(NewProject(), nullptr);
        }
        EXPECT_EQ(FrameCommandEnabled(*frame, c.id), c.enabled);
    }
}

namespace {

// Stands in for a picture that waits for an adjusted bitmap. Its received pointer stays null until
// the result arrives, and that is the sign ServeUntilAdjusted looks for.
class AdjustedPicture : public AdjustImageThreadClient {
public:
    void OnAdjustedBitmap(const CPtr<OrvexGDI::CBitmap>& bitmap) override { received = bitmap; }
    CPtr<OrvexGDI::CBitmap> received;
};

CPtr<OrvexGDI::CBitmap> RedSquare()
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::Create(CSize(40, 40), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < 40; ++y) {
        quint8* row = bitmap->GetRowData(y);
        // The bytes of a BGRA pixel are blue, green, red and alpha, so 0, 0, 255, 255 is opaque
        // red.
        for (int x = 0; x < 40; ++x)
            row[4 * x] = 0, row[4 * x + 1] = 0, row[4 * x + 2] = 255, row[4 * x + 3] = 255;
    }
    return CPtr<OrvexGDI::CBitmap>(bitmap.get());
}

// Serves the event loop until the picture got its result; the bound only keeps a lost result from hanging.
bool ServeUntilAdjusted(const AdjustedPicture& picture)
{
    QElapsedTimer bound;
    bound.start();
    // Results are delivered through the event loop, so it has to run for one to arrive. Each pass
    // serves events for up to 10 ms, and after 10 seconds the function gives up and returns false.
    while (!picture.received && bound.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return bool(picture.received);
}

} // namespace

// A finished image adjustment comes to the main window as its notice and reaches its picture; a notice for a
// job that is gone does nothing; once the window has closed, results still reach their pictures.
TEST_F(MainWindowSession, ImageAdjustmentsReachTheirPicturesWhileTheWindowIsUpAndAfterItClosed)
{
    Start();
    AdjustImageThreadManager& manager = AdjustImageThreadManager::Instance();
    // 0x1234 is the id of no job. The message must be answered with 0 and touch no picture, since
    // a notice can arrive after its job has gone.
    EXPECT_EQ(frame->SendMessage(AdjustImageThreadManager::kJobFinishedMessage, WPARAM(0x1234), 0), 0);
    const OrvexGDI::CHSLParams hueTurn(120, 0, 0);
    {
        AdjustedPicture picture;
        // A job holds a pointer to its picture, so the picture has to live until the result has
        // come; waiting inside this block sees to that.
        ASSERT_TRUE(manager.StartJob(&picture, RedSquare(), hueTurn));
        EXPECT_TRUE(ServeUntilAdjusted(picture));
    }
    // The manager is a single object for the whole process and stays after the application has
    // gone. The second job therefore has no main window to send its notice to.
    Stop();
    AdjustedPicture afterwards;
    ASSERT_TRUE(manager.StartJob(&afterwards, RedSquare(), hueTurn));
    EXPECT_TRUE(ServeUntilAdjusted(afterwards));
    // Both jobs have delivered, so none may still be counted as running.
    EXPECT_EQ(manager.GetRunningCount(), 0);
}

// The frame's own Show/Hide Studio Tabs hides both sides of the studio and brings them back, ticked while they show.
TEST_F(MainWindowSession, TheFramesStudioTabsCommandHidesAndShowsTheStudio)
{
    Start();
    ApplicationDockFarm* studio = frame->GetDockFarm();
    ASSERT_NE(studio, nullptr);
    ASSERT_FALSE(studio->IsStudioHidden());
    // Asks the update handler for the tick rather than looking at a menu: 1 while the studio shows
    // and 0 while it is hidden.
    const auto checked = [this] {
        CCmdUI ui;
        ui.m_nID = 1996;
        ui.DoUpdate(frame, FALSE);
        return ui.GetRequestedCheck();
    };
    EXPECT_EQ(FrameCommandEnabled(*frame, 1996), std::optional<bool>(true));
    EXPECT_EQ(checked(), std::optional<int>(1));
    frame->SendMessage(WM_COMMAND, 1996);
    EXPECT_TRUE(studio->IsStudioHidden());
    EXPECT_EQ(checked(), std::optional<int>(0));
    // The same command goes both ways, so a second one has to bring the tabs back.
    frame->SendMessage(WM_COMMAND, 1996);
    EXPECT_FALSE(studio->IsStudioHidden());
}

TEST_F(MainWindowSession, CloseAllButThisLeavesOnlyTheActiveProjectAndAsksAboutModifiedOnes)
{
    Start();
    CVantilDoc* only = StartedProject();
    ASSERT_NE(only, nullptr);
    EXPECT_FALSE(CloseAllButThisEnabled(*frame)) << "one project";

    CVantilDoc* modified = NewProject();
    CVantilDoc* active = NewProject();
    ASSERT_TRUE(modified && active);
    // Of the two projects that will close only this one is changed, so exactly one question is
    // expected although two projects go.
    modified->SetModifiedFlag(true);
    frame->MDIActivate(FrameOf(active));
    EXPECT_TRUE(CloseAllButThisEnabled(*frame));
    {
        // No closes the project without saving it. Only one answer is scripted, to match the
        // single question.
        OCScopedResponder responder{IDNO};
        frame->SendMessage(WM_COMMAND, 3009);
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Save changes to Mivo Project 2?"));
    }
    ASSERT_EQ(Template().GetDocumentCount(), 1);
    EXPECT_EQ(Template().GetDocuments()[0], active);
    EXPECT_EQ(frame->MDIGetActive(), FrameOf(active));
}

// File > Close asks about the active project's changes and closes it unless cancelled; the other project stays.
TEST_F(MainWindowSession, CloseAsksAboutTheActiveProjectAndClosesItUnlessCancelled)
{
    StartEmpty();
    // Asked the way a menu asks, so it is disabled here whether a handler refuses or nothing
    // handles the command at all.
    EXPECT_FALSE(MenuCommandEnabled(*frame, 57602)) << "no project";
    CVantilDoc* other = NewProject();
    CVantilDoc* active = NewProject();
    ASSERT_TRUE(other && active);
    EXPECT_TRUE(MenuCommandEnabled(*frame, 57602));
    active->SetModifiedFlag(true);
    {
        OCScopedResponder responder{IDCANCEL};
        frame->SendMessage(WM_COMMAND, 57602);
        // Cancel has to stop the close after one question and leave the project changed, so that
        // the second attempt asks again.
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    ASSERT_EQ(Template().GetDocumentCount(), 2) << "cancelled";
    {
        OCScopedResponder responder{IDNO};
        frame->SendMessage(WM_COMMAND, 57602);
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    ASSERT_EQ(Template().GetDocumentCount(), 1);
    EXPECT_EQ(Template().GetDocuments()[0], other);
}

// File > Exit closes the main window as its close box does.
TEST_F(MainWindowSession, ExitClosesTheMainWindow)
{
    Start();
    EXPECT_TRUE(MenuCommandEnabled(*frame, 57665));
    OCScopedResponder responder;   // an unchanged project asks nothing
    frame->SendMessage(WM_COMMAND, 57665);
    EXPECT_TRUE(responder->Asked().empty());
    EXPECT_EQ(Template().GetDocumentCount(), 0);
    // The application forgets its main window once it has closed, while the application object
    // itself remains until Stop. Code that runs in between has to expect null here.
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

// View > Standard Toolbar and Context Toolbar hide and show their bars, checked while the bar shows.
TEST_F(MainWindowSession, TheBarSwitchesHideAndShowTheirBars)
{
    StartEmpty();
    // Each pair is the command of the View menu and the id of the bar it switches.
    for (const auto& [command, bar] : {std::pair{40001u, 59392u}, std::pair{40004u, 59402u}}) {
        SCOPED_TRACE(command);
        CXTPToolBar* toolBar = frame->GetCommandBars()->GetToolBar(bar);
        ASSERT_NE(toolBar, nullptr);
        ASSERT_TRUE(toolBar->IsVisible());
        CCmdUI ui;
        ui.m_nID = command;
        ui.DoUpdate(frame, TRUE);
        EXPECT_EQ(ui.GetRequestedEnable(), std::optional<bool>(true));
        EXPECT_EQ(ui.GetRequestedCheck(), std::optional<int>(1));
        // One command both hides and shows: the first message hides the visible bar and the second
        // brings it back, so the next row starts with the bar as it was.
        frame->SendMessage(WM_COMMAND, command);
        EXPECT_FALSE(toolBar->IsVisible());
        frame->SendMessage(WM_COMMAND, command);
        EXPECT_TRUE(toolBar->IsVisible());
    }
}

// A window inside the main window that keeps the messages it is sent.
class DesktopChangeListener : public CWnd {
public:
    std::vector<UINT> received;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only the messages that tell of desktop changes are kept, since a window also receives
        // many others. All of them still go on to the base class, which does the normal handling.
        if (message == 33770 || message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE || message == WM_FONTCHANGE)
            received.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MainWindowSession, DesktopChangesReachTheWindowsInsideTheMainWindow)
{
    StartEmpty();
    DesktopChangeListener listener;
    ASSERT_TRUE(listener.Create(nullptr, QString(), WS_CHILD, RECT{0, 0, 10, 10}, frame, 1));
    struct Case { QEvent::Type event; std::vector<UINT> received; };
    // The received messages are compared in order. A new palette gives the colour message first
    // and then 33770, a new locale gives 33770 first and then the settings message, and a theme
    // change must give nothing.
    const Case kCases[] = {
        {QEvent::ApplicationPaletteChange, {WM_SYSCOLORCHANGE, 33770}},
        {QEvent::LocaleChange, {33770, WM_SETTINGCHANGE}},
        {QEvent::ApplicationFontChange, {WM_FONTCHANGE}},
        {QEvent::ThemeChange, {}},
    };
    for (const Case& c : kCases) {
        listener.received.clear();
        QEvent event(c.event);
        // The event goes to the main window's widget, not to the listener, so whatever the
        // listener gets has been passed on by the main window.
        QCoreApplication::sendEvent(frame->GetWidget(), &event);
        EXPECT_EQ(listener.received, c.received) << "Qt event " << int(c.event);
    }
    listener.received.clear();
    frame->SendMessage(WM_DISPLAYCHANGE);
    EXPECT_EQ(listener.received, std::vector<UINT>{33770});
    // The window is taken down while its parent still exists and before the local object goes out
    // of scope.
    listener.DestroyWindow();
}

// One way of closing the main window with two changed projects. The answers are given in the order
// of the questions, and their number is also the number of questions expected.
struct MainWindowCloseCase {
    const char* name;
    std::vector<int> answers;
    bool closed;
    int saved;   // how many of the two files were written
};

// GoogleTest finds this function by its name and uses it to print the parameter, so a failure
// shows the case's name instead of raw bytes.
void PrintTo(const MainWindowCloseCase& c, std::ostream* out) { *out << c.name; }

class MainWindowClose : public MainWindowSession, public ::testing::WithParamInterface<MainWindowCloseCase> {};

TEST_P(MainWindowClose, AsksAboutEveryModifiedProjectAndClosesOnlyWhenNoneWasCancelled)
{
    const MainWindowCloseCase& c = GetParam();
    StartEmpty();
    CVantilDoc* first = OpenSaved(QStringLiteral("first.mivo"));
    CVantilDoc* second = OpenSaved(QStringLiteral("second.mivo"));
    ASSERT_TRUE(first && second);
    const QString names[] = {QStringLiteral("first.mivo"), QStringLiteral("second.mivo")};
    // Each file's own bytes before the close: a save of three pages writes different ones.
    QByteArray before[2];
    for (int i = 0; i < 2; ++i)
        before[i] = ReadAll(Path(names[i]));
    for (CVantilDoc* project : {first, second}) {
        // A changed page count makes a save write other bytes than the file had, and the modified
        // flag makes the close ask. Both are needed to see which files were written.
        project->SetPageCount(3);
        project->SetModifiedFlag(true);
    }
    {
        OCScopedResponder responder;
        for (int answer : c.answers)
            responder->AddAnswer(answer);
        frame->SendMessage(WM_CLOSE);
        // The number of questions shows where the close stopped: Cancel on the first project ends
        // it after one question, No then Cancel after two.
        EXPECT_EQ(responder->Asked().size(), c.answers.size());
        EXPECT_EQ(responder->Unanswered(), 0);
    }
    EXPECT_EQ(frame->GetSafeHwnd() == nullptr, c.closed);
    EXPECT_EQ(Template().GetDocumentCount(), c.closed ? 0 : 2);
    EXPECT_EQ(app->m_pMainWnd == nullptr, c.closed);
    int saved = 0;
    // Saving is judged by the files alone. Yes then No leaves the first file changed and the
    // second as it was, which counts as 1.
    for (int i = 0; i < 2; ++i)
        saved += ReadAll(Path(names[i])) != before[i] ? 1 : 0;
    EXPECT_EQ(saved, c.saved);
    if (!c.closed) {
        EXPECT_TRUE(frame->GetMainWindow()->isVisible());
        // A cancelled close has to be undone completely. If the window still thought it was
        // closing, later commands would find it in the wrong state.
        EXPECT_FALSE(frame->IsClosing());
        // The projects are still open and would ask again when TearDown stops the program, where
        // no scripted answers are left.
        first->SetModifiedFlag(false);
        second->SetModifiedFlag(false);
    }
}

// Each case becomes a test of its own, named by the function at the end. GoogleTest takes letters,
// digits and underscores in such names and needs each name once.
INSTANTIATE_TEST_SUITE_P(Answers, MainWindowClose, ::testing::Values(
    MainWindowCloseCase{"CancelOnTheFirst", {IDCANCEL}, false, 0},
    MainWindowCloseCase{"NoThenCancel", {IDNO, IDCANCEL}, false, 0},
    MainWindowCloseCase{"NoToBoth", {IDNO, IDNO}, true, 0},
    MainWindowCloseCase{"YesToBoth", {IDYES, IDYES}, true, 2},
    MainWindowCloseCase{"YesThenNo", {IDYES, IDNO}, true, 1}),
    [](const ::testing::TestParamInfo<MainWindowCloseCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowSession, ClosingStoresThePlaceTheNextStartOpensAt)
{
    Start();
    // The first start opens maximised, so the window is restored before it is moved to a place
    // worth storing.
    frame->ShowWindow(SW_RESTORE);
    // A place the window takes as it is: below its least size the pane columns scroll and widen by their scroll
    // bars, depending on what the panes hold.
    frame->MoveWindow(60, 40, 1100, 800);
    // The place is read back from the window instead of using the numbers given to MoveWindow, so
    // an adjustment by the window itself does not fail the comparison.
    const RECT placed = FramePlacementOf(*frame).rcNormalPosition;
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(frame->GetSafeHwnd(), nullptr);
    // Close stored the placement; stopping afterwards must not overwrite it, which the reading
    // below would show.
    Stop();

    const MainWindowPlacement stored = ReadMainWindowPlacement();
    ASSERT_TRUE(stored.stored);
    EXPECT_EQ(stored.placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(stored.placement.rcNormalPosition, placed);

    Start();
    EXPECT_FALSE(frame->GetMainWindow()->isMaximized());
    EXPECT_EQ(FramePlacementOf(*frame).rcNormalPosition, placed);
    // The stored state also has to reach the application's show command, since that decides how
    // the window is first shown.
    EXPECT_EQ(app->m_nCmdShow, SW_SHOWNORMAL);
}

// A window closed full screen opens next time where it stood before it went full screen.
TEST_F(MainWindowSession, ClosingFullScreenStoresThePlaceTheWindowHadBefore)
{
    Start();
    frame->ShowWindow(SW_RESTORE);
    frame->MoveWindow(60, 40, 1100, 800);
    const RECT placed = FramePlacementOf(*frame).rcNormalPosition;
    // 62600 is the Full Screen command. It is sent while the window stands at a known restored
    // place, so the two rectangles differ and a mix-up would show.
    frame->SendMessage(WM_COMMAND, 62600);
    ASSERT_TRUE(frame->GetMainWindow()->isFullScreen());
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(frame->GetSafeHwnd(), nullptr);
    Stop();

    const MainWindowPlacement stored = ReadMainWindowPlacement();
    ASSERT_TRUE(stored.stored);
    EXPECT_EQ(stored.placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(stored.placement.rcNormalPosition, placed) << "not the whole screen";
}

TEST_F(MainWindowSession, AStoredMaximisedPlacementOpensMaximisedWithoutPuttingTheWindowAtItsNormalPlace)
{
    // The restored rectangle is small, 300 by 200, so a start that used it and ignored the stored
    // state would not come up maximised.
    StoreFramePlacementBytes(FramePlacementBytes(SW_SHOWMAXIMIZED, RECT{30, 20, 330, 220}));
    Start();
    EXPECT_EQ(app->m_nCmdShow, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame->GetMainWindow()->isMaximized());
}

// Reading the stored placement; the offscreen screen's work area is the whole screen.
TEST(MainWindowPlacementTest, OnlyAWholePlacementCountsAndOneOffEveryScreenComesBackInside)
{
    const CRect work = Kernel::SPIGetWorkArea();
    ASSERT_FALSE(work.IsRectEmpty());
    const RECT inside{work.left + 10, work.top + 10, work.left + 310, work.top + 210};
    // The same 300 by 200 size as the rectangle on screen, but 5000 pixels beyond the right and
    // bottom edges, so that only its position needs correcting.
    const RECT farAway{work.right + 5000, work.bottom + 5000, work.right + 5300, work.bottom + 5200};
    struct Case {
        const char* name;
        QByteArray bytes;
        bool stored;
    };
    // Only an exact byte count, the right length field and a rectangle with an area make a stored
    // placement. One byte less or more is refused, as is a rectangle from 100 to 100, whose width
    // is 0. A place off every screen still counts as stored and is moved.
    const Case kCases[] = {
        {"nothing stored", QByteArray(), false},
        {"on screen", FramePlacementBytes(SW_SHOWNORMAL, inside), true},
        {"one byte short", FramePlacementBytes(SW_SHOWNORMAL, inside).chopped(1), false},
        {"one byte over", FramePlacementBytes(SW_SHOWNORMAL, inside) + '\0', false},
        {"wrong length field", FramePlacementBytes(SW_SHOWNORMAL, inside, 40), false},
        {"empty rectangle", FramePlacementBytes(SW_SHOWNORMAL, RECT{100, 100, 100, 300}), false},
        {"off every screen", FramePlacementBytes(SW_SHOWNORMAL, farAway), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StoreFramePlacementBytes(c.bytes);
        const MainWindowPlacement read = ReadMainWindowPlacement();
        EXPECT_EQ(read.stored, c.stored);
        // The length field is filled in even when nothing usable was stored, so the caller can
        // hand the structure on as it is.
        EXPECT_EQ(read.placement.length, sizeof(WINDOWPLACEMENT));
        const CRect normal(read.placement.rcNormalPosition);
        // The fallback is a maximised window whose restored place is the whole work area.
        if (!c.stored) {
            EXPECT_EQ(read.placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
            EXPECT_EQ(normal, work);
            continue;
        }
        EXPECT_EQ(read.placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
        EXPECT_TRUE(OUIIsOnScreen(normal));
        EXPECT_EQ(normal.Width(), 300);
        EXPECT_EQ(normal.Height(), 200);
        if (std::strcmp(c.name, "off every screen") == 0) {
            CRect margin(work);
            // A negative amount shrinks the rectangle by 50 on each side. On a work area from 0 to
            // 800, for example, the moved window must lie between 50 and 750.
            margin.InflateRect(-50, -50);
            EXPECT_TRUE(normal.left >= margin.left && normal.right <= margin.right) << normal.left;
            EXPECT_TRUE(normal.top >= margin.top && normal.bottom <= margin.bottom) << normal.top;
        } else {
            EXPECT_EQ(normal, CRect(inside));
        }
    }
    // This test has no fixture to clear the settings, so it removes its last placement itself.
    StoreFramePlacementBytes(QByteArray());
}

TEST(MainWindowPlacementTest, AStoredHiddenWindowOpensShown)
{
    StoreFramePlacementBytes(FramePlacementBytes(SW_HIDE, RECT{10, 10, 310, 210}));
    const MainWindowPlacement read = ReadMainWindowPlacement();
    EXPECT_TRUE(read.stored);
    // A program closed while hidden would otherwise start without a visible window. The place is
    // kept and only the state is changed to normal.
    EXPECT_EQ(read.placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    StoreFramePlacementBytes(QByteArray());
}

} // namespace

namespace {

// Lists the command ids of a bar in their order, which is how the tests compare bars before and
// after a change or a restart. A null bar gives an empty list, so the comparison fails without a
// crash.
std::vector<int> MainFrameBarIds(CXTPToolBar* bar)
{
    std::vector<int> ids;
    for (int i = 0; bar && i < bar->GetControls()->GetCount(); ++i)
        ids.push_back(bar->GetControls()->GetAt(i)->GetID());
    return ids;
}

} // namespace

TEST_F(MainWindowSession, TheWindowHasItsBarsAndTheUsersChangesComeBack)
{
    const QString key = OCVersionString::Expand(QString::fromLatin1(CMainFrame::kCommandBarsStateKey));
    // The bars' stored state is removed before the start, because it is read as the window is
    // made.
    FrameSettings().DeleteKey(key);
    Start();
    CXTPCommandBars* bars = frame->GetCommandBars();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->GetCount(), 3);
    CXTPToolBar* standard = bars->GetToolBar(59392);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->GetTitle(), QStringLiteral("Standard Toolbar"));
    const std::vector<int> defined = MainFrameBarIds(standard);
    ASSERT_EQ(defined.size(), 25U);
    EXPECT_EQ(defined.front(), 57603);
    EXPECT_EQ(defined.back(), 2928) << "Grid View ends the bar";
    auto* undo = dynamic_cast<CXTPControlPopup*>(standard->GetControls()->FindControl(57643));
    ASSERT_NE(undo, nullptr);
    // The control must be a real split button: a click on its face runs Undo, and only the arrow
    // opens the popup.
    const auto* undoButton = qobject_cast<QToolButton*>(standard->GetToolBar()->widgetForAction(undo->GetAction()));
    ASSERT_NE(undoButton, nullptr);
    EXPECT_EQ(undoButton->popupMode(), QToolButton::MenuButtonPopup);
    // Brought up to date before the window's first frame, it says there is nothing to undo yet.
    EXPECT_EQ(undo->GetCaption(), QStringLiteral("Can't &Undo"));
    EXPECT_TRUE(standard->GetControls()->FindControl(57635)->GetBeginGroup());
    EXPECT_FALSE(bars->GetToolBar(59402)->IsCustomizable());
    // The Documents bar appears among the command bars as a wrapper of the frame's own bar, so
    // there is one widget and not two.
    EXPECT_EQ(bars->GetToolBar(40003)->GetToolBar(), frame->GetDocumentsBar());

    standard->GetControls()->Remove(0);   // the user takes Save away
    Stop();
    Start();
    // The expected list is made from the defined one without its first id, so the other 24 have to
    // come back in their old order.
    std::vector<int> changed = defined;
    changed.erase(changed.begin());
    EXPECT_EQ(MainFrameBarIds(frame->GetCommandBars()->GetToolBar(59392)), changed);
    EXPECT_TRUE(frame->GetDocumentsBar()->isHidden()) << "the preference still decides";

    Stop();
    // Bytes that cannot be read as a stored state have to leave the bars as defined, with no part
    // of them applied.
    ASSERT_TRUE(FrameSettings().Set(key, QStringLiteral("CommandBars"), QByteArray("damaged")));
    Start();
    EXPECT_EQ(MainFrameBarIds(frame->GetCommandBars()->GetToolBar(59392)), defined);
    Stop();
    // Later tests share these settings and expect the defined bars. The key goes after Stop
    // because stopping stores the bars once more.
    FrameSettings().DeleteKey(key);
}

// A command target and a tool that note the popup set-ups that reach them.
class PopupNotingCt : public CBaseCt {
public:
    explicit PopupNotingCt(QStringList* log) : m_log(log) {}
    void OnInitCommandsPopup(CXTPPopupBar*) override { *m_log << QStringLiteral("target"); }

private:
    // Owned by the test, which has to remove this target from the view before the list goes.
    QStringList* m_log;
};

// Notes its own word in the same list as the command target, so that the list shows which of the
// two was called first.
class PopupNotingMt : public CBaseMt {
public:
    explicit PopupNotingMt(QStringList* log) : m_log(log) {}
    QString GetToolClassName() const override { return QStringLiteral("CPopupNotingMt"); }
    void OnPopupInit(void*) override { *m_log << QStringLiteral("tool"); }

private:
    QStringList* m_log;
};

TEST_F(MainWindowSession, TheActiveProjectIsTheActiveProjectWindows)
{
    Start();
    CVantilDoc* first = StartedProject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetActiveVantilDoc(), first);
    CVantilDoc* second = NewProject();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetActiveVantilDoc(), second);
    app->CloseAllDocuments(FALSE);
    // With no project open the answer is null, and it stays null after the application object has
    // gone, so callers may ask at either time.
    EXPECT_EQ(GetActiveVantilDoc(), nullptr);
    Stop();
    EXPECT_EQ(GetActiveVantilDoc(), nullptr);
}

TEST_F(MainWindowSession, AnOpeningPopupSliderIsSetUpByTheActiveViewsTargetsThenItsTool)
{
    Start();
    CVantilDoc* project = StartedProject();
    ASSERT_NE(project, nullptr);
    auto* view = dynamic_cast<CVantilView*>(project->GetView(0));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(GetActiveVantilView(), view);
    QStringList log;
    // The number of targets before the addition is also the index the new one gets, and it is used
    // at the end to remove exactly that one.
    const int first = view->GetCommandTargetCount();
    view->AddCommandTarget(std::make_unique<PopupNotingCt>(&log));
    CBaseMt* tool = CToolCt::FromView(*view)->AddTool(std::make_unique<PopupNotingMt>(&log));
    // The popup is announced to the current tool, so adding the tool is not enough; it must also
    // be the one in use.
    view->SetMouseTool(tool, false);

    frame->SendMessage(CMainFrame::kPopupSliderMessage, 0, 0);
    EXPECT_EQ(log, (QStringList{QStringLiteral("target"), QStringLiteral("tool")}));
    // The list is a local variable, while the view lives until TearDown. Choosing another tool and
    // deleting the target keep either of them from writing to the list after it has gone.
    view->SelectSelectTool();
    view->DeleteCommandTargets(first, 1);
}

TEST_F(MainWindowSession, PopupControlsOpenTheirCommandsAndUndoItsStepList)
{
    Start();
    ASSERT_NE(GetToolbarManager(), nullptr);
    CXTPToolBar* standard = frame->GetCommandBars()->GetToolBar(59392);
    auto* shapes = dynamic_cast<CXTPControlPopup*>(standard->GetControls()->FindControl(32801));
    ASSERT_NE(shapes, nullptr);
    auto* grid = dynamic_cast<CXTPPopupToolBar*>(shapes->GetCommandBar());
    // The shapes popup is a grid of buttons and not a menu, so it has a number of columns and can
    // be torn off as a bar of its own.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColumns(), 7);
    ASSERT_EQ(grid->GetControls()->GetCount(), 33);
    EXPECT_EQ(grid->GetControls()->GetAt(0)->GetID(), 1415);
    EXPECT_EQ(grid->GetControls()->GetAt(32)->GetID(), 2813);
    // Seven columns of buttons and 6 pixels around them: 30 * 7 + 6 = 216 with large icons, 22 * 7
    // + 6 = 160 with small ones.
    EXPECT_EQ(grid->GetWidget()->width(), (CMainFrame::UsesLargeToolbarIcons() ? 30 : 22) * 7 + 6);
    EXPECT_EQ(grid->GetTearOffId(), 40011U);
    // Without an icon of its own the split button starts as its first shape.
    EXPECT_EQ(shapes->GetExecuteID(), 1415);

    // The two bars have sizes of their own for each setting: 2 gives 24 and 18 pixels, 1 gives 18
    // and 16. The change reaches bars that are already on screen.
    frame->ApplyToolbarIconSize(2);
    EXPECT_EQ(standard->GetToolBar()->iconSize(), QSize(24, 24));
    EXPECT_EQ(frame->GetCommandBars()->GetToolBar(59402)->GetToolBar()->iconSize(), QSize(18, 18));
    frame->ApplyToolbarIconSize(1);
    EXPECT_EQ(standard->GetToolBar()->iconSize(), QSize(18, 18));
    EXPECT_EQ(frame->GetCommandBars()->GetToolBar(59402)->GetToolBar()->iconSize(), QSize(16, 16));

    NewProject();
    auto* undo = dynamic_cast<CXTPControlPopup*>(standard->GetControls()->FindControl(57643));
    ASSERT_NE(undo, nullptr);
    CXTPPopupBar* steps = undo->GetCommandBar();
    // The popup has two parts: the list of steps, and below it a line of text that tells what the
    // list will do.
    ASSERT_EQ(steps->GetControls()->GetCount(), 2);
    auto* list = dynamic_cast<CXTPControlListBox*>(steps->GetControls()->GetAt(0));
    auto* label = dynamic_cast<CXTPControlStatic*>(steps->GetControls()->GetAt(1));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(list->GetID(), 57643);
    // Opening the popup asks the undo handler for the steps, which also words the line below them.
    emit steps->GetMenu()->aboutToShow();
    // The project is new and has no steps, and the line still has to get its wording from the
    // handler, which runs as the popup opens.
    EXPECT_EQ(label->GetCaption(), LoadResString(1723));
}

namespace {

// The control the Context toolbar makes for id, as a tool adding it would.
CXTPControl* AddToContextBar(CMainFrame& frame, int id)
{
    // Adds a control of the plain button type. What comes back depends on the id: for some ids the
    // bar makes a unit field, a line style list or a brush preview instead, which the callers
    // check with a cast.
    CXTPToolBar* context = frame.GetCommandBars()->GetToolBar(59402);
    return context ? context->GetControls()->Add(xtpControlButton, id) : nullptr;
}

QString ShownText(CXTPControl* control)
{
    auto* edit = dynamic_cast<CXTPUnitEdit*>(control);
    // A control that is not a unit field gives a text no field would show, so a wrong type appears
    // in the failure message instead of ending the run.
    return edit ? edit->GetUnitCtrl()->GetEdit()->text() : QStringLiteral("<no unit edit>");
}

} // namespace

TEST_F(MainWindowSession, ContextBarLengthFieldsShowTheDrawingsWorldUnit)
{
    Start();
    CVantilDoc* project = NewProject();
    ASSERT_NE(project, nullptr);
    // Lengths are held in units of 72000 to the inch, so a centimetre is 72000 / 2.54, about
    // 28346.
    const double oneCentimetre = 72000.0 / 2.54;
    CDrawingScale hundredfold;
    hundredfold.SetUnit(OCUnit::kCentimetres);
    ASSERT_TRUE(hundredfold.SetDistances(1.0, 100.0 * oneCentimetre));   // 1 cm : 1 m
    project->SetDrawingScale(hundredfold);

    // Made now, the X field takes the scale at once; the rotation field measures no length.
    CXTPControl* x = AddToContextBar(*frame, 33671);
    CXTPControl* rotation = AddToContextBar(*frame, 2600);
    ASSERT_NE(dynamic_cast<CXTPUnitEdit*>(x), nullptr);
    // The field is given a length on the page. One centimetre at 1 cm to 1 m stands for 100 cm in
    // the world, and that is what it shows.
    dynamic_cast<CXTPUnitEdit*>(x)->SetValue(OCUnit(oneCentimetre, OCUnit::kInternal), true);
    dynamic_cast<CXTPUnitEdit*>(rotation)->SetValue(OCUnit(45, OCUnit::kDegrees), true);
    EXPECT_EQ(ShownText(x), QStringLiteral("100 cm"));
    EXPECT_EQ(ShownText(rotation), QStringLiteral("45 °"));

    // The view passes a changed scale on to the fields already there.
    CDrawingScale tenFeet;
    tenFeet.SetUnit(OCUnit::kInches);
    tenFeet.SetWorldUnit(OCUnit::kFeet);
    // One inch stands for 120 inches, which are 10 feet. The centimetre in the field is 0.3937
    // inch, so it shows 3.94 ft although its value was not touched.
    ASSERT_TRUE(tenFeet.SetDistances(1.0, 120.0 * 72000.0));   // 1 in : 10 ft
    frame->ApplyDrawingScaleToUnitEdits(tenFeet);
    EXPECT_EQ(ShownText(x), QStringLiteral("3.94 ft"));
    // An angle has no scale, so the rotation field has to come through each change of scale as it
    // was.
    EXPECT_EQ(ShownText(rotation), QStringLiteral("45 °"));
    CDrawingScale unscaled;
    unscaled.SetUnit(OCUnit::kCentimetres);
    frame->ApplyDrawingScaleToUnitEdits(unscaled);
    // Without a scale the page length itself is shown. It is still exactly 1 cm, so the earlier
    // conversions changed only the text and not the value.
    EXPECT_EQ(ShownText(x), QStringLiteral("1 cm"));
}

TEST_F(MainWindowSession, LineStyleCombosGetTheirEntriesAsTheyAreMade)
{
    Start();
    ASSERT_NE(NewProject(), nullptr);
    struct Case {
        int id;
        int mask;
        int count;
    };
    // The mask tells the list which entries it offers: line starts, line styles or line ends. It
    // has to be set while the control is being made, as nothing fills the list later in this test.
    for (const Case c : {Case{1748, CLineStylesControl::kMaskStarts, 9}, Case{184, CLineStylesControl::kMaskStyles, 10},
                         Case{1747, CLineStylesControl::kMaskEnds, 9}}) {
        auto* combo = dynamic_cast<CXTPLineStylesComboBox*>(AddToContextBar(*frame, c.id));
        ASSERT_NE(combo, nullptr) << c.id;
        EXPECT_EQ(combo->GetLineStylesControl().GetMask(), c.mask) << c.id;
        EXPECT_EQ(combo->GetLineStylesControl().GetCount(), c.count) << c.id;
    }
}

TEST_F(MainWindowSession, TheBrushPreviewIsBoundToTheActiveProjectAndShowsTheSelectedLine)
{
    Start();
    CVantilDoc* project = NewProject();
    ASSERT_NE(project, nullptr);
    auto* preview = dynamic_cast<XtpBrushPreviewControl*>(AddToContextBar(*frame, 1872));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetDocument(), project);
    // The frame has to find the same control by its id, since that is how other code reaches the
    // preview to update it.
    EXPECT_EQ(frame->FindToolbarControl(1872), preview);

    O2DCurve line;
    line.AddLine(CPoint(0, 0));
    // A straight horizontal line of 72000 units, which is one inch.
    line.AddLine(CPoint(72000, 0));
    CPtr<CPolyCurveDo> curve = MakePtr<CPolyCurveDo>(line);
    const CFillSolid red(RGB(200, 0, 0), QStringLiteral("red"));
    curve->SetPenFill(&red);
    const CLineStyleSolid solid(1000);
    curve->SetLineStyle(&solid, static_cast<unsigned>(CLineStyle::MaskAll));
    CSelection selected(project, CPtr<CBaseDo>(curve.get()));
    // Copies the selected line's look into the preview. The fill is then compared by value,
    // because the preview need not hold the same object.
    UpdateBrushPreviewFromSelection(preview, &selected);
    ASSERT_NE(preview->GetPenFill(), nullptr);
    EXPECT_TRUE(preview->GetPenFill()->IsUntransformedEqual(red));
    const QImage shown = preview->Render(QSize(40, 20)).toImage();
    // The stroke runs through the middle of the 40 by 20 picture, so its centre pixel has the
    // pen's colour.
    EXPECT_EQ(QColor(shown.pixel(20, 10)), QColor(200, 0, 0));

    // Nothing selected: the project's defaults, which keep what is shown until projects carry defaults.
    CSelection nothing(project);
    UpdateBrushPreviewFromSelection(preview, &nothing);
    EXPECT_NE(preview->GetPenFill(), nullptr);
    // Without a project the stroke is veiled in grey.
    preview->SetDocument(nullptr);
    EXPECT_NE(QColor(preview->Render(QSize(40, 20)).toImage().pixel(20, 10)), QColor(200, 0, 0));
}

TEST_F(MainWindowSession, TheUsersButtonChangesAndAResetOfTheBarLastAcrossRestarts)
{
    const QString key = OCVersionString::Expand(QString::fromLatin1(CMainFrame::kCommandBarsStateKey));
    FrameSettings().DeleteKey(key);
    Start();
    CXTPCommandBars* bars = frame->GetCommandBars();
    // This pointer is good for the first start only and is fetched again after each restart below.
    CXTPToolBar* standard = bars->GetToolBar(59392);
    const std::vector<int> defined = MainFrameBarIds(standard);
    bars->SetCustomizeMode(true);
    ASSERT_NE(bars->InsertCustomControl(*standard, 57600, 1), nullptr);          // New after Save
    ASSERT_TRUE(bars->RemoveCustomControl(*standard->GetControls()->FindControl(57635)));   // Cut goes
    // The Context toolbar cannot be customised, so it takes no command and the insert gives null.
    EXPECT_EQ(bars->InsertCustomControl(*bars->GetToolBar(59402), 57600), nullptr);
    bars->SetCustomizeMode(false);
    std::vector<int> changed = defined;
    // The expected list gets the same two changes: 57600 at index 1, after Save, and the first
    // 57635 taken out. The latter is found by its id, because the insertion has moved it one place
    // on.
    changed.insert(changed.begin() + 1, 57600);
    changed.erase(std::find(changed.begin(), changed.end(), 57635));
    EXPECT_EQ(MainFrameBarIds(standard), changed);

    Stop();
    Start();
    standard = frame->GetCommandBars()->GetToolBar(59392);
    EXPECT_EQ(MainFrameBarIds(standard), changed);
    // The reset gives the bar back as defined, with the Undo split button made afresh.
    ASSERT_TRUE(standard->Reset());
    EXPECT_EQ(MainFrameBarIds(standard), defined);
    EXPECT_NE(dynamic_cast<CXTPControlPopup*>(standard->GetControls()->FindControl(57643)), nullptr);

    // A reset has to be stored as well. If only the window's bars were put back, the earlier
    // changes would return with this start.
    Stop();
    Start();
    EXPECT_EQ(MainFrameBarIds(frame->GetCommandBars()->GetToolBar(59392)), defined);
    Stop();
    FrameSettings().DeleteKey(key);
}

namespace {

// Collects the developer menus in the order of the menu bar, so a comparison checks their order as
// well as their presence.
std::vector<QString> DeveloperMenuTitles(CMainFrame& frame)
{
    std::vector<QString> titles;
    for (QAction* top : frame.GetMainWindow()->menuBar()->actions()) {
        if (top->text() == QStringLiteral("Regression") || top->text() == QStringLiteral("Wizard"))
            titles.push_back(top->text());
    }
    return titles;
}

} // namespace

TEST_F(MainWindowSession, DeveloperMenusComeWithTheirSwitchesOnlyAndNameNoOtherProduct)
{
    Start();
    EXPECT_TRUE(DeveloperMenuTitles(*frame).empty()) << "started without wizard and outside regression mode";
    struct Case {
        bool regression;
        bool wizard;
        std::vector<QString> menus;
    };
    // Every call replaces the result of the one before. The last row asks for neither menu and has
    // to remove both, which shows that calls do not pile up.
    const Case cases[] = {{true, false, {QStringLiteral("Regression")}},
                          {false, true, {QStringLiteral("Wizard")}},
                          {true, true, {QStringLiteral("Regression"), QStringLiteral("Wizard")}},
                          {false, false, {}}};
    for (const Case& c : cases) {
        frame->AddDeveloperMenus(c.regression, c.wizard);
        EXPECT_EQ(DeveloperMenuTitles(*frame), c.menus) << c.regression << c.wizard;
    }
    frame->AddDeveloperMenus(false, true);
    // The menu is added after the product's own menus, so it is the last one of the bar.
    QMenu* wizard = frame->GetMainWindow()->menuBar()->actions().last()->menu();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->actions().size(), 3);
    QMenu* animation = wizard->actions()[1]->menu();
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->actions().size(), 5);
    EXPECT_EQ(CMenu::CommandIdOf(animation->actions()[0]), 40049U);
    for (QAction* entry : animation->actions())
        EXPECT_FALSE(entry->text().contains(QStringLiteral("Flash"))) << entry->text().toStdString();
    QMenu* batch = wizard->actions()[2]->menu();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->actions().size(), 5);
    EXPECT_EQ(CMenu::CommandIdOf(batch->actions()[0]), 2833U);
    EXPECT_EQ(CMenu::CommandIdOf(batch->actions()[1]), 2830U);
    EXPECT_EQ(CMenu::CommandIdOf(batch->actions()[2]), 2863U);
    EXPECT_EQ(CMenu::CommandIdOf(batch->actions()[3]), 2948U);
    EXPECT_EQ(CMenu::CommandIdOf(batch->actions()[4]), 2946U);
    // A menu bar made afresh (the recent-file count changed) gets the menus the command line asks for again.
    app->ApplyRecentFileCount();
    // The command line of this run asked for neither menu, so the one added by hand above
    // disappears with the old menu bar.
    EXPECT_TRUE(DeveloperMenuTitles(*frame).empty());
}

namespace {

// What the bars of the main window show the user: each bar's id, title, kind, whether it shows and its
// commands, the two tip switches and when the Documents bar shows.
struct FrameBarsView {
    struct Bar {
        UINT id;
        QString title;
        bool builtIn;
        bool visible;
        std::vector<int> controls;
        // Compares the members in turn, including the list of commands, so two bars are equal only
        // with the same buttons in the same order.
        bool operator==(const Bar&) const = default;
    };
    std::vector<Bar> bars;
    bool tips;
    bool keysInTips;
    int documentsBar;
    bool operator==(const FrameBarsView&) const = default;
};

// Takes a copy of everything the Toolbars page can change. The copy does not follow the window, so
// one taken before, one during and one after the dialog can be compared.
FrameBarsView ViewOfFrameBars(const CMainFrame& frame)
{
    const CXTPCommandBars* bars = frame.GetCommandBars();
    FrameBarsView view{{}, bars->GetShowTooltips(), bars->GetShowShortcutsInTooltips(),
                       CPreferences::Instance()->GetWorkspaceToolBarVisibility()};
    for (int b = 0; b < bars->GetCount(); ++b) {
        CXTPToolBar* bar = bars->GetAt(b);
        view.bars.push_back({bar->GetBarID(), bar->GetTitle(), bar->IsBuiltIn(), bar->IsVisible(), MainFrameBarIds(bar)});
    }
    return view;
}

// Names what differs in a failed comparison; without it GoogleTest would show the bytes of the
// structure.
void PrintTo(const FrameBarsView& view, std::ostream* os)
{
    *os << "tips " << view.tips << " keys " << view.keysInTips << " documents " << view.documentsBar;
    for (const FrameBarsView::Bar& bar : view.bars)
        *os << " | " << bar.id << ' ' << bar.title.toStdString() << (bar.builtIn ? "" : " (user)")
            << (bar.visible ? "" : " hidden") << ", " << bar.controls.size() << " controls";
}

// Runs the Options dialog of the main window at page; act stands in for the user and ends it. The New Toolbar
// dialog, when it opens, is given the name newBarName.
int RunFrameOptions(CMainFrame& frame, UINT page, const std::function<void(OptionsManager&)>& act,
                    const QString& newBarName = QStringLiteral("Mine"))
{
    // One hook serves two dialogs, because the New Toolbar dialog opens while the Options dialog
    // is still being run. It is recognised by its type and answered first, and whatever else opens
    // is taken for the Options dialog.
    CDialog::ModalHook previous = CDialog::SetModalHook([&act, &newBarName](CDialog& dialog) {
        if (auto* ask = dynamic_cast<CNewToolbarDlg*>(&dialog)) {
            ask->SetDlgItemText(CNewToolbarDlg::kNameId, newBarName);
            ask->OnOK();
            return;
        }
        // A cast to a reference throws when the dialog is of another type, so an unexpected dialog
        // fails the test instead of being handled as Options.
        act(dynamic_cast<OptionsManager&>(dialog));
    });
    OptionsManager options(nullptr, frame.GetMainWindow(), page);
    const int result = options.DoModal();
    // The hook refers to this function's arguments and must not stay in place after it returns.
    CDialog::SetModalHook(previous);
    return result;
}

// The entry of the bar's title on the Toolbars page, or -1.
int ToolbarsPageEntry(ToolBarsOptionsPage& page, const QString& title)
{
    const auto* list = page.Control<QListWidget>(ToolBarsOptionsPage::kListId);
    // A missing list gives -1 as well, the same as a title that is not in it.
    for (int row = 0; list && row < list->count(); ++row) {
        if (list->item(row)->text() == title)
            return row;
    }
    return -1;
}

void ClickPageButton(OptionsManagerPage& page, int id)
{
    auto* button = page.Control<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    // click goes through the button's own signals, so a check box changes its state as it would
    // under the mouse.
    button->click();
}

} // namespace

// The main window started with its bars as defined; what the user did to them is forgotten after each test.
class OptionsBarsSession : public MainWindowSession {
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // Cleared before Start, since the bars read their stored state while the window is being
        // made.
        FrameSettings().DeleteKey(BarsKey());
        Start();
    }
    void TearDown() override
    {
        // Stopping stores the bars, so the key can be removed for good only afterwards.
        Stop();
        FrameSettings().DeleteKey(BarsKey());
        SetDocumentsBarPreference(1);
        MainWindowSession::TearDown();
    }
    static QString BarsKey() { return OCVersionString::Expand(QString::fromLatin1(CMainFrame::kCommandBarsStateKey)); }
};

TEST_F(OptionsBarsSession, TheToolbarsPageChangesTheBarsAtOnceOkKeepsThemAndCancelPutsThemBack)
{
    struct Case {
        const char* name;
        std::function<void(ToolBarsOptionsPage&)> act;
    };
    const Case kCases[] = {
        {"the Standard bar hidden",
         [](ToolBarsOptionsPage& page) {
             const int entry = ToolbarsPageEntry(page, QStringLiteral("Standard Toolbar"));
             ASSERT_GE(entry, 0);
             page.Control<QListWidget>(ToolBarsOptionsPage::kListId)->item(entry)->setCheckState(Qt::Unchecked);
         }},
        {"a new bar", [](ToolBarsOptionsPage& page) { ClickPageButton(page, ToolBarsOptionsPage::kNewId); }},
        {"tips off", [](ToolBarsOptionsPage& page) { ClickPageButton(page, ToolBarsOptionsPage::kTooltipsId); }},
        {"keys off in tips",
         [](ToolBarsOptionsPage& page) { ClickPageButton(page, ToolBarsOptionsPage::kTooltipKeysId); }},
        {"the Documents bar always shown",
         [](ToolBarsOptionsPage& page) { ClickPageButton(page, ToolBarsOptionsPage::kShowDocumentsId); }},
    };
    for (const Case& row : kCases) {
        // Cancel is run first and puts the bars back, then OK makes the same change stay. The
        // later rows start from what the earlier ones kept, which is why the comparison is with a
        // fresh copy and not with the defined bars.
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (ok ? ", OK" : ", Cancel"));
            const FrameBarsView before = ViewOfFrameBars(*frame);
            FrameBarsView during;
            const int result = RunFrameOptions(*frame, OptionsManager::kToolbarsPage, [&](OptionsManager& options) {
                auto* page = options.FindPageAs<ToolBarsOptionsPage>(OptionsManager::kToolbarsPage);
                ASSERT_NE(page, nullptr);
                row.act(*page);
                // Taken while the dialog is still open. It differs from the earlier copy only if
                // the page changes the bars without waiting for OK.
                during = ViewOfFrameBars(*frame);
                ok ? options.OnOK() : options.OnCancel();
            });
            EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
            EXPECT_NE(during, before) << "the page acts on the bars at once";
            EXPECT_EQ(ViewOfFrameBars(*frame), ok ? during : before);
        }
    }
}

TEST_F(OptionsBarsSession, OnTheToolbarsPageOnlyTheUsersBarsAreRenamedOrDeleted)
{
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* mine = bars->AddUserToolBar(QStringLiteral("Mine"));
    // The two answers belong to the two clicks on Delete below, Cancel for the first and OK for
    // the second.
    OCScopedResponder answers({IDCANCEL, IDOK});
    RunFrameOptions(*frame, OptionsManager::kToolbarsPage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<ToolBarsOptionsPage>(OptionsManager::kToolbarsPage);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ToolbarsPageEntry(*page, QStringLiteral("Documents")), -1) << "the preference shows that bar";
        auto* list = page->Control<QListWidget>(ToolBarsOptionsPage::kListId);
        auto* name = page->Control<QLineEdit>(ToolBarsOptionsPage::kNameId);
        const auto enabled = [page](int id) { return page->GetDlgItem(id)->isEnabled(); };

        list->setCurrentRow(ToolbarsPageEntry(*page, QStringLiteral("Standard Toolbar")));
        EXPECT_FALSE(name->isEnabled());
        EXPECT_FALSE(enabled(ToolBarsOptionsPage::kDeleteId));
        EXPECT_TRUE(enabled(ToolBarsOptionsPage::kResetId));

        list->setCurrentRow(ToolbarsPageEntry(*page, QStringLiteral("Mine")));
        EXPECT_TRUE(name->isEnabled());
        // Reset gives a bar back as the program defines it, and a bar made by the user has no such
        // definition. For the Standard bar it is the other way round: Reset is there and Delete is
        // not.
        EXPECT_FALSE(enabled(ToolBarsOptionsPage::kResetId));
        for (const char* typed : {"", "Renamed"}) {
            name->setText(QString::fromLatin1(typed));
            // Text set from code does not finish an edit, so the signal that normally follows
            // Enter or leaving the field is sent by hand.
            emit name->editingFinished();
        }
        EXPECT_EQ(mine->GetTitle(), QStringLiteral("Renamed")) << "an empty name keeps the title";
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Renamed"));

        ClickPageButton(*page, ToolBarsOptionsPage::kDeleteId);   // Cancel: the bar stays
        // The three bars of the program have indices 0 to 2, so the user's bar still stands at 3
        // after the cancelled deletion.
        EXPECT_EQ(bars->IndexOf(mine), 3);
        ClickPageButton(*page, ToolBarsOptionsPage::kDeleteId);
        EXPECT_EQ(bars->GetToolBar(CXTPCommandBars::kFirstUserBarId), nullptr);
        EXPECT_EQ(ToolbarsPageEntry(*page, QStringLiteral("Renamed")), -1);
        options.OnOK();
    });
    EXPECT_EQ(answers->Unanswered(), 0);
    EXPECT_EQ(bars->GetCount(), 3);
}

// The developer commands have no menu: the Customize page offers them in a category of their own, to be put
// on a bar.
TEST_F(OptionsBarsSession, TheCustomizePageOffersTheDeveloperCommands)
{
    RunFrameOptions(*frame, OptionsManager::kCustomizePage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<CustomiseOptionsPage>(OptionsManager::kCustomizePage);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->SelectCategory(QStringLiteral("Developer")));
        CXTPCustomizeCommandsListBox& commands = page->GetCommandsList();
        std::vector<int> ids;
        for (int row = 0; row < commands.GetCount(); ++row) {
            // Rows whose value is not above 0 are no commands and are left out of the comparison.
            if (commands.GetCommand(row) > 0)
                ids.push_back(commands.GetCommand(row));
        }
        EXPECT_EQ(ids, (std::vector<int>{2597, 2629, 2628, 2801, 2944, 2945}));
        options.OnOK();
    });
}

TEST_F(OptionsBarsSession, ACommandDraggedFromTheCustomizePageOntoTheStandardBarStaysAfterARestart)
{
    CXTPToolBar* standard = frame->GetCommandBars()->GetToolBar(59392);
    std::vector<int> expected = MainFrameBarIds(standard);
    // The command will be dropped on the first button and go before it, so it is expected at index
    // 0.
    expected.insert(expected.begin(), 57600);
    QWidget* elsewhere = frame->GetMainWindow()->centralWidget();
    ASSERT_NE(elsewhere, nullptr);
    // Counts the clicks that reach a part of the main window that is no tool bar.
    struct ClickCounter : QObject {
        int clicks = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Counts a press and lets it pass. An event swallowed before it reaches the widget's
            // filter is not counted, and that is how the test sees whether the customise mode
            // holds clicks back.
            clicks += event->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } counter;
    elsewhere->installEventFilter(&counter);
    const auto click = [elsewhere] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), elsewhere->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(elsewhere, &press);
    };

    RunFrameOptions(*frame, OptionsManager::kCustomizePage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<CustomiseOptionsPage>(OptionsManager::kCustomizePage);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(frame->GetCommandBars()->IsCustomizeMode());
        ASSERT_TRUE(page->SelectCategory(QStringLiteral("All Commands")));
        CXTPCustomizeCommandsListBox& commands = page->GetCommandsList();
        int row = 0;
        // The loop stops at the command or at the end of the list, and the check below tells the
        // two apart.
        while (row < commands.GetCount() && commands.GetCommand(row) != 57600)
            ++row;
        ASSERT_LT(row, commands.GetCount()) << "New is among all commands";

        // The command dropped on the first button of the Standard bar goes before it.
        QToolBar* bar = standard->GetToolBar();
        const QPoint at = bar->widgetForAction(standard->GetControls()->GetAt(0)->GetAction())->geometry().center();
        // The data of a drag is normally owned by the drag object. There is none here, so the test
        // keeps the data until both events have been sent.
        std::unique_ptr<QMimeData> data(commands.NewDragData(row));
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &drop);
        EXPECT_EQ(MainFrameBarIds(standard), expected);

        click();
        EXPECT_EQ(counter.clicks, 0) << "only the bars take the mouse while they are customised";
        // The mode belongs to the Customize page and not to the dialog, so going to another page
        // has to end it while the dialog is still open.
        ASSERT_TRUE(options.ShowPage(OptionsManager::kGeneralPage));
        EXPECT_FALSE(frame->GetCommandBars()->IsCustomizeMode());
        click();
        EXPECT_EQ(counter.clicks, 1) << "leaving the page gives the window its clicks back";
        options.OnOK();
    });
    // The counter is a local object and the widget lives on, so the filter is taken off before the
    // program is stopped.
    elsewhere->removeEventFilter(&counter);

    Stop();
    Start();
    EXPECT_EQ(MainFrameBarIds(frame->GetCommandBars()->GetToolBar(59392)), expected);
}

namespace {

// Drops what data carries on widget at point (in widget's coordinates); whether the drop was taken.
bool DropOnWidget(QWidget& widget, QPoint at, const QMimeData& data)
{
    // A drag has to enter a widget before it can be dropped there, and the widget may refuse at
    // either step. Both events are sent in that order and both have to be accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// The result points into the page's own list and is good only while the page keeps it. Null means
// that no category has the name.
const CustomiseOptionsPage::Category* CustomizeCategory(CustomiseOptionsPage& page, const QString& name)
{
    for (const CustomiseOptionsPage::Category& category : page.GetCategories()) {
        if (category.name == name)
            return &category;
    }
    return nullptr;
}

std::vector<int> CustomizeCategoryIds(const CustomiseOptionsPage::Category& category)
{
    std::vector<int> ids;
    for (const CustomiseOptionsPage::Command& command : category.commands)
        ids.push_back(command.id);
    return ids;
}

} // namespace

// Beside the main menu's and the bars' categories the page offers the text and zoom commands, the bars' popups
// split into their commands, the main menu's menus whole and a new menu. A new menu dropped on the Standard bar,
// with a command dropped into it, is there after a restart.
TEST_F(OptionsBarsSession, TheCustomizePageOffersWholeAndNewMenusAndANewMenuWithItsCommandLastsAfterARestart)
{
    const OptionsBarHooks& hooks = GetOptionsBarHooks();
    ASSERT_TRUE(hooks.popupEntries);
    // The hook gives the commands of a popup, or no value for a popup that does not list commands.
    // An empty list would be a third answer, so the test asks for both a value and some entries.
    const std::optional<std::vector<int>> shapes = hooks.popupEntries(CustomiseOptionsPage::kShapesFlyout);
    ASSERT_TRUE(shapes && !shapes->empty());
    EXPECT_FALSE(hooks.popupEntries(57643)) << "Undo's popup lists steps, not commands";
    CXTPToolBar* standard = frame->GetCommandBars()->GetToolBar(59392);
    RunFrameOptions(*frame, OptionsManager::kCustomizePage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<CustomiseOptionsPage>(OptionsManager::kCustomizePage);
        ASSERT_NE(page, nullptr);
        const std::vector<CustomiseOptionsPage::Category>& categories = page->GetCategories();
        ASSERT_GE(categories.size(), 3U);
        EXPECT_EQ(categories[categories.size() - 3].name, QStringLiteral("All Commands"));
        EXPECT_EQ(categories[categories.size() - 2].name, QStringLiteral("Built-in Menus"));
        EXPECT_EQ(categories.back().name, QStringLiteral("New Menu"));
        const auto* text = CustomizeCategory(*page, QStringLiteral("Text"));
        const auto* zoom = CustomizeCategory(*page, QStringLiteral("Zoom"));
        ASSERT_TRUE(text && zoom);
        EXPECT_EQ(std::ranges::count(CustomizeCategoryIds(*text), 32901), 1);
        EXPECT_EQ(std::ranges::count(CustomizeCategoryIds(*zoom), 32349), 1);

        // The shapes button comes first, then each shape; Undo's split button stays one entry.
        const auto* bar = CustomizeCategory(*page, QStringLiteral("Standard Toolbar"));
        ASSERT_NE(bar, nullptr);
        const std::vector<int> ids = CustomizeCategoryIds(*bar);
        const auto flyout = std::ranges::find(ids, CustomiseOptionsPage::kShapesFlyout);
        ASSERT_NE(flyout, ids.end());
        std::vector<int> expected(shapes->begin(), shapes->end());
        // Entries of 0 in the popup's list are not commands. The category leaves them out, as the
        // count of 0 further down checks, so they are taken out of the expectation too.
        std::erase(expected, 0);
        // std::equal reads as many ids after the flyout as are expected, so there must be that
        // many left in the list.
        ASSERT_GE(ids.end() - flyout - 1, std::ptrdiff_t(expected.size()));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), flyout + 1));
        EXPECT_EQ(std::ranges::count(ids, 57643), 1);
        EXPECT_EQ(std::ranges::count(ids, 0), 0);

        const auto* whole = CustomizeCategory(*page, QStringLiteral("Built-in Menus"));
        ASSERT_TRUE(whole && !whole->commands.empty());
        EXPECT_EQ(whole->commands[0].caption, QStringLiteral("File"));
        ASSERT_TRUE(whole->commands[0].menu);
        EXPECT_EQ(std::ranges::count(*whole->commands[0].menu, 57600), 1);

        // The new menu goes before the first button; New dropped into it is its entry.
        ASSERT_TRUE(page->SelectCategory(QStringLiteral("New Menu")));
        CXTPCustomizeCommandsListBox& list = page->GetCommandsList();
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_TRUE(list.IsMenu(0));
        QToolBar* toolBar = standard->GetToolBar();
        const QPoint first = toolBar->widgetForAction(standard->GetControls()->GetAt(0)->GetAction())->geometry().center();
        const std::unique_ptr<QMimeData> newMenu(list.NewDragData(0));
        ASSERT_TRUE(DropOnWidget(*toolBar, first, *newMenu));
        // Fetched after the drop, since the new menu has taken index 0 and the former first button
        // has moved to 1.
        CXTPControl* made = standard->GetControls()->GetAt(0);
        ASSERT_TRUE(CXTPCommandBars::IsCustomMenu(*made));
        QMenu* popup = static_cast<CXTPControlPopup*>(made)->GetCommandBar()->GetMenu();
        const std::unique_ptr<QMimeData> fileNew(CXTPCommandBars::NewCommandDragData(57600));
        // The second drop goes to the popup itself. The command becomes an entry of the new menu
        // and not another button of the bar.
        ASSERT_TRUE(DropOnWidget(*popup, QPoint(4, 4), *fileNew));
        popup->hide();
        options.OnOK();
    });

    Stop();
    Start();
    CXTPControl* kept = frame->GetCommandBars()->GetToolBar(59392)->GetControls()->GetAt(0);
    ASSERT_TRUE(CXTPCommandBars::IsCustomMenu(*kept));
    // The caption and the entries are stored with the bar. A user's menu has no command behind it
    // from which they could be made again.
    EXPECT_EQ(kept->GetCaption(), QStringLiteral("New Menu"));
    EXPECT_EQ(CXTPCommandBars::GetMenuEntries(static_cast<CXTPControlPopup&>(*kept)), (std::vector<int>{57600}));
}

TEST_F(OptionsBarsSession, ARightClickedButtonIsRenamedRegroupedOrDeletedAndItsNameLastsAfterARestart)
{
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* standard = bars->GetToolBar(59392);
    const std::vector<int> defined = MainFrameBarIds(standard);
    RunFrameOptions(*frame, OptionsManager::kCustomizePage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<CustomiseOptionsPage>(OptionsManager::kCustomizePage);
        ASSERT_NE(page, nullptr);
        // Right-clicks the button at the given index and returns the menu for the control it
        // picked. The click goes through the bar, so it also checks that the bar notes the right
        // control.
        const auto menuOf = [&](int index) {
            CXTPControl* control = standard->GetControls()->GetAt(index);
            QWidget* button = standard->GetToolBar()->widgetForAction(control->GetAction());
            QMouseEvent right(QEvent::MouseButtonPress, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(button, &right);
            EXPECT_EQ(bars->GetDragControl(), control);
            return page->GetCustomizeMode().NewControlMenu(bars->GetDragControl());
        };
        const auto entry = [](QMenu& menu, const QString& text) {
            for (QAction* action : menu.actions()) {
                if (action->text() == text)
                    return action;
            }
            return static_cast<QAction*>(nullptr);
        };

        std::unique_ptr<QMenu> menu = menuOf(0);
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(entry(*menu, QStringLiteral("Begin a &Group"))->isEnabled()) << "the first button has no group";
        auto* name = menu->findChild<QLineEdit*>();
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Keep It"));
        // Enter in the name field is what takes the name. Setting the text alone does not send
        // this signal.
        emit name->returnPressed();
        EXPECT_EQ(standard->GetControls()->GetAt(0)->GetCaption(), QStringLiteral("Keep It"));

        menu = menuOf(1);
        const bool grouped = standard->GetControls()->GetAt(1)->GetBeginGroup();
        entry(*menu, QStringLiteral("Begin a &Group"))->trigger();
        // The entry turns the group line before the button on or off, so the test compares with
        // the state before and not with a fixed value.
        EXPECT_NE(standard->GetControls()->GetAt(1)->GetBeginGroup(), grouped);
        menu = menuOf(2);
        entry(*menu, QStringLiteral("&Delete"))->trigger();
        options.OnOK();
    });
    std::vector<int> expected = defined;
    // The rename and the group line leave the commands as they were, so only the deleted third
    // button is missing from the list.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(MainFrameBarIds(standard), expected);

    Stop();
    Start();
    standard = frame->GetCommandBars()->GetToolBar(59392);
    EXPECT_EQ(MainFrameBarIds(standard), expected);
    // The name is read as the button's own caption, which shows that it was stored with the button
    // and did not come from the command.
    EXPECT_EQ(standard->GetControls()->GetAt(0)->GetCustomCaption(), QStringLiteral("Keep It"));
}

namespace {

QImage SolidButtonImage(QRgb colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QAction* ControlMenuEntry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The customise menu of the control, as a right click on its button or menu entry gives it.
std::unique_ptr<QMenu> RightClickMenu(CXTPCommandBars& bars, CustomiseOptionsPage& page, CXTPControl& control)
{
    QWidget* target = nullptr;
    QPointF at(3, 3);
    // A control may sit on a tool bar or in a menu. On a bar it has a widget of its own to click;
    // in a menu the entries share the menu's widget, so the click is aimed at the middle of the
    // entry.
    if (auto* toolBar = qobject_cast<QToolBar*>(control.GetParent()->GetWidget())) {
        target = toolBar->widgetForAction(control.GetAction());
    } else {
        auto* menu = qobject_cast<QMenu*>(control.GetParent()->GetWidget());
        target = menu;
        at = menu->actionGeometry(control.GetAction()).center();
    }
    QMouseEvent right(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &right);
    // The click's own menu comes once the click is over; it is closed as soon as it is up, so that it does not
    // come up later inside whatever loop runs next.
    QMetaObject::invokeMethod(qApp, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }, Qt::QueuedConnection);
    // Serves the queued calls, both the one that opens the click's own menu and the one above that
    // closes it. The queue keeps its order, so the closing call finds the menu open.
    QApplication::processEvents();
    EXPECT_EQ(bars.GetDragControl(), &control);
    return page.GetCustomizeMode().NewControlMenu(bars.GetDragControl());
}

} // namespace

TEST_F(OptionsBarsSession, ANameTypedInTheButtonsMenuIsTakenWhenTheUserMovesOnOrClicksAway)
{
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* standard = bars->GetToolBar(59392);
    RunFrameOptions(*frame, OptionsManager::kCustomizePage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<CustomiseOptionsPage>(OptionsManager::kCustomizePage);
        ASSERT_NE(page, nullptr);
        CXTPControl* first = standard->GetControls()->GetAt(0);
        CXTPControl* second = standard->GetControls()->GetAt(1);
        CXTPControl* third = standard->GetControls()->GetAt(2);

        // Moving on to another entry takes the typed name.
        std::unique_ptr<QMenu> menu = RightClickMenu(*bars, *page, *first);
        auto* name = menu->findChild<QLineEdit*>();
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Moved On"));
        // Hovering over another entry is how the user leaves the name field without pressing
        // Enter. The entry itself is not triggered, so nothing is deleted.
        emit menu->hovered(ControlMenuEntry(*menu, QStringLiteral("&Delete")));
        EXPECT_EQ(first->GetCustomCaption(), QStringLiteral("Moved On"));

        // Clicking away closes the menu and takes it too.
        menu = RightClickMenu(*bars, *page, *second);
        name = menu->findChild<QLineEdit*>();
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Clicked Away"));
        menu->show();
        // Hiding the menu is what a click elsewhere does to it. It has to be shown first, since a
        // menu that was not open does not close.
        menu->hide();
        EXPECT_EQ(second->GetCustomCaption(), QStringLiteral("Clicked Away"));

        // A menu closed without typing leaves the button's own name alone.
        const QString before = third->GetCaption();
        menu = RightClickMenu(*bars, *page, *third);
        menu->show();
        menu->hide();
        // The name field starts with the command's own name. Taking it over unchanged would turn
        // it into a custom name, so the custom caption has to stay empty.
        EXPECT_TRUE(third->GetCustomCaption().isEmpty());
        EXPECT_EQ(third->GetCaption(), before);
        options.OnCancel();
    });
}

TEST_F(OptionsBarsSession, AButtonsPictureIsCopiedPastedPickedOrEditedAndLastsAfterARestart)
{
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* standard = bars->GetToolBar(59392);
    QImage copied;
    QImage edited;
    RunFrameOptions(*frame, OptionsManager::kCustomizePage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<CustomiseOptionsPage>(OptionsManager::kCustomizePage);
        ASSERT_NE(page, nullptr);
        // Two plain pictures, red and green, replace the store behind the picker, so the number
        // and the order of its buttons are known.
        page->GetCustomizeMode().SetIconStore({SolidButtonImage(0xffff0000), SolidButtonImage(0xff00ff00)});
        CXTPControl* first = standard->GetControls()->GetAt(0);
        CXTPControl* second = standard->GetControls()->GetAt(1);
        CXTPControl* third = standard->GetControls()->GetAt(2);
        const QString firstCaption = first->GetCaption();

        // Copy then paste: both buttons show one picture; only the pasted one has a picture of its own.
        std::unique_ptr<QMenu> menu = RightClickMenu(*bars, *page, *first);
        // The first button still shows its command's picture, so there is nothing to reset.
        EXPECT_FALSE(ControlMenuEntry(*menu, QStringLiteral("Reset &Button Image"))->isEnabled());
        ControlMenuEntry(*menu, QStringLiteral("&Copy Button Image"))->trigger();
        copied = bars->GetControlImage(*first);
        ASSERT_FALSE(copied.isNull());
        menu = RightClickMenu(*bars, *page, *second);
        ASSERT_TRUE(ControlMenuEntry(*menu, QStringLiteral("&Paste Button Image"))->isEnabled());
        ControlMenuEntry(*menu, QStringLiteral("&Paste Button Image"))->trigger();
        EXPECT_GT(second->GetCustomIconID(), 0);
        // Two images of different formats are not equal even if they look alike, so both are
        // converted to one format first.
        EXPECT_EQ(bars->GetControlImage(*second).convertToFormat(QImage::Format_ARGB32),
                  copied.convertToFormat(QImage::Format_ARGB32));

        // The picker's second picture goes on the third button.
        menu = RightClickMenu(*bars, *page, *third);
        QMenu* change = ControlMenuEntry(*menu, QStringLiteral("Ch&ange Button Image"))->menu();
        ASSERT_NE(change, nullptr);
        const QList<QToolButton*> pictures = change->findChildren<QToolButton*>();
        ASSERT_EQ(pictures.size(), 2);
        pictures[1]->click();
        EXPECT_EQ(bars->GetControlImage(*third).pixel(8, 8), 0xff00ff00);

        // The editor paints the top-left pixel of the first button's picture blue; the name stays.
        menu = RightClickMenu(*bars, *page, *first);
        // EditImage below runs the editor as a modal dialog and returns only when it is closed.
        // The steps are queued beforehand and run inside the editor's own loop, where they paint a
        // pixel and accept.
        QMetaObject::invokeMethod(qApp, [] {
            auto* editor = dynamic_cast<CXTPImageEditorDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            editor->SetPaintColour(QColor(0, 0, 255));
            QWidget* pixels = editor->findChild<QWidget*>(QStringLiteral("pixels"));
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), pixels->mapToGlobal(QPointF(2, 2)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pixels, &press);
            editor->accept();
        }, Qt::QueuedConnection);
        page->GetCustomizeMode().EditImage(*first);
        edited = bars->GetControlImage(*first);
        EXPECT_EQ(edited.pixel(0, 0), 0xff0000ff);
        EXPECT_EQ(first->GetCaption(), firstCaption);

        // Another program's bitmap: its button-face colour is transparent; one over 64 pixels is no button's.
        QImage bitmap(16, 16, QImage::Format_RGB32);
        bitmap.fill(QApplication::palette().color(QPalette::Button));
        // One pixel of another colour shows that only the button-face colour becomes transparent
        // and that the rest is kept.
        bitmap.setPixel(8, 8, 0xff123456);
        QGuiApplication::clipboard()->setImage(bitmap);
        page->GetCustomizeMode().PasteImage(*second);
        const QImage pasted = bars->GetControlImage(*second).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(pasted.pixel(0, 0)), 0);
        EXPECT_EQ(pasted.pixel(8, 8), 0xff123456);
        const int pastedId = second->GetCustomIconID();
        QImage large(65, 65, QImage::Format_RGB32);
        large.fill(Qt::black);
        QGuiApplication::clipboard()->setImage(large);
        // The picture is 65 pixels wide, one more than allowed, so the paste has to leave the
        // button with the id it already had.
        page->GetCustomizeMode().PasteImage(*second);
        EXPECT_EQ(second->GetCustomIconID(), pastedId);

        // Reset Button Image takes the second button back to its command's picture.
        menu = RightClickMenu(*bars, *page, *second);
        ControlMenuEntry(*menu, QStringLiteral("Reset &Button Image"))->trigger();
        // An id of 0 means no picture of its own; the button shows its command's picture again.
        EXPECT_EQ(second->GetCustomIconID(), 0);
        options.OnOK();
    });

    Stop();
    Start();
    standard = frame->GetCommandBars()->GetToolBar(59392);
    bars = frame->GetCommandBars();
    // After the restart the three buttons stand for the three outcomes: the edited picture and the
    // picked one are back, and the button that was reset still has none of its own.
    EXPECT_EQ(bars->GetControlImage(*standard->GetControls()->GetAt(0)).pixel(0, 0), 0xff0000ff);
    EXPECT_EQ(standard->GetControls()->GetAt(1)->GetCustomIconID(), 0);
    EXPECT_EQ(bars->GetControlImage(*standard->GetControls()->GetAt(2)).pixel(8, 8), 0xff00ff00);
}

TEST_F(OptionsBarsSession, AnEntryOfAUsersMenuRunsNothingWhileCustomisingAndIsDeletedFromItsMenu)
{
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* standard = bars->GetToolBar(59392);
    RunFrameOptions(*frame, OptionsManager::kCustomizePage, [&](OptionsManager& options) {
        auto* page = options.FindPageAs<CustomiseOptionsPage>(OptionsManager::kCustomizePage);
        ASSERT_NE(page, nullptr);
        // Makes the menu directly with two entries, because this test is about clicks inside it
        // and not about dropping it on a bar.
        auto* mine = bars->InsertCustomMenu(*standard, QStringLiteral("Mine"), {57600, 57601});
        ASSERT_NE(mine, nullptr);
        QMenu* popup = mine->GetCommandBar()->GetMenu();
        // The popup is really opened, since the place of an entry is known only once the menu has
        // been laid out.
        popup->popup(QPoint(10, 10));
        QApplication::processEvents();
        CXTPControl* open = mine->GetCommandBar()->GetControls()->GetAt(1);
        // A left click on an entry only picks it.
        const QPointF at = popup->actionGeometry(open->GetAction()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, popup->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, popup->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // Listens to the entry's own action. A click that got through would trigger it and set the
        // flag, even if the command itself did nothing.
        bool ran = false;
        QObject::connect(open->GetAction(), &QAction::triggered, popup, [&ran] { ran = true; });
        QApplication::sendEvent(popup, &press);
        QApplication::sendEvent(popup, &release);
        EXPECT_FALSE(ran);
        EXPECT_EQ(bars->GetDragControl(), open);

        std::unique_ptr<QMenu> menu = RightClickMenu(*bars, *page, *open);
        ASSERT_NE(menu, nullptr);
        ControlMenuEntry(*menu, QStringLiteral("&Delete"))->trigger();
        EXPECT_EQ(CXTPCommandBars::GetMenuEntries(*mine), (std::vector<int>{57600}));
        // The picked control has just been deleted, so the bars must not keep pointing to it.
        EXPECT_EQ(bars->GetDragControl(), nullptr);
        popup->hide();
        options.OnOK();
    });
    Stop();
    Start();
    CXTPControl* kept = frame->GetCommandBars()->GetToolBar(59392)->GetControls()->GetAt(
        frame->GetCommandBars()->GetToolBar(59392)->GetControls()->GetCount() - 1);
    ASSERT_TRUE(CXTPCommandBars::IsCustomMenu(*kept));
    EXPECT_EQ(CXTPCommandBars::GetMenuEntries(static_cast<CXTPControlPopup&>(*kept)), (std::vector<int>{57600}));
}

// ---- Auto-save ----

namespace {

// Runs the Options dialog for the project's view at page; act stands in for the user and ends it.
int RunProjectOptions(CMainFrame& frame, CVantilDoc& project, UINT page, const std::function<void(OptionsManager&)>& act)
{
    // The dialog is given a view here, unlike in RunFrameOptions, so its pages can act on that
    // project and not only on the main window.
    auto* view = project.GetViewCount() > 0 ? dynamic_cast<CVantilView*>(project.GetView(0)) : nullptr;
    EXPECT_NE(view, nullptr);
    CDialog::ModalHook previous = CDialog::SetModalHook([&act](CDialog& dialog) {
        act(dynamic_cast<OptionsManager&>(dialog));
    });
    OptionsManager options(view, frame.GetMainWindow(), page);
    const int result = options.DoModal();
    // The former hook comes back before the result is returned, because the one set here refers to
    // this function's argument.
    CDialog::SetModalHook(previous);
    return result;
}

} // namespace

TEST_F(MainWindowSession, TheGeneralPageSwitchesTheProjectsAutosaveOnOkOnly)
{
    CPreferences& prefs = *CPreferences::Instance();
    // The preferences are one object for the whole process, so the values found here are put back
    // at the end for the tests that follow.
    const bool enabledBefore = prefs.GetAutosaveEnabled();
    const int minutesBefore = prefs.GetAutosaveInterval();
    Start();
    CVantilDoc* project = StartedProject();
    ASSERT_NE(project, nullptr);
    prefs.SetAutosaveEnabled(true);
    prefs.SetAutosaveInterval(10);
    // A project does not follow the preferences by itself when they are set from code; this call
    // starts its timer with the new interval.
    project->ApplyAutoSavePreferences();
    ASSERT_TRUE(project->GetAutoSave().IsRunning());
    // Ten minutes in milliseconds: 10 * 60 * 1000 = 600000.
    EXPECT_EQ(project->GetAutoSave().GetInterval(), 600000);
    // Cancel comes first and leaves auto-save on, so the click in the second run again switches it
    // off, this time for good. After each run both the project's timer and the preference have to
    // agree.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        RunProjectOptions(*frame, *project, OptionsManager::kGeneralPage, [ok](OptionsManager& options) {
            auto* page = options.FindPage(OptionsManager::kGeneralPage);
            ASSERT_NE(page, nullptr);
            ClickPageButton(*page, CGeneralPg::kAutoSaveId);
            ok ? options.OnOK() : options.OnCancel();
        });
        EXPECT_EQ(project->GetAutoSave().IsRunning(), !ok);
        EXPECT_EQ(prefs.GetAutosaveEnabled(), !ok);
    }
    prefs.SetAutosaveEnabled(enabledBefore);
    prefs.SetAutosaveInterval(minutesBefore);
}

TEST_F(MainWindowSession, AProjectAutosavedBeforeACrashComesBackUntitledAndChangedAtTheNextStart)
{
    Start();
    CVantilDoc* project = StartedProject();
    ASSERT_NE(project, nullptr);
    project->SetTitle(QStringLiteral("Holiday card"));
    // The project is marked as changed before the round, so that there is something to save and a
    // copy gets written.
    project->SetModifiedFlag(true);
    OCAutoSave& autoSave = project->GetAutoSave();
    autoSave.OnTimer();   // the timer's round
    const QString copy = autoSave.GetBackupName();
    ASSERT_TRUE(QFileInfo::exists(copy));

    // What a crash would leave: this instance's copies in a folder whose instance is not running.
    const QString dead = OCPrivateFolders::Root() + QStringLiteral("instance-crashedsession/");
    const QString deadFolder = dead + QDir(autoSave.GetFolder()).dirName() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(deadFolder));
    // A copy comes with a side file, and both are put into the folder of the dead instance. They
    // have to be taken now, because the stop below removes this instance's own copies.
    for (const QString& file : {copy, OCAutoSave::SideFileOf(copy)})
        ASSERT_TRUE(QFile::copy(file, deadFolder + QFileInfo(file).fileName()));

    Stop();
    EXPECT_FALSE(QFileInfo::exists(copy)) << "an ordinary exit leaves nothing to recover";
    Start();
    CVantilDoc* restored = StartedProject();
    ASSERT_NE(restored, nullptr) << "the copy comes back in place of a new project";
    EXPECT_TRUE(restored->IsModified());
    // Without a path the first save has to ask for a name, so the recovered project cannot
    // overwrite an older file unasked.
    EXPECT_TRUE(restored->GetPathName().isEmpty());
    EXPECT_EQ(restored->GetTitle(), QStringLiteral("Holiday card"));
    // The folder is gone once its project has been taken over; if it stayed, the next start would
    // bring the same project back again.
    EXPECT_FALSE(QFileInfo::exists(dead));
    // Does nothing when the start has already removed the folder, and otherwise keeps it from
    // being recovered in a later test.
    QDir(dead).removeRecursively();
}
