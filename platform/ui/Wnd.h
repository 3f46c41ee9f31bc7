#pragma once
// CWnd: a window of the program, owning or adopting one QWidget. Qt's events reach the window as Win32
// messages through WindowProc and its message map, so that handlers keep their signatures and numbers.
//
// m_hWnd is an opaque handle into a registry of live windows: FromHandle of a handle whose window is gone is
// null, and a message posted to it is dropped. Windows live on the user-interface thread; other threads only
// post (the global PostMessage below).
#include "platform/uicore/CmdTarget.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/WinMessages.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class CDC;
class CFrameWnd;
class CWndBridge;
class QPainter;
class QEvent;
class QMouseEvent;
class QPoint;
class QRect;
class QWidget;

// What WM_CREATE hands OnCreate: where and how the window is made.
struct CREATESTRUCT {
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    UINT id = 0;
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // Life
    // Makes the window's widget (CreateWidget) as a child of parent (top level without one), placed at rect,
    // and sends WM_CREATE before it shows; a handler answering -1 destroys it again and Create fails.
    virtual BOOL Create(const char* className, const QString& windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    // Sends WM_DESTROY, forgets the handle, deletes the widget when the window made it, then PostNcDestroy.
    // FALSE when there is no window.
    virtual BOOL DestroyWindow();
    // Adopts a widget made elsewhere (a template's control): it gets a handle and its events become messages;
    // the window does not delete it. FALSE when this window already has one or the widget is taken.
    BOOL SubclassWindow(QWidget* widget);
    // Adopts the descendant of parent with that control id.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // The handle; null without a window.
    HWND GetSafeHwnd() const;
    QWidget* GetWidget() const;
    // The live window of a handle, or null.
    static CWnd* FromHandle(HWND hwnd);
    // The window that owns or adopted widget, or null.
    static CWnd* FromWidget(const QWidget* widget);

    // Identity
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    // The descendant widget with that control id, or null.
    QWidget* GetDlgItem(int id) const;
    // The nearest ancestor that is a window of ours, or null.
    CWnd* GetParent() const;
    // The outermost window of ours around this one (itself when it has no parent window).
    CWnd* GetTopLevelParent() const;
    // The owner (not owned) gets the notifications of windows that have no parent; by default the parent.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    // The nearest frame around this window (not the window itself), or null.
    CFrameWnd* GetParentFrame() const;

    // State
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    // The style bits: WS_VISIBLE, WS_DISABLED, WS_MAXIMIZE and WS_MINIMIZE read the widget; the others are kept
    // as given.
    DWORD GetStyle() const;
    // Removes then adds style bits; WS_VISIBLE and WS_DISABLED act. FALSE without a window.
    BOOL ModifyStyle(DWORD remove, DWORD add);

    // Geometry (pixels; a child's window rectangle is in its parent's client points, a top level's on screen)
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    // Screen coordinates.
    void GetWindowRect(RECT* rect) const;
    // Client coordinates: the top left is 0, 0.
    void GetClientRect(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ScreenToClient(POINT* point) const;
    // The window's state and its place when restored (a top level's on screen, a child's in its parent).
    // FALSE without a window.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    // Puts the window at the normal place and shows it as showCmd says (SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED,
    // SW_HIDE, SW_RESTORE …). FALSE (nothing changes) without a window or for a length other than 44.
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);

    // Painting and input
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    // Paints what is invalid now.
    void UpdateWindow();
    // Gives this window the keyboard focus; the window that had it, or null.
    CWnd* SetFocus();
    // The window of ours with the keyboard focus, or null.
    static CWnd* GetFocus();
    // Sends all mouse input to this window until released; the window that had the capture, or null.
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // Messages
    // Runs the message through WindowProc now and gives its result. Only on the user-interface thread (else a
    // failed check and 0); 0 without a window.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message for the event loop; FALSE without a window.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Runs a message through the message map; unhandled ones go to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Key and mouse input before it reaches its widget; TRUE eats it. Default FALSE.
    virtual BOOL PreTranslateMessage(MSG* msg) { return FALSE; }
    // Offers msg to the window of msg->hwnd and then to each window around it, innermost first, up to and
    // including stop (null: the top); TRUE as soon as one eats it.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    // The keyboard shortcuts see every key message (with the Qt modifiers of its key event) before any
    // PreTranslateMessage; true eats the key. One hook at a time; an empty one removes it. UI thread only.
    using KeyMessageHook = std::function<bool(const MSG& msg, unsigned modifiers)>;
    static void SetKeyMessageHook(KeyMessageHook hook);
    // Sends the message to the windows among the widget's children (deep: all descendants), parents first.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                  BOOL onlyPermanent = TRUE);
    // An update pass over the descendant controls that carry a command id: each is enabled, checked or
    // retitled by target's update handler of its id. With disableIfNoHandler a control whose id nobody on
    // target's route handles is disabled.
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

    // While the window handles WM_PAINT: the painter of its paint event and the part to paint (else null and
    // empty). A window paints through WM_PAINT only when its map has an entry for it.
    QPainter* GetPaintPainter() const { return m_paintPainter; }
    const CRect& GetPaintRect() const { return m_paintRect; }

    // Timers: WM_TIMER with the id every ms milliseconds; setting an id again restarts it.
    UINT_PTR SetTimer(UINT_PTR id, UINT ms, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

protected:
    // The widget Create makes; a plain QWidget by default.
    virtual QWidget* CreateWidget(QWidget* parent);
    // What happens to a message without a handler: WM_CLOSE destroys the window; the rest answer 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Looks message up in the map (commands and notifications through OnCommand and OnNotify). TRUE when handled.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A WM_COMMAND: menus and shortcuts (no control handle) route as plain commands.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A WM_NOTIFY: the control that sent it sees it first (OnChildNotify), then the record's code routes for its
    // id.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification this window sent to its parent (WM_COMMAND from a control, or WM_NOTIFY), offered back to
    // it through its reflection entries; TRUE keeps it from the parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Last call of a window's life, after the handle is gone; windows that delete themselves do it here.
    virtual void PostNcDestroy() {}

    // Handlers of the cracked window messages (ON_WM_* entries); the defaults do what an unhandled message does.
    int OnCreate(CREATESTRUCT*) { return 0; }
    void OnDestroy() {}
    void OnClose() { DestroyWindow(); }
    void OnSize(UINT, int, int) {}
    void OnTimer(UINT_PTR) {}
    void OnPaint() {}
    // TRUE: the background is done. Default FALSE (the paint draws all of it).
    BOOL OnEraseBkgnd(CDC*) { return FALSE; }
    void OnSetFocus(CWnd*) {}
    void OnKillFocus(CWnd*) {}
    void OnMouseMove(UINT, CPoint) {}
    void OnLButtonDown(UINT, CPoint) {}
    void OnLButtonUp(UINT, CPoint) {}
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnRButtonDown(UINT, CPoint) {}
    void OnRButtonUp(UINT, CPoint) {}
    BOOL OnMouseWheel(UINT, short, CPoint) { return FALSE; }
    void OnKeyDown(UINT, UINT, UINT) {}
    void OnKeyUp(UINT, UINT, UINT) {}
    void OnChar(UINT, UINT, UINT) {}

private:
    friend class CWndBridge;
    void attach(QWidget* widget, bool owned);
    void forgetWindow();
    void onWidgetGone();

    QWidget* m_widget = nullptr;
    // The widget as registered: the key that forgets it, also once the widget itself is gone.
    const QWidget* m_adoptedWidget = nullptr;
    bool m_ownsWidget = false;
    std::unique_ptr<CWndBridge> m_bridge;
    std::map<UINT_PTR, int> m_timers;   // our id → Qt's timer id
    friend bool SendPaintMessages(CWnd& window, QPainter& painter, const QRect& area);
    QPainter* m_paintPainter = nullptr;  // set only while WM_PAINT runs
    CRect m_paintRect;
    HWND m_owner = nullptr;
    DWORD m_style = 0;   // the bits that do not act, kept for GetStyle
};

// Any thread: queues the message for the window of hwnd. FALSE when that window is gone; a message whose window
// goes before it is delivered is dropped (heap objects it carries belong to the receiver, and are then lost).
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Sends a mouse event of a plain widget inside the window (a scroll area's viewport) to the window as its mouse
// message, with clientPoint as the message's point. False for an event that has no message.
bool SendMouseMessage(CWnd& window, const QMouseEvent& event, const QPoint& clientPoint);
// Paints the window through its WM_ERASEBKGND and WM_PAINT with painter (on the window's widget or a plain
// widget inside it, such as a scroll area's viewport) over area. False, with nothing sent, when the window's map
// has no WM_PAINT entry.
bool SendPaintMessages(CWnd& window, QPainter& painter, const QRect& area);
// Ends the mouse capture of whichever window has it; FALSE when none has.
BOOL ReleaseCapture();
// User-interface thread: runs the message through the window of hwnd now; 0 when that window is gone.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// One stable message number of 0xC000 or more per name, for the life of the process.
UINT RegisterWindowMessage(const QString& name);
// The message a posted-message event carries (the idle loop counts it as input); false for any other event.
bool GetPostedMessage(const QEvent& event, MSG& msg);

// ---- Map entries for window messages, calling the handlers above by name ----

#define ON_REGISTERED_MESSAGE(messageVariable, fn) ON_MESSAGE(messageVariable, fn)
// Reflection entries, in the control's own map: void fn(NMHDR*, LRESULT*), BOOL for _EX (FALSE: the parent
// sees it too); void fn() for a control notification.
#define ON_NOTIFY_REFLECT(code, fn) \
    MIVORA_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (code) & 0xFFFF, 0, 0, Notify, \
                     (self->*(fn))(MIVORA_NOTIFY_HEADER, MIVORA_NOTIFY_RESULT); return TRUE;)
#define ON_NOTIFY_REFLECT_EX(code, fn) \
    MIVORA_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (code) & 0xFFFF, 0, 0, NotifyEx, \
                     return (self->*(fn))(MIVORA_NOTIFY_HEADER, MIVORA_NOTIFY_RESULT);)
#define ON_CONTROL_REFLECT(code, fn) \
    MIVORA_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, Command, (self->*(fn))(); return TRUE;)
