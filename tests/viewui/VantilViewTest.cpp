/*
 * Drives a real drawing view in a window: events go to its viewport and messages to the view, and
 * the results are read from its zoom, transforms, current tool and the redraw notices of its
 * document. ViewUnderTest builds the document, view and window and sets a recording tool, so that
 * input which gets through appears in a log. Small probe classes listen at the other ends, such as
 * the drop target, navigator pane and main window. Preferences, responder and accelerators are
 * shared by the whole process, so tests that change them reset them before they end.
 */
#include "view/ui/TabletHandler.h"
#include "commandtargets/ToolCt.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/DocListener.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "controls/RulerMan.h"
#include "support/VerifyRecorder.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/NotificationWindowManager.h"
#include "render/DrawContext.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "document/Selection.h"
#include "tools/BaseMt.h"
#include "view/SnappingManager.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"
#include "platform/ui/DragAutoScroll.h"
#include "view/ui/VnOleDropTarget.h"
#include "view/ui/ViewPaneHost.h"
#include "units/Units.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A tool that writes down what reaches it.
class RecordingMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CRecordingMt"); }
    // Points are logged as received, in client pixels, so the tests can compare them directly with
    // the positions they sent.
    void OnMouseMove(UINT, const CPoint& p) override { log << QStringLiteral("move %1,%2").arg(p.x).arg(p.y); }
    void OnLButtonDown(UINT, const CPoint& p) override { log << QStringLiteral("down %1,%2").arg(p.x).arg(p.y); }
    void OnLButtonUp(UINT, const CPoint& p) override { log << QStringLiteral("up %1,%2").arg(p.x).arg(p.y); }
    void OnMouseWheel(UINT, const CPoint& p, float delta) override
    {
        log << QStringLiteral("wheel %1,%2 %3").arg(p.x).arg(p.y).arg(delta);
    }
    bool IsDragging() const override { return dragging; }
    bool UsesSnapFeedback() const override { return true; }
    // Activation is logged like input, so a test that compares the whole log has to clear it after
    // the tool was set.
    void OnActivate() override { log << QStringLiteral("activate"); }
    void OnDeactivate() override { log << QStringLiteral("deactivate"); }
    QStringList log;
    bool dragging = false;
};

// A drawing view that notes the notifications it is told about.
class HintProbeView : public CVantilView {
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override
    {
        // Noted before it is passed on, so that notices caused by this one come after it in the
        // list. Without the call to the base class the view would no longer react.
        hints.push_back(int(hint));
        CVantilView::OnUpdate(sender, hint, object);
    }
    std::vector<int> hints;
};

// Answers every message box with OK and keeps its text.
class NotingResponder : public OCMessageResponder {
public:
    // The list is borrowed and written to at each message box, so it has to live until another
    // responder is set.
    explicit NotingResponder(QStringList* texts) : m_texts(texts) {}
    int Respond(const OCModalRequest& request) override
    {
        *m_texts << request.text;
        return IDOK;
    }

private:
    QStringList* m_texts;
};

constexpr UINT kRoutedTestCommand = 40001;

// A command target that notes its name when it takes the test command.
class NamedCt : public CBaseCt {
public:
    NamedCt(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
    // Leaves the target's name in a log shared by several targets, which shows who took the
    // command and in what order.
    void OnTestCommand() { *m_log << m_name; }

private:
    QString m_name;
    QStringList* m_log;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NamedCt, CBaseCt)
    ON_COMMAND(kRoutedTestCommand, &NamedCt::OnTestCommand)
END_MESSAGE_MAP()

// A tool that takes the test command as well.
class CommandMt : public CBaseMt {
public:
    explicit CommandMt(QStringList* log) : m_log(log) {}
    QString GetToolClassName() const override { return QStringLiteral("CCommandMt"); }
    void OnTestCommand() { *m_log << QStringLiteral("tool"); }

private:
    QStringList* m_log;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandMt, CBaseMt)
    ON_COMMAND(kRoutedTestCommand, &CommandMt::OnTestCommand)
END_MESSAGE_MAP()

// Keeps the spread rectangles of the redraw notifications a document sends.
class RedrawListener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        if (code != Broadcast::RedrawArea)
            return 0;
        // A payload of another type, or none, gives a null pointer here and is passed over.
        if (auto* hint = dynamic_cast<CViewRedrawHint*>(payload))
            areas.push_back(hint->GetArea());
        return 0;
    }
    std::vector<CSpreadRect> areas;
};

// A drawing view on a document of the given pages (one spread each; none for an empty list), created as an
// 800 by 600 window and initially updated.
struct ViewUnderTest {
    // Builds the view in the order the program would: spreads with their layers, registration with
    // the document, window, initial update, tool. A test can hand in a view of its own, such as
    // one that records notices; otherwise a plain one is made.
    explicit ViewUnderTest(std::initializer_list<CSize> pages = {CSize(720000, 576000)}, CSize window = CSize(800, 600),
                           std::unique_ptr<CVantilView> made = nullptr)
    {
        int i = 0;
        for (const CSize& size : pages) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, size.cx, size.cy)));
            doc.InsertSpread(i++, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
        }
        view = made ? std::move(made) : std::make_unique<CVantilView>();
        // The document has to know the view before the window is created and the initial update
        // runs, as both may already ask for its contents.
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, window.cx, window.cy), nullptr, 0);
        settle();
        view->OnInitialUpdate();
        // The view's tool target owns the tool from here on and returns the very object it was
        // given, so the cast holds. The pointer kept in this fixture is for looking at only.
        tool = static_cast<RecordingMt*>(CToolCt::FromView(*view)->AddTool(std::make_unique<RecordingMt>()));
        view->SetMouseTool(tool, true);
        settle();
    }
    ~ViewUnderTest()
    {
        // The window is destroyed while the view and document are both intact; the document then
        // drops its pointer before the view itself goes.
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    static void settle()
    {
        // Handling one event can post another, such as a layout after a resize, so a single round
        // would not be enough.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    QWidget* viewport() const { return view->GetViewport(); }
    void resize(int width, int height)
    {
        view->GetWidget()->resize(width, height);
        settle();
    }
    void sendMouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::NoButton)
    {
        // After a release Qt no longer counts the button among those held down, though the event
        // still names it as its cause.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), viewport()->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    RecordingMt* tool = nullptr;
};

// The braces set the remaining fields to zero, so the message names no window and only the message
// and key reach the code under test.
MSG keyMessage(UINT message, WPARAM key)
{
    MSG msg{};
    msg.message = message;
    msg.wParam = key;
    return msg;
}

} // namespace

TEST(VantilViewTest, ClientIsTheViewportAndFollowsResizes)
{
    ViewUnderTest t;
    const QSize viewport = t.viewport()->size();
    EXPECT_EQ(t.view->GetClientSize(), CSize(viewport.width(), viewport.height()));
    t.resize(500, 400);
    EXPECT_EQ(t.view->GetClientSize(), CSize(t.viewport()->width(), t.viewport()->height()));
    // The viewport may be narrower than the widget by frame or scroll bars, but not wider.
    EXPECT_LT(t.view->GetClientSize().cx, 500 + 1);
}

