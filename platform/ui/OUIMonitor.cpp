/*
 * Answers which screen a rectangle or window belongs to, and moves rectangles and windows into a
 * screen's work area. RECTs are turned into QRects on the way in and back on the way out, and
 * screenForRect makes the choice of screen for the lookups and for both nearest-monitor moves.
 * Screens are asked for afresh in each call and nothing is cached, so a result holds only until
 * the screen layout changes.
 */
#include "platform/ui/OUIMonitor.h"

#include "platform/ui/Wnd.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// The least of a rectangle a screen must show for it to count as on that screen.
constexpr int kMonitorVisibleSide = 50;

QRect toQRect(const RECT& rect)
{
    // A RECT's right and bottom lie one past the last pixel, while QRect::right() is the last
    // pixel itself, so the conversion goes through the size: left 10 and right 110 give width 100
    // and right() 109.
    return QRect(QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top));
}

RECT toRect(const QRect& rect)
{
    // Adding the width to left restores the exclusive edge; right() would make the result one
    // pixel too small.
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A handle is the screen itself; one that is no longer attached answers null.
QScreen* screenOfHandle(HMONITOR monitor)
{
    // The handle is compared with the attached screens and not dereferenced, so a handle whose
    // screen has gone can be passed in.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (reinterpret_cast<HMONITOR>(screen) == monitor)
            return screen;
    }
    return nullptr;
}

HMONITOR handleOfScreen(QScreen* screen)
{
    return reinterpret_cast<HMONITOR>(screen);
}

std::int64_t overlapArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    // Widened before the multiplication, so that the product is computed in 64 bits.
    return both.isEmpty() ? 0 : std::int64_t(both.width()) * both.height();
}

// The squared distance from the rectangle's centre to the nearest point of the screen.
std::int64_t distanceToScreen(const QRect& rect, const QRect& screen)
{
    // Each axis counts 0 while the centre lies within the screen's span. A centre at (2000, 500)
    // beside a screen of 1920 x 1080 at the origin gives dx = 2000 - 1919 = 81 and dy = 0, so
    // 6561.
    const QPoint centre = rect.center();
    const std::int64_t dx = centre.x() < screen.left()    ? screen.left() - centre.x()
                            : centre.x() > screen.right() ? centre.x() - screen.right()
                                                          : 0;
    const std::int64_t dy = centre.y() < screen.top()      ? screen.top() - centre.y()
                            : centre.y() > screen.bottom() ? centre.y() - screen.bottom()
                                                           : 0;
    return dx * dx + dy * dy;
}

QScreen* screenForRect(const QRect& rect, DWORD flags)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return nullptr;
    QScreen* best = nullptr;
    std::int64_t bestArea = 0;
    for (QScreen* screen : screens) {
        const std::int64_t area = overlapArea(rect, screen->geometry());
        // Strictly greater: a screen without overlap is not chosen here, and of two equal overlaps
        // the earlier in Qt's list wins.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best || flags == MONITOR_DEFAULTTONULL)
        return best;
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return QGuiApplication::primaryScreen();
    // Reached when no screen overlaps rect and the flags are neither of the other two values, so
    // an unknown flag acts as nearest.
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (QScreen* screen : screens) {
        const std::int64_t distance = distanceToScreen(rect, screen->geometry());
        if (distance < bestDistance) {
            best = screen;
            bestDistance = distance;
        }
    }
    return best;
}

// Places a span of length inside [low, high), as close to where it starts as it fits.
void fitSpan(LONG& start, LONG& length, LONG low, LONG high, bool centre)
{
    // The length is cut first, because the clamp below needs low <= high - length. With low 0,
    // high 300, start 250 and length 100 the span moves to 200; a length of 500 becomes 300 and
    // starts at 0.
    length = std::min(length, std::max<LONG>(high - low, 0));
    start = std::clamp(start, std::numeric_limits<LONG>::min() / 2, std::numeric_limits<LONG>::max() / 2);
    if (centre)
        start = low + (high - low - length) / 2;
    else
        start = std::clamp(start, low, high - length);
}

} // namespace

HMONITOR MonitorFromRect(const RECT& rect, DWORD flags)
{
    return handleOfScreen(screenForRect(toQRect(rect), flags));
}

