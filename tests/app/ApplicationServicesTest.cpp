/*
 * Exercises the application object's services with real objects: file-type filters, project
 * creation, context menus, the default project kind and help pages. One fixture starts the product
 * and replaces the source that says which project is active, so a test can choose that project
 * itself. The other points the help folder setting at a temporary folder that each test fills with
 * pages before asking for help. Settings, the active-project source, the main window pointer and
 * the install folder outlive a single case, so the tests put them back or clear them when they
 * finish.
 */
#include "app/Application.h"
#include "app/HelpWindow.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/ActiveVantilDoc.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/WinHelp.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/DocTemplate.h"

#include "support/FileBytes.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The registry pointer is dereferenced straight away, so the user settings must exist before the
// first call; HelpPages runs Init ahead of it for that reason.
OCRegistry& ServicesSettings()
{
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// A template of another kind of document, with the file type it is given.
class ForeignTemplate : public CMultiDocTemplate {
public:
    // The factory makes plain CVantilDoc objects, so what sets these documents apart from the
    // product's projects is the template they belong to.
    ForeignTemplate(QString name, QString extension)
        : CMultiDocTemplate(0, [] { return std::make_unique<CVantilDoc>(); }), m_name(std::move(name)),
          m_extension(std::move(extension))
    {
    }
    // Returns false for an empty string, so a template built without a name reports that it has no
    // filter name even though its extension is set.
    bool GetDocString(QString& out, DocStringIndex index) const override
    {
        // Only the two filter strings are answered; any other index gives an empty string and
        // therefore false.
        out = index == filterName ? m_name : index == filterExt ? m_extension : QString();
        return !out.isEmpty();
    }

private:
    QString m_name;
    QString m_extension;
};

// The product started (with its first new project), the newest project of its template being the active one.
class StartedProduct : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The start comes before the source is replaced because the lambda below asks the
        // application for its template.
        ASSERT_TRUE(app.InitInstance());
        // The lambda reads the fixture's fields at each call, so a test changes the active project
        // by assigning to them, without installing a new source. It captures this and must not
        // stay installed after the fixture is gone.
        previousSource = SetActiveVantilDocSource([this]() -> CVantilDoc* {
            if (!newestIsActive)
                return active;
            const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
            return projects.empty() ? nullptr : projects.back();
        });
    }
    void TearDown() override
    {
        // The earlier source goes back before the application exits, so nothing that runs during
        // the exit can reach the lambda and the template it asks for.
        SetActiveVantilDocSource(previousSource);
        // The new-project test ends with an address still waiting; it is cleared before the exit.
        app.SetPendingWebAddress(QString());
        app.ExitInstance();
        OCSetResponder(nullptr);
    }

    MivoApplication app;
    // The active project: the given one, or (as when each new project window becomes active) the newest.
    CVantilDoc* active = nullptr;
    // When false, active is used as it stands, and a null there means that no project is active.
    bool newestIsActive = true;
    ActiveVantilDocSource previousSource;
};

