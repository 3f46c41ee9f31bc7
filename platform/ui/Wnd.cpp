/*
 * Gives Qt widgets a Win32-style window life. A CWnd attached to a widget gets a handle in a
 * shared registry and a bridge that turns the widget's events into messages. Key and mouse input
 * first passes an application-wide filter that offers it to PreTranslateMessage; what is not eaten
 * reaches the bridge, then SendMessage, callWindowProc, WindowProc and the message map, with
 * DefWindowProc for the rest. Posted messages come in as Qt events and join at callWindowProc. A
 * handler may destroy its own window, so code that goes on after a call keeps the handle and looks
 * it up again.
 */
#include "platform/ui/Wnd.h"

#include "platform/ui/KeyState.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ReleasedWindows.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

#include <atomic>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The live windows by handle. Handles are never reused, so a stale one can only miss. Written on the
// user-interface thread; read under the lock from any thread that posts.
struct WindowRegistry {
    // Not recursive: code that holds it must not call FromHandle, FromWidget or SendMessage, which
    // take it again. For that reason no message handler runs while it is held.
    std::mutex lock;
    std::unordered_map<HWND, CWnd*> windows;   // guarded by lock
    std::unordered_map<const QWidget*, CWnd*> byWidget;   // guarded by lock
    // Counted up before use, so the first handle is 1 and null never names a window.
    std::uintptr_t lastHandle = 0;             // guarded by lock
    // Made by the first attach and set back to null by its own destructor; PostMessage refuses
    // while it is null.
    QObject* postTarget = nullptr;             // guarded by lock
};

WindowRegistry& windowRegistry()
{
    static WindowRegistry registry;
    return registry;
}

// Windows whose widget or bridge went to the event loop for deletion (OUI::ReleasedWindowCount).
std::atomic<quint64> s_releasedWindowCount{0};

// Relaxed order is enough, since the number is a plain count that no other data depends on.
void noteWindowReleased() { s_releasedWindowCount.fetch_add(1, std::memory_order_relaxed); }

CWnd::KeyMessageHook& keyMessageHook()
{
    static CWnd::KeyMessageHook hook;
    return hook;
}

// Without an application object the answer is false, so Create, SubclassWindow and SendMessage all
// refuse before it exists.
bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Qt hands out the number, so it cannot meet another event type registered the same way.
const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Carries the handle and not a CWnd pointer, so a window destroyed between posting and delivery is
// simply not found.
class PostedMessageEvent final : public QEvent {
public:
    PostedMessageEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(kPostedMessageEvent), m_hwnd(hwnd), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }
    HWND m_hwnd;
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

// Runs a message through the window; an exception a handler lets escape goes to the application, whose answer
// is the message's result, and the program runs on.
LRESULT callWindowProc(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Filled before the call, because the handler may have destroyed the window by the time its
    // exception arrives here, and the report still needs the handle.
    MSG msg;
    msg.hwnd = window.GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    try {
        return window.WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        return ProcessEscapedException(&e, msg);
    } catch (...) {
        return ProcessEscapedException(nullptr, msg);
    }
}

// Delivers posted messages on the user-interface thread, to the window if it still lives.
class PostedMessageTarget final : public QObject {
public:
    using QObject::QObject;
    // The target is a child of the application object and goes with it. Clearing the pointer under
    // the lock makes later posts from other threads return FALSE instead of reaching a dead
    // object.
    ~PostedMessageTarget() override
    {
        const std::lock_guard guard(windowRegistry().lock);
        windowRegistry().postTarget = nullptr;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != kPostedMessageEvent)
            return QObject::event(event);
        const auto* posted = static_cast<PostedMessageEvent*>(event);
        // A message whose window has gone is dropped without notice; the event still counts as
        // handled.
        if (CWnd* window = CWnd::FromHandle(posted->m_hwnd))
            callWindowProc(*window, posted->m_message, posted->m_wParam, posted->m_lParam);
        return true;
    }
};

WPARAM mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Qt's button set already holds the button of a press and no longer holds that of a release. A
    // left press with Ctrl gives MK_LBUTTON | MK_CONTROL, its release only MK_CONTROL.
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM pointParam(const QPointF& point)
{
    // Each coordinate is rounded and cut to 16 bits. A negative one survives when it is read as
    // signed: -5 is stored as 0xFFFB and GET_X_LPARAM gives -5 again.
    const QPoint p = point.toPoint();
    return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
}

