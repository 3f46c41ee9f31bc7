/*
 * Checks the window class against the Win32 behaviour its callers rely on: creation and
 * destruction, handles, sent and posted messages, commands, timers, input translated from Qt
 * events, notification reflection, geometry, focus and capture. Most tests use a window whose
 * message map writes into two records, one for raw messages and one for named steps, and then
 * compare the whole record, so an extra or misplaced message fails too. Posted messages wait in
 * Qt's queue, so tests empty it by hand. Later tests share one log between two windows to show
 * which of them was asked first.
 */
#include "platform/ui/Wnd.h"

#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// The defaulted comparison lets whole vectors of messages be compared in one check.
struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const SeenMessage&, const SeenMessage&) = default;
};

constexpr UINT kWndTestMessage = WM_APP + 5;
constexpr UINT kWndTestCommand = 32900;

// A window that records the messages its map takes.
class RecordingWnd : public CWnd {
public:
    std::vector<SeenMessage> seen;
    std::vector<std::string> log;
    // Returned from WM_CREATE; -1 makes Create fail.
    int createAnswer = 0;
    bool keepOnClose = false;
    int destroyed = 0;
    int finalCalls = 0;

protected:
    int OnCreate(CREATESTRUCT* create)
    {
        log.push_back("create " + std::to_string(create->cx) + "x" + std::to_string(create->cy));
        return createAnswer;
    }
    void OnDestroy() { ++destroyed; }
    // The close is logged even if it is refused. Only the base handler destroys the window, so
    // leaving it out keeps the window alive.
    void OnClose()
    {
        log.push_back("close");
        if (!keepOnClose)
            CWnd::OnClose();
    }
    void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
    // Answers wParam + 1, so a sender can tell the handler's result from a default 0.
    LRESULT OnTestMessage(WPARAM w, LPARAM l)
    {
        seen.push_back({kWndTestMessage, w, l});
        return LRESULT(w + 1);
    }
    void OnTestCommand() { log.push_back("command"); }
    void OnLButtonDown(UINT flags, CPoint point) { seen.push_back({WM_LBUTTONDOWN, flags, pointParam(point)}); }
    void OnMouseMove(UINT flags, CPoint point) { seen.push_back({WM_MOUSEMOVE, flags, pointParam(point)}); }
    // Packs the point back into the form the message carried. The cast to WORD keeps the low 16
    // bits, so -3 is stored as 0xFFFD and GET_X_LPARAM turns it back into -3.
    static LPARAM pointParam(CPoint point) { return MAKELPARAM(WORD(point.x), WORD(point.y)); }
    // The signed wheel delta is stored as lParam, so a downward turn stays negative in the record.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint)
    {
        seen.push_back({WM_MOUSEWHEEL, flags, delta});
        return TRUE;
    }
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) { seen.push_back({WM_KEYDOWN, vk, MAKELPARAM(repeat, flags)}); }
    void OnChar(UINT unit, UINT repeat, UINT flags) { seen.push_back({WM_CHAR, unit, MAKELPARAM(repeat, flags)}); }
    void OnSize(UINT kind, int cx, int cy) { seen.push_back({WM_SIZE, kind, MAKELPARAM(cx, cy)}); }
    // Only counts the call and does not delete the object, since the tests own their windows on
    // the stack or through a smart pointer.
    void PostNcDestroy() override { ++finalCalls; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SIZE()
    ON_MESSAGE(kWndTestMessage, &RecordingWnd::OnTestMessage)
    ON_COMMAND(kWndTestCommand, &RecordingWnd::OnTestCommand)
END_MESSAGE_MAP()

bool CreateRecordingWnd(RecordingWnd& window)
{
    // Creates a 200 by 100 window without WS_VISIBLE, so it stays hidden. That size and the id 77
    // are what the tests look for later.
    return window.Create(nullptr, QStringLiteral("test"), WS_CHILD, RECT{0, 0, 200, 100}, nullptr, 77) != FALSE;
}

TEST(CWndTest, CreateSendsWmCreateAndAnswerMinusOneFails)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    EXPECT_EQ(window.log, (std::vector<std::string>{"create 200x100"}));
    EXPECT_NE(window.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(window.GetSafeHwnd()), &window);
    EXPECT_EQ(CWnd::FromWidget(window.GetWidget()), &window);
    EXPECT_EQ(window.GetDlgCtrlID(), 77);

    RecordingWnd refused;
    refused.createAnswer = -1;
    EXPECT_FALSE(CreateRecordingWnd(refused));
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
    // The window existed by the time WM_CREATE was refused, so its WM_DESTROY handler still runs
    // once.
    EXPECT_EQ(refused.destroyed, 1);
}