// The calls qualified with Application:: bypass the product's override, so engine and product
// results are compared on the same object.
TEST_F(StartedProduct, TheFileTypesFollowTheActiveProjectsTemplateAndTheProductAddsItsOwn)
{
    // Each type is a name and a pattern, both closed by a bar, so lists join by plain
    // concatenation.
    const QString ownTypes = QStringLiteral("Mivora Project (*.mivo)|*.mivo|");
    const QString productTypes =
        QStringLiteral("Mivora Templates (*.vnx)|*.vnx|Earlier Mivora Drawings (*.tvp)|*.tvp|Adobe PDF files|*.pdf|");
    ForeignTemplate pictures(QStringLiteral("Pictures"), QStringLiteral(".pic"));
    ForeignTemplate unnamed(QString(), QStringLiteral(".raw"));
    // An empty path asks the template for a new document rather than a file. The cast holds
    // because the template's factory makes nothing but CVantilDoc.
    auto* picture = static_cast<CVantilDoc*>(pictures.OpenDocumentFile(QString()));
    auto* raw = static_cast<CVantilDoc*>(unnamed.OpenDocumentFile(QString()));
    ASSERT_TRUE(picture && raw);
    // From here the cases name the active project themselves; otherwise the newest project of the
    // product's own template would be used.
    newestIsActive = false;

    struct Case {
        const char* what;
        CVantilDoc* activeProject;
        QString engineOpen;
        QString productOpen;
    };
    // For the picture project, the name "Pictures" and extension ".pic" become "Pictures|*.pic|",
    // and the product appends its three types when opening. The raw project has an extension but
    // no name, so the engine's list is empty and just the product's types remain.
    const Case cases[] = {
        {"no project: every template", nullptr, ownTypes, ownTypes + productTypes},
        {"a project of another template: only that one", picture, QStringLiteral("Pictures|*.pic|"),
         QStringLiteral("Pictures|*.pic|") + productTypes},
        {"a template with no type name offers none", raw, QString(), productTypes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        active = c.activeProject;
        EXPECT_EQ(app.Application::GetOpenFilterString(), c.engineOpen);
        EXPECT_EQ(app.GetOpenFilterString(), c.productOpen);
        // Saving offers the templates' own types only.
        EXPECT_EQ(app.GetSaveFilterString(), c.engineOpen);
        // Passing true must not change the list.
        EXPECT_EQ(app.GetSaveFilterString(true), c.engineOpen);
    }
}

TEST_F(StartedProduct, NewProjectIsMadeUnmodifiedAndAWaitingWebAddressEndsItsFlow)
{
    struct Case {
        const char* what;
        QString pendingAddress;
        bool engineGoesOn;
    };
    const Case cases[] = {
        {"nothing waits", QString(), true},
        {"an update address waits", QStringLiteral("https://example.com/update"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One address serves both calls below. The product's call expects the outcome for a
        // waiting address too, so the engine's call must not use it up.
        app.SetPendingWebAddress(c.pendingAddress);
        const size_t before = app.GetDocTemplate()->GetDocuments().size();
        EXPECT_EQ(app.Application::NewProject(), c.engineGoesOn);
        std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        // Fatal on failure, because back() needs at least one project and the later count builds
        // on this one.
        ASSERT_EQ(projects.size(), before + 1);
        EXPECT_FALSE(projects.back()->IsModified());

        // The product stops its caller when the project was made, and lets it go on otherwise.
        EXPECT_EQ(app.NewProject(), !c.engineGoesOn);
        // The vector is a copy taken earlier, so it is fetched again to see the second project.
        projects = app.GetDocTemplate()->GetDocuments();
        ASSERT_EQ(projects.size(), before + 2);
        EXPECT_FALSE(projects.back()->IsModified());
    }
}

// The results are the reverse of those with an active project and nothing waiting: the engine
// returns false and the product true, though both still add a project.
TEST_F(StartedProduct, WithoutAnActiveProjectWindowNewProjectLetsTheCallerGoOn)
{
    const size_t before = app.GetDocTemplate()->GetDocuments().size();
    newestIsActive = false;
    EXPECT_FALSE(app.Application::NewProject());
    EXPECT_TRUE(app.NewProject());
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments().size(), before + 2) << "the projects are made all the same";
}

TEST(ApplicationPopupMenus, TheProductNamesEveryContextMenuAtItsPlace)
{
    MivoApplication app;
    app.RegisterPopupMenus();
    // Each name must reach the sub-menu of that title; the first command tells neighbours apart too.
    struct Case {
        const char* name;
        UINT firstCommand;   // 0: a menu with no commands of its own yet
    };
    // Many menus begin with the same command, such as 57635, and for those the title check is what
    // proves that the right one was reached.
    const Case cases[] = {
        {"PopupMenu_Workspace", 57602},      {"PopupMenu_Pane_General", 1911},
        {"PopupMenu_Pane_Swatch", 33677},    {"PopupMenu_SwatchOptions", 2054},
        {"PopupMenu_BrushGrid", 1966},       {"PopupMenu_BrushTree", 1822},
        {"PopupMenu_LayerPane", 0},          {"PopupMenu_ColourPane", 33695},
        {"PopupMenu_ColourPicker", 0},       {"PopupMenu_PressurePane", 2001},
        {"PopupMenu_LayerUI_Layer", 2293},   {"PopupMenu_LayerUI_Object", 2293},
        {"PopupMenu_LayerUI_Mix", 2295},     {"PopupMenu_Spelling", 2497},
        {"PopupMenu_CanvasRotation", 2561},  {"PopupMenu_SprayBrushTexture", 2685},
        {"PopupMenu_Rotate", 2756},          {"PopupMenu_CropClip", 2766},
        {"PopupMenu_GraphicStylesPane", 2963}, {"PopupMenu_GraphicStyles", 2959},
        {"PopupMenu_Page", 57637},           {"PopupMenu_Object", 57635},
        {"PopupMenu_Selection", 57635},      {"PopupMenu_Text", 57635},
        {"PopupMenu_Group", 57635},          {"PopupMenu_Combine", 57635},
        {"PopupMenu_Envelope", 57635},       {"PopupMenu_CurvedText", 57635},
        {"PopupMenu_Crop", 57635},           {"PopupMenu_Perspective", 57635},
        {"PopupMenu_Roughen", 57635},        {"PopupMenu_SpreadView", 2321},
        {"PopupMenu_AssetPack_AddBrush", 3010}, {"PopupMenu_AssetPack_AddBitmaps", 3012},
        {"PopupMenu_AddSentiment", 3022},    {"PopupMenu_ManageSentiment", 3024},
        {"PopupMenu_Asset_ContextMenu", 3039}, {"PopupMenu_StencilPane_ContextMenu", 40026},
        {"PopupMenu_CurveNode", 32890},     {"PopupMenu_KeyFrameAutoRun", 2587},
        {"PopupMenu_KeyFramePreview", 2592},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test does not delete the menu. Disposal is left to the menu manager, whose idle step
        // runs after the loop, when no menu pointer is in use any more.
        OUIPopupMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QString::fromLatin1(c.name));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetQMenu()->title(), QString::fromLatin1(c.name));
        if (c.firstCommand)
            EXPECT_EQ(menu->GetMenuItemID(0), c.firstCommand);
        else
            EXPECT_EQ(menu->GetMenuItemCount(), 0);
    }
    OUIMenuMgr::Instance()->OnIdle(1);
}

