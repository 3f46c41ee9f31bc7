/*
 * Checks the helpers that judge whether a rectangle shows on a monitor and that bring back, centre
 * or shift one. Expected values are worked out from the primary screen's available geometry, read
 * afresh in each test, so most cases follow the size of the screen in use. The first two tests run
 * tables of rectangles, and the second feeds its results back to the on-screen check so that both
 * helpers must agree. The last test needs a real shown window, because it compares the window's
 * position before and after a move.
 */
#include "platform/ui/OUIMonitor.h"

#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

// The test screen's work area, as a RECT.
CRect monitorTestWorkArea()
{
    // QRect::right() is left + width - 1, while a RECT's right edge lies one past the last pixel.
    // Adding the width avoids being one short: a screen 800 wide at 0 gives 800, not 799.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    return CRect(work.left(), work.top(), work.left() + work.width(), work.top() + work.height());
}

CRect monitorOffsetRect(const CRect& rect, LONG dx, LONG dy)
{
    // OffsetRect changes the rectangle it is called on, so a copy is shifted and the caller's
    // stays as it was.
    CRect moved = rect;
    moved.OffsetRect(dx, dy);
    return moved;
}

TEST(MonitorTest, ARectangleIsOnScreenWhenAUsablePartOfItShows)
{
    const CRect work = monitorTestWorkArea();
    const CRect window(work.left + 100, work.top + 100, work.left + 400, work.top + 300);
    struct Case {
        const char* what;
        CRect rect;
        bool onScreen;
    };
    // The shifts put one edge of the window a set distance inside the work area: moving by
    // work.right - 60 - window.left leaves the left edge at work.right - 60. A strip of 60 pixels
    // counts as usable and one of 10 does not, yet a 20 by 20 rectangle wholly inside passes.
    // Empty and swapped rectangles fail although their corners lie on the screen.
    const Case kCases[] = {
        {"inside", window, true},
        {"small, inside", CRect(work.left + 5, work.top + 5, work.left + 25, work.top + 25), true},
        {"60 pixels in at the right", monitorOffsetRect(window, work.right - 60 - window.left, 0), true},
        {"10 pixels in at the right", monitorOffsetRect(window, work.right - 10 - window.left, 0), false},
        {"10 pixels in at the bottom", monitorOffsetRect(window, 0, work.bottom - 10 - window.top), false},
        {"beyond the left edge", monitorOffsetRect(window, -2000, 0), false},
        {"far away", CRect(20000, 20000, 20300, 20200), false},
        {"empty", CRect(work.left + 10, work.top + 10, work.left + 10, work.top + 50), false},
        {"swapped", CRect(work.left + 300, work.top + 300, work.left + 100, work.top + 100), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OUIIsOnScreen(c.rect), c.onScreen);
    }
}