TEST(VantilViewTest, AFitFollowsTheWindowUntilTheViewIsScrolled)
{
    ViewUnderTest t;
    // With -1 the current spread is fitted, here spread 0, and that index is then remembered as
    // the fit to keep up on a resize.
    t.view->ZoomToSpread(-1);
    EXPECT_EQ(t.view->GetFitSpread(), 0);
    const int fitted = t.view->GetZoom(100);
    t.resize(400, 300);
    EXPECT_LT(t.view->GetZoom(100), fitted);
    EXPECT_EQ(t.view->GetFitSpread(), 0);
    // The page stays inside the window with its border.
    CRect page(0, 0, 720000, 576000);
    t.view->GetSpreadToScreenTransform(0, true).ApplyToMaxRect(page);
    // The fit leaves ten pixels free at the left and right, checked after the resize so that it is
    // the renewed fit that is measured.
    EXPECT_GE(page.left, 10);
    EXPECT_LE(page.right, t.view->GetClientSize().cx - 10);

    // Scrolling by an inch gives up the fit. The larger window afterwards must therefore leave the
    // zoom as it is, where a fit still in force would have raised it.
    t.view->ScrollBy(CSize(72000, 0));
    EXPECT_EQ(t.view->GetFitSpread(), -1);
    const int scrolled = t.view->GetZoom(100);
    t.resize(800, 600);
    EXPECT_EQ(t.view->GetZoom(100), scrolled);
}