// A main window that notes the commands it is sent.
class CommandNotingWnd : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    // Returning TRUE reports the command as handled, so it goes no further: the test sees which
    // conversion was requested without one being carried out.
    BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override
    {
        // The low word of wParam carries the command id; the high word holds a notification code
        // and is masked off.
        commands.push_back(static_cast<UINT>(wParam & 0xFFFF));
        return TRUE;
    }
};

TEST_F(StartedProduct, AnAnimationDefaultModelConvertsTheNewProjectToItsKind)
{
    CommandNotingWnd mainWindow;
    ASSERT_TRUE(mainWindow.Create(nullptr, QStringLiteral("main"), 0, RECT {0, 0, 200, 100}, nullptr, 0));
    CWnd* const previousMain = app.m_pMainWnd;
    // The product's main window is swapped for the noting one, so the conversion command lands in
    // its list.
    app.m_pMainWnd = &mainWindow;
    struct Case {
        int documentType;      // -1: no default model stored
        UINT convertCommand;   // 0: a plain new project, no conversion
    };
    const Case cases[] = {
        {CVnDocModel::TypeAnimation, 33395},
        {CVnDocModel::TypeKeyframeAnimation, 33209},
        {CVnDocModel::TypeNormal, 0},
        {-1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documentType);
        // Each case starts with no stored preferences; without this the -1 case would still find
        // the model saved by the case before it.
        ServicesSettings().DeleteKey(QStringLiteral("Document Preferences"));
        if (c.documentType >= 0) {
            CVnDocModel stored;
            stored.SetDocumentType(c.documentType);
            ASSERT_TRUE(stored.SaveDefaultConfiguration());
        }
        mainWindow.commands.clear();
        const size_t before = app.GetDocTemplate()->GetDocuments().size();
        app.NewProjectByDefaultModel();
        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        ASSERT_EQ(projects.size(), before + 1);
        EXPECT_FALSE(projects.back()->IsModified()) << "the conversion is no edit of the user's";
        // Comparing whole vectors also fails when the command is sent twice or another one comes
        // with it.
        if (c.convertCommand)
            EXPECT_EQ(mainWindow.commands, (std::vector<UINT> {c.convertCommand}));
        else
            EXPECT_TRUE(mainWindow.commands.empty());
    }
    // mainWindow is a local, so the application must stop pointing at it before it is destroyed at
    // the end of the test.
    app.m_pMainWnd = previousMain;
    ServicesSettings().DeleteKey(QStringLiteral("Document Preferences"));
}