TEST(MonitorTest, AnOffScreenPlacementMovesToTheNearestWorkAreaWithItsMargin)
{
    const CRect work = monitorTestWorkArea();
    struct Case {
        const char* what;
        CRect rect;
        int margin;
        CRect expected;
        bool moved;
    };
    // Size is kept where it fits: 300 wide with a margin of 50 ends at work.right - 50 and starts
    // at work.right - 350, and the top, already in range, stays. A rectangle too large or empty
    // takes the whole work area less the margin. A margin of -1 counts as none, and swapped
    // corners are put in order first. In the last case, adding 50 to 2147483600 would pass the
    // largest 32-bit value, 2147483647.
    const Case kCases[] = {
        {"off to the right", CRect(work.right + 500, work.top + 100, work.right + 800, work.top + 300), 50,
         CRect(work.right - 350, work.top + 100, work.right - 50, work.top + 300), true},
        {"off above and left", CRect(work.left - 900, work.top - 700, work.left - 700, work.top - 600), 50,
         CRect(work.left + 50, work.top + 50, work.left + 250, work.top + 150), true},
        {"larger than the screen", CRect(work.left - 10, work.top - 10, work.right + 400, work.bottom + 400), 50,
         CRect(work.left + 50, work.top + 50, work.right - 50, work.bottom - 50), true},
        {"already inside", CRect(work.left + 60, work.top + 60, work.left + 200, work.top + 200), 50,
         CRect(work.left + 60, work.top + 60, work.left + 200, work.top + 200), false},
        {"no margin", CRect(work.right + 500, work.top + 100, work.right + 800, work.top + 300), -1,
         CRect(work.right - 300, work.top + 100, work.right, work.top + 300), true},
        {"swapped corners", CRect(work.right + 800, work.top + 300, work.right + 500, work.top + 100), 50,
         CRect(work.right - 350, work.top + 100, work.right - 50, work.top + 300), true},
        {"empty", CRect(work.right + 500, work.top + 100, work.right + 500, work.top + 100), 50,
         CRect(work.left + 50, work.top + 50, work.right - 50, work.bottom - 50), true},
        {"at the far end of the number range", CRect(2147483000, 2147483000, 2147483600, 2147483400), 50,
         CRect(work.right - 650, work.bottom - 450, work.right - 50, work.bottom - 50), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The helper writes its answer into the rectangle, so it works on a copy of the constant
        // table entry.
        RECT rect = c.rect;
        EXPECT_EQ(OUIMoveToNearestMonitor(rect, c.margin, false), c.moved);
        EXPECT_EQ(CRect(rect), c.expected);
        EXPECT_TRUE(OUIIsOnScreen(rect));
    }
}

TEST(MonitorTest, WorkAreaPrimaryMonitorAndCentring)
{
    const CRect work = monitorTestWorkArea();
    EXPECT_EQ(Kernel::SPIGetWorkArea(), work);

    const HMONITOR primary = OUIGetPrimaryMonitor();
    ASSERT_NE(primary, nullptr);
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfo(primary, &info));
    EXPECT_EQ(CRect(info.rcWork), work);
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    // With MONITOR_DEFAULTTONULL a rectangle that touches no monitor gives null; without the
    // second argument the same rectangle falls back to the primary monitor.
    EXPECT_EQ(MonitorFromRect(CRect(20000, 20000, 20010, 20010), MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromRect(CRect(20000, 20000, 20010, 20010)), primary);

    RECT about{0, 0, 599, 337};
    ASSERT_TRUE(OUICentreToMonitor(primary, about));
    EXPECT_EQ(about.right - about.left, 599);
    EXPECT_EQ(about.bottom - about.top, 337);
    // An odd spare width cannot be halved evenly, and the extra pixel goes to the right. A work
    // area 800 wide leaves 201: 100 on the left and 101 on the right, so the remainder of 1 is
    // taken off before comparing.
    EXPECT_EQ(about.left - work.left, work.right - about.right - (work.Width() - 599) % 2);
    EXPECT_FALSE(OUICentreToMonitor(reinterpret_cast<HMONITOR>(std::uintptr_t{8}), about));
}

TEST(MonitorTest, AWindowMovesOutOfTheWayOfAnArea)
{
    const CRect work = monitorTestWorkArea();
    CWnd window;
    const CRect place(work.left + 100, work.top + 100, work.left + 300, work.top + 200);
    ASSERT_TRUE(window.Create(nullptr, QString(), 0, place, nullptr, 0));
    window.ShowWindow(SW_SHOW);
    // The position is read back from the shown window rather than taken from the requested place,
    // so the comparison rests on where it really is.
    RECT before;
    window.GetWindowRect(&before);

    // An area elsewhere: nothing moves.
    EXPECT_FALSE(OUIMoveToAvoid(&window, CRect(work.left + 400, work.top + 300, work.left + 450, work.top + 350)));
    // An area over its upper part: the nearest free place is below it (above would be 90 pixels away).
    const CRect avoid(work.left + 150, work.top + 110, work.left + 250, work.top + 140);
    // The window covers 100 to 200 down from the work area's top and the area ends at 140, so
    // going below costs 40 pixels. Going left or right would cost 150.
    ASSERT_TRUE(OUIMoveToAvoid(&window, avoid));
    RECT after;
    window.GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, avoid.bottom);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

} // namespace