TEST(CWndTest, AfterDestroyTheHandleFindsNothingAndMessagesToItAreDropped)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    // The handle is copied because the window forgets its own on destruction, and the checks below
    // need the old value.
    const HWND hwnd = window.GetSafeHwnd();
    // A QPointer turns null when its widget is deleted, so it can be asked afterwards.
    QPointer<QWidget> widget = window.GetWidget();
    ASSERT_TRUE(::PostMessage(hwnd, kWndTestMessage, 1, 0)) << "queued while the window lives";

    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_EQ(window.finalCalls, 1);
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(::PostMessage(hwnd, kWndTestMessage, 2, 0));
    EXPECT_EQ(::SendMessage(hwnd, kWndTestMessage, 3, 0), 0);
    // The first call would deliver the message queued before the destruction if it were still
    // wanted. Deferred deletions are then asked for by type, because a plain call outside a
    // running event loop leaves them queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.seen.empty()) << "the message queued before the destruction is dropped";
    EXPECT_TRUE(widget.isNull()) << "the window's own widget goes with it";
    EXPECT_FALSE(window.DestroyWindow()) << "nothing left to destroy";

    // A new window gets a different handle, so an old one kept somewhere cannot reach it by
    // mistake.
    RecordingWnd again;
    ASSERT_TRUE(CreateRecordingWnd(again));
    EXPECT_NE(again.GetSafeHwnd(), hwnd) << "handles are never reused";
}

TEST(CWndTest, AWindowObjectDeletedWithItsWindowLeavesNoHandle)
{
    // Held by a pointer so that the object can be destroyed in the middle of the test, without a
    // DestroyWindow call first.
    auto window = std::make_unique<RecordingWnd>();
    ASSERT_TRUE(CreateRecordingWnd(*window));
    const HWND hwnd = window->GetSafeHwnd();
    const QWidget* widget = window->GetWidget();
    window.reset();
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(CWnd::FromWidget(widget), nullptr);
    EXPECT_FALSE(::PostMessage(hwnd, kWndTestMessage, 0, 0));
}

TEST(CWndTest, AWindowWhoseWidgetGoesWithItsParentLeavesNoHandle)
{
    // Here the widget dies before the window object: deleting a Qt parent deletes its children,
    // the attached control among them. The window object must let go of the widget and still see
    // its WM_DESTROY once.
    auto parent = std::make_unique<QWidget>();
    RecordingWnd window;
    auto* control = new QWidget(parent.get());
    ASSERT_TRUE(window.SubclassWindow(control));
    const HWND hwnd = window.GetSafeHwnd();
    parent.reset();
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(window.GetWidget(), nullptr);
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_FALSE(::PostMessage(hwnd, kWndTestMessage, 0, 0));
}

TEST(CWndTest, SentMessagesRunAtOncePostedOnesWhenTheEventLoopRunsInOrder)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    EXPECT_TRUE(window.PostMessage(kWndTestMessage, 1, 10));
    EXPECT_TRUE(window.PostMessage(kWndTestMessage, 2, 20));
    // The message sent last runs first and answers 3 + 1 = 4. The two posted before it stay queued
    // until the event queue is emptied, then arrive in the order 1, 2.
    EXPECT_EQ(window.SendMessage(kWndTestMessage, 3, 30), 4) << "the handler's result";
    EXPECT_EQ(window.seen, (std::vector<SeenMessage>{{kWndTestMessage, 3, 30}})) << "posted ones wait";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.seen, (std::vector<SeenMessage>{
                               {kWndTestMessage, 3, 30}, {kWndTestMessage, 1, 10}, {kWndTestMessage, 2, 20}}));
}

