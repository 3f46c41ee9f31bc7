/*
 * Drives the MDI main window, child frames, views, documents and template together, through
 * subclasses that record what reaches them. Command handlers append their level's name to
 * s_framesRan and child frames log activations in s_mdiActivations, so tests compare whole
 * sequences and not just end states. The fixture clears these records and installs the string
 * table before it loads the main window and registers the template. Tests then open documents
 * through the template or the application and close them with window messages, while a scripted
 * responder answers the questions. The FrameWndTest cases need none of this and use a plain
 * CFrameWnd.
 */
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIDocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/RecentFileList.h"
#include "platform/uicore/CmdUI.h"
#include "platform/uicore/Document.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

// Who ran a command, in order: "view", "doc", "template", "child", "mdi", "app".
std::vector<std::string> s_framesRan;

// Commands for the routing table; each level handles the ones its name says.
constexpr UINT kRouteView = 40101;
constexpr UINT kRouteDoc = 40102;
constexpr UINT kRouteTemplate = 40103;
constexpr UINT kRouteChild = 40104;
constexpr UINT kRouteMdi = 40105;
constexpr UINT kRouteApp = 40106;
constexpr UINT kRouteViewDocApp = 40107;   // the view's handler wins
constexpr UINT kRouteDocMdi = 40108;       // the document's
constexpr UINT kRouteChildApp = 40109;     // the child's
constexpr UINT kRouteMdiApp = 40110;       // the MDI frame's
constexpr UINT kRouteNobody = 40111;
constexpr UINT kRouteDocDisables = 40112;  // the document disables it although the MDI frame would run it
constexpr UINT kRouteViewPasses = 40113;   // the view's update passes it on (ContinueRouting); the app enables it

