/*
 * Runs a tab client and a tab workspace against one MDI frame and checks that their tabs mirror
 * the frame's child windows. Documents opened through the template create the children; the tests
 * then read captions and indices from the workspace and the client, or send mouse events to the
 * workspace's tab bar. The fixture loads the frame before the client attaches to it, and ties the
 * workspace to the client last. Teardown closes the documents while the frame still exists.
 */
#include "platform/ui/XTPControlTabWorkspace.h"
#include "platform/ui/XTPTabClientWnd.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIDocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/Document.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <QContextMenuEvent>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTabBar>

#include <memory>
#include <vector>

namespace {

// Counts refreshes and still runs the base version, so the tabs are really updated while the tests
// watch the counter.
class CountingTabClient : public CXTPTabClientWnd {
public:
    int updates = 0;
    void UpdateContents() override
    {
        ++updates;
        CXTPTabClientWnd::UpdateContents();
    }
};

// Keeps the point of each right click and returns TRUE without calling the base class, so a test
// sees the call without the base handling running.
class RecordingWorkspace : public CXTPControlTabWorkspace {
public:
    std::vector<CPoint> rightClicks;
    BOOL OnRButtonUp(CPoint point) override
    {
        rightClicks.push_back(point);
        return TRUE;
    }
};

void sendTabMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, const QPoint& at)
{
    // Qt reports the buttons still held after the event, so a release carries none while a press
    // lists its own button. Delivery is synchronous, so results can be checked straight after the
    // call.
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class TabWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame and the document template both use id 1, so the text is set before either
        // needs it. Its second field ends in a space, and the tests expect numbered captions such
        // as "Mivo Project 1".
        OCResString::SetTableText(QStringLiteral("1\tMivora\\nMivo Project \\nMivo Project\\n\\n.mivo\n"));
        ASSERT_TRUE(main.LoadFrame(1));
        app.m_pMainWnd = &main;
        main.ShowWindow(SW_SHOW);
        ASSERT_TRUE(client.Attach(&main, FALSE));
        ASSERT_TRUE(workspace.Create(&main));
        client.SetTabWorkspace(&workspace);
        // Attaching and linking may already have refreshed the client; clearing the counter leaves
        // only what the test itself causes.
        client.updates = 0;
    }

    void TearDown() override
    {
        // Children must go before their frame, and the application's pointer is cleared once the
        // frame is destroyed. No event loop runs here, so objects queued with deleteLater are
        // freed only by the explicit flush.
        docTemplate.CloseAllDocuments();
        main.DestroyWindow();
        app.m_pMainWnd = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CDocument* open(bool visible = true) { return docTemplate.OpenDocumentFile(QString(), true, visible); }
    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < workspace.GetItemCount(); ++i)
            out << workspace.GetItemCaption(i);
        return out;
    }
    QTabBar& bar() const { return *workspace.GetTabBar(); }

    // Members are destroyed in reverse order, so the workspace and the client go before the frame
    // they were connected to.
    CWinApp app;
    CMDIFrameWnd main;
    CMDIDocTemplate docTemplate{1, [] { return std::make_unique<CDocument>(); },
                                [] { return std::make_unique<CMDIChildWnd>(); },
                                [] { return std::make_unique<CView>(); }};
    CountingTabClient client;
    RecordingWorkspace workspace;
};

TEST_F(TabWorkspaceTest, TabsFollowChildrenMadeRetitledAndClosed)
{
    CDocument* first = open();
    CDocument* second = open();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(captions(), (QStringList{"Mivo Project 1", "Mivo Project 2"}));
    EXPECT_EQ(client.GetItemCount(), 2);
    // Indices start at 0, so 1 is the second child: the one opened last is current.
    EXPECT_EQ(workspace.GetCurrentItem(), 1);
    EXPECT_EQ(bar().currentIndex(), 1);
    EXPECT_GT(client.updates, 0);

    // Reset before each step, so a count above zero proves that this step alone caused a refresh.
    client.updates = 0;
    first->SetTitle(QStringLiteral("Birthday card"));
    EXPECT_EQ(captions(), (QStringList{"Birthday card", "Mivo Project 2"}));
    EXPECT_EQ(client.GetItemCaption(0), QStringLiteral("Birthday card"));
    EXPECT_GT(client.updates, 0);

    client.updates = 0;
    second->OnCloseDocument();
    EXPECT_EQ(captions(), QStringList{"Birthday card"});
    EXPECT_EQ(client.GetItemCount(), 1);
    // With the current second tab gone, the remaining child moves up to be current at index 0.
    EXPECT_EQ(workspace.GetCurrentItem(), 0);
    EXPECT_GT(client.updates, 0);
}