UINT mouseMessage(const QMouseEvent& event)
{
    struct ButtonMessages {
        Qt::MouseButton button;
        UINT down, up, doubleClick;
    };
    static const ButtonMessages kButtons[] = {
        {Qt::LeftButton, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
        {Qt::RightButton, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
        {Qt::MiddleButton, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
    };
    // Moves are answered first because their button() is NoButton, which matches no row of the
    // table.
    if (event.type() == QEvent::MouseMove)
        return WM_MOUSEMOVE;
    for (const ButtonMessages& b : kButtons) {
        if (event.button() != b.button)
            continue;
        if (event.type() == QEvent::MouseButtonPress)
            return b.down;
        if (event.type() == QEvent::MouseButtonRelease)
            return b.up;
        // What is neither a press nor a release is taken as a double click, so callers must pass
        // mouse button events only.
        return b.doubleClick;
    }
    // Buttons outside the table, such as back and forward, give WM_NULL, which the callers treat
    // as nothing to send.
    return WM_NULL;
}

// A key event as its key message: the message (system keys while Alt is held, and F10), the virtual key (0 for
// keys the program never names) and the repeat count with the flags.
struct KeyMessage {
    UINT message = WM_KEYDOWN;
    UINT vk = 0;
    LPARAM lParam = 0;
};

KeyMessage translateKey(const QKeyEvent& key)
{
    KeyMessage out;
    const bool press = key.type() == QEvent::KeyPress;
    out.vk = VirtualKeyOfQtKey(key.key(), key.modifiers());
    const bool alt = (key.modifiers() & Qt::AltModifier) != 0;
    // The flags become the high word of lParam above a repeat count of 1. An ordinary key
    // repeating while Alt is held gives 0x2000 | 0x4000 = 0x6000, so lParam is 0x60000001.
    WORD flags = 0;
    if (IsExtendedQtKey(key.key(), key.modifiers()))
        flags |= 0x100;
    if (alt)
        flags |= 0x2000;
    if (key.isAutoRepeat())
        flags |= 0x4000;
    const bool system = alt || out.vk == 0x79;   // F10 opens the menu as Alt does
    out.message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    out.lParam = MAKELPARAM(1, flags);
    return out;
}

// Offers key and mouse input to PreTranslateMessage before the widget it is bound for sees it: the application
// first (whose default walks the windows from the innermost outwards); TRUE eats the input.
class PreTranslateFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* target, QEvent* event) override
    {
        // A filter on the application also sees events of native windows and other objects that
        // are not widgets; those pass untouched.
        auto* receiver = qobject_cast<QWidget*>(target);
        if (!receiver)
            return false;
        // Comes before the early returns, so the key state stays right even for keys a popup
        // takes.
        trackKeyState(*event);
        MSG msg;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // An open menu or other popup takes its own keys (Escape closes it), as before any shortcut.
            if (QApplication::activePopupWidget())
                return false;
            // firstDelivery is asked first because it also records the event; a key without a
            // virtual key must still become the last one seen.
            if (!firstDelivery(event, receiver) || !keyMsg(*static_cast<QKeyEvent*>(event), msg))
                return false;
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (!innermost(*receiver, static_cast<QMouseEvent*>(event)->position()))
                return false;
            if (!mouseMsg(*static_cast<QMouseEvent*>(event), msg))
                return false;
            break;
        default:
            return false;
        }
        // Input outside any CWnd goes on with a null handle: the hook and the application still
        // get to look at it.
        CWnd* window = nearestWindow(receiver);
        msg.hwnd = window ? window->GetSafeHwnd() : nullptr;
        // For a control at (30,20) inside the window, a point (5,5) on the control becomes
        // (35,25). mapTo needs an ancestor of the receiver, which nearestWindow guarantees.
        if (window && msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONDBLCLK) {
            // Client points are the window's, not those of a plain widget inside it.
            const QPoint local(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            const QPoint own = receiver->mapTo(window->GetWidget(), local);
            msg.lParam = MAKELPARAM(WORD(own.x()), WORD(own.y()));
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto modifiers = unsigned(static_cast<QKeyEvent*>(event)->modifiers().toInt());
            // The hook comes before the application and sees keys only; when it returns true
            // neither PreTranslateMessage nor the widget gets the key.
            if (const CWnd::KeyMessageHook& hook = keyMessageHook(); hook && hook(msg, modifiers))
                return true;
        }
        if (CWinApp* app = AfxGetApp())
            return app->PreTranslateMessage(&msg) != FALSE;
        return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE;
    }

private:
    // GetKeyState answers from what the last key and mouse events said.
    static void trackKeyState(const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto& key = static_cast<const QKeyEvent&>(event);
            KeyState::SetModifiers(unsigned(key.modifiers().toInt()));
            if (const UINT vk = VirtualKeyOfQtKey(key.key(), key.modifiers()))
                KeyState::SetDown(vk, event.type() == QEvent::KeyPress);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto& mouse = static_cast<const QMouseEvent&>(event);
            KeyState::SetModifiers(unsigned(mouse.modifiers().toInt()));
            // The buttons are set from the whole button state and not from the one that changed,
            // so a release that was missed is made good by the next of these events.
            KeyState::SetDown(VK_LBUTTON, (mouse.buttons() & Qt::LeftButton) != 0);
            KeyState::SetDown(VK_RBUTTON, (mouse.buttons() & Qt::RightButton) != 0);
            KeyState::SetDown(VK_MBUTTON, (mouse.buttons() & Qt::MiddleButton) != 0);
            break;
        }
        default:
            break;
        }
    }

    static CWnd* nearestWindow(QWidget* widget)
    {
        // Plain Qt controls have no CWnd of their own; the closest window around them answers for
        // them.
        for (; widget; widget = widget->parentWidget()) {
            if (CWnd* window = CWnd::FromWidget(widget))
                return window;
        }
        return nullptr;
    }

    // A key event the receiver ignores travels on to its parents as the same event: offer it once. Qt builds
    // each new key event in the same place, so an equal address alone does not make a propagation: the event
    // must reach a strict ancestor of the last receiver, as the same key. Without that, Ctrl+Z pressed in the
    // view was taken for the Ctrl press travelling on and never offered.
    bool firstDelivery(const QEvent* event, QWidget* receiver)
    {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool propagated = event == m_lastKey && m_lastKeyReceiver && receiver != m_lastKeyReceiver &&
                                receiver->isAncestorOf(m_lastKeyReceiver) && event->type() == m_lastKeyType &&
                                key->key() == m_lastKeyCode;
        // Recorded on repeated deliveries too, so a key climbing from child to parent to
        // grandparent is compared with the parent at the last step.
        m_lastKey = event;
        m_lastKeyReceiver = receiver;
        m_lastKeyType = event->type();
        m_lastKeyCode = key->key();
        return !propagated;
    }

    // A mouse event travels on to the parents as copies; only the widget under the pointer offers it.
    static bool innermost(const QWidget& receiver, const QPointF& position)
    {
        return receiver.childAt(position.toPoint()) == nullptr;
    }

    static bool keyMsg(const QKeyEvent& key, MSG& msg)
    {
        const KeyMessage translated = translateKey(key);
        // Keys without a virtual key are not offered to PreTranslateMessage and go straight to the
        // widget.
        if (!translated.vk)
            return false;
        msg.message = translated.message;
        msg.wParam = translated.vk;
        msg.lParam = translated.lParam;
        return true;
    }

    static bool mouseMsg(const QMouseEvent& mouse, MSG& msg)
    {
        msg.message = mouseMessage(mouse);
        if (msg.message == WM_NULL)
            return false;
        msg.wParam = mouseKeyFlags(mouse.buttons(), mouse.modifiers());
        msg.lParam = pointParam(mouse.position());
        // The screen point goes into msg.pt, while lParam is still relative to the receiver;
        // eventFilter maps it to the window afterwards.
        const QPoint global = mouse.globalPosition().toPoint();
        msg.pt = POINT{global.x(), global.y()};
        return true;
    }

    // Only compared, never followed: the event it points to may be gone by the next delivery.
    const QEvent* m_lastKey = nullptr;
    // The key may delete its receiver. The pointer then reads null, and the next key event counts
    // as a new one.
    QPointer<QWidget> m_lastKeyReceiver;
    QEvent::Type m_lastKeyType = QEvent::None;
    int m_lastKeyCode = 0;
};