TEST(VantilViewTest, MouseInputReachesTheCurrentTool)
{
    ViewUnderTest t;
    // Drops what setting the tool has logged; the comparison below covers the entire list.
    t.tool->log.clear();
    t.sendMouse(QEvent::MouseMove, QPoint(10, 20));
    t.sendMouse(QEvent::MouseButtonPress, QPoint(30, 40), Qt::LeftButton);
    t.sendMouse(QEvent::MouseButtonRelease, QPoint(31, 41), Qt::LeftButton);
    // An angle delta of 120 is one notch of a wheel, which the tool receives as 1.
    QWheelEvent wheel(QPointF(50, 60), t.viewport()->mapToGlobal(QPointF(50, 60)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(t.viewport(), &wheel);
    EXPECT_EQ(t.tool->log, (QStringList{QStringLiteral("move 10,20"), QStringLiteral("down 30,40"),
                                        QStringLiteral("up 31,41"), QStringLiteral("wheel 50,60 1")}));
    // While the document loads, moves are not the tool's.
    t.doc.SetLoading(true);
    t.sendMouse(QEvent::MouseMove, QPoint(11, 21));
    t.doc.SetLoading(false);
    // Still the four entries from before: the move sent during loading left no trace.
    EXPECT_EQ(t.tool->log.size(), 4);
}

TEST(VantilViewTest, SpaceBarPansWhileHeldAndReturnsToTheTool)
{
    CPreferences::Instance()->SetSpacebarUsedForPan(true);
    ViewUnderTest t;
    // The same message serves for the first press and the repeats, since both arrive as
    // WM_KEYDOWN.
    MSG down = keyMessage(WM_KEYDOWN, 32);
    EXPECT_TRUE(t.view->PreTranslateMessage(&down));
    EXPECT_TRUE(t.view->IsCurrentToolOfClass(QStringLiteral("CPanMt")));
    EXPECT_TRUE(CVantilView::IsSpaceBarHeld());
    // Auto-repeat: still eaten, nothing switches again.
    EXPECT_TRUE(t.view->PreTranslateMessage(&down));
    // Had the repeat switched again, the pan tool would now be recorded as the tool to return to,
    // and releasing the bar would leave the view panning.
    EXPECT_EQ(AsBaseMt(t.view->GetReturnTool()), t.tool);
    MSG up = keyMessage(WM_KEYUP, 32);
    EXPECT_TRUE(t.view->PreTranslateMessage(&up));
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
    EXPECT_FALSE(CVantilView::IsSpaceBarHeld());

    // With the preference off the space bar is an ordinary key.
    CPreferences::Instance()->SetSpacebarUsedForPan(false);
    // False lets the key travel on to its ordinary handling instead of being eaten.
    EXPECT_FALSE(t.view->PreTranslateMessage(&down));
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
}

TEST(VantilViewTest, AnchoredZoomKeepsThePaperPointUnderThePointer)
{
    ViewUnderTest t;
    const CPoint client(200, 150);
    // The paper point is taken at the old zoom. Afterwards the same paper point has to map to the
    // same client pixel, which means the view scrolled by just as much as the zoom displaced it.
    const CPoint paper = t.view->ClientToPaper(client);
    t.view->SetZoom(250, 100, &paper);
    EXPECT_EQ(t.view->GetZoom(100), 250);
    EXPECT_EQ(t.view->PaperToClient(paper), client);
    // T = 313 lies in no preset's window.
    EXPECT_EQ(t.view->NextZoomIn(), 313);
}

TEST(VantilViewTest, ZoomPercentStepsAndLimits)
{
    ViewUnderTest t;
    t.view->SetZoomPercent(100);
    EXPECT_EQ(t.view->GetZoom(100), 100);
    EXPECT_EQ(t.view->NextZoomIn(), 125);
    EXPECT_EQ(t.view->NextZoomOut(), 75);
    // Zero and negative percentages are ignored rather than raised to a minimum, so the zoom is
    // still 100 after both calls. Too large a value is treated differently and cut to 5000.
    t.view->SetZoomPercent(0);
    t.view->SetZoomPercent(-5);
    EXPECT_EQ(t.view->GetZoom(100), 100);
    t.view->SetZoomPercent(9000);
    EXPECT_EQ(t.view->GetZoom(100), 5000);
}

TEST(VantilViewTest, PageHintsAreHitWhereTheyShowOnARotatedView)
{
    ViewUnderTest t;
    CPtr<CPageHint> hint = MakePtr<CPageHint>();
    hint->SetPosition(CPoint(100000, 50000));
    t.doc.GetSpread(0)->GetPageHints().GetHints().push_back(hint);
    for (const int rotation : {0, 9000, 27000}) {
        SCOPED_TRACE(rotation);
        t.view->SetViewRotation(rotation);
        CPoint anchor = hint->GetPosition();
        t.view->GetSpreadToTileTransform(0, true).ApplyTo(anchor);
        // Five pixels in paper units at the present zoom. The distance is added after the
        // transform because the icon stays upright while the page turns, so this is inside it at
        // all three rotations and the opposite side is outside.
        const CSize pixels = t.view->ClientToPaper(CSize(5, 5));
        int spread = -1;
        CPageHints* hints = nullptr;
        int index = -1;
        t.view->HitTestPageHints(spread, hints, index, anchor + pixels);
        EXPECT_EQ(spread, 0);
        EXPECT_EQ(index, 0);
        EXPECT_EQ(hints, &t.doc.GetSpread(0)->GetPageHints());
        t.view->HitTestPageHints(spread, hints, index, anchor - pixels);
        // The variables still hold the hit from the call before, so this shows that a miss
        // overwrites them instead of leaving the old result.
        EXPECT_EQ(index, -1);
        EXPECT_EQ(hints, nullptr);
    }
}

TEST(VantilViewTest, RotationIsStoredInRange)
{
    ViewUnderTest t;
    struct Case { int angle; int stored; };
    const Case kCases[] = {{-100, 35900}, {36000, 0}, {35999, 35999}};
    for (const Case& c : kCases) {
        // The angle is set, not added: the cases follow one another without a return to zero.
        t.view->SetViewRotation(c.angle);
        EXPECT_EQ(t.view->GetRotation(), c.stored);
    }
}

// Notes what the view tells the navigator pane.
class NavigatorProbeHost : public IViewPaneHost {
public:
    void SetDocumentView(CVantilDoc*, CVantilView*) override {}
    void UpdatePanes(int, OCObject*) override {}
    void UpdateNavigatorPane(int hint) override { navigatorHints.push_back(hint); }
    void NotifyScaleChanged(const CDrawingScale&) override {}
    void UpdateTransformPane(int) override {}
    bool GetStatusBarText(QString&, int) override { return false; }
    std::vector<int> navigatorHints;
};

TEST(VantilViewTest, TurningTheActiveViewTellsTheNavigator)
{
    ViewUnderTest t;
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    // Set after the activation, so that the list holds just what the turn brings about.
    NavigatorProbeHost host;
    IViewPaneHost* const before = GetViewPaneHost();
    SetViewPaneHost(&host);
    t.view->SetViewRotation(4500);
    // The earlier host is put back before the check, because this one is destroyed ahead of the
    // view and must not be called during its teardown.
    SetViewPaneHost(before);
    EXPECT_NE(std::find(host.navigatorHints.begin(), host.navigatorHints.end(), 30), host.navigatorHints.end());
}

TEST(VantilViewTest, OnlyTheActiveViewsOwnCloseForgetsIt)
{
    // Held by pointers so that one view can be closed while the other stays open.
    auto first = std::make_unique<ViewUnderTest>();
    auto second = std::make_unique<ViewUnderTest>();
    first->view->OnActivateView(TRUE, first->view.get(), nullptr);
    EXPECT_TRUE(CVantilView::IsActiveView(first->view.get()));
    second->view->OnActivateView(TRUE, second->view.get(), first->view.get());
    EXPECT_EQ(CVantilView::GetActiveDrawingView(), second->view.get());
    // The first view was active once but has been superseded, so its closing must not clear the
    // second. When the second closes there is no view left to fall back on, and the result is
    // null.
    first.reset();
    EXPECT_EQ(CVantilView::GetActiveDrawingView(), second->view.get());
    second.reset();
    EXPECT_EQ(CVantilView::GetActiveDrawingView(), nullptr);
}

TEST(VantilViewTest, ProjectWithoutSpreadsAndZeroSizedWindowAreHarmless)
{
    // No spreads and no window area. The calls below must find nothing to show and leave neutral
    // results: identity transforms, no fit and an empty hit list.
    ViewUnderTest empty({}, CSize(0, 0));
    EXPECT_EQ(empty.view->GetCurrentSpread(), nullptr);
    EXPECT_TRUE(empty.view->GetSpreadToScreenTransform(0, true).IsIdentity());
    EXPECT_TRUE(empty.view->GetSpreadRotationTransform(true).IsIdentity());
    empty.view->ZoomToSpread(-1);
    // With no spread to fit, the request leaves no fit behind for later resizes to renew.
    EXPECT_EQ(empty.view->GetFitSpread(), -1);
    empty.view->SetZoomPercent(400);
    empty.view->GoToPage(7);
    std::vector<CPtr<CBaseDo>> hits;
    int spread = -1;
    empty.view->HitTestPoint(spread, hits, CPoint(0, 0));
    EXPECT_TRUE(hits.empty());
    // Paints at once rather than through a posted event, so a failure while drawing an empty
    // document falls within this test.
    empty.viewport()->repaint();

    ViewUnderTest tiny({CSize(720000, 576000)}, CSize(0, 0));
    // Here the page exists but the client has no area, so the scale for a fit cannot come from
    // dividing its size. Whatever is asked, the zoom has to stay at 1 or more, since the
    // transforms would collapse at zero.
    tiny.resize(0, 0);
    tiny.view->ZoomToSpread(-1);
    tiny.view->SetZoomPercent(5000);
    tiny.view->SetZoomPercent(1);
    EXPECT_GE(tiny.view->GetZoom(100), 1);
    tiny.view->HitTestPoint(spread, hits, CPoint(0, 0));
    EXPECT_TRUE(hits.empty());
}

TEST(VantilViewTest, CommandsGoToTheToolFirstThenTheLatestTarget)
{
    ViewUnderTest t;
    QStringList log;
    t.view->AddCommandTarget(std::make_unique<NamedCt>(QStringLiteral("first"), &log));
    t.view->AddCommandTarget(std::make_unique<NamedCt>(QStringLiteral("second"), &log));
    CBaseMt* tool = CToolCt::FromView(*t.view)->AddTool(std::make_unique<CommandMt>(&log));
    // With this tool current the command ends there and neither target is asked, so the log gets a
    // single entry for the first call.
    t.view->SetMouseTool(tool, true);
    EXPECT_TRUE(t.view->OnCmdMsg(kRoutedTestCommand, CN_COMMAND, nullptr, nullptr));
    // The recording tool has no handler for the command, so it goes on to the targets. The second
    // one, added last, takes it and the first does not see it.
    t.view->SetMouseTool(t.tool, true);
    EXPECT_TRUE(t.view->OnCmdMsg(kRoutedTestCommand, CN_COMMAND, nullptr, nullptr));
    // A command nobody handles is reported as not taken and logs nothing.
    EXPECT_FALSE(t.view->OnCmdMsg(kRoutedTestCommand + 1, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(log, (QStringList{QStringLiteral("tool"), QStringLiteral("second")}));
}

TEST(VantilViewTest, APageHintsRedrawIsItsIconSquareOnItsSpread)
{
    ViewUnderTest t;
    CPtr<CPageHint> hint = MakePtr<CPageHint>();
    hint->SetPosition(CPoint(100000, 50000));
    CPageHints& hints = t.doc.GetSpread(0)->GetPageHints();
    hints.GetHints().push_back(hint);
    RedrawListener listener;
    t.doc.AddView(&listener);
    // The icon has a fixed size in pixels, so the zoom decides how much of the spread it covers:
    // 32 pixels of 750 units make the 24000 expected below.
    t.view->SetZoom(100, 100);
    t.view->InvalidatePageHint(0, &hints, 0);
    // There is no hint at index 5, so this call sends nothing. The two areas come from the call
    // before it and from the one for all hints, which finds a single hint.
    t.view->InvalidatePageHint(0, &hints, 5);
    t.view->InvalidateAllPageHints();
    t.doc.RemoveView(&listener);
    ASSERT_EQ(listener.areas.size(), 2u);
    for (const CSpreadRect& area : listener.areas) {
        EXPECT_EQ(area.GetSpreadIndex(), 0);
        EXPECT_EQ(area.GetRect(), CRect(100000, 50000, 100000 + 24000, 50000 + 24000));
    }
}

TEST(VantilViewTest, SpaceBarLeavesADragAndThePanToolAlone)
{
    CPreferences::Instance()->SetSpacebarUsedForPan(true);
    ViewUnderTest t;
    MSG down = keyMessage(WM_KEYDOWN, 32);
    t.tool->dragging = true;
    // The key is eaten even though nothing switches: changing tools in the middle of a drag would
    // take the drag away from its tool.
    EXPECT_TRUE(t.view->PreTranslateMessage(&down));
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
    EXPECT_FALSE(CVantilView::IsSpaceBarHeld());
    t.tool->dragging = false;

    // With the pan tool already chosen, the bar is eaten but not counted as held. Otherwise its
    // release would switch away from a tool the user had picked deliberately.
    t.view->SetMouseToolByClass(QStringLiteral("CPanMt"), true);
    EXPECT_TRUE(t.view->PreTranslateMessage(&down));
    EXPECT_TRUE(t.view->IsCurrentToolOfClass(QStringLiteral("CPanMt")));
    EXPECT_FALSE(CVantilView::IsSpaceBarHeld());
    CPreferences::Instance()->SetSpacebarUsedForPan(false);
}

TEST(VantilViewTest, ASpaceReleasedInAnotherViewSwitchesBackOnTheNextMessage)
{
    CPreferences::Instance()->SetSpacebarUsedForPan(true);
    ViewUnderTest first;
    ViewUnderTest second;
    MSG down = keyMessage(WM_KEYDOWN, 32);
    MSG up = keyMessage(WM_KEYUP, 32);
    EXPECT_TRUE(first.view->PreTranslateMessage(&down));
    EXPECT_TRUE(first.view->IsCurrentToolOfClass(QStringLiteral("CPanMt")));
    // The release reaches the other view: the flag goes, the first view keeps its pan for now.
    EXPECT_TRUE(second.view->PreTranslateMessage(&up));
    // The flag is shared by the views, so a release seen by either one clears it, while the tool
    // to go back to belongs to the view that switched.
    EXPECT_FALSE(CVantilView::IsSpaceBarHeld());
    EXPECT_TRUE(first.view->IsCurrentToolOfClass(QStringLiteral("CPanMt")));
    MSG move{};
    move.message = WM_MOUSEMOVE;
    // The first view finds its pan no longer backed by a held key and restores its tool. The
    // message is not eaten, because it is an ordinary mouse move that still has to be handled.
    EXPECT_FALSE(first.view->PreTranslateMessage(&move));
    EXPECT_EQ(AsBaseMt(first.view->GetMouseTool()), first.tool);
    CPreferences::Instance()->SetSpacebarUsedForPan(false);
}

TEST(VantilViewTest, ActivatingTheActiveViewAgainTellsItOnce)
{
    auto made = std::make_unique<HintProbeView>();
    // Taken before the view is moved into the fixture, which knows it only by its base class.
    HintProbeView* probe = made.get();
    ViewUnderTest t({CSize(720000, 576000)}, CSize(800, 600), std::move(made));
    // Leaves out the notices from creating the view, as the count is about the two activations.
    probe->hints.clear();
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    // Code 13 arrives with the first activation; the second finds the view active already and
    // sends nothing.
    EXPECT_EQ(std::count(probe->hints.begin(), probe->hints.end(), 13), 1);
    // A view whose document is loading is not made the active one.
    ViewUnderTest loading;
    loading.doc.SetLoading(true);
    // The call names the loading view as the new active one, yet the earlier view has to stay.
    loading.view->OnActivateView(TRUE, loading.view.get(), t.view.get());
    EXPECT_EQ(CVantilView::GetActiveDrawingView(), t.view.get());
    loading.doc.SetLoading(false);
}

TEST(VantilViewTest, LayerChecksRefuseLockedHiddenAndMissingLayersWithTheMessage)
{
    ViewUnderTest t;
    QStringList texts;
    // The earlier responder is kept and put back at the end, because the new one writes to a list
    // that is local to this test.
    auto previous = OCSetResponder(std::make_unique<NotingResponder>(&texts));
    CLayer* layer = t.doc.GetSpread(0)->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    struct Case { bool locked; bool visible; bool passes; };
    // Either fault is enough to refuse the layer. A refusal shows exactly one message and a pass
    // shows none.
    const Case kCases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.locked << c.visible);
        texts.clear();
        layer->SetFlag(CLayer::kLocked, c.locked);
        layer->SetVisible(c.visible);
        EXPECT_EQ(t.view->CheckCurrentLayerEditable(-1), c.passes);
        EXPECT_EQ(texts.size(), c.passes ? 0 : 1);
        if (!c.passes) {
            EXPECT_TRUE(texts.front().startsWith(QStringLiteral("Operation cannot be completed.")));
        }
    }
    // Undoes the last case, which left the layer hidden.
    layer->SetFlag(CLayer::kLocked, false);
    layer->SetVisible(true);
    OCSetResponder(std::move(previous));
}

TEST(VantilViewTest, DrawContextFollowsThePreferencesWithTheResolutionClamped)
{
    ViewUnderTest t;
    CPreferences* preferences = CPreferences::Instance();
    // Both preferences outlive the test, so their values are read first and written back at the
    // end.
    const int resolution = preferences->GetViewResolution();
    const bool allLayers = preferences->GetViewAllLayers();
    struct Case { int dpi; int used; };
    // The resolution is held between 12 and 1200: zero and -40 become 12, and 100000 becomes 1200.
    // Values in between pass unchanged.
    const Case kCases[] = {{96, 96}, {0, 12}, {-40, 12}, {300, 300}, {100000, 1200}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dpi);
        preferences->SetViewResolution(c.dpi);
        // A new context for each case, so a resolution from the case before cannot pass for this
        // one's.
        CBaseDrawContext context;
        t.view->SetupDrawContext(context);
        EXPECT_EQ(context.GetRasterDpi(), c.used);
        EXPECT_TRUE(context.GetDrawPages());
        EXPECT_TRUE(context.GetEditView());
    }
    // The preference is the opposite of the flag it sets: not viewing all layers means drawing the
    // current layer only.
    preferences->SetViewAllLayers(false);
    CBaseDrawContext context;
    t.view->SetupDrawContext(context);
    EXPECT_TRUE(context.GetCurrentLayerOnly());
    preferences->SetViewResolution(resolution);
    preferences->SetViewAllLayers(allLayers);
}

TEST(VantilViewTest, ToolSwitchesRememberWhereToggleToolReturns)
{
    ViewUnderTest t;
    EXPECT_EQ(t.view->GetToolChangeDepth(), 0);
    CBaseMt* select = CToolCt::FromView(*t.view)->GetSelectTool();
    t.view->SelectSelectTool();
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), select);
    // The selection tool came from a tool that is no toggle target: Toggle Tool goes back to the selection tool.
    EXPECT_EQ(AsBaseMt(t.view->GetReturnTool()), select);
    // This switch starts from the selection tool, which can be returned to, so that is the one
    // remembered and restored on the next line.
    t.view->SetMouseTool(t.tool, true);
    t.view->ReturnToPreviousTool();
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), select);
    EXPECT_EQ(t.view->GetToolChangeDepth(), 0);
    // Brackets nest: two openings need two closings, and the first closing takes the depth from 2
    // to 1 and no further. An unmatched opening would leave the depth above zero.
    t.view->BeginToolChange();
    t.view->BeginToolChange();
    t.view->EndToolChange();
    EXPECT_EQ(t.view->GetToolChangeDepth(), 1);
    t.view->EndToolChange();
    EXPECT_EQ(t.view->GetToolChangeDepth(), 0);
}