TEST(CWndTest, AnotherThreadMayPostButNotSend)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    const HWND hwnd = window.GetSafeHwnd();
    BOOL posted = FALSE;
    // Starts at a value no answer here gives, so the 0 checked below must have come from
    // SendMessage.
    LRESULT sent = -5;
    const long failures = OCAssertFailureCount();
    std::unique_ptr<QThread> worker(QThread::create([&] {
        posted = ::PostMessage(hwnd, kWndTestMessage, 9, 0);
        sent = ::SendMessage(hwnd, kWndTestMessage, 8, 0);
    }));
    worker->start();
    // Waiting for the thread makes its results readable here without a lock. This thread runs no
    // events meanwhile, so the posted message is still queued afterwards.
    worker->wait();
    EXPECT_TRUE(posted);
    EXPECT_EQ(sent, 0);
    // The one new failure comes from the send: it is refused with 0 and never reaches the window,
    // as the record below shows.
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.seen, (std::vector<SeenMessage>{{kWndTestMessage, 9, 0}}));
}

TEST(CWndTest, CommandsFromMenusAndShortcutsRouteThroughTheMap)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    // The low word holds the command and the high word the notification code. A zero lParam says
    // that no control sent it.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(kWndTestCommand, 0), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(kWndTestCommand, 1), 0);   // a shortcut's code 1
    EXPECT_EQ(window.log, (std::vector<std::string>{"create 200x100", "command", "command"}));

    CCmdUI ui;
    // One above the mapped command, so the map has no entry for it.
    ui.m_nID = kWndTestCommand + 1;
    ui.DoUpdate(&window, TRUE);
    EXPECT_EQ(ui.GetRequestedEnable(), false) << "a command with no handler shows disabled";
}

TEST(CWndTest, QtEventsArriveAsWin32Messages)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    QWidget* widget = window.GetWidget();
    // The later comparison goes index by index, so anything recorded during creation must be
    // cleared first.
    window.seen.clear();

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(-3, 5), QPointF(-3, 5), Qt::NoButton, Qt::RightButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(widget, &move);
    // The angle of -240 is two notches of 120 towards the user, and arrives as the delta
    // unchanged.
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    // The event carries no text, so it gives a WM_KEYDOWN and no WM_CHAR. The three keys after it
    // carry text and give both, in that order.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(widget, &left);
    QKeyEvent repeatA(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), true);
    QApplication::sendEvent(widget, &repeatA);
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    QApplication::sendEvent(widget, &keypad);
    QKeyEvent backslash(QEvent::KeyPress, Qt::Key_Backslash, Qt::NoModifier, QStringLiteral("\\"));
    QApplication::sendEvent(widget, &backslash);
    // Qt holds back the resize event of a hidden widget until it is shown. The event is therefore
    // sent by hand, after the real size has been set to match it.
    widget->resize(50, 60);
    QResizeEvent resize(QSize(50, 60), QSize(200, 100));
    QApplication::sendEvent(widget, &resize);

    // Key messages pack the repeat count into the low word and the flags into the high word: the
    // arrow's lParam is 0x01000001 and that of the repeated A is 0x40000001.
    const std::vector<SeenMessage> expected = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(12, 34)},
        {WM_MOUSEMOVE, MK_RBUTTON | MK_SHIFT, MAKELPARAM(WORD(-3), 5)},
        {WM_MOUSEWHEEL, 0, -240},
        {WM_KEYDOWN, 0x25, MAKELPARAM(1, 0x100)},   // an arrow is an extended key
        {WM_KEYDOWN, 'A', MAKELPARAM(1, 0x4000)},   // auto-repeat
        {WM_CHAR, 'A', MAKELPARAM(1, 0x4000)},
        {WM_KEYDOWN, 0x65, MAKELPARAM(1, 0)},       // VK_NUMPAD5
        {WM_CHAR, '5', MAKELPARAM(1, 0)},
        {WM_KEYDOWN, 0xDC, MAKELPARAM(1, 0)},       // VK_OEM_5
        {WM_CHAR, '\\', MAKELPARAM(1, 0)},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(50, 60)},
    };
    // Stops the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(window.seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.seen[i].message, expected[i].message);
        EXPECT_EQ(window.seen[i].wParam, expected[i].wParam);
        EXPECT_EQ(window.seen[i].lParam, expected[i].lParam);
    }
    EXPECT_EQ(GET_X_LPARAM(window.seen[1].lParam), -3) << "client points are signed";
}