// The update of one control of a dialog or pane: what the handler asks is applied to the control.
class ControlCmdUI final : public CCmdUI {
public:
    explicit ControlCmdUI(QWidget& control) : m_control(control) {}

    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_control.setEnabled(on != FALSE);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        auto* button = qobject_cast<QAbstractButton*>(&m_control);
        if (!button)
            return;
        // State 2 means undetermined and only a check box can show it. On other buttons 2 falls
        // through to setChecked and counts as checked.
        if (auto* box = qobject_cast<QCheckBox*>(button); box && check == 2) {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
            return;
        }
        button->setChecked(check != 0);
    }
    void SetText(const QString& text) override
    {
        CCmdUI::SetText(text);
        // Buttons and labels take the text; other controls keep theirs, so an edit field's
        // contents are not overwritten by a command update.
        if (auto* button = qobject_cast<QAbstractButton*>(&m_control))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(&m_control))
            label->setText(text);
    }

private:
    QWidget& m_control;
};

void collectDescendants(const QWidget& parent, bool deep, std::vector<QPointer<QWidget>>& out)
{
    // A widget is listed before its own children. Dialogs parented to the widget are among its
    // children as well, so they are collected with the controls.
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        out.emplace_back(widget);
        if (deep)
            collectDescendants(*widget, deep, out);
    }
}

} // namespace

// Destroying a window that owns its widget adds two, one for the bridge and one for the widget; a
// subclassed window adds only the bridge.
quint64 OUI::ReleasedWindowCount() { return s_releasedWindowCount.load(std::memory_order_relaxed); }

// Turns the Qt events of one window's widget into its messages.
class CWndBridge final : public QObject {
public:
    explicit CWndBridge(CWnd& window) : m_window(window) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (target != m_window.m_widget)
            return false;
        // Copied because a handler may destroy the window while the event is still being worked
        // on; later sends by this handle then find nothing.
        const HWND hwnd = m_window.m_hWnd;
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The result of the handler does not matter to Qt: false lets the widget do its own
            // mouse handling after the message.
            if (const UINT message = mouseMessage(*mouse))
                send(hwnd, message, mouseKeyFlags(mouse->buttons(), mouse->modifiers()), pointParam(mouse->position()));
            return false;
        }
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const WORD keys = static_cast<WORD>(mouseKeyFlags(wheel->buttons(), wheel->modifiers()));
            // The high word holds the signed turn, so -120 is stored as 0xFF88. Unlike the other
            // mouse messages, this one carries the pointer in screen coordinates.
            const WORD delta = static_cast<WORD>(static_cast<short>(wheel->angleDelta().y()));
            send(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), pointParam(wheel->globalPosition()));
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            sendKey(hwnd, *static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::Resize: {
            const QWidget* widget = m_window.m_widget;
            // Minimised is asked first, because a Qt window can be minimised and maximised at the
            // same time.
            const WPARAM kind = widget->isMinimized() ? SIZE_MINIMIZED
                                : widget->isMaximized() ? SIZE_MAXIMIZED
                                                        : SIZE_RESTORED;
            send(hwnd, WM_SIZE, kind, MAKELPARAM(WORD(widget->width()), WORD(widget->height())));
            return false;
        }
        case QEvent::FocusIn:
            send(hwnd, WM_SETFOCUS, 0, 0);
            return false;
        case QEvent::FocusOut:
            send(hwnd, WM_KILLFOCUS, 0, 0);
            return false;
        case QEvent::Close:
            // The window decides: WM_CLOSE's default destroys it, a handler may keep it.
            event->ignore();
            send(hwnd, WM_CLOSE, 0, 0);
            // True keeps the event from the widget, whose default close handler would accept it
            // again.
            return true;
        case QEvent::Timer:
            // Timers the widget started for itself are not in m_timers; false leaves them to it.
            return sendTimer(hwnd, static_cast<QTimerEvent*>(event)->timerId());
        case QEvent::Paint:
            // True skips the widget's own painting, so nothing is drawn over what the WM_PAINT
            // handler drew.
            return sendPaint(hwnd, *static_cast<QPaintEvent*>(event));
        case QEvent::ApplicationPaletteChange:
        case QEvent::ApplicationFontChange:
        case QEvent::ThemeChange:
        case QEvent::LocaleChange:
            // Qt tells every widget; the desktop's changes go to top-level windows only, which pass them on.
            if (m_window.m_widget->isWindow())
                send(hwnd, desktopChangeMessage(event->type()), 0, 0);
            return false;
        default:
            return false;
        }
    }