// The last stop of the route. Three of its commands are also mapped by a level before it, so with
// a document open those must never reach OnApp.
class FramesApp : public CWinApp {
protected:
    void OnApp() { s_framesRan.push_back("app"); }
    void OnEnable(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramesApp, CWinApp)
    ON_COMMAND(kRouteApp, &FramesApp::OnApp)
    ON_COMMAND(kRouteViewDocApp, &FramesApp::OnApp)
    ON_COMMAND(kRouteChildApp, &FramesApp::OnApp)
    ON_COMMAND(kRouteMdiApp, &FramesApp::OnApp)
    ON_UPDATE_COMMAND_UI(kRouteViewPasses, &FramesApp::OnEnable)
END_MESSAGE_MAP()

class FramesDoc : public CDocument {
public:
    // Counted in a static because the document is gone by the time a test asks. SetUp puts it back
    // to 0.
    ~FramesDoc() override { ++s_docsGone; }
    static int s_docsGone;

protected:
    void OnDoc() { s_framesRan.push_back("doc"); }
    // Only the update of kRouteDocDisables is mapped here, not the command. The menu item is
    // therefore disabled by the document, while the command itself passes it by and runs in the
    // MDI frame.
    void OnDisable(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
int FramesDoc::s_docsGone = 0;

BEGIN_MESSAGE_MAP(FramesDoc, CDocument)
    ON_COMMAND(kRouteDoc, &FramesDoc::OnDoc)
    ON_COMMAND(kRouteViewDocApp, &FramesDoc::OnDoc)
    ON_COMMAND(kRouteDocMdi, &FramesDoc::OnDoc)
    ON_UPDATE_COMMAND_UI(kRouteDocDisables, &FramesDoc::OnDisable)
END_MESSAGE_MAP()

class FramesView : public CView {
public:
    int initialUpdates = 0;
    std::vector<LPARAM> hints;
    std::vector<std::string> activations;   // "on" / "off"

    // Counts without calling the base, so nothing the base does on a first update can add entries
    // to hints.
    void OnInitialUpdate() override { ++initialUpdates; }
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    // Records the change and then lets the base do its part, so the view still behaves like a
    // plain CView when it is activated.
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override
    {
        activations.push_back(activate ? "on" : "off");
        CView::OnActivateView(activate, activated, deactivated);
    }

protected:
    void OnView() { s_framesRan.push_back("view"); }
    void OnPass(CCmdUI* ui) { ui->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramesView, CView)
    ON_COMMAND(kRouteView, &FramesView::OnView)
    ON_COMMAND(kRouteViewDocApp, &FramesView::OnView)
    ON_UPDATE_COMMAND_UI(kRouteViewPasses, &FramesView::OnPass)
END_MESSAGE_MAP()

// One WM_MDIACTIVATE as a child heard it: "<child> +|- activated=<name> deactivated=<name>".
std::vector<std::string> s_mdiActivations;

class FramesChild : public CMDIChildWnd {
public:
    std::string name;

protected:
    void OnChild() { s_framesRan.push_back("child"); }
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)
    {
        // The cast gives null for a null window as well as for a window of another class, so both
        // are logged as "none".
        const auto nameOf = [](CWnd* window) {
            auto* child = dynamic_cast<FramesChild*>(window);
            return child ? child->name : std::string("none");
        };
        // Logged before the base is called, so anything the base sets off in turn is listed after
        // this entry.
        s_mdiActivations.push_back(name + (activate ? " +" : " -") + " activated=" + nameOf(activated) +
                                   " deactivated=" + nameOf(deactivated));
        CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramesChild, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
    ON_COMMAND(kRouteChild, &FramesChild::OnChild)
    ON_COMMAND(kRouteChildApp, &FramesChild::OnChild)
END_MESSAGE_MAP()

class FramesMain : public CMDIFrameWnd {
protected:
    void OnMdi() { s_framesRan.push_back("mdi"); }
    DECLARE_MESSAGE_MAP()
};

// Three of these ids are shared: kRouteDocMdi and kRouteDocDisables with the document, which comes
// earlier on the route, and kRouteMdiApp with the application, which comes later.
BEGIN_MESSAGE_MAP(FramesMain, CMDIFrameWnd)
    ON_COMMAND(kRouteMdi, &FramesMain::OnMdi)
    ON_COMMAND(kRouteDocMdi, &FramesMain::OnMdi)
    ON_COMMAND(kRouteMdiApp, &FramesMain::OnMdi)
    ON_COMMAND(kRouteDocDisables, &FramesMain::OnMdi)
END_MESSAGE_MAP()

// Resource 1 names the template's documents "Mivo Project " and its files ".mivo"; the view's command has a
// status text and a tooltip.
constexpr UINT kFramesTemplateResource = 1;
// Each entry is an id, a tab and a text, ended by a real newline. The doubled backslash keeps "\n"
// as two characters inside the text, where it separates the parts. The space at the end of "Mivo
// Project " matters: the number follows it directly, which gives "Mivo Project 1".
void installFramesStrings()
{
    OCResString::SetTableText(QStringLiteral(
        "1\tMivora\\nMivo Project \\nMivo Project\\nMivora Project (*.mivo)\\n.mivo\\nOrvex.Mivora\\nMivora Project\n"
        "40101\tRuns the view's command\\nView command\n"
        "61443\tUntitled\n"));
}

class FramesTemplate : public CMDIDocTemplate {
public:
    // Fixes the resource and the document factory and leaves the other two to the test. The base
    // takes the frame factory before the view factory, the reverse of the order here.
    FramesTemplate(ViewFactory makeView, FrameFactory makeFrame)
        : CMDIDocTemplate(kFramesTemplateResource, [] { return std::make_unique<FramesDoc>(); },
                          std::move(makeFrame), std::move(makeView))
    {
    }

protected:
    void OnTemplate() { s_framesRan.push_back("template"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramesTemplate, CMDIDocTemplate)
    ON_COMMAND(kRouteTemplate, &FramesTemplate::OnTemplate)
END_MESSAGE_MAP()

// Child frames get the names "A", "B", "C" … in the order they are made.
int s_childrenMade = 0;

std::unique_ptr<CMDIChildWnd> makeNamedChild()
{
    auto child = std::make_unique<FramesChild>();
    // The old count picks the letter and is then raised: 0 gives "A", 2 gives "C". A child counts
    // as soon as it is made, even if opening its document fails afterwards.
    child->name = std::string(1, char('A' + s_childrenMade++));
    return child;
}

// Qt's deleteLater only posts an event, and no event loop runs during a test to serve it. Sending
// the DeferredDelete events for all receivers carries the deletions out now, so that what is left
// can be counted.
void deleteGoneWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The application, its MDI main window and one template, as the program sets them up.
class FramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before LoadFrame, which takes the window's title from this table.
        installFramesStrings();
        s_framesRan.clear();
        s_mdiActivations.clear();
        s_childrenMade = 0;
        FramesDoc::s_docsGone = 0;
        ASSERT_TRUE(main.LoadFrame(kFramesTemplateResource));
        app.m_pMainWnd = &main;
        main.ShowWindow(SW_SHOW);
        // The view lambda calls makeView on each open, so a test can set failViews after SetUp and
        // clear it again between two opens.
        docTemplate = std::make_unique<FramesTemplate>([this] { return makeView(); }, [] { return makeNamedChild(); });
        app.AddDocTemplate(docTemplate.get());
    }

    void TearDown() override
    {
        // The application was given a bare pointer, so the template is taken out of its list
        // before it is destroyed.
        app.RemoveDocTemplate(docTemplate.get());
        docTemplate.reset();
        // A test may have closed the main window itself; its handle is then null and there is
        // nothing left to destroy.
        if (main.GetSafeHwnd())
            main.DestroyWindow();
        app.m_pMainWnd = nullptr;
        // Windows still waiting for deletion are removed here, so they don't last into the next
        // test.
        deleteGoneWindows();
    }

    virtual std::unique_ptr<CView> makeView()
    {
        // A null view is how a factory reports failure to the template.
        if (failViews)
            return nullptr;
        return std::make_unique<FramesView>();
    }

    // An empty path asks for a new untitled document. The cast holds because the template's
    // document factory makes nothing but FramesDoc, and a null result of a failed open stays null.
    FramesDoc* openNew() { return static_cast<FramesDoc*>(docTemplate->OpenDocumentFile(QString())); }

    // Looks at the first view only. The cast is unchecked and rests on makeView giving no other
    // class than FramesView.
    static FramesView* viewOf(CDocument* document)
    {
        return document ? static_cast<FramesView*>(document->GetView(0)) : nullptr;
    }
    // Null when there is no document, no view, or a parent frame of another class, so tests can
    // assert on it directly.
    static FramesChild* frameOf(CDocument* document)
    {
        CView* view = document ? document->GetView(0) : nullptr;
        return view ? dynamic_cast<FramesChild*>(view->GetParentFrame()) : nullptr;
    }

    // Members are destroyed from the last to the first, so the template goes before the main
    // window and the main window before the application.
    FramesApp app;
    FramesMain main;
    std::unique_ptr<FramesTemplate> docTemplate;
    bool failViews = false;
};

TEST_F(FramesTest, OpeningADocumentMakesItsFrameAndViewAndShowsThem)
{
    FramesDoc* document = openNew();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetViewCount(), 1);
    FramesView* view = viewOf(document);
    FramesChild* frame = frameOf(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(view->GetDocument(), document);
    EXPECT_EQ(frame->GetMDIFrame(), &main);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(main.MDIGetActive(), frame);
    // The MDI subwindow holds the view's own widget directly, with no container in between.
    EXPECT_EQ(frame->GetSubWindow()->widget(), view->GetWidget());
    // The child's caption is the document's title; the main window puts it before its own.
    EXPECT_EQ(frame->GetWindowText(), QStringLiteral("Mivo Project 1"));
    EXPECT_TRUE(main.GetWindowText().startsWith(QStringLiteral("Mivo Project 1 - ")));

    // Renaming the document changes both captions at once, with no idle pass needed in between.
    document->SetTitle(QStringLiteral("Renamed"));
    EXPECT_EQ(frame->GetWindowText(), QStringLiteral("Renamed"));
    EXPECT_TRUE(main.GetWindowText().startsWith(QStringLiteral("Renamed - ")));
}

TEST_F(FramesTest, ViewsGetTheirFirstUpdateOnlyWhenTheirFrameIsShown)
{
    FramesDoc* document = openNew();
    ASSERT_NE(document, nullptr);
    FramesView* view = viewOf(document);
    ASSERT_EQ(view->initialUpdates, 1);
    frameOf(document)->InitialUpdateFrame(document, FALSE);
    EXPECT_EQ(view->initialUpdates, 1) << "bringing a hidden frame up to date is no first update";
    // TRUE asks for the frame to be shown, and that alone sends the first update again: the count
    // goes from 1 to 2 although the frame was already visible.
    frameOf(document)->InitialUpdateFrame(document, TRUE);
    EXPECT_EQ(view->initialUpdates, 2);
}

TEST_F(FramesTest, AFailingViewFactoryLeavesNoDocumentFrameOrWindow)
{
    failViews = true;
    EXPECT_EQ(openNew(), nullptr);
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
    // The document had been made before the view failed. A count of 1 shows that it was destroyed,
    // where the document count of 0 could also mean it had merely been left out of the list.
    EXPECT_EQ(FramesDoc::s_docsGone, 1);
    EXPECT_TRUE(main.GetChildren().empty());
    EXPECT_TRUE(main.GetMDIClient()->subWindowList().isEmpty());
    EXPECT_EQ(main.MDIGetActive(), nullptr);
    // A failed open takes no untitled number.
    failViews = false;
    FramesDoc* document = openNew();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Mivo Project 1"));
}

TEST_F(FramesTest, AFailingFrameFactoryLeavesNothing)
{
    // This template is never added to the application and is asked directly, so the fixture's own
    // factories play no part.
    FramesTemplate noFrames([] { return std::make_unique<FramesView>(); }, [] { return nullptr; });
    EXPECT_EQ(noFrames.OpenDocumentFile(QString()), nullptr);
    EXPECT_EQ(noFrames.GetDocumentCount(), 0);
    EXPECT_TRUE(main.GetChildren().empty());
}

TEST_F(FramesTest, CommandsRouteFromTheActiveChildsViewToTheApplication)
{
    FramesDoc* document = openNew();
    ASSERT_NE(document, nullptr);
    struct Case {
        UINT id;
        const char* ranBy;   // "" when nobody runs it
        bool enabled;        // after an update pass that disables commands nobody handles
    };
    // The order of the route is view, document, template, child, MDI frame, application. The last
    // two rows show that running and enabling are separate: kRouteDocDisables has a handler that
    // runs but is disabled, and kRouteViewPasses has no command handler at all but is enabled by
    // the application.
    const Case kCases[] = {
        {kRouteView, "view", true},
        {kRouteDoc, "doc", true},
        {kRouteTemplate, "template", true},
        {kRouteChild, "child", true},
        {kRouteMdi, "mdi", true},
        {kRouteApp, "app", true},
        {kRouteViewDocApp, "view", true},
        {kRouteDocMdi, "doc", true},
        {kRouteChildApp, "child", true},
        {kRouteMdiApp, "mdi", true},
        {kRouteNobody, "", false},
        {kRouteDocDisables, "mdi", false},
        {kRouteViewPasses, "", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        s_framesRan.clear();
        const BOOL handled = main.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr);
        // An empty ranBy starts with its terminator, so the first character tells whether anybody
        // is expected to run the command. The return value must agree with that.
        EXPECT_EQ(handled != FALSE, *c.ranBy != '\0');
        EXPECT_EQ(s_framesRan, *c.ranBy ? std::vector<std::string>{c.ranBy} : std::vector<std::string>{});

        // A new object for each case, so the enable state asked for by one command can't be taken
        // for that of the next.
        CCmdUI ui;
        ui.m_nID = c.id;
        // TRUE disables a command for which no handler is found, which is what turns kRouteNobody
        // off.
        ui.DoUpdate(&main, TRUE);
        ASSERT_TRUE(ui.GetRequestedEnable().has_value());
        EXPECT_EQ(*ui.GetRequestedEnable(), c.enabled);
    }
    // A menu command arrives as WM_COMMAND to the main window and takes the same route.
    s_framesRan.clear();
    // The id sits in the low word of the WPARAM. 40102 fits in 16 bits, so the high word, the
    // notification code, is 0 as for a menu.
    main.SendMessage(WM_COMMAND, kRouteDoc, 0);
    EXPECT_EQ(s_framesRan, std::vector<std::string>{"doc"});
}

TEST_F(FramesTest, WithoutAChildOnlyTheMainWindowAndTheApplicationTakeCommands)
{
    // No document has been opened here, so the route has no view, document or child to pass
    // through.
    for (const UINT id : {kRouteView, kRouteDoc, kRouteChild})
        EXPECT_FALSE(main.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
    EXPECT_TRUE(main.OnCmdMsg(kRouteMdi, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(main.OnCmdMsg(kRouteApp, CN_COMMAND, nullptr, nullptr));
    // The record is not cleared between the calls, so it also shows that the three refused
    // commands ran nothing.
    EXPECT_EQ(s_framesRan, (std::vector<std::string>{"mdi", "app"}));
}

TEST_F(FramesTest, ActivationTellsTheChildLosingItThenTheChildGainingIt)
{
    FramesDoc* first = openNew();
    FramesDoc* second = openNew();
    FramesDoc* third = openNew();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(main.MDIGetActive(), frameOf(third));
    // Opening A gives one entry because nobody loses activation. B and C give two each, the loser
    // first, and both entries of a pair name the same two children.
    EXPECT_EQ(s_mdiActivations, (std::vector<std::string>{
                                    "A + activated=A deactivated=none",
                                    "A - activated=B deactivated=A",
                                    "B + activated=B deactivated=A",
                                    "B - activated=C deactivated=B",
                                    "C + activated=C deactivated=B",
                                }));

    s_mdiActivations.clear();
    main.MDIActivate(frameOf(first));
    main.MDIActivate(frameOf(first));   // already active: nobody hears of it
    EXPECT_EQ(s_mdiActivations, (std::vector<std::string>{
                                    "C - activated=A deactivated=C",
                                    "A + activated=A deactivated=C",
                                }));
    EXPECT_EQ(main.MDIGetActive(), frameOf(first));
    // The views follow their frames: C's view was told last that it went off, and A's that it came
    // on.
    EXPECT_EQ(viewOf(third)->activations.back(), "off");
    EXPECT_EQ(viewOf(first)->activations.back(), "on");

    // The active child's document is what the main window's caption and commands follow.
    EXPECT_TRUE(main.GetWindowText().startsWith(QStringLiteral("Mivo Project 1 - ")));
    // The step goes by the order of creation, from A to B. Going back to the child active before A
    // would have given C.
    main.MDINext();
    EXPECT_EQ(main.MDIGetActive(), frameOf(second));
}

TEST_F(FramesTest, ClosingTheActiveChildHandsActivationToTheOneActiveBeforeIt)
{
    FramesDoc* first = openNew();
    FramesDoc* second = openNew();
    FramesDoc* third = openNew();
    ASSERT_TRUE(first && second && third);
    // After the three opens the order of activation is A, B, C. These two calls make it B, A, C,
    // so closing C must give A. Without them B would be right both as the neighbour and as the one
    // active before, and the test could not tell the two rules apart.
    main.MDIActivate(frameOf(first));
    main.MDIActivate(frameOf(third));
    s_mdiActivations.clear();
    frameOf(third)->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);   // unmodified: no question
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 2);
    EXPECT_EQ(main.MDIGetActive(), frameOf(first));
    EXPECT_EQ(s_mdiActivations, (std::vector<std::string>{
                                    "C - activated=A deactivated=C",
                                    "A + activated=A deactivated=C",
                                }));

    // The last child going hears that it lost activation to nobody.
    frameOf(first)->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    // Closing A handed activation to B. Those entries are dropped so that only the last close is
    // compared.
    s_mdiActivations.clear();
    frameOf(second)->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    deleteGoneWindows();
    EXPECT_EQ(s_mdiActivations, std::vector<std::string>{"B - activated=none deactivated=B"});
    EXPECT_EQ(main.MDIGetActive(), nullptr);
}

TEST_F(FramesTest, SysCloseOnAChildAsksItsDocumentFirst)
{
    FramesDoc* document = openNew();
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(true);
    // Kept in a variable because the same frame has to be looked at again after the refused close.
    FramesChild* frame = frameOf(document);
    {
        // Cancel refuses the close: document, frame and activation must all be as they were.
        OCScopedResponder responder{IDCANCEL};
        frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("Mivo Project 1")));
    }
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    EXPECT_TRUE(frame->GetSafeHwnd());
    EXPECT_EQ(main.MDIGetActive(), frame);

    {
        // No gives up the changes and lets the close go on. The question comes again because the
        // refused close left the document modified.
        OCScopedResponder responder{IDNO};
        frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
    EXPECT_EQ(FramesDoc::s_docsGone, 1);
    EXPECT_TRUE(main.GetChildren().empty());
    EXPECT_EQ(main.MDIGetActive(), nullptr);
    // With no child left the caption falls back to the main window's own title, without a
    // document's name before it.
    EXPECT_EQ(main.GetWindowText(), main.m_strTitle);
}

TEST_F(FramesTest, ClosingTheMainWindowAsksEveryModifiedDocumentAndARefusalKeepsAll)
{
    FramesDoc* first = openNew();
    FramesDoc* second = openNew();
    ASSERT_TRUE(first && second);
    first->SetModifiedFlag(true);
    second->SetModifiedFlag(true);
    {
        // The first document agrees and the second refuses. Both must still be there afterwards,
        // so the first may not be closed before everyone has been asked.
        OCScopedResponder responder{IDNO, IDCANCEL};
        main.SendMessage(WM_CLOSE);
        EXPECT_EQ(responder->Asked().size(), 2u);
    }
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 2);
    EXPECT_TRUE(main.GetSafeHwnd());
    EXPECT_EQ(main.GetChildren().size(), 2u);

    {
        // Two questions again: the earlier No did not clear the first document's modified flag.
        OCScopedResponder responder{IDNO, IDNO};
        main.SendMessage(WM_CLOSE);
        EXPECT_EQ(responder->Asked().size(), 2u);
    }
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
    EXPECT_FALSE(main.GetSafeHwnd());
    // Closing the main window has to clear the application's pointer itself, as nothing in this
    // test does so.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(FramesTest, OpeningAnOpenFileAgainActivatesItsDocument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("card.mivo"));
    QFile file(path);
    // An empty file is enough, since the test is about finding the document again and not about
    // its contents.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CDocument* first = app.OpenDocumentFile(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), QStringLiteral("card.mivo"));
    // Puts another child in front. Otherwise the file's document would still be active below, and
    // the check would pass without anything having been activated.
    ASSERT_NE(openNew(), nullptr);
    EXPECT_NE(main.MDIGetActive(), frameOf(first));

    // The same file under another spelling.
    EXPECT_EQ(app.OpenDocumentFile(folder.path() + QStringLiteral("/./card.mivo")), first);
    // The two are the file's document and the untitled one. Comparing the paths letter by letter
    // would have opened a third.
    EXPECT_EQ(docTemplate->GetDocumentCount(), 2);
    EXPECT_EQ(main.MDIGetActive(), frameOf(first));
}

TEST_F(FramesTest, NewAndRecentFilesGoThroughTheApplication)
{
    CRecentFileList recent(0, QStringLiteral("Frames Recent"), QStringLiteral("File%d"), 4);
    app.m_pRecentFileList = &recent;
    app.OnFileNew();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("album.mivo"));
    // Nothing is written at this path, and the open is still expected to succeed and to put the
    // path first in the recent list.
    ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(recent[0], path);
    // recent is a local variable, so the application may not point to it once the test returns.
    app.m_pRecentFileList = nullptr;
}

TEST_F(FramesTest, UpdateAllViewsSkipsTheSenderOnly)
{
    FramesDoc* document = openNew();
    ASSERT_NE(document, nullptr);
    // The test keeps ownership of this view, so it can be questioned after its window is gone.
    // Create makes the window under the first view's frame, and AddView joins it to the document.
    auto second = std::make_unique<FramesView>();
    ASSERT_TRUE(second->Create(nullptr, QString(), WS_CHILD, RECT{0, 0, 10, 10}, frameOf(document), 2));
    document->AddView(second.get());
    document->UpdateAllViews(nullptr, 7);
    // With the first view as sender, hint 8 reaches only the second one. Hint 7 had no sender and
    // reached both.
    document->UpdateAllViews(viewOf(document), 8);
    EXPECT_EQ(viewOf(document)->hints, std::vector<LPARAM>{7});
    EXPECT_EQ(second->hints, (std::vector<LPARAM>{7, 8}));

    // A view that goes leaves its document.
    second->DestroyWindow();
    // Destroying the window undoes the link on both sides: the document drops the view, and the
    // view forgets its document.
    EXPECT_EQ(document->GetViewCount(), 1);
    EXPECT_EQ(second->GetDocument(), nullptr);
}

TEST_F(FramesTest, MaximisedChildrenStayMaximisedAsOthersOpen)
{
    FramesDoc* first = openNew();
    ASSERT_NE(first, nullptr);
    frameOf(first)->MDIMaximize();
    BOOL maximised = FALSE;
    main.MDIGetActive(&maximised);
    EXPECT_TRUE(maximised);
    // Opened while the active child is maximised, so the new child has to take over that state.
    FramesDoc* second = openNew();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(frameOf(second)->GetStyle() & WS_MAXIMIZE);

    frameOf(second)->MDIRestore();
    EXPECT_FALSE(frameOf(second)->GetStyle() & WS_MAXIMIZE);
}

// Tile Horizontally stacks the windows one above the other at the client's full width, Tile Vertically sets them
// side by side at its full height; minimised windows keep a row at the bottom, where Arrange Icons lines them up.
TEST_F(FramesTest, TheTwoTilesDifferAndArrangeIconsLinesUpMinimisedWindows)
{
    main.GetWidget()->resize(900, 700);
    FramesDoc* documents[] = {openNew(), openNew(), openNew(), openNew()};
    for (FramesDoc* document : documents)
        ASSERT_NE(frameOf(document), nullptr);
    QMdiArea* area = main.GetMDIClient();
    ASSERT_NE(area, nullptr);
    // The fourth window stays out of the tiling, so the client area is divided by three.
    frameOf(documents[3])->GetSubWindow()->showMinimized();
    const QRect client = area->viewport()->rect();
    // Measured after minimising, because this is the height of the row that the tiles must leave
    // free.
    const int iconHeight = frameOf(documents[3])->GetSubWindow()->height();
    const int tiledHeight = client.height() - iconHeight;

    main.SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect place = frameOf(documents[i])->GetSubWindow()->geometry();
        EXPECT_EQ(place.left(), client.left());
        EXPECT_EQ(place.width(), client.width());
        // Multiplying before dividing spreads the remainder without gaps. A height of 100 gives
        // edges at 0, 33, 66 and 100, so the tiles are 33, 33 and 34 high. QRect::bottom() is the
        // last row inside, hence the 1 taken off below.
        EXPECT_EQ(place.top(), client.top() + tiledHeight * i / 3);
        EXPECT_EQ(place.bottom(), client.top() + tiledHeight * (i + 1) / 3 - 1);
    }
    main.SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect place = frameOf(documents[i])->GetSubWindow()->geometry();
        EXPECT_EQ(place.top(), client.top());
        EXPECT_EQ(place.height(), tiledHeight);
        // The same division along the width. The height stays tiledHeight, as the row of minimised
        // windows is still left free.
        EXPECT_EQ(place.left(), client.left() + client.width() * i / 3);
        EXPECT_EQ(place.right(), client.left() + client.width() * (i + 1) / 3 - 1);
    }