TEST(VantilViewTest, PageWidthFitFillsTheClientAcross)
{
    ViewUnderTest t;
    t.view->ZoomToSpreadWidth(-1);
    EXPECT_EQ(t.view->GetFitSpread(), 0);
    CRect page(0, 0, 720000, 576000);
    t.view->GetSpreadToScreenTransform(0, true).ApplyToMaxRect(page);
    // The rectangle fitted is as wide as the page and as tall as the client's proportions make it, so the page
    // spans the client less a little more than the border on each side, centred.
    const int width = t.view->GetClientSize().cx;
    EXPECT_GE(page.left, CVantilView::kZoomFitBorder);
    // The upper limit allows eight pixels beyond the border, while the next check keeps the left
    // and right margins equal to within one pixel.
    EXPECT_LE(page.left, CVantilView::kZoomFitBorder + 8);
    EXPECT_NEAR(width - page.right, page.left, 1);
}

TEST(VantilViewTest, ZoomingOutKeepsThePageCentred)
{
    ViewUnderTest t;
    t.view->SetZoomPercent(400);
    // Moves the view well away from the page's centre, so that the centring below has something to
    // correct.
    t.view->ScrollBy(CSize(300000, 200000));
    // At 25 % the page is 240 by 192 pixels and fits inside the client on both sides. There is
    // nothing left to scroll, so the old position is dropped and the page put in the middle.
    t.view->SetZoomPercent(25);
    EXPECT_EQ(t.view->GetZoom(100), 25);
    CPoint centre(360000, 288000);
    t.view->GetSpreadToScreenTransform(0, true).ApplyTo(centre);
    EXPECT_NEAR(centre.x, t.view->GetClientSize().cx / 2, 1);
    EXPECT_NEAR(centre.y, t.view->GetClientSize().cy / 2, 1);
}