private:
    static UINT desktopChangeMessage(QEvent::Type type)
    {
        switch (type) {
        case QEvent::ApplicationPaletteChange:
            return WM_SYSCOLORCHANGE;
        case QEvent::ApplicationFontChange:
            return WM_FONTCHANGE;
        case QEvent::ThemeChange:
            return WM_THEMECHANGED;
        default:
            return WM_SETTINGCHANGE;
        }
    }

    static void send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ::SendMessage(hwnd, message, wParam, lParam);
    }

    void sendKey(HWND hwnd, const QKeyEvent& key)
    {
        const KeyMessage translated = translateKey(key);
        // Keys without a virtual key send no key message, but text they carry still arrives as
        // WM_CHAR below.
        if (translated.vk)
            send(hwnd, translated.message, translated.vk, translated.lParam);
        // Only a plain key press gives characters; releases, Alt combinations and F10 end here.
        if (translated.message != WM_KEYDOWN)
            return;
        // One WM_CHAR per UTF-16 unit: "a" gives a single 0x61, while a character outside the
        // basic plane arrives as two messages.
        for (const QChar unit : key.text()) {
            // The key message or an earlier character may have destroyed the window.
            if (!::CWnd::FromHandle(hwnd))
                return;
            send(hwnd, WM_CHAR, unit.unicode(), translated.lParam);
        }
    }

    // A window whose map answers WM_PAINT paints here, the background first; the others keep their widget's own
    // painting.
    bool sendPaint(HWND hwnd, const QPaintEvent& paint)
    {
        if (!CCmdTarget::FindMessageEntry(static_cast<const CCmdTarget&>(m_window).GetMessageMap(), WM_PAINT, 0, 0))
            return false;
        QPainter painter(m_window.m_widget);
        return SendPaintMessages(m_window, painter, paint.rect());
    }

    bool sendTimer(HWND hwnd, int qtTimer)
    {
        // The map goes from the window's timer ids to Qt's, so the event's id is searched for
        // among the values. The handler may change the map, which is why the loop is left straight
        // after the message.
        for (const auto& [id, timer] : m_window.m_timers) {
            if (timer == qtTimer) {
                send(hwnd, WM_TIMER, id, 0);
                return true;
            }
        }
        return false;
    }

    CWnd& m_window;
};

bool SendPaintMessages(CWnd& window, QPainter& painter, const QRect& area)
{
    const HWND hwnd = window.GetSafeHwnd();
    if (!hwnd || !CCmdTarget::FindMessageEntry(static_cast<const CCmdTarget&>(window).GetMessageMap(), WM_PAINT, 0, 0))
        return false;
    window.m_paintPainter = &painter;
    // CRect ends one past the last pixel, while QRect::right() is the last pixel itself. An area
    // at left 10 with width 50 must end at 60, where right() would give 59.
    window.m_paintRect = CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
    ::SendMessage(hwnd, WM_ERASEBKGND, 0, 0);
    // The background handler may already have destroyed the window.
    if (CWnd::FromHandle(hwnd))
        ::SendMessage(hwnd, WM_PAINT, 0, 0);
    // The window may have gone while it painted.
    if (CWnd::FromHandle(hwnd)) {
        // The painter belongs to the caller and ends with its paint event, so the window must not
        // keep the pointer.
        window.m_paintPainter = nullptr;
        window.m_paintRect = CRect();
    }
    return true;
}