    frameOf(documents[1])->GetSubWindow()->showMinimized();
    // Moved away from the bottom row, so that only a real rearrangement can put it back.
    frameOf(documents[3])->GetSubWindow()->move(300, 100);
    main.SendMessage(WM_COMMAND, ID_WINDOW_ARRANGE, 0);
    const QRect second = frameOf(documents[1])->GetSubWindow()->geometry();
    const QRect fourth = frameOf(documents[3])->GetSubWindow()->geometry();
    // client.bottom() + 1 is the edge just below the last row; taking off the window's height
    // gives its top. The second window comes first although the fourth was minimised before it, so
    // the row follows the order of opening.
    EXPECT_EQ(second.topLeft(), QPoint(client.left(), client.bottom() + 1 - second.height()));
    EXPECT_EQ(fourth.topLeft(), QPoint(second.right() + 1, client.bottom() + 1 - fourth.height()));
    EXPECT_EQ(frameOf(documents[0])->GetSubWindow()->geometry().topLeft(), client.topLeft()) << "others stay";
}

// New Window shows the active document in a second window of its own; closing one of the two asks nothing and
// keeps the document, closing the last closes it.
TEST_F(FramesTest, NewWindowOpensAnotherViewOfTheActiveDocument)
{
    FramesDoc* document = openNew();
    ASSERT_NE(document, nullptr);
    // Modified on purpose: a close that ought to ask would now really ask.
    document->SetModifiedFlag(true);
    CCmdUI state;
    state.m_nID = ID_WINDOW_NEW;
    state.DoUpdate(&main, TRUE);
    EXPECT_EQ(state.GetRequestedEnable(), std::optional<bool>(true));
    main.SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    ASSERT_EQ(document->GetViewCount(), 2);
    EXPECT_EQ(main.GetChildren().size(), 2u);
    CView* second = document->GetView(1);
    EXPECT_EQ(main.MDIGetActive(), second->GetParentFrame());
    EXPECT_EQ(static_cast<FramesView*>(second)->initialUpdates, 1);
    {
        // Were a question asked, Cancel would keep the window open and the view count below would
        // stay at 2.
        OCScopedResponder responder{IDCANCEL};
        second->GetParentFrame()->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(responder->Asked().empty());
    }
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    EXPECT_EQ(document->GetViewCount(), 1);
    {
        // This is now the last window on the document, so the question does come, and No lets the
        // document close.
        OCScopedResponder responder{IDNO};
        frameOf(document)->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    deleteGoneWindows();
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
    // With no window open there is nothing to show again.
    CCmdUI none;
    none.m_nID = ID_WINDOW_NEW;
    none.DoUpdate(&main, TRUE);
    // The request has to be an explicit false; an update that nobody answered would leave the
    // value unset.
    EXPECT_EQ(none.GetRequestedEnable(), std::optional<bool>(false));
}

TEST(FrameWndTest, LoadFrameTakesTheTitleFromTheResourceAndStaysHidden)
{
    // There is no fixture here, so each of these tests installs the strings for itself before
    // LoadFrame.
    installFramesStrings();
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kFramesTemplateResource));
    EXPECT_EQ(frame.m_strTitle, QStringLiteral("Mivora"));
    EXPECT_EQ(frame.GetWindowText(), QStringLiteral("Mivora"));
    EXPECT_FALSE(frame.IsWindowVisible());