#define MIVORA_MOUSE_POINT CPoint(GET_X_LPARAM(args.lParam), GET_Y_LPARAM(args.lParam))
#define MIVORA_KEY_ARGS UINT(args.wParam), UINT(LOWORD(args.lParam)), UINT(HIWORD(args.lParam))
#define ON_WM_CREATE() \
    MIVORA_MAP_ENTRY(WM_CREATE, 0, 0, 0, Message, \
                     return self->OnCreate(reinterpret_cast<CREATESTRUCT*>(args.lParam));)
#define ON_WM_DESTROY() MIVORA_MAP_ENTRY(WM_DESTROY, 0, 0, 0, Message, self->OnDestroy(); return 0;)
#define ON_WM_CLOSE() MIVORA_MAP_ENTRY(WM_CLOSE, 0, 0, 0, Message, self->OnClose(); return 0;)
#define ON_WM_SIZE() \
    MIVORA_MAP_ENTRY(WM_SIZE, 0, 0, 0, Message, \
                     self->OnSize(UINT(args.wParam), LOWORD(args.lParam), HIWORD(args.lParam)); return 0;)
// WM_ERASEBKGND hands the handler a CDC on the paint event's painter (include platform/ui/DC.h).
#define ON_WM_PAINT() MIVORA_MAP_ENTRY(WM_PAINT, 0, 0, 0, Message, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() \
    MIVORA_MAP_ENTRY(WM_ERASEBKGND, 0, 0, 0, Message, \
                     CDC eraseDc(self->GetPaintPainter()); return self->OnEraseBkgnd(&eraseDc);)