bool SendMouseMessage(CWnd& window, const QMouseEvent& event, const QPoint& clientPoint)
{
    const UINT message = mouseMessage(event);
    if (message == WM_NULL || !window.GetSafeHwnd())
        return false;
    // The caller gives the point in the window's client coordinates; the event's own position,
    // which may belong to another widget, is not used.
    window.SendMessage(message, mouseKeyFlags(event.buttons(), event.modifiers()), pointParam(QPointF(clientPoint)));
    return true;
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // The derived part of the object is gone by now, so WM_DESTROY no longer reaches its handlers.
    // A class that needs them must destroy its window before its own destructor ends.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CWnd::Create(const char*, const QString& windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // One object holds one window at a time; a second Create needs a DestroyWindow first.
    if (!OC_VERIFY(!m_hWnd) || !OC_VERIFY(onUiThread()))
        return FALSE;
    QWidget* widget = CreateWidget(parent ? parent->GetWidget() : nullptr);
    if (!OC_VERIFY(widget))
        return FALSE;
    // The right and bottom of a RECT lie just outside it: {10, 10, 110, 60} makes a widget of 100
    // by 50.
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    widget->setWindowTitle(windowName);
    widget->setEnabled((style & WS_DISABLED) == 0);
    ::SetDlgCtrlID(widget, int(id));
    // Visible and disabled are left out of the stored style: GetStyle reads them from the widget,
    // so the two cannot disagree.
    m_style = style & ~(WS_VISIBLE | WS_DISABLED);
    // Must come before WM_CREATE, whose handler already needs the handle and the widget, for
    // instance to make child windows.
    attach(widget, true);

    CREATESTRUCT create;
    create.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    create.x = rect.left;
    create.y = rect.top;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.style = style;
    create.id = id;
    // Kept aside because the WM_CREATE handler may destroy the window itself.
    const HWND hwnd = m_hWnd;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        // Destroyed here only if the handler has not done so; the lookup by handle does not touch
        // the object, which may be gone.
        if (FromHandle(hwnd) == this)
            DestroyWindow();
        return FALSE;
    }
    // Shown only after WM_CREATE, so the window appears with what its handler built.
    if (style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

QWidget* CWnd::CreateWidget(QWidget* parent)
{
    return new QWidget(parent);
}

BOOL CWnd::SubclassWindow(QWidget* widget)
{
    // A widget has at most one CWnd, since both registry maps expect a single entry for it. The
    // widget already exists, so no WM_CREATE is sent, and DestroyWindow later leaves it alive.
    if (!OC_VERIFY(widget) || !OC_VERIFY(!m_hWnd) || !OC_VERIFY(!FromWidget(widget)) || !OC_VERIFY(onUiThread()))
        return FALSE;
    attach(widget, false);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!OC_VERIFY(parent))
        return FALSE;
    QWidget* control = parent->GetDlgItem(int(id));
    if (!OC_VERIFY(control))
        return FALSE;
    return SubclassWindow(control);
}

void CWnd::attach(QWidget* widget, bool owned)
{
    WindowRegistry& registry = windowRegistry();
    {
        const std::lock_guard guard(registry.lock);
        m_hWnd = reinterpret_cast<HWND>(++registry.lastHandle);
        registry.windows.emplace(m_hWnd, this);
        registry.byWidget.emplace(widget, this);
        // The first window sets up posting and the input filter for the whole program. The filter
        // is a child of the target and the target a child of the application object, so they go
        // together.
        if (!registry.postTarget) {
            registry.postTarget = new PostedMessageTarget(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(new PreTranslateFilter(registry.postTarget));
        }
    }
    m_widget = widget;
    // Kept as the key for the registry: m_widget is already null when the widget goes first, and
    // the entry must still be found.
    m_adoptedWidget = widget;
    m_ownsWidget = owned;
    m_bridge = std::make_unique<CWndBridge>(*this);
    widget->installEventFilter(m_bridge.get());
    // The bridge is the context of the connection, so the connection ends with the bridge and
    // cannot call into a CWnd that has gone.
    QObject::connect(widget, &QObject::destroyed, m_bridge.get(), [this] { onWidgetGone(); });
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    if (!OC_VERIFY(onUiThread()))
        return FALSE;
    // Sent while the handle and the widget are still in place, so the handler can reach the
    // controls.
    SendMessage(WM_DESTROY);
    // Copied because forgetWindow clears both members.
    QWidget* widget = m_widget;
    const bool owned = m_ownsWidget;
    forgetWindow();
    if (owned && widget) {
        // An event of the widget or of one of its controls may be what destroys the window: the widget goes
        // once that event is done.
        widget->hide();
        widget->deleteLater();
        noteWindowReleased();
    }
    // Comes last and no member is touched after it, so PostNcDestroy may delete the object.
    PostNcDestroy();
    return TRUE;
}

void CWnd::forgetWindow()
{
    // Null when the widget went first; its timers and event filters have ended with it.
    if (m_widget) {
        for (const auto& [id, timer] : m_timers)
            m_widget->killTimer(timer);
        if (m_bridge) {
            // Both ties are cut before the widget is deleted. Otherwise its destruction would come
            // back through onWidgetGone, perhaps after this object has gone.
            m_widget->removeEventFilter(m_bridge.get());
            QObject::disconnect(m_widget, &QObject::destroyed, m_bridge.get(), nullptr);
        }
    }
    m_timers.clear();
    {
        // The lock covers the two erasures only. From here on FromHandle misses, which is how
        // callers up the stack notice that the window has ended.
        WindowRegistry& registry = windowRegistry();
        const std::lock_guard guard(registry.lock);
        registry.windows.erase(m_hWnd);
        registry.byWidget.erase(m_adoptedWidget);
    }
    m_adoptedWidget = nullptr;
    m_hWnd = nullptr;
    m_widget = nullptr;
    m_ownsWidget = false;
    // The bridge may be the caller's event filter: it goes once that event is done.
    if (m_bridge) {
        m_bridge.release()->deleteLater();
        noteWindowReleased();
    }
}

void CWnd::onWidgetGone()
{
    // The widget went with its parent: the window ends as if destroyed, without touching the widget.
    if (!m_hWnd)
        return;
    // The destroyed signal comes from the QObject destructor, when the widget part is already
    // gone. Handlers of WM_DESTROY therefore see a null widget, though the handle still works.
    m_widget = nullptr;
    m_timers.clear();
    SendMessage(WM_DESTROY);
    forgetWindow();
    PostNcDestroy();
}

HWND CWnd::GetSafeHwnd() const
{
    return m_hWnd;
}

QWidget* CWnd::GetWidget() const
{
    return m_widget;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    WindowRegistry& registry = windowRegistry();
    // The lock covers the lookup, not the use: the pointer holds only until something runs that
    // may destroy the window.
    const std::lock_guard guard(registry.lock);
    const auto found = registry.windows.find(hwnd);
    return found == registry.windows.end() ? nullptr : found->second;
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    WindowRegistry& registry = windowRegistry();
    const std::lock_guard guard(registry.lock);
    const auto found = registry.byWidget.find(widget);
    return found == registry.byWidget.end() ? nullptr : found->second;
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_widget);
}