TEST(CWndTest, CloseAsksTheWindowWhichMayRefuse)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    window.keepOnClose = true;
    // Qt's close() reports whether the widget was closed, so the refusal by the handler comes back
    // as false.
    EXPECT_FALSE(window.GetWidget()->close());
    EXPECT_NE(window.GetSafeHwnd(), nullptr) << "a handler kept it";

    window.keepOnClose = false;
    window.GetWidget()->close();
    EXPECT_EQ(window.GetSafeHwnd(), nullptr) << "the default destroys it";
    EXPECT_EQ(window.log.back(), "close");
}

TEST(CWndTest, TimersTickAsWmTimerUntilKilled)
{
    RecordingWnd window;
    ASSERT_TRUE(CreateRecordingWnd(window));
    EXPECT_EQ(window.SetTimer(7, 1), 7u);
    // The same id again replaces the first timer, which is why a single KillTimer is enough at the
    // end and a second finds nothing.
    EXPECT_EQ(window.SetTimer(7, 1), 7u) << "re-arming keeps one timer";
    QElapsedTimer waited;
    waited.start();
    // Creation already put one line in the log, so a size of 2 means one tick. The limit of 5
    // seconds turns a timer that never fires into a failed check instead of a hang.
    while (window.log.size() < 2 && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    ASSERT_EQ(window.log.size(), 2u);
    EXPECT_EQ(window.log[1], "timer 7");
    EXPECT_TRUE(window.KillTimer(7));
    EXPECT_FALSE(window.KillTimer(7));
}

TEST(CWndTest, RegisteredMessagesAreStablePerName)
{
    const UINT updated = RegisterWindowMessage(QStringLiteral("CPropertyCell_Updated"));
    // Win32 hands out registered messages from 0xC000 up, above the WM_APP range, so they cannot
    // collide with private numbers such as WM_APP + 5.
    EXPECT_GE(updated, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage(QStringLiteral("CPropertyCell_Updated")), updated);
    EXPECT_NE(RegisterWindowMessage(QStringLiteral("another")), updated);
}

} // namespace

namespace {

// Records the input offered to it and eats the key it is told to.
class PreTranslatingWnd : public CWnd {
public:
    PreTranslatingWnd(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    UINT eatKey = 0;
    std::vector<MSG> offered;

    // The offer is logged before the key is judged, so an eaten key appears in the log too. With
    // eatKey left at 0, the keys typed here pass.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        m_log.push_back(m_name);
        offered.push_back(*msg);
        return msg->message == WM_KEYDOWN && msg->wParam == eatKey;
    }

private:
    std::string m_name;
    // Shared by both windows, so that one list shows the order between them; it must outlive them.
    std::vector<std::string>& m_log;
};

TEST(CWndPreTranslateTest, InputIsOfferedInnermostWindowFirstAndAnEatenKeyNeverArrives)
{
    std::vector<std::string> log;
    PreTranslatingWnd outer("outer", log);
    PreTranslatingWnd inner("inner", log);
    ASSERT_TRUE(outer.Create(nullptr, QString(), 0, RECT{0, 0, 300, 300}, nullptr, 1));
    ASSERT_TRUE(inner.Create(nullptr, QString(), WS_CHILD, RECT{20, 30, 220, 230}, &outer, 2));
    // A plain Qt control with no window object of its own, so the offer starts at the window
    // around it.
    auto* edit = new QLineEdit(inner.GetWidget());
    edit->setGeometry(10, 10, 100, 20);

    QKeyEvent typeA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &typeA);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(inner.offered.at(0).hwnd, inner.GetSafeHwnd()) << "the innermost window around the control";
    EXPECT_EQ(edit->text(), QStringLiteral("a"));