HMONITOR MonitorFromWindow(const CWnd* window, DWORD flags)
{
    if (!window || !window->GetSafeHwnd())
        return nullptr;
    RECT rect;
    window->GetWindowRect(&rect);
    return MonitorFromRect(rect, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info)
{
    QScreen* screen = screenOfHandle(monitor);
    if (!screen || !info)
        return FALSE;
    info->rcMonitor = toRect(screen->geometry());
    info->rcWork = toRect(screen->availableGeometry());
    info->dwFlags = screen == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

bool OUIIsOnScreen(const RECT& rect)
{
    const QRect wanted = toQRect(rect);
    // Without this test a rectangle of zero width and height would need 0 pixels and pass on the
    // first screen.
    if (wanted.isEmpty())
        return false;
    // The limit is per side: a 30 x 200 rectangle needs 30 x 50 visible. The pixels must also be
    // on one screen, as parts shown on two screens are not added up.
    const int needWidth = std::min(wanted.width(), kMonitorVisibleSide);
    const int needHeight = std::min(wanted.height(), kMonitorVisibleSide);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = wanted.intersected(screen->geometry());
        if (shown.width() >= needWidth && shown.height() >= needHeight)
            return true;
    }
    return false;
}

bool OUIMoveToNearestMonitor(RECT& rect, int margin, bool centre)
{
    QScreen* screen = screenForRect(toQRect(rect), MONITOR_DEFAULTTONEAREST);
    if (!screen)
        return false;
    const QRect work = screen->availableGeometry();
    // A negative margin becomes 0, and half the shorter side is the most allowed, so the inset
    // edges cannot cross: a work area of 1920 x 1040 permits at most 520.
    const int inset = std::clamp(margin, 0, std::min(work.width(), work.height()) / 2);
    const RECT before = rect;
    // A stored rectangle may come swapped or empty: swapped corners are put in order, and one without area
    // takes all the space there is.
    CRect wanted(rect);
    wanted.NormalizeRect();
    LONG left = wanted.left;
    LONG top = wanted.top;
    // The largest LONG stands for "as much as there is": fitSpan cuts it to the space between the
    // insets.
    LONG width = wanted.IsRectEmpty() ? std::numeric_limits<LONG>::max() : wanted.Width();
    LONG height = wanted.IsRectEmpty() ? std::numeric_limits<LONG>::max() : wanted.Height();
    // The upper bound is left plus width, not right(), because fitSpan expects an exclusive end.
    fitSpan(left, width, work.left() + inset, work.left() + work.width() - inset, centre);
    fitSpan(top, height, work.top() + inset, work.top() + work.height() - inset, centre);
    rect = RECT{left, top, left + width, top + height};
    return !(rect == before);
}

HMONITOR OUIGetPrimaryMonitor()
{
    return handleOfScreen(QGuiApplication::primaryScreen());
}

bool OUICentreToMonitor(HMONITOR monitor, RECT& rect)
{
    QScreen* screen = screenOfHandle(monitor);
    if (!screen)
        return false;
    const QRect work = screen->availableGeometry();
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // The size is not reduced to fit, so a larger rectangle sticks out on both sides: width 1200
    // in a work area of 1000 starting at 0 gives left -100.
    const LONG left = work.left() + (work.width() - width) / 2;
    const LONG top = work.top() + (work.height() - height) / 2;
    rect = RECT{left, top, left + width, top + height};
    return true;
}

bool OUIMoveToAvoid(CWnd* window, const RECT& avoid)
{
    if (!window || !window->GetSafeHwnd())
        return false;
    RECT current;
    window->GetWindowRect(&current);
    const QRect place = toQRect(current);
    const QRect keepClear = toQRect(avoid);
    // Rectangles that merely touch at an edge do not intersect, so the window then stays where it
    // is.
    if (!place.intersects(keepClear))
        return false;
    QScreen* screen = screenForRect(place, MONITOR_DEFAULTTONEAREST);
    if (!screen)
        return false;
    const QRect work = screen->availableGeometry();
    // Each candidate shifts the window along one axis, just far enough to touch avoid without
    // covering it.
    const QPoint candidates[] = {
        QPoint(place.left(), keepClear.bottom() + 1),                  // below
        QPoint(place.left(), keepClear.top() - place.height()),        // above
        QPoint(keepClear.right() + 1, place.top()),                    // right
        QPoint(keepClear.left() - place.width(), place.top()),         // left
    };
    std::optional<QPoint> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QPoint& candidate : candidates) {
        const QRect moved(candidate, place.size());
        // A place that sticks out of the work area even partly is dropped, so a window larger than
        // that area is not moved.
        if (!work.contains(moved))
            continue;
        // With avoid at (100, 100) to (200, 150) and a 50 x 20 window at (120, 120), below costs
        // 30, above 40, right 80 and left 70, so it goes to (120, 150). On a tie the earlier
        // candidate stays.
        const int distance = (candidate - place.topLeft()).manhattanLength();
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best)
        return false;
    QWidget* widget = window->GetWidget();
    // The chosen point is in screen coordinates, but a child widget is positioned relative to its
    // parent.
    if (widget->isWindow())
        widget->move(*best);
    else
        widget->move(widget->parentWidget()->mapFromGlobal(*best));
    widget->update();
    return true;
}

namespace Kernel {

CRect SPIGetWorkArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? CRect(toRect(screen->availableGeometry())) : CRect();
}

} // namespace Kernel