int CWnd::SetDlgCtrlID(int id)
{
    if (!OC_VERIFY(m_widget))
        return 0;
    const int previous = ::GetDlgCtrlID(m_widget);
    ::SetDlgCtrlID(m_widget, id);
    return previous;
}

QWidget* CWnd::GetDlgItem(int id) const
{
    return FindDlgItem(m_widget, id);
}

CWnd* CWnd::GetParent() const
{
    // Plain Qt containers in between are passed over, so this may be a window several widgets
    // further out.
    for (QWidget* up = m_widget ? m_widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (CWnd* window = FromWidget(up))
            return window;
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    // Starts from the window itself, so one without a parent is its own top level; without a
    // widget the answer is null.
    const CWnd* top = this;
    for (CWnd* up = GetParent(); up; up = up->GetParent())
        top = up;
    return m_widget ? const_cast<CWnd*>(top) : nullptr;
}

CWnd* CWnd::GetOwner() const
{
    // The owner is stored as a handle. Once it is destroyed the lookup misses and the parent takes
    // its place.
    if (CWnd* owner = FromHandle(m_owner))
        return owner;
    return GetParent();
}

void CWnd::SetOwner(CWnd* owner)
{
    m_owner = owner ? owner->GetSafeHwnd() : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* up = GetParent(); up; up = up->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(up))
            return frame;
    }
    return nullptr;
}

DWORD CWnd::GetStyle() const
{
    if (!m_widget)
        return 0;
    DWORD style = m_style;
    if (m_widget->isVisible())
        style |= WS_VISIBLE;
    if (!m_widget->isEnabled())
        style |= WS_DISABLED;
    // These bits may have been stored by Create or ModifyStyle; the widget's present state
    // replaces them, since the user can change it at will.
    style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    if (m_widget->isMaximized())
        style |= WS_MAXIMIZE;
    if (m_widget->isMinimized())
        style |= WS_MINIMIZE;
    return style;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    if (!OC_VERIFY(m_widget))
        return FALSE;
    // Removal goes first, so a bit given in both arguments ends up set. Only the visible and
    // disabled bits reach the widget; the others are just remembered for GetStyle.
    const DWORD style = (GetStyle() & ~remove) | add;
    m_style = style & ~(WS_VISIBLE | WS_DISABLED);
    m_widget->setEnabled((style & WS_DISABLED) == 0);
    m_widget->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!OC_VERIFY(m_widget))
        return;
    m_widget->setGeometry(x, y, width, height);
    if (repaint)
        m_widget->update();
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!OC_VERIFY(rect) || !OC_VERIFY(m_widget))
        return;
    // For a top-level window the frame with its title bar counts. A child's geometry is relative
    // to its parent, so only its size is used and mapToGlobal gives the place.
    const QRect frame = m_widget->isWindow() ? m_widget->frameGeometry() : m_widget->geometry();
    const QPoint topLeft = m_widget->isWindow() ? frame.topLeft() : m_widget->mapToGlobal(QPoint(0, 0));
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + frame.width(), topLeft.y() + frame.height()};
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!OC_VERIFY(rect) || !OC_VERIFY(m_widget))
        return;
    *rect = RECT{0, 0, m_widget->width(), m_widget->height()};
}

void CWnd::ClientToScreen(POINT* point) const
{
    if (!OC_VERIFY(point) || !OC_VERIFY(m_widget))
        return;
    const QPoint screen = m_widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{screen.x(), screen.y()};
}

void CWnd::ScreenToClient(POINT* point) const
{
    if (!OC_VERIFY(point) || !OC_VERIFY(m_widget))
        return;
    const QPoint client = m_widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{client.x(), client.y()};
}

// Maximised in the window's own state and in fact: where no window manager carries the request out (a bare X
// server) the window keeps whatever size and place it is given, and that is where it stands.
static bool WndFillsItsScreen(const QWidget& widget)
{
    // A hidden window is maximised as it is shown.
    const QScreen* screen = widget.screen();
    if (!screen || !widget.isVisible())
        return true;
    // With 1920 by 1040 available, a frame of 1904 by 1024 still fills the screen and one 1903
    // wide does not.
    constexpr int kSlack = 16;
    const QRect area = screen->availableGeometry();
    const QRect frame = widget.frameGeometry();
    return frame.width() >= area.width() - kSlack && frame.height() >= area.height() - kSlack;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    if (!OC_VERIFY(placement) || !OC_VERIFY(m_widget))
        return FALSE;
    *placement = WINDOWPLACEMENT{};
    const bool maximised = m_widget->isMaximized() && WndFillsItsScreen(*m_widget);
    placement->showCmd = m_widget->isMinimized() ? UINT(SW_SHOWMINIMIZED)
                         : maximised             ? UINT(SW_SHOWMAXIMIZED)
                                                 : UINT(SW_SHOWNORMAL);
    // A maximised, minimised or full-screen window remembers where it goes back to; one maximised only in name is
    // where it is.
    const bool elsewhere = m_widget->isMinimized() || maximised || m_widget->isFullScreen();
    // normalGeometry can be empty, and then the present place is used. Neither source includes the
    // frame, which matches the setGeometry of SetWindowPlacement, so a stored place does not creep
    // by the title bar's height.
    const QRect normal = elsewhere && m_widget->isWindow() && !m_widget->normalGeometry().isEmpty()
                             ? m_widget->normalGeometry()
                             : m_widget->geometry();
    placement->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(),
                                       normal.top() + normal.height()};
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    // The caller must have set length; any other value gives FALSE without a failed check.
    if (!OC_VERIFY(placement) || !OC_VERIFY(m_widget) || placement->length != sizeof(WINDOWPLACEMENT))
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    // Back to normal first, so that the rectangle becomes the normal place. ShowWindow then
    // maximises or minimises from there.
    if (m_widget->isMaximized() || m_widget->isMinimized())
        m_widget->showNormal();
    m_widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    ShowWindow(int(placement->showCmd));
    return TRUE;
}