    log.clear();
    // The outer window eats the key this time. The inner one is still asked first and lets it
    // pass, and the edit gets nothing although it is the innermost of all.
    outer.eatKey = 'B';
    QKeyEvent typeB(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(edit, &typeB);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(edit->text(), QStringLiteral("a")) << "eaten before the control saw it";

    log.clear();
    inner.offered.clear();
    // A bare widget ignores the press, so Qt hands it on to its parents. The size check below
    // proves that this does not offer the same press twice.
    auto* plain = new QWidget(inner.GetWidget());
    plain->setGeometry(50, 60, 40, 40);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 6), QPointF(5, 6), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(plain, &press);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"})) << "offered once, though Qt passes it up";
    ASSERT_EQ(inner.offered.size(), 1u);
    EXPECT_EQ(inner.offered[0].message, WM_LBUTTONDOWN);
    // The widget sits at (50,60) in the inner window and the press at (5,6) in the widget, which
    // makes (55,66).
    EXPECT_EQ(GET_X_LPARAM(inner.offered[0].lParam), 55) << "in the window's client points";
    EXPECT_EQ(GET_Y_LPARAM(inner.offered[0].lParam), 66);
}

} // namespace

namespace {

constexpr UINT kReflectControlId = 5;

// A control that handles its own notifications when the parent passes them back. Its click handler
// chooses through its return value whether the parent's map sees the notification as well.
class ReflectingControl : public CWnd {
public:
    explicit ReflectingControl(std::vector<std::string>& log) : m_log(log) {}
    BOOL keepFromParent = TRUE;

protected:
    BOOL OnReflectedClick(NMHDR*, LRESULT* result)
    {
        m_log.push_back("control click");
        *result = 3;
        return keepFromParent;
    }
    // This handler returns nothing and so has no way to pass the click on; the parent is not told.
    void OnReflectedClicked() { m_log.push_back("control clicked"); }

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>& m_log;
};

// The _EX form takes a handler that returns BOOL, which is what makes the choice in keepFromParent
// possible.
BEGIN_MESSAGE_MAP(ReflectingControl, CWnd)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, &ReflectingControl::OnReflectedClick)
    ON_CONTROL_REFLECT(BN_CLICKED, &ReflectingControl::OnReflectedClicked)
END_MESSAGE_MAP()

class ReflectParent : public CWnd {
public:
    explicit ReflectParent(std::vector<std::string>& log) : m_log(log) {}

protected:
    void OnClick(NMHDR*, LRESULT*) { m_log.push_back("parent click"); }
    void OnClicked() { m_log.push_back("parent clicked"); }
    void OnChanged() { m_log.push_back("parent changed"); }

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>& m_log;
};

BEGIN_MESSAGE_MAP(ReflectParent, CWnd)
    ON_NOTIFY(NM_CLICK, kReflectControlId, &ReflectParent::OnClick)
    ON_BN_CLICKED(kReflectControlId, &ReflectParent::OnClicked)
    ON_EN_CHANGE(kReflectControlId, &ReflectParent::OnChanged)
END_MESSAGE_MAP()

