#pragma once
// Screens: where windows may go. Rectangles are in screen pixels (Qt's logical pixels); a monitor's work area
// is its available geometry, without the desktop's panels.
#include "platform/win/Rect.h"
#include "platform/win/WinMessages.h"

class CWnd;

// MonitorFromRect and MonitorFromWindow: what to answer when nothing matches.
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};

// The monitor that shows most of rect (nearest: the closest one when none shows any of it); null when there
// is no screen, or with MONITOR_DEFAULTTONULL when none shows any of it.
HMONITOR MonitorFromRect(const RECT& rect, DWORD flags = MONITOR_DEFAULTTONEAREST);
// The monitor of window's rectangle; null without a window.
HMONITOR MonitorFromWindow(const CWnd* window, DWORD flags = MONITOR_DEFAULTTONEAREST);
// The monitor's whole and work rectangles; FALSE for a monitor that is gone.
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);

// Whether some screen shows a usable part of rect: at least 50 × 50 pixels of it (all of it when smaller).
// An empty rectangle is on no screen.
bool OUIIsOnScreen(const RECT& rect);
// Moves rect, keeping its size where it fits, into the work area of the nearest monitor, margin pixels inside
// its edges (-1: at the edges); a rectangle larger than that space shrinks to it, a swapped one is put in order
// and an empty one fills the space. With centre, rect is centred in that space instead. True when rect changed;
// false (unchanged) without a screen.
bool OUIMoveToNearestMonitor(RECT& rect, int margin = -1, bool centre = false);
// The primary monitor; null without a screen.
HMONITOR OUIGetPrimaryMonitor();
// Centres rect, keeping its size, in monitor's work area. False (unchanged) for a monitor that is gone.
bool OUICentreToMonitor(HMONITOR monitor, RECT& rect);
// Moves window so that it no longer covers avoid (screen pixels): beside it below, above, right or left,
// whichever moves it least while it stays in its monitor's work area. True when it moved (and repainted);
// false when it did not cover avoid, or no place fits.
bool OUIMoveToAvoid(CWnd* window, const RECT& avoid);

namespace Kernel {
// The primary monitor's work area; empty without a screen.
CRect SPIGetWorkArea();
} // namespace Kernel