    QString message;
    frame.GetMessageString(kRouteView, message);
    // Only the part before the separator is the status text; "View command" after it is the
    // tooltip.
    EXPECT_EQ(message, QStringLiteral("Runs the view's command"));

    // The status text goes to a status bar the frame has, and makes none where it has none.
    frame.SetMessageText(kRouteView);
    // Looked up with findChild because QMainWindow::statusBar() creates a bar when there is none,
    // which would spoil the check.
    EXPECT_EQ(frame.GetMainWindow()->findChild<QStatusBar*>(), nullptr);
    auto* bar = new QStatusBar;
    // The main window takes ownership of the bar, so the test does not delete it.
    frame.GetMainWindow()->setStatusBar(bar);
    frame.SendMessage(WM_SETMESSAGESTRING, kRouteView, 0);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Runs the view's command"));
}

TEST(FrameWndTest, ADelayedCaptionIsBroughtUpToDateWhenIdle)
{
    installFramesStrings();
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kFramesTemplateResource));
    frame.SetTitle(QStringLiteral("Renamed"));
    frame.DelayUpdateFrameTitle();
    // The new title is set but the caption still shows the old one: the delayed update waits for
    // the idle message, which the next line sends by hand.
    EXPECT_EQ(frame.GetWindowText(), QStringLiteral("Mivora"));
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(frame.GetWindowText(), QStringLiteral("Renamed"));
}