void CWnd::Invalidate(BOOL)
{
    if (m_widget)
        m_widget->update();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL)
{
    if (!m_widget)
        return;
    if (rect)
        m_widget->update(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    else
        m_widget->update();
}

void CWnd::UpdateWindow()
{
    // repaint() paints before it returns, while the update() of Invalidate waits for the event
    // loop.
    if (m_widget)
        m_widget->repaint();
}

CWnd* CWnd::SetFocus()
{
    // Read before the focus moves. It is the nearest window around the focused widget, so it may
    // be the dialog of a plain control.
    CWnd* previous = GetFocus();
    if (OC_VERIFY(m_widget))
        m_widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (CWnd* window = FromWidget(widget))
            return window;
    }
    return nullptr;
}

namespace {

// A scroll area takes its mouse events through its viewport: that is the widget that must hold the capture, or a
// captured release goes to the frame around it and is lost.
QWidget* captureTarget(QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    return area && area->viewport() ? area->viewport() : widget;
}

} // namespace

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    if (OC_VERIFY(m_widget))
        captureTarget(m_widget)->grabMouse();
    return previous;
}

CWnd* CWnd::GetCapture()
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (CWnd* window = FromWidget(grabber))
        return window;
    // A scroll area's viewport stands for the area.
    auto* area = grabber ? qobject_cast<QAbstractScrollArea*>(grabber->parentWidget()) : nullptr;
    // SetCapture grabs through the viewport, so the grabber must be traced back to its area or the
    // window would not recognise its own capture.
    return area && area->viewport() == grabber ? FromWidget(area) : nullptr;
}

BOOL ReleaseCapture()
{
    // Lets go of whichever widget of the program holds the mouse, whether or not a CWnd belongs to
    // it.
    QWidget* grabber = QWidget::mouseGrabber();
    if (!grabber)
        return FALSE;
    grabber->releaseMouse();
    return TRUE;
}

BOOL CWnd::ShowWindow(int command)
{
    if (!OC_VERIFY(m_widget))
        return FALSE;
    // The result tells whether the window was visible before, not whether the command worked.
    const BOOL wasVisible = m_widget->isVisible();
    switch (command) {
    case SW_HIDE:
        m_widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        m_widget->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        m_widget->showMinimized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        m_widget->showNormal();
        break;
    // Other commands show the window and leave its maximised or minimised state alone.
    default:
        m_widget->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!OC_VERIFY(m_widget))
        return FALSE;
    // The result is the earlier state, TRUE when the window was disabled, so a caller can put it
    // back afterwards.
    const BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void CWnd::SetWindowText(const QString& text)
{
    if (OC_VERIFY(m_widget))
        m_widget->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
    return m_widget ? m_widget->windowTitle() : QString();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!OC_VERIFY(m_hWnd))
        return 0;
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // No check here: the global function refuses a null or ended handle with FALSE.
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A handler that takes the message keeps DefWindowProc from running; this is how a window
    // refuses WM_CLOSE.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow();
    return 0;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands and notifications are routed by their id and code and never looked up in the map as
    // plain messages.
    if (message == WM_COMMAND) {
        *result = 0;
        return OnCommand(wParam, lParam);
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, 0, 0);
    // An entry of another kind, found under the same number, is not called this way; the message
    // goes on to DefWindowProc.
    if (!entry || entry->kind != MessageEntryKind::Message)
        return FALSE;
    MessageCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    *result = entry->handler(this, call);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The control that sent the command gets the first say through OnChildNotify. The comparison
    // with this keeps a window from reflecting a command to itself.
    if (CWnd* control = FromHandle(reinterpret_cast<HWND>(lParam)); control && control != this) {
        const HWND self = m_hWnd;
        if (control->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (FromHandle(self) != this)
            return TRUE;   // the control's handler destroyed this window
    }
    const UINT id = LOWORD(wParam);
    // Menus and shortcuts carry no control: whatever their code, they are commands.
    const int code = lParam == 0 ? CN_COMMAND : int(HIWORD(wParam));
    // Id 0 names no command, so the message stays unhandled.
    if (id == 0)
        return FALSE;
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!OC_VERIFY(header))
        return FALSE;
    if (CWnd* control = FromHandle(header->hwndFrom); control && control != this) {
        const HWND self = m_hWnd;
        if (control->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
            return TRUE;
        // As in OnCommand: once the control's handler has destroyed this window, nothing of the
        // object may be touched.
        if (FromHandle(self) != this)
            return TRUE;
    }
    // The handler writes its answer through this struct straight into the sender's result.
    AFX_NOTIFY notify{result, header};
    return OnCmdMsg(UINT(header->idFrom), NotifyCmdCode(header->code), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    MessageCall call;
    // The shift by WM_REFLECT_BASE keeps a control's reflected handlers apart from its handlers
    // for notifications of its own children.
    call.message = WM_REFLECT_BASE + message;
    call.wParam = wParam;
    call.lParam = lParam;
    UINT code = 0;
    AFX_NOTIFY notify;
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header)
            return FALSE;
        // Notification codes are often negative numbers held as unsigned: -2 is 0xFFFFFFFE and is
        // looked up as 0xFFFE.
        code = header->code & 0xFFFF;
        notify = AFX_NOTIFY{result, header};
        call.extra = &notify;
    } else if (message == WM_COMMAND) {
        code = HIWORD(wParam);
    } else {
        return FALSE;
    }
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), call.message, code, 0);
    if (!entry)
        return FALSE;
    LRESULT ignored = 0;
    // A sender may give no place for a result. The handler can then still write one, which is
    // thrown away; call.extra points at notify, so it sees this change.
    if (!notify.pResult)
        notify.pResult = &ignored;
    // Zero from the handler means it did not take the message, and the parent goes on with its own
    // handlers.
    return entry->handler(this, call) != 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms, void*)
{
    if (!OC_VERIFY(m_widget))
        return 0;
    // Setting an id again replaces its timer. Without this the old Qt timer would run on with no
    // entry through which to stop it.
    KillTimer(id);
    const int timer = m_widget->startTimer(int(ms));
    // Qt gives 0 when the timer could not be started, and no entry is made.
    if (timer == 0)
        return 0;
    m_timers[id] = timer;
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return FALSE;
    // Without a widget the Qt timer has already ended and only the entry is left to remove.
    if (m_widget)
        m_widget->killTimer(found->second);
    m_timers.erase(found);
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRegistry& registry = windowRegistry();
    // Held until the event is queued. The target's destructor takes the same lock, so the target
    // cannot go between the test and postEvent.
    const std::lock_guard guard(registry.lock);
    if (!hwnd || !registry.windows.count(hwnd) || !registry.postTarget)
        return FALSE;
    QCoreApplication::postEvent(registry.postTarget, new PostedMessageEvent(hwnd, message, wParam, lParam));
    // TRUE means queued, not delivered: the window may end before its turn comes.
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!OC_VERIFY(onUiThread()))
        return 0;
    // The handler runs to its end before this returns. A handle that has ended gives 0, which
    // cannot be told from a handler's own 0.
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? callWindowProc(*window, message, wParam, lParam) : 0;
}