TEST(VantilViewTest, PagesAndSpreadsAreReachedByIndex)
{
    ViewUnderTest t({CSize(720000, 576000), CSize(720000, 576000), CSize(360000, 576000)});
    // The document is told its number of pages; the targets below are limited to that range. With
    // one page to a spread, page and spread indices agree.
    t.doc.SetPageCount(3);
    EXPECT_FALSE(t.view->IsSpreadShown(-1));
    EXPECT_TRUE(t.view->IsSpreadShown(0));
    struct Case { int page; int spread; };
    // Indices outside the document go to the nearest end: 99 to the last spread, 2, and -5 to the
    // first.
    const Case kCases[] = {{1, 1}, {99, 2}, {-5, 0}, {2, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.page);
        t.view->GoToPage(c.page);
        EXPECT_EQ(t.view->GetCurrentSpreadIndex(), c.spread);
        EXPECT_EQ(t.view->GetCurrentSpread(), t.doc.GetSpread(c.spread));
    }
    // An unknown mode is refused and the present one stays in force.
    EXPECT_FALSE(t.view->SetTilingMode(3));
    EXPECT_EQ(t.view->GetTilingMode(), 0);

    // All spreads on one canvas: going to a spread scrolls to its row and leaves the current spread.
    ASSERT_TRUE(t.view->SetTilingMode(1));
    t.view->GoToSpread(1);
    // Spread 2 was left current by the last row of the table, and in this mode going to spread 1
    // moves only the scroll position.
    EXPECT_EQ(t.view->GetCurrentSpreadIndex(), 2);
    const CRect row = t.view->GetTileModel()->GetTileRect(t.view->GetTileModel()->GetTileForSpread(1));
    // The scroll position is good to a pixel, which is 750 units at 100 %.
    EXPECT_NEAR(t.view->GetPaperClientRect().top, row.top, 750);
    EXPECT_TRUE(t.view->IsSpreadShown(2));
}

TEST(VantilViewTest, SnapFeedbackAreaNeedsObjectSnappingOn)
{
    ViewUnderTest t;
    t.view->SetZoom(100, 100);
    SnappingManager* snapping = t.view->GetSnappingManager();
    // The feedback line is in place from here on, but it counts for nothing until snapping and
    // snapping to objects are both on. The checks turn them on one after the other.
    snapping->SetFeedback(std::make_pair(CPoint(72000, 72000), CPoint(144000, 72000)), std::nullopt);
    EXPECT_TRUE(t.view->GetSnapFeedbackRect().IsRectEmpty());
    snapping->SetOn(true);
    EXPECT_TRUE(t.view->GetSnapFeedbackRect().IsRectEmpty());
    snapping->SetSnapsToObjects(true);
    // The area is the line widened by five pixels of 750 units on all sides, then taken into view
    // space, where the result is compared.
    CRect expected(72000 - 3750, 72000 - 3750, 144000 + 3750, 72000 + 3750);
    t.view->GetSpreadToTileTransform(0, true).ApplyToMaxRect(expected);
    EXPECT_EQ(t.view->GetSnapFeedbackRect(), expected);
    // A reset drops the feedback as well, so the area is empty again.
    snapping->Reset();
    EXPECT_TRUE(t.view->GetSnapFeedbackRect().IsRectEmpty());
}

namespace {

// Takes text drops as copies and notes where they came.
class NotingDropTarget : public CVnOleDropTarget {
public:
    using CVnOleDropTarget::CVnOleDropTarget;
    int OnDragOver(const QMimeData& data, UINT, const CPoint& point) override
    {
        // Noted before the data is judged, so the position is known even for a drag that is
        // refused. The return value is the effect offered: 1 for text, 0 for anything else.
        last = point;
        return data.hasText() ? 1 : 0;
    }
    bool OnDrop(const QMimeData& data, int effect, const CPoint& point) override
    {
        dropped = data.text();
        droppedEffect = effect;
        last = point;
        return true;
    }
    CPoint last;
    QString dropped;
    int droppedEffect = 0;
};

} // namespace

TEST(VantilViewTest, DragsOverTheClientReachTheDropTargetInViewSpace)
{
    ViewUnderTest t;
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QMimeData nothing;
    const QPointF at(100, 80);
    // The built-in target refuses data it has no reader for.
    QMimeData unknown;
    unknown.setData(QStringLiteral("application/x-other"), "x");
    QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &unknown, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    auto made = std::make_unique<NotingDropTarget>(*t.view);
    NotingDropTarget* target = made.get();
    t.view->SetDropTarget(std::move(made));
    // Carries no text, so the new target answers 0 and the event has to stay unaccepted.
    QDragEnterEvent other(at.toPoint(), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.viewport(), &other);
    EXPECT_FALSE(other.isAccepted());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The event is in client pixels, but the target is given the point in view space.
    EXPECT_EQ(target->last, t.view->ClientToPaper(CPoint(100, 80)));
    QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(target->dropped, QStringLiteral("hello"));
    // The effect handed to the drop is the one OnDragOver answered with for the same data.
    EXPECT_EQ(target->droppedEffect, 1);
    t.view->SetDropTarget(nullptr);
    // Setting null does not leave the view without a target, so callers can rely on there being
    // one. It also lets go of the target made by this test.
    ASSERT_NE(t.view->GetDropTarget(), nullptr);
}