TEST_F(TabWorkspaceTest, AFrameNotYetShownHasNoTab)
{
    CDocument* hidden = open(false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(workspace.GetItemCount(), 0);
    EXPECT_EQ(client.GetItemCount(), 0);
    // The document already exists; making its frame visible is what adds the tab.
    docTemplate.InitialUpdateFrame(*hidden, true);
    EXPECT_EQ(captions(), QStringList{"Mivo Project 1"});
}

TEST_F(TabWorkspaceTest, ClickingATabActivatesItsChild)
{
    CDocument* first = open();
    // The second document takes the activation, so the click on tab 0 has a real change to make.
    ASSERT_NE(open(), nullptr);
    sendTabMouse(bar(), QEvent::MouseButtonPress, Qt::LeftButton, bar().tabRect(0).center());
    sendTabMouse(bar(), QEvent::MouseButtonRelease, Qt::LeftButton, bar().tabRect(0).center());
    EXPECT_EQ(main.MDIGetActive(), first->GetView(0)->GetParentFrame());
    EXPECT_EQ(workspace.GetCurrentItem(), 0);
}

TEST_F(TabWorkspaceTest, ATabsCloseButtonAsksTheDocumentFirst)
{
    CDocument* document = open();
    ASSERT_NE(document, nullptr);
    // An unmodified document would close without a question, and the cancel path would go
    // untested.
    document->SetModifiedFlag(true);
    auto* close = qobject_cast<QAbstractButton*>(bar().tabButton(0, QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    {
        // The scripted Cancel answers the one question asked, and both the tab and the document
        // must survive it.
        OCScopedResponder responder{IDCANCEL};
        close->click();
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    EXPECT_EQ(workspace.GetItemCount(), 1);
    EXPECT_EQ(docTemplate.GetDocumentCount(), 1);

    // The button is looked up again, so the second click does not rely on the first button having
    // outlived the cancelled close.
    close = qobject_cast<QAbstractButton*>(bar().tabButton(0, QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    {
        // No discards the changes and lets the close go through.
        OCScopedResponder responder{IDNO};
        close->click();
    }
    EXPECT_EQ(workspace.GetItemCount(), 0);
    EXPECT_EQ(docTemplate.GetDocumentCount(), 0);
}

TEST_F(TabWorkspaceTest, ARightClickReachesTheWorkspaceWithItsPoint)
{
    ASSERT_NE(open(), nullptr);
    const QPoint at = bar().tabRect(0).center();
    sendTabMouse(bar(), QEvent::MouseButtonPress, Qt::RightButton, at);
    sendTabMouse(bar(), QEvent::MouseButtonRelease, Qt::RightButton, at);
    EXPECT_TRUE(workspace.rightClicks.empty()) << "the context-menu request opens the menu, not the release";
    // Mouse events sent straight to a widget do not make Qt produce a context-menu request, so the
    // test sends one itself.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, bar().mapToGlobal(at));
    QApplication::sendEvent(&bar(), &request);
    EXPECT_TRUE(request.isAccepted());
    ASSERT_EQ(workspace.rightClicks.size(), 1u);
    // The point arrives in the tab bar's own coordinates, not the screen's.
    EXPECT_EQ(workspace.rightClicks[0], CPoint(at.x(), at.y()));
}

TEST_F(TabWorkspaceTest, AppearanceAndFlagsAreKept)
{
    client.GetPaintManager()->SetAppearance(3);
    client.GetPaintManager()->SetColor(32);
    client.SetFlags(0x23);
    EXPECT_EQ(client.GetPaintManager()->GetAppearance(), 3);
    EXPECT_EQ(client.GetPaintManager()->GetColor(), 32);
    EXPECT_EQ(client.GetFlags(), 0x23u);
    // Attaching twice is refused; the first attachment stays.
    VerifyRecorder verify;
    // The refusal also raises one failed check, which the recorder counts; it must therefore be
    // alive before this call.
    EXPECT_FALSE(client.Attach(&main, TRUE));
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_EQ(client.GetMDIFrame(), &main);
}

} // namespace
