// Scrolling onto an area while a window covers part of the view: the scroll lands the area in the free part
// nearest to it, keeps a margin where there is room, and shows the start of what cannot fit.
#include "view/ScrollToShow.h"

#include <gtest/gtest.h>

namespace scroll_to_show_test {

// The shown rectangle after the scroll.
CRect Scrolled(const CRect& shown, const CSize& scroll)
{
    CRect moved = shown;
    moved.OffsetRect(scroll.cx, scroll.cy);
    return moved;
}

TEST(ScrollToShowTest, TheAreaLandsClearOfTheWindowWithTheShortestScroll)
{
    const CRect shown(0, 0, 1000, 800);
    struct Case {
        const char* name;
        CRect keepClear;
        CRect area;
        CSize scroll;
    };
    const Case kCases[] = {
        {"already clear", CRect(600, 0, 1000, 800), CRect(100, 100, 200, 120), CSize(0, 0)},
        {"nothing kept clear, area below", CRect(), CRect(100, 900, 200, 920), CSize(0, 130)},
        {"nothing kept clear, area above and left", CRect(), CRect(-300, -50, -200, -30), CSize(-310, -60)},
        // Under the window on the right: the free band on its left is reached by scrolling right.
        {"under the window", CRect(600, 0, 1000, 800), CRect(700, 100, 800, 120), CSize(210, 0)},
        // Off to the right beyond the window: the band left of it needs less than going round it.
        {"beyond the window", CRect(600, 0, 1000, 800), CRect(1500, 400, 1600, 420), CSize(1010, 0)},
        // A window over the top half: the area below it stays put, one above it scrolls into the lower band.
        {"window on top, area below", CRect(0, 0, 1000, 400), CRect(100, 500, 200, 520), CSize(0, 0)},
        {"window on top, area above", CRect(0, 0, 1000, 400), CRect(100, 100, 200, 120), CSize(0, -310)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CSize scroll = ScrollToShowArea(shown, c.keepClear, c.area, 10);
        EXPECT_EQ(scroll.cx, c.scroll.cx);
        EXPECT_EQ(scroll.cy, c.scroll.cy);
        CRect clear = c.keepClear;
        clear.OffsetRect(scroll.cx, scroll.cy);   // the window stays on screen while the paper moves
        EXPECT_TRUE(IsAreaShownClear(Scrolled(shown, scroll), clear, c.area));
    }
}

TEST(ScrollToShowTest, WithoutRoomTheAreaShowsFromItsStart)
{
    const CRect shown(0, 0, 1000, 800);
    // Wider than any band beside the window: inside the view, over the window (which then has to move).
    const CSize over = ScrollToShowArea(shown, CRect(300, 0, 700, 800), CRect(2000, 100, 2600, 120), 10);
    EXPECT_EQ(over.cx, 1610);
    EXPECT_EQ(over.cy, 0);
    // Taller than the view: its top comes to the top edge.
    const CSize tall = ScrollToShowArea(shown, CRect(), CRect(100, 1000, 200, 3000), 10);
    EXPECT_EQ(tall.cx, 0);
    EXPECT_EQ(tall.cy, 1000);
    // A band just wide enough gives up its margin rather than the area.
    const CSize snug = ScrollToShowArea(shown, CRect(100, 0, 1000, 800), CRect(500, 10, 600, 30), 10);
    EXPECT_EQ(snug.cx, 500);
}

} // namespace scroll_to_show_test