TEST(CWndReflectionTest, TheControlSeesItsNotificationBeforeItsParent)
{
    std::vector<std::string> log;
    ReflectParent parent(log);
    ReflectingControl control(log);
    ASSERT_TRUE(parent.Create(nullptr, QString(), 0, RECT{0, 0, 100, 100}, nullptr, 0));
    ASSERT_TRUE(control.Create(nullptr, QString(), WS_CHILD, RECT{0, 0, 10, 10}, &parent, kReflectControlId));

    // The header names the control by handle and id, and its code picks the map entry. The message
    // goes to the parent, as a real control would send it.
    NMHDR header{control.GetSafeHwnd(), kReflectControlId, NM_CLICK};
    // The 3 is the result written by the control's handler, returned through the parent to the
    // sender.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kReflectControlId, reinterpret_cast<LPARAM>(&header)), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"control click"})) << "kept from the parent";

    log.clear();
    control.keepFromParent = FALSE;
    parent.SendMessage(WM_NOTIFY, kReflectControlId, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(log, (std::vector<std::string>{"control click", "parent click"}));

    log.clear();
    // For a control's WM_COMMAND, lParam carries the control's handle; a menu command has 0 there.
    const LPARAM from = reinterpret_cast<LPARAM>(control.GetSafeHwnd());
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kReflectControlId, BN_CLICKED), from);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kReflectControlId, EN_CHANGE), from);
    EXPECT_EQ(log, (std::vector<std::string>{"control clicked", "parent changed"}))
        << "a reflected click stays with the control; a code it does not reflect reaches the parent";
}

} // namespace

namespace {

// Uses three nested windows, so that the direct parent and the top level differ for the innermost
// one.
TEST(CWndStateTest, GeometryStyleOwnerAndParentsReadBackAsSet)
{
    CWnd top;
    CWnd child;
    CWnd grandchild;
    ASSERT_TRUE(top.Create(nullptr, QStringLiteral("top"), 0x00C00000, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, RECT{10, 20, 110, 70}, &top, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, QString(), WS_CHILD | WS_DISABLED, RECT{1, 2, 11, 12}, &child, 2));

    EXPECT_EQ(grandchild.GetParent(), &child);
    EXPECT_EQ(grandchild.GetTopLevelParent(), &top);
    EXPECT_EQ(top.GetTopLevelParent(), &top);
    EXPECT_EQ(grandchild.GetOwner(), &child) << "the parent unless set";
    grandchild.SetOwner(&top);
    EXPECT_EQ(grandchild.GetOwner(), &top);

    EXPECT_EQ(grandchild.GetStyle(), WS_CHILD | WS_DISABLED) << "not shown: its top level is hidden";
    EXPECT_FALSE(grandchild.IsWindowEnabled());
    // Removes the first argument's bits and adds the second's, leaving WS_CHILD alone. Dropping
    // WS_DISABLED also enables the window, so style and state stay in step.
    EXPECT_TRUE(grandchild.ModifyStyle(WS_DISABLED, 0x00800000));
    EXPECT_TRUE(grandchild.IsWindowEnabled());
    EXPECT_EQ(grandchild.GetStyle(), WS_CHILD | 0x00800000u) << "kept bits stay";

    // The rectangle gives edges, not a size: 90 - 30 = 60 wide and 80 - 40 = 40 high. A client
    // rectangle starts at 0,0 whatever the position.
    child.MoveWindow(RECT{30, 40, 90, 80});
    RECT client;
    child.GetClientRect(&client);
    EXPECT_EQ(client, (RECT{0, 0, 60, 40}));
    POINT point{5, 6};
    // Going through screen points adds the child's new position: (5,6) plus (30,40) is (35,46) in
    // the parent.
    child.ClientToScreen(&point);
    top.ScreenToClient(&point);
    EXPECT_EQ(point, (POINT{35, 46})) << "the child's client point in the parent's client points";
}

TEST(CWndStateTest, FocusAndCaptureNameOurWindows)
{
    CWnd top;
    CWnd child;
    ASSERT_TRUE(top.Create(nullptr, QString(), WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &top, 1));
    // Qt gives keyboard focus only within the active window, so the top level is activated and its
    // events are run before the child asks for focus.
    top.GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    child.GetWidget()->setFocusPolicy(Qt::StrongFocus);
    child.SetFocus();
    // Confirms that Qt itself moved the focus, so a failure in the next check lies in finding the
    // window object for the widget.
    ASSERT_EQ(QApplication::focusWidget(), child.GetWidget());
    EXPECT_EQ(CWnd::GetFocus(), &child);

    // SetCapture returns the window that held the capture before, and here there was none.
    EXPECT_EQ(child.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &child);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The capture is already released, so a second release has nothing to do and says so.
    EXPECT_FALSE(ReleaseCapture());
}

} // namespace
