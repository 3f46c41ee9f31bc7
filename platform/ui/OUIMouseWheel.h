#pragma once
// OUIMouseWheel: the process's wheel policy, and the hand-off of a wheel message to the window under the
// pointer. With always-scroll on, a view scrolls itself whatever window the pointer is over; with it off
// (pass-through), a view hands a wheel that is not over it to HandleMessage.
#include "platform/win/Point.h"
#include "platform/win/WinTypes.h"

class CWnd;

class OUIMouseWheel {
public:
    // The one of the process (user-interface thread).
    static OUIMouseWheel& Instance();

    // The policy number is kept for callers; always-scroll is what they act on.
    void SetPolicy(int policy) { m_policy = policy; }
    int GetPolicy() const { return m_policy; }
    void SetAlwaysScroll(bool on) { m_alwaysScroll = on; }
    bool GetAlwaysScroll() const { return m_alwaysScroll; }

    // Sends WM_MOUSEWHEEL (key flags, delta, the screen point) to the window of ours under screen. FALSE when
    // there is none, or it is from (a window never gets its own wheel back); else what the window answered.
    BOOL HandleMessage(UINT flags, short delta, const CPoint& screen, CWnd* from);
    // The window of ours under a screen point (the innermost that has a window), or null.
    static CWnd* WindowAt(const CPoint& screen);

private:
    int m_policy = 0;
    bool m_alwaysScroll = false;
};
