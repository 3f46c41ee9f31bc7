/*
 * Checks the mapping between paper units and client pixels together with the zoom, scroll position
 * and scroll bars that depend on it. Most tests start from one standard view, change its zoom or
 * position and compare points in both directions. The rest push it to its limits: zooms outside
 * the range, paper near the end of the int range, scrolling past the edges and a client without
 * size.
 */
#include "platform/geom/O2DScrollGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A 800 by 600 client over a paper of 40 by 30 inches at 96 dpi, scrolled to the paper's top left.
O2DScrollGeometry MakeScrollGeometry()
{
    O2DScrollGeometry g(96);
    // An inch is 72000 units, so the paper is 2880000 by 2160000. At 96 dpi and 100 % one pixel
    // covers 750 units.
    g.SetPaperRect(CRect(0, 0, 40 * 72000, 30 * 72000));
    g.SetClientSize(CSize(800, 600));
    g.UpdateZoomRange(1, 5000, 100, CSize(72000, 72000));
    // Scrolling comes last because its clamping depends on both the paper and the client size.
    g.ScrollTo(CPoint(0, 0));
    return g;
}

} // namespace

TEST(ScrollGeometryTest, ClientPointToPaperPointAtZooms)
{
    struct Case { int percent; CPoint client; CPoint paper; };
    // At 100 % 96 pixels span an inch: 5 px = 3750 units.
    const Case kCases[] = {
        {100, {0, 0}, {0, 0}},
        {100, {5, 5}, {3750, 3750}},
        {100, {96, 192}, {72000, 144000}},
        {200, {96, 0}, {36000, 0}},
        {50, {96, 0}, {144000, 0}},
        {1, {1, 1}, {75000, 75000}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.percent);
        O2DScrollGeometry g = MakeScrollGeometry();
        g.SetZoom(c.percent, 100);
        // A zoom without an anchor holds the client centre and so shifts the top left corner. It
        // is put back before points are compared.
        g.ScrollTo(CPoint(0, 0));
        EXPECT_EQ(g.ClientToPaper(c.client), c.paper);
        EXPECT_EQ(g.PaperToClient(c.paper), c.client);
    }
}

TEST(ScrollGeometryTest, TransformsAreAnExactInversePair)
{
    O2DScrollGeometry g = MakeScrollGeometry();
    g.SetZoom(137, 100);
    g.ScrollTo(CPoint(123456, 654321));
    // Going to the client and back must cancel out to the identity, within 1e-9 for rounding.
    O2DLtGeneral both = g.GetViewToClient();
    both += g.GetClientToView();
    EXPECT_TRUE(both.IsAlmostEqual(O2DLtGeneral(), 1e-9));
    CPoint p(250000, 700000);
    g.GetViewToClient().ApplyTo(p);
    // The matrix and the direct call have to agree on the pixel, or things drawn through one would
    // not line up with positions computed by the other.
    EXPECT_EQ(p, g.PaperToClient(CPoint(250000, 700000)));
}

TEST(ScrollGeometryTest, AnchoredZoomKeepsTheAnchorsPixel)
{
    O2DScrollGeometry g = MakeScrollGeometry();
    g.ScrollTo(CPoint(360000, 360000));
    const CPoint anchor(500000, 420000);
    const CPoint pixel = g.PaperToClient(anchor);
    // The zooms follow each other on one view, and the pixel was taken before the first. Small
    // shifts would add up and show.
    for (const int percent : {125, 400, 33, 100}) {
        SCOPED_TRACE(percent);
        g.SetZoom(percent, 100, &anchor);
        EXPECT_EQ(g.GetZoom(100), percent);
        EXPECT_EQ(g.PaperToClient(anchor), pixel);
    }
    // Without an anchor the client centre keeps its paper point.
    const CPoint centre = g.ClientToPaper(CPoint(400, 300));
    g.SetZoom(300, 100);
    EXPECT_EQ(g.ClientToPaper(CPoint(400, 300)), centre);
}