// Help pages in the user's help folder.
class HelpPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Init has to come before the first use of ServicesSettings, which goes through this
        // registry.
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        ServicesSettings().Set(QStringLiteral("DIRECTORIES"), QStringLiteral("Help"), dir.path());
    }
    void TearDown() override
    {
        ServicesSettings().DeleteKey(QStringLiteral("DIRECTORIES"));
        // The help window outlives the application objects of the tests, so it is deleted here;
        // otherwise the next test could find it still showing a page from a removed folder.
        if (CHelpWindow* window = CHelpWindow::Find())
            delete window;
    }

    // Only builds the path; the page need not exist.
    QString Page(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    // The page the help window shows; empty when there is none.
    static QString Shown()
    {
        CHelpWindow* window = CHelpWindow::Find();
        // A window that exists but is hidden counts as showing nothing.
        return window && window->isVisible() ? window->GetPage() : QString();
    }

    // The folder and the pages in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(HelpPages, HelpIsAvailableOnlyWhenTheFolderHoldsTheEntryPage)
{
    // One object is asked three times while the folder changes, so the answer has to be worked out
    // at each call and not remembered.
    Application app;
    EXPECT_FALSE(app.CheckHelpAvailable()) << "an empty folder";
    WriteAll(Page("Other.html"), QByteArray("<html/>"));
    EXPECT_FALSE(app.CheckHelpAvailable()) << "pages, but not the entry page";
    WriteAll(Page("Mivora.html"), QByteArray("<html/>"));
    EXPECT_TRUE(app.CheckHelpAvailable());
}

// A fresh installation has no help setting: the pages the installation brings are the help, and F1 shows them.
TEST_F(HelpPages, WithoutASettingTheInstallationsOwnPagesAreShown)
{
    // Replaces the folder that SetUp stored, which leaves the install folder as the place to find
    // pages.
    ServicesSettings().Set(QStringLiteral("DIRECTORIES"), QStringLiteral("Help"), QString());
    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    // The install folder belongs to the shared registry and would carry over into later tests, so
    // it is kept here and put back at the end.
    const QString previous = OCAppRegistry::Instance()->GetInstallFolder();
    OCAppRegistry::Instance()->SetInstallFolder(installation.path());
    MivoApplication app;
    EXPECT_FALSE(app.CheckHelpAvailable()) << "an installation without pages";
    ASSERT_TRUE(QDir(installation.path()).mkpath(QStringLiteral("Help")));
    const QString entry = installation.filePath(QStringLiteral("Help/Mivora.html"));
    WriteAll(entry, QByteArray("<html><body>All topics</body></html>"));
    EXPECT_TRUE(app.CheckHelpAvailable());
    // Holds one OK answer ready; that nothing was asked shows the help opened without a message.
    OCScopedResponder responder({IDOK});
    app.WinHelp(0, HELP_FINDER);
    EXPECT_TRUE(responder->Asked().empty());
    EXPECT_EQ(Shown(), entry);
    OCAppRegistry::Instance()->SetInstallFolder(previous);
}

TEST_F(HelpPages, AContextOpensItsOwnPageOrElseTheEntryPage)
{
    WriteAll(Page("Mivora.html"), QByteArray("<html/>"));
    WriteAll(Page("185.html"), QByteArray("<html/>"));
    MivoApplication app;
    struct Case {
        DWORD data;
        UINT command;
        const char* page;
    };
    // 185 has a page named after it, 184 has none and falls back to the entry page, and
    // HELP_FINDER ignores the number even though 185.html exists.
    const Case cases[] = {
        {185, HELP_CONTEXT, "185.html"},
        {184, HELP_CONTEXT, "Mivora.html"},
        {185, HELP_FINDER, "Mivora.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        app.WinHelp(c.data, c.command);
        EXPECT_EQ(Shown(), Page(c.page));
    }
    EXPECT_EQ(QApplication::topLevelWidgets().count(CHelpWindow::Find()), 1) << "one help window for every request";
}

// A context or dialog without a page of its own opens the page its task has in the folder's topics file; a map
// line that names no plain page of the folder, or a page that is not there, leaves the entry page.
TEST_F(HelpPages, AContextWithoutItsOwnPageOpensItsTasksPage)
{
    WriteAll(Page("Mivora.html"), QByteArray("<html/>"));
    WriteAll(Page("colours.html"), QByteArray("<html/>"));
    WriteAll(Page("186.html"), QByteArray("<html/>"));
    WriteAll(Page("topics.txt"), QByteArray("# remarks and blank lines are passed over\n\n"
                                            "130 colours.html   # the Colour tab\n"
                                            "186 Mivora.html\n"
                                            "dialog 3110 colours.html\n"
                                            "131 ../colours.html\n"
                                            "132 missing.html\n"
                                            "133 colours.txt\n"
                                            "134 colours.html extra\n"));
    MivoApplication app;
    struct Case {
        DWORD data;
        const char* page;
    };
    // DialogHelpContext turns a dialog id into a context value distinct from the bare number, so
    // 3110 alone misses the dialog line. 999 has neither a line nor a page.
    const Case cases[] = {
        {130, "colours.html"},
        {186, "186.html"},   // a page of its own comes first
        {DialogHelpContext(3110), "colours.html"},
        {3110, "Mivora.html"},   // the dialog's id is not a context
        {131, "Mivora.html"},
        {132, "Mivora.html"},
        {133, "Mivora.html"},
        {134, "Mivora.html"},
        {999, "Mivora.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        app.WinHelp(c.data, HELP_CONTEXT);
        EXPECT_EQ(Shown(), Page(c.page));
    }
}

// The help window's search lists the pages that hold every word typed, in any case, by their titles; words inside
// the pages' markup are not what a person reads and find nothing; a click on a topic shows it.
TEST_F(HelpPages, SearchListsTheTopicsThatHoldEveryWord)
{
    // This page has "calendars.html" only inside a link's markup, so it would turn up in the
    // results if tags were searched.
    WriteAll(Page("Mivora.html"), QByteArray("<html><head><title>Mivora Help</title></head><body>"
                                             "<a href=\"calendars.html\">Kinds of project</a></body></html>"));
    WriteAll(Page("calendars.html"), QByteArray("<html><head><title>Calendars</title></head><body>"
                                                "<p>Choose the <b>Calendar</b> tool; a month of six rows.</p>"
                                                "</body></html>"));
    WriteAll(Page("photobooks.html"), QByteArray("<html><head><title>Photobooks</title></head><body>"
                                                 "<p>A calendar of photos, page after page.</p></body></html>"));
    // Holds the searched word but is no page, so it must stay out of the results.
    WriteAll(Page("notes.txt"), QByteArray("calendar"));
    struct Case {
        const char* search;
        QStringList titles;
    };
    // "CALENDAR Month" drops Photobooks, which has the first word but not the second; in
    // "calendar, photos" the comma only separates words. A search without words lists nothing
    // rather than every page.
    const Case cases[] = {
        {"calendar", {QStringLiteral("Calendars"), QStringLiteral("Photobooks")}},
        {"CALENDAR Month", {QStringLiteral("Calendars")}},
        {"calendar, photos", {QStringLiteral("Photobooks")}},
        {"photobooks", {QStringLiteral("Photobooks")}},   // a title is searched too
        {"href", {}},
        {"calendars.html", {}},
        {"  ", {}},
        {"", {}},
    };
    // Showing a page first brings the window into being, so the Find below has one to return.
    ASSERT_TRUE(CHelpWindow::ShowPage(Page("Mivora.html")));
    CHelpWindow* window = CHelpWindow::Find();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        window->Search(QString::fromLatin1(c.search));
        EXPECT_EQ(window->GetFoundTitles(), c.titles);
    }
    window->Search(QStringLiteral("month"));
    ASSERT_EQ(window->GetFoundTitles(), QStringList{QStringLiteral("Calendars")});
    EXPECT_TRUE(window->OpenFound(0));
    EXPECT_EQ(Shown(), Page("calendars.html"));
    // One topic was found, so index 1 is past the end and must be refused.
    EXPECT_FALSE(window->OpenFound(1));
}

TEST_F(HelpPages, HelpThatCannotOpenSaysSo)
{
    struct Case {
        const char* what;
        bool engine;
        bool entryIsAFolder;
    };
    // No pages at all, or an entry "page" that is no file, for both applications.
    const Case cases[] = {
        {"engine, no pages", true, false},
        {"product, no pages", false, false},
        {"engine, entry page a folder", true, true},
        {"product, entry page a folder", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the folder left by the previous case; when there is none, the call does nothing.
        QDir(dir.path()).rmdir(QStringLiteral("Mivora.html"));
        // A folder of that name exists on disk, so a check for mere existence would take it for
        // the entry page.
        if (c.entryIsAFolder)
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Mivora.html")));
        OCScopedResponder responder({IDOK});
        std::unique_ptr<Application> app =
            c.engine ? std::make_unique<Application>() : std::make_unique<MivoApplication>();
        // Context 7 has no page of its own, so the request falls back to the entry page, which
        // cannot be opened in any of the cases.
        app->WinHelp(7, HELP_CONTEXT);
        EXPECT_EQ(Shown(), QString());
        // Exactly one message is expected, and the fatal check also guards the index on the next
        // line.
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Unable to launch help."));
    }
}

} // namespace