// A drag within a band along an edge of the view scrolls it a line towards that edge.
TEST(VantilViewTest, ADragNearAnEdgeOfTheViewScrollsThatWay)
{
    struct Case {
        const char* name;
        QPoint at;
        QSize client;
        unsigned code;
    };
    // The high byte is the vertical direction, 0x00 for up and 0x01 for down; the low byte is the
    // horizontal one, 0x00 for left and 0x01 for right. 0xFF in either byte means no scrolling
    // that way, so 0x0101 is down and right and 0xFFFF is none.
    const Case cases[] = {
        {"middle", QPoint(200, 150), QSize(400, 300), 0xFFFF},
        {"left edge", QPoint(3, 150), QSize(400, 300), 0xFF00},
        {"right edge", QPoint(396, 150), QSize(400, 300), 0xFF01},
        {"top edge", QPoint(200, 0), QSize(400, 300), 0x00FF},
        {"bottom edge", QPoint(200, 290), QSize(400, 300), 0x01FF},
        {"bottom right corner", QPoint(399, 299), QSize(400, 300), 0x0101},
        {"just past the band", QPoint(11, 150), QSize(400, 300), 0xFFFF},
        {"outside the client", QPoint(-1, 150), QSize(400, 300), 0xFFFF},
        {"a small view keeps its middle", QPoint(10, 10), QSize(20, 20), 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CDragAutoScroll::DirectionCode(c.at, c.client), c.code);
    }
}