#define ON_WM_TIMER() MIVORA_MAP_ENTRY(WM_TIMER, 0, 0, 0, Message, self->OnTimer(args.wParam); return 0;)
#define ON_WM_SETFOCUS() \
    MIVORA_MAP_ENTRY(WM_SETFOCUS, 0, 0, 0, Message, \
                     self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(args.wParam))); return 0;)
#define ON_WM_KILLFOCUS() \
    MIVORA_MAP_ENTRY(WM_KILLFOCUS, 0, 0, 0, Message, \
                     self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(args.wParam))); return 0;)
#define MIVORA_ON_MOUSE(message, fn) \
    MIVORA_MAP_ENTRY(message, 0, 0, 0, Message, self->fn(UINT(args.wParam), MIVORA_MOUSE_POINT); return 0;)
#define ON_WM_MOUSEMOVE() MIVORA_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() MIVORA_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() MIVORA_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() MIVORA_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() MIVORA_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() MIVORA_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEWHEEL() \
    MIVORA_MAP_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, Message, \
                     return self->OnMouseWheel(LOWORD(args.wParam), short(HIWORD(args.wParam)), MIVORA_MOUSE_POINT);)
#define ON_WM_KEYDOWN() MIVORA_MAP_ENTRY(WM_KEYDOWN, 0, 0, 0, Message, self->OnKeyDown(MIVORA_KEY_ARGS); return 0;)
#define ON_WM_KEYUP() MIVORA_MAP_ENTRY(WM_KEYUP, 0, 0, 0, Message, self->OnKeyUp(MIVORA_KEY_ARGS); return 0;)
#define ON_WM_CHAR() MIVORA_MAP_ENTRY(WM_CHAR, 0, 0, 0, Message, self->OnChar(MIVORA_KEY_ARGS); return 0;)