TEST(ScrollGeometryTest, ZoomIsClampedToItsRange)
{
    O2DScrollGeometry g = MakeScrollGeometry();
    struct Case { int value; int scale; int percent; };
    // The zoom is value / scale: 1 / 1000 is 0.1 % and rises to the lower limit of 1 %, while 50 /
    // 1 is 5000 % and just reaches the upper one.
    const Case kCases[] = {{0, 100, 1}, {-20, 100, 1}, {1, 1000, 1}, {9000, 100, 5000}, {50, 1, 5000}, {5000, 100, 5000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        g.SetZoom(c.value, c.scale);
        EXPECT_EQ(g.GetZoom(100), c.percent);
    }
}

TEST(ScrollGeometryTest, ZoomForRectIsWhatZoomToRectSets)
{
    // Besides ordinary rectangles there is one of 5 units, one far larger than the paper and one
    // whose left lies right of its right edge.
    const CRect kRects[] = {CRect(0, 0, 72000, 72000), CRect(100000, 50000, 900000, 200000),
                            CRect(5, 5, 10, 10), CRect(0, 0, 2000000000, 2000000000), CRect(900000, 0, 100000, 72000)};
    for (const CRect& r : kRects) {
        for (const bool in : {true, false}) {
            SCOPED_TRACE(testing::Message() << r.left << "," << r.top << " in " << in);
            // Each pass needs a fresh view, because zooming out depends on the zoom already set.
            O2DScrollGeometry g = MakeScrollGeometry();
            const int expected = g.GetZoomForRect(r, in, 1000);
            g.SetZoomToRect(r, in);
            EXPECT_EQ(g.GetZoom(1000), expected);
            EXPECT_GE(g.GetZoom(100), 1);
            EXPECT_LE(g.GetZoom(100), 5000);
        }
    }
    // An inch square fits 600 pixels of height: 625 %.
    O2DScrollGeometry g = MakeScrollGeometry();
    // At 100 % the square is 96 pixels. The height allows 600 / 96 = 6.25 and the width 800 / 96 =
    // 8.33, and the smaller one wins. The rectangle's middle then sits at the client centre.
    g.SetZoomToRect(CRect(0, 0, 72000, 72000), true);
    EXPECT_EQ(g.GetZoom(100), 625);
    EXPECT_EQ(g.PaperToClient(CPoint(36000, 36000)), CPoint(400, 300));
    // Zooming out by the same rectangle from 625 % gives 625 / (625 / 625) = 625; from 200 % it is 200 * 200 / 625.
    g.SetZoom(200, 100);
    g.SetZoomToRect(CRect(0, 0, 72000, 72000), false);
    EXPECT_EQ(g.GetZoom(100), 64);
}

TEST(ScrollGeometryTest, BorderLeavesPixelsClear)
{
    O2DScrollGeometry g = MakeScrollGeometry();
    const CRect page(0, 0, 8 * 72000, 6 * 72000);
    // The page is 768 by 576 pixels at 100 %. With 12 pixels kept on each side, 776 by 576 remain,
    // so the height sets the zoom.
    g.SetZoomToRectWithBorder(page, 12);
    const CRect onScreen = g.PaperToClient(page);
    EXPECT_GE(onScreen.left, 12 - 1);
    EXPECT_GE(onScreen.top, 12 - 1);
    EXPECT_LE(onScreen.right, 800 - 12 + 1);
    EXPECT_LE(onScreen.bottom, 600 - 12 + 1);
    // At least one axis must be tight, otherwise a needlessly small zoom would pass the checks
    // above.
    EXPECT_TRUE(onScreen.left <= 13 || onScreen.top <= 13);
}

TEST(ScrollGeometryTest, FarOffPaperAtTheZoomLimitsStaysInRange)
{
    // Spreads stacked far down: the paper runs to almost the end of the int32 range.
    O2DScrollGeometry g(96);
    g.SetPaperRect(CRect(-1440000, -288000, 2000000, 2100000000));
    g.SetClientSize(CSize(1920, 1080));
    g.UpdateZoomRange(1, 5000, 100, CSize(72000, 72000));
    for (const int percent : {1, 5000}) {
        SCOPED_TRACE(percent);
        g.SetZoom(percent, 100);
        g.SetScrollCenter(CPoint(0, 2099000000));
        // This rectangle is 4000000000 units wide, more than a 32-bit int can hold, so its width
        // cannot be formed in int before scaling.
        const CRect far = g.PaperToClient(CRect(-2000000000, -2000000000, 2000000000, 2100000000));
        EXPECT_LE(far.left, 0);
        EXPECT_GE(far.right, 1920);
        // A coordinate that wrapped around would put the bottom above the top.
        EXPECT_GT(far.bottom, far.top);
        const CRect back = g.GetPaperClientRect();
        EXPECT_GT(back.Width(), 0);
        EXPECT_LT(back.top, back.bottom);
        const O2DScrollGeometry::Bar bar = g.GetVerticalBar();
        EXPECT_GE(bar.range, bar.page);
        EXPECT_GE(bar.position, 0);
        // The position stays within what the page leaves of the range, at both zoom limits.
        EXPECT_LE(bar.position, bar.range - bar.page);
    }
}

TEST(ScrollGeometryTest, ScrollingIsClampedAndTheBarsFollow)
{
    O2DScrollGeometry g = MakeScrollGeometry();
    g.ScrollTo(CPoint(-100000000, -100000000));
    // The client centre may go half a client beyond the paper's edge, no further.
    EXPECT_EQ(g.ClientToPaper(CPoint(400, 300)), g.ClientToPaper(CPoint(0, 0)) + CSize(300000, 225000));
    EXPECT_EQ(g.ClientToPaper(CPoint(800, 600)), CPoint(0, 0));
    EXPECT_EQ(g.GetHorizontalBar().position, 0);
    struct Case { unsigned code; int dx; };
    // The low byte drives the horizontal move, so 0xFF01 steps like 1. The order matters: the
    // backward step of 50 works because earlier rows have moved away from position 0, where it
    // would be clamped.
    const Case kCases[] = {{1, 50}, {3, 750}, {0, -50}, {0xFF01, 50}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        const O2DScrollGeometry::Bar before = g.GetHorizontalBar();
        EXPECT_TRUE(g.OnScroll(c.code, 0, true));
        EXPECT_EQ(g.GetHorizontalBar().position - before.position, c.dx);
    }
    // Without doScroll nothing moves.
    const O2DDblPoint origin = g.GetOrigin();
    // The call still returns true although nothing moves, so the result alone does not tell that
    // the view has scrolled.
    EXPECT_TRUE(g.OnScroll(0x0100 | 0xFF, 0, false));
    EXPECT_EQ(g.GetOrigin().y, origin.y);
    // Bottom: the paper's bottom edge meets the client's top edge at the end of the range.
    g.OnScroll(0x07FF, 0, true);
    EXPECT_EQ(g.ClientToPaper(CPoint(0, 0)).y, 30 * 72000);
}

TEST(ScrollGeometryTest, ZeroSizedClientIsHarmless)
{
    O2DScrollGeometry g = MakeScrollGeometry();
    g.SetClientSize(CSize(0, 0));
    // Fitting into no pixels would mean a zoom of zero, and the zoom stays at 100 % instead.
    g.SetZoomToRect(CRect(0, 0, 72000, 72000), true);
    g.SetZoomToRectWithBorder(CRect(0, 0, 72000, 72000), 12);
    EXPECT_EQ(g.GetZoom(100), 100);
    EXPECT_TRUE(g.GetRectForZoom(400).IsRectEmpty());
    const O2DScrollGeometry::Bar bar = g.GetHorizontalBar();
    EXPECT_EQ(bar.page, 0);
    // Negative sizes are stored as zero.
    g.SetClientSize(CSize(-5, -5));
    EXPECT_EQ(g.GetClientSize(), CSize(0, 0));
}