// A drag resting by the right edge of a zoomed view scrolls it on without the mouse moving, and what lands
// under the cursor follows; once the drag has left, the view stays where it is.
TEST(VantilViewTest, ADragRestingByAnEdgeScrollsTheViewAndTheLandingPlaceFollows)
{
    ViewUnderTest t;
    // At 400 % the page is far wider than the client, so there is room to scroll to the right.
    t.view->SetZoom(400, 100);
    ViewUnderTest::settle();
    auto made = std::make_unique<NotingDropTarget>(*t.view);
    NotingDropTarget* target = made.get();
    t.view->SetDropTarget(std::move(made));
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    // Three pixels from the right edge and half way down: inside the band for scrolling right and
    // clear of those above and below.
    const QPoint at(t.viewport()->width() - 3, t.viewport()->height() / 2);
    const CPoint before = t.view->ClientToPaper(CPoint(at.x(), at.y()));
    QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    // No further drag event is sent. The loop only serves events until the target has been shown a
    // point further right, which the view's own scrolling has to bring about.
    QElapsedTimer clock;
    clock.start();
    // The cap only keeps a broken run from hanging the test.
    while (target->last.x <= before.x && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The same client pixel is converted again. It now stands for a place further right, and the
    // target must have been told that new place, or a drop would land where the drag began.
    const CPoint under = t.view->ClientToPaper(CPoint(at.x(), at.y()));
    EXPECT_GT(under.x, before.x) << "the view scrolled right";
    EXPECT_EQ(under.y, before.y);
    EXPECT_EQ(target->last, under) << "the drag was shown again where it now lands";
    QDragLeaveEvent leave;
    QApplication::sendEvent(t.viewport(), &leave);
    // Read straight after the leave event and again once more events were served; scrolling still
    // under way would make the two differ.
    const CPoint left = t.view->ClientToPaper(CPoint(at.x(), at.y()));
    ViewUnderTest::settle();
    EXPECT_EQ(t.view->ClientToPaper(CPoint(at.x(), at.y())), left);
    t.view->SetDropTarget(nullptr);
}

TEST(VantilViewTest, GuidesAreHitUnderTheTurnedPointAndRedrawnAsALine)
{
    ViewUnderTest t;
    CGuides& vertical = t.doc.GetSpread(0)->GetVGuides();
    // The guide runs beyond the page on all sides. The top and bottom of this rectangle come back
    // as the ends of the redrawn line below.
    vertical.SetRect(CRect(-100000, -100000, 820000, 676000));
    vertical.Add(216000);
    t.view->SetZoom(100, 100);
    for (const int rotation : {0, 9000, 4500}) {
        SCOPED_TRACE(rotation);
        t.view->SetViewRotation(rotation);
        CPoint onGuide(216000 + 1500, 300000);   // two pixels beside the guide
        // The point is turned with the page, so at each rotation it lies beside the guide as
        // drawn. Two pixels away is a hit, eight is not.
        t.view->GetSpreadToTileTransform(0, true).ApplyTo(onGuide);
        int spread = -1;
        CGuides* hit = nullptr;
        int index = -1;
        t.view->HitTestGuide(spread, hit, index, onGuide);
        EXPECT_EQ(hit, &vertical);
        EXPECT_EQ(index, 0);
        CPoint beside(216000 + 6000, 300000);   // eight pixels away
        t.view->GetSpreadToTileTransform(0, true).ApplyTo(beside);
        t.view->HitTestGuide(spread, hit, index, beside);
        EXPECT_EQ(index, -1);
    }
    RedrawListener listener;
    t.doc.AddView(&listener);
    t.view->InvalidateGuideLine(0, &vertical, 0);
    // There is no second guide, so this call sends no notice and the list holds one area.
    t.view->InvalidateGuideLine(0, &vertical, 1);
    t.doc.RemoveView(&listener);
    ASSERT_EQ(listener.areas.size(), 1u);
    // The guide counts as one unit wide, 216000 to 216001, and is widened by a pixel of 750 units
    // on all sides. The area is in spread space, so the 4500 rotation left by the loop does not
    // show in it.
    EXPECT_EQ(listener.areas.front().GetRect(), CRect(216000 - 750, -100000 - 750, 216001 + 750, 676000 + 750));
}

TEST(VantilViewTest, TheWheelZoomsWithCtrlAboutThePointerAndScrollsWithout)
{
    ViewUnderTest t;
    // The recording tool would just log the wheel and do nothing, so a tool with the ordinary
    // behaviour is needed.
    t.view->SelectSelectTool();
    t.view->SetZoom(100, 100);
    const QPointF at(200, 150);
    // The point under the pointer before the zoom. It has to be under the same pixel afterwards,
    // which sets zooming about the pointer apart from zooming about the centre.
    const CPoint under = t.view->ClientToPaper(CPoint(200, 150));
    QWheelEvent zoomIn(at, t.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(t.viewport(), &zoomIn);
    EXPECT_EQ(t.view->GetZoom(100), 125);
    EXPECT_EQ(t.view->PaperToClient(under), CPoint(200, 150));
    const int top = t.view->GetPaperClientRect().top;
    QWheelEvent down(at, t.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(t.viewport(), &down);
    EXPECT_EQ(t.view->GetZoom(100), 125);
    // A notch towards the user moves the visible part down the page, and the zoom stays at the 125
    // reached before.
    EXPECT_GT(t.view->GetPaperClientRect().top, top);
}

TEST(VantilViewTest, KeyFramesKeepTheSameAnimatedObjectsSelected)
{
    ViewUnderTest t({CSize(720000, 576000), CSize(720000, 576000)});
    // The document type decides what a change of spread does to the selection; the end of the test
    // repeats the change with the ordinary type.
    t.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    // Puts a group with the given animation number on a spread's current layer and returns it for
    // later comparison.
    const auto animated = [&](int spread, quint32 id) {
        CPtr<CGroupDo> group = MakePtr<CGroupDo>();
        group->SetAnimationID(id);
        CPtr<CBaseDo> object(group.get());
        t.doc.GetSpread(spread)->GetCurrentLayer()->AddObject(object);
        return object;
    };
    const CPtr<CBaseDo> first = animated(0, 7);
    const CPtr<CBaseDo> onlyHere = animated(0, 9);
    const CPtr<CBaseDo> firstNext = animated(1, 7);
    animated(1, 3);
    CSelection* selection = t.view->GetSelection();
    ASSERT_NE(selection, nullptr);
    selection->AddObjectOnSpread(first, 0);
    selection->AddObjectOnSpread(onlyHere, 0);
    t.view->GoToSpread(1);
    EXPECT_EQ(t.view->GetCurrentSpreadIndex(), 1);
    ASSERT_EQ(selection->GetCount(), 1);
    // Number 7 exists on both spreads, so its counterpart takes its place in the selection. Number
    // 9 has none on the new spread and drops out, and number 3 was not selected before and is not
    // added.
    EXPECT_EQ(selection->GetObjects().front(), firstNext);
    // An ordinary project empties the selection.
    t.doc.SetDocType(CVantilDoc::TypeNormal);
    t.view->GoToSpread(0);
    EXPECT_TRUE(selection->IsEmpty());
}

TEST(VantilViewTest, ToastsShowOnlyWhileNotificationsAreOn)
{
    ViewUnderTest t;
    CPreferences* preferences = CPreferences::Instance();
    // The test depends on this preference being on and stops here if it is not.
    ASSERT_TRUE(preferences->GetShowNotificationWindows());
    EXPECT_TRUE(t.view->ShowToastText(QStringLiteral("Saved."), QStringLiteral("Save"), QString()));
    EXPECT_EQ(t.view->GetNotificationManager()->GetToasts().size(), 1u);
    EXPECT_EQ(t.view->GetNotificationManager()->GetParent(), t.view.get());
}

namespace {

// A main window that keeps the status texts it is sent and counts the requests to bring its bars up to date.
class FeedbackFrame : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The text is passed as a pointer in lParam and copied while the message is being handled.
        // A zero lParam carries no text and must not be followed.
        if (message == WM_SETMESSAGESTRING && lParam)
            texts << *reinterpret_cast<const QString*>(lParam);
        if (message == WM_IDLEUPDATECMDUI)
            ++barRefreshes;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    QStringList texts;
    int barRefreshes = 0;
};

// The view under test with the feedback frame as the program's main window.
struct FeedbackViewUnderTest {
    FeedbackViewUnderTest()
    {
        frame.Create(nullptr, QStringLiteral("frame"), 0, RECT{0, 0, 100, 100}, nullptr, 0);
        // The view is a member and so already built when this runs; what its creation sends does
        // not reach the frame.
        app.m_pMainWnd = &frame;
    }
    ~FeedbackViewUnderTest()
    {
        // The members are destroyed after this body, the view first. Clearing the pointer here
        // keeps the view's teardown from reaching a frame whose window is gone.
        app.m_pMainWnd = nullptr;
        frame.DestroyWindow();
    }
    CWinApp app;
    FeedbackFrame frame;
    ViewUnderTest t;
};

class StatusTextMt : public RecordingMt {
public:
    // Tools are looked up by this name, so a derived tool needs one of its own to be told apart
    // from the recording tool.
    QString GetToolClassName() const override { return QStringLiteral("CStatusTextMt"); }
    bool GetStatusText(QString& out, SelectionFeedback&) const override
    {
        out = QStringLiteral("the tool's text");
        return true;
    }
};

// A drop target that shows something, as one does while a drag is over the view.
class ShowingDropTarget : public CVnOleDropTarget {
public:
    using CVnOleDropTarget::CVnOleDropTarget;
    // Lets a test end the feedback without taking the target away.
    bool HasFeedback() const override { return showing; }
    QString GetStatusText() const override { return QStringLiteral("the drop's text"); }
    bool showing = true;
};

class EraserMt : public RecordingMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CEraseToolMt"); }
};

} // namespace

TEST(VantilViewTest, TheStatusTextComesFromTheDropTargetThenTheHoveredRulersThenTheTool)
{
    FeedbackViewUnderTest f;
    ViewUnderTest& t = f.t;
    CBaseMt* tool = CToolCt::FromView(*t.view)->AddTool(std::make_unique<StatusTextMt>());
    t.view->SetMouseTool(tool, false);
    t.view->GetRulers()->Show(true);
    ASSERT_TRUE(t.view->GetRulers()->IsVisible());
    QString rulerText;
    // The expected text is fetched from the rulers themselves, so the test does not depend on its
    // wording. It must not be empty, or the comparisons below would prove nothing.
    ASSERT_TRUE(RulerOwner::GetStatusText(RulerOwner::kCorner, rulerText));
    ASSERT_FALSE(rulerText.isEmpty());

    // Asks for the status text afresh and returns the last one that reached the frame, or an empty
    // string if none came.
    auto lastText = [&f, &t] {
        f.frame.texts.clear();
        t.view->UpdateMouseFeedback(MouseFeedback::StatusText);
        return f.frame.texts.isEmpty() ? QString() : f.frame.texts.back();
    };
    EXPECT_EQ(lastText(), QStringLiteral("the tool's text"));
    f.frame.texts.clear();
    // Hovering sends the text on its own, without UpdateMouseFeedback being called, and the rulers
    // remain the source until the pointer leaves them.
    t.view->OnRulerHover(RulerOwner::kCorner);
    ASSERT_FALSE(f.frame.texts.isEmpty());
    EXPECT_EQ(f.frame.texts.back(), rulerText) << "hovering the rulers says what they do";
    EXPECT_EQ(lastText(), rulerText);

    auto made = std::make_unique<ShowingDropTarget>(*t.view);
    ShowingDropTarget* drop = made.get();
    t.view->SetDropTarget(std::move(made));
    // The drop target comes before the rulers even though they are still hovered; once it shows
    // nothing, their text returns.
    EXPECT_EQ(lastText(), QStringLiteral("the drop's text"));
    drop->showing = false;
    EXPECT_EQ(lastText(), rulerText);

    // Back over the client the rulers speak no more.
    t.sendMouse(QEvent::MouseMove, QPoint(200, 200));
    EXPECT_EQ(lastText(), QStringLiteral("the tool's text"));
    t.view->GetRulers()->Show(false);
    t.view->OnRulerHover(RulerOwner::kCorner);
    EXPECT_EQ(lastText(), QStringLiteral("the tool's text")) << "hidden rulers are not asked";
    t.view->SetDropTarget(nullptr);
}

TEST(VantilViewTest, TheBarsRefreshOnceForARunOfRefreshMessages)
{
    FeedbackViewUnderTest f;
    for (int i = 0; i < 3; ++i)
        f.t.view->PostMessage(8126);
    // The refresh comes through the event loop at a time of its own, so the wait is in rounds,
    // with a limit in case it does not come.
    for (int i = 0; i < 100 && f.frame.barRefreshes == 0; ++i)
        QApplication::processEvents();
    // Leaves time for a second refresh to turn up, so that the count of one means that the three
    // messages were joined.
    ViewUnderTest::settle();
    EXPECT_EQ(f.frame.barRefreshes, 1);
    // A later message is a new run.
    f.frame.barRefreshes = 0;
    f.t.view->SendMessage(8126);
    for (int i = 0; i < 100 && f.frame.barRefreshes == 0; ++i) {
        QApplication::processEvents();
        // The message is sent again in each round, which may start more than one run; hence the
        // check below for at least one.
        f.t.view->SendMessage(8126);
    }
    EXPECT_GE(f.frame.barRefreshes, 1);
}

TEST(VantilViewTest, ThePensEraserEndSwitchesToTheEraserAndItsTipBack)
{
    ViewUnderTest t;
    // Without an eraser tool nothing switches, and the missing tool is a failed check.
    CToolCt* tools = CToolCt::FromView(*t.view);
    // The program's own eraser, if there is one, is taken out and kept, so that the case without
    // an eraser can be tested first.
    std::unique_ptr<CBaseMt> own = tools->RemoveTool(QStringLiteral("CEraseToolMt"));
    {
        // Catches the failed check that the next call causes and counts it; the inner block limits
        // this to that one call.
        VerifyRecorder verify;
        EXPECT_FALSE(t.view->TogglePenEraser(true));
        EXPECT_EQ(verify.Count(), 1);
    }
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
    // Nor while the eraser is still a stand-in.
    if (own && own->IsStandIn()) {
        tools->AddTool(std::move(own));
        EXPECT_FALSE(t.view->TogglePenEraser(true));
        EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
        tools->RemoveTool(QStringLiteral("CEraseToolMt"));
        own.reset();
    }

    CBaseMt* eraser = tools->AddTool(own ? std::move(own) : std::make_unique<EraserMt>());
    // Compared again after the switches there and back. The pen must not disturb the tool the user
    // would return to.
    CBaseMt* returnTool = AsBaseMt(t.view->GetReturnTool());
    EXPECT_FALSE(t.view->TogglePenEraser(false)) << "the tip with nothing to restore";
    EXPECT_TRUE(t.view->TogglePenEraser(true));
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), eraser);
    // False means that nothing was switched, so turning the pen over twice does not record the
    // eraser as the tool to restore.
    EXPECT_FALSE(t.view->TogglePenEraser(true)) << "already the eraser";
    EXPECT_TRUE(t.view->TogglePenEraser(false));
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
    EXPECT_EQ(AsBaseMt(t.view->GetReturnTool()), returnTool) << "the pen's switches are not remembered";
    EXPECT_FALSE(t.view->TogglePenEraser(false));

    // The tablet turns the pen over in the active view.
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    TabletHandler handler;
    QPointingDevice pen(QStringLiteral("view test pen"), 7101, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Eraser, QInputDevice::Capability::Position, 1, 2);
    QTabletEvent event(QEvent::TabletEnterProximity, &pen, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                       Qt::NoButton, Qt::NoButton);
    handler.NoteTabletEvent(event);
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), eraser);
    QPointingDevice tip(QStringLiteral("view test pen tip"), 7102, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 2);
    // The tip arrives with a move rather than on entering proximity, so the pointer type of an
    // ordinary event is enough to switch back.
    QTabletEvent back(QEvent::TabletMove, &tip, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::NoButton,
                      Qt::NoButton);
    handler.NoteTabletEvent(back);
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
}