TEST(FrameWndTest, PlacementKeepsItsLayoutAndRefusesAWrongLength)
{
    installFramesStrings();
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kFramesTemplateResource));
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    // The right and bottom edges lie outside, so this is a window of 400 by 300 at (40, 30).
    placement.rcNormalPosition = RECT{40, 30, 440, 330};
    ASSERT_TRUE(frame.SetWindowPlacement(&placement));
    WINDOWPLACEMENT read;
    ASSERT_TRUE(frame.GetWindowPlacement(&read));
    // 44 is the size of the Win32 structure: three 32-bit fields make 12, two points 16 and the
    // rectangle 16. The test never sets the length, so it comes from the structure's default.
    EXPECT_EQ(read.length, 44u);
    EXPECT_EQ(read.showCmd, UINT(SW_SHOWNORMAL));
    EXPECT_EQ(read.rcNormalPosition, placement.rcNormalPosition);

    placement.showCmd = SW_SHOWMAXIMIZED;
    ASSERT_TRUE(frame.SetWindowPlacement(&placement));
    // The window system answers a maximise with the new geometry, as an event.
    QApplication::processEvents();
    ASSERT_TRUE(frame.GetWindowPlacement(&read));
    EXPECT_EQ(read.showCmd, UINT(SW_SHOWMAXIMIZED));
    // While the window is maximised the normal rectangle is still the one to restore to, not the
    // size it has on the screen.
    EXPECT_EQ(read.rcNormalPosition, placement.rcNormalPosition);

    WINDOWPLACEMENT wrong = placement;
    wrong.length = 40;
    // A different rectangle goes with the wrong length, so that reading the old one back proves
    // the refused call changed nothing.
    wrong.rcNormalPosition = RECT{0, 0, 100, 100};
    EXPECT_FALSE(frame.SetWindowPlacement(&wrong));
    ASSERT_TRUE(frame.GetWindowPlacement(&read));
    EXPECT_EQ(read.rcNormalPosition, placement.rcNormalPosition);
}

} // namespace

namespace {

TEST(FrameWndTest, AWindowMaximisedOnlyInNameIsPlacedWhereItStands)
{
    // On an X server without a window manager a maximise request is never carried out: the window keeps the
    // size and place it is then given, and that is what a restart must bring back.
    installFramesStrings();
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kFramesTemplateResource));
    QWidget* widget = frame.GetWidget();
    ASSERT_NE(widget, nullptr);
    widget->setGeometry(50, 60, 300, 200);
    widget->show();
    // Asked for, never carried out: no event of the window system is served before the placement is read.
    widget->setWindowState(Qt::WindowMaximized);
    // Qt sets the state flag as soon as it is asked for, so the flag alone cannot tell that the
    // maximise was carried out.
    ASSERT_TRUE(widget->isMaximized());
    WINDOWPLACEMENT read;
    ASSERT_TRUE(frame.GetWindowPlacement(&read));
    EXPECT_EQ(read.showCmd, UINT(SW_SHOWNORMAL));
    // The edges come from the geometry given above: 50 + 300 = 350 and 60 + 200 = 260.
    EXPECT_EQ(read.rcNormalPosition, (RECT{50, 60, 350, 260}));
}

} // namespace