// There is one hook for the whole program: a new one replaces the last, and an empty one turns it
// off.
void CWnd::SetKeyMessageHook(KeyMessageHook hook) { keyMessageHook() = std::move(hook); }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    if (!OC_VERIFY(msg))
        return FALSE;
    CWnd* window = FromHandle(msg->hwnd);
    while (window) {
        // The window may go while it looks at the message: find the next one first.
        const HWND here = window->GetSafeHwnd();
        const CWnd* parentWindow = window->GetParent();
        const HWND parent = parentWindow ? parentWindow->GetSafeHwnd() : nullptr;
        if (window->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the call, so the stop window itself still sees the message; a null stop
        // lets the walk run to the outermost window.
        if (here == stop)
            break;
        window = FromHandle(parent);
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL)
{
    if (!m_widget)
        return;
    // Collected first: a handler may destroy windows while the message travels.
    std::vector<QPointer<QWidget>> descendants;
    collectDescendants(*m_widget, deep != FALSE, descendants);
    for (const QPointer<QWidget>& widget : descendants) {
        // A widget that went meanwhile reads as null and is passed over, as are widgets without a
        // CWnd.
        if (CWnd* window = FromWidget(widget))
            window->SendMessage(message, wParam, lParam);
    }
}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!OC_VERIFY(target) || !m_widget)
        return;
    std::vector<QPointer<QWidget>> controls;
    collectDescendants(*m_widget, true, controls);
    UINT index = 0;
    for (const QPointer<QWidget>& control : controls) {
        // A handler may have deleted controls further down the list; they read as null and get id
        // 0, which is skipped like a control without an id.
        const int id = control ? ::GetDlgCtrlID(control) : 0;
        if (id <= 0)
            continue;
        ControlCmdUI ui(*control);
        ui.m_nID = UINT(id);
        // Counts only the controls that are asked about: with ids 5, 0 and 7 the indexes are 0,
        // none and 1.
        ui.m_nIndex = index++;
        ui.m_pOther = FromWidget(control);
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

bool GetPostedMessage(const QEvent& event, MSG& msg)
{
    if (event.type() != kPostedMessageEvent)
        return false;
    // The message carries no pointer position, so msg.pt is left for the caller to fill.
    const auto& posted = static_cast<const PostedMessageEvent&>(event);
    msg.hwnd = posted.m_hwnd;
    msg.message = posted.m_message;
    msg.wParam = posted.m_wParam;
    msg.lParam = posted.m_lParam;
    return true;
}

UINT RegisterWindowMessage(const QString& name)
{
    static std::mutex lock;
    static QHash<QString, UINT> numbers;
    const std::lock_guard guard(lock);
    if (name.isEmpty())
        return 0;
    const auto found = numbers.constFind(name);
    // The same name gives the same number for as long as the program runs; case counts.
    if (found != numbers.cend())
        return found.value();
    // The first name gets 0xC000, the second 0xC001. Names are never removed, so the size of the
    // table cannot repeat a number.
    const UINT number = 0xC000 + UINT(numbers.size());
    numbers.insert(name, number);
    return number;
}