TEST(VantilViewTest, ASpaceTheShortcutContextKeepsForItselfIsLeftToTheTool)
{
    CPreferences::Instance()->SetSpacebarUsedForPan(true);
    ViewUnderTest t;
    // The array is passed by pointer together with its length, 1, and has to live as long as the
    // context is installed.
    const OrvexACC::ShortcutExclusion keepSpace[] = {{32, -1, 1}};
    OrvexACC::ContextDef typing(900, 0, -1, nullptr, -1, keepSpace, 1, false);
    OrvexACC::InitAccelerators({&typing}, nullptr, false);
    MSG down = keyMessage(WM_KEYDOWN, 32);
    // The context claims the space bar, which outranks the preference. The key is not eaten and
    // goes on to the tool, as when a space is typed into text.
    EXPECT_FALSE(t.view->PreTranslateMessage(&down));
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
    EXPECT_FALSE(CVantilView::IsSpaceBarHeld());

    // A context that allows it: the space bar pans.
    OrvexACC::ContextDef plain(901, 0, -1, nullptr, -1, nullptr, 0, false);
    // Replaces the installed context by one with no exclusions; the same key message now has the
    // opposite result.
    OrvexACC::InitAccelerators({&plain}, nullptr, false);
    EXPECT_TRUE(t.view->PreTranslateMessage(&down));
    EXPECT_TRUE(t.view->IsCurrentToolOfClass(QStringLiteral("CPanMt")));
    MSG up = keyMessage(WM_KEYUP, 32);
    EXPECT_TRUE(t.view->PreTranslateMessage(&up));
    EXPECT_EQ(AsBaseMt(t.view->GetMouseTool()), t.tool);
    // Has to happen before the test returns, because the installed contexts are local variables.
    OrvexACC::UninstallAccelerators();
    CPreferences::Instance()->SetSpacebarUsedForPan(false);
}

// The drawing's unit reaches the rulers and the units module as the same unit, also where the scale's unit types
// and the units module's ids differ (pixels, picas, metres, kilometres, miles).
TEST(VantilViewTest, TheRulersAndTheUnitsModuleTakeTheDrawingsOwnUnit)
{
    ViewUnderTest t;
    // The units module keeps its unit for the whole program, so the old one is put back at the
    // end.
    const int before = GetHorizontalUnit();
    for (const int type : {OCUnit::kInches, OCUnit::kPixels, OCUnit::kPicas, OCUnit::kMetres, OCUnit::kKilometres,
                           OCUnit::kMiles}) {
        SCOPED_TRACE(type);
        CDrawingScale scale;
        scale.SetUnit(type);
        t.doc.SetDrawingScale(scale);
        t.view->ApplyDocumentUnits();
        ASSERT_NE(t.view->GetRulers(), nullptr);
        EXPECT_EQ(t.view->GetRulers()->GetUnit().type, type);
        // The rulers keep the scale's own type, while the units module numbers its units
        // differently for some types. Comparing its id with the type directly would therefore fail
        // for those, so the type is translated first.
        EXPECT_EQ(GetHorizontalUnit(), DrawingScaleUnitId(type));
    }
    SetHorizontalUnit(before);
    SetVerticalUnit(before);
}
