/*
 * Checks how a set of guides answers hit tests, moves, drops positions and goes through a property
 * tree, and how the hit tester uses the sets of a spread and a page. A set keeps its positions in
 * the order they were added; hit results are indices into that order, so the checks compare whole
 * lists and indices. Extents and hit windows are half-open, and many of the points lie right on an
 * edge or one unit beside it.
 */
#include "PageModelTestSupport.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/kernel/Variant.h"
#include "view/VHitTesterGuide.h"

#include <vector>

using namespace PageModelTest;

namespace {

constexpr long kTop = 1073741823;   // 2^30 - 1

CGuides Vertical(std::initializer_list<long> positions, const CRect& rect = CGuides::kWholeRange)
{
    CGuides guides(CGuides::kVertical, 1);
    guides.SetRect(rect);
    for (long p : positions)
        guides.Add(p);
    return guides;
}

} // namespace

TEST(Guides, ANewSetIsHorizontalEmptyAndSpansTheWholeRange)
{
    const CGuides guides;
    EXPECT_FALSE(guides.IsVertical());
    EXPECT_TRUE(guides.IsEmpty());
    EXPECT_TRUE(guides.IsInExtent(0));
    // The extent is half-open: 2^30 - 2 is still inside and 2^30 - 1 is not, while -2^30 at the
    // other end is inside.
    EXPECT_TRUE(guides.IsInExtent(kTop - 1));
    EXPECT_FALSE(guides.IsInExtent(kTop));
    EXPECT_TRUE(guides.IsInExtent(-kTop - 1));
}

TEST(Guides, HitTestFindsTheFirstGuideWithinTheToleranceInsideTheRect)
{
    // The window is c - 100 <= p < c + 100: closed on the left of the point, open on its right.
    const CGuides guides = Vertical({5000, 1000, 1050}, CRect(0, 0, 10000, 10000));
    // For the point 1149 the window runs from 1049 up to 1248, which holds the guide at 1050 but
    // not the one at 1000, so index 2 is expected.
    struct Case { const char* name; CPoint point; int expected; };
    const Case kCases[] = {
        {"100 left of a guide", {4900, 10}, -1},
        {"99 left of a guide", {4901, 10}, 0},
        {"on the guide", {5000, 10}, 0},
        {"100 right of a guide", {5100, 10}, 0},
        {"101 right of a guide", {5101, 10}, -1},
        {"both within: the earlier in the array wins", {1040, 10}, 1},
        {"only the later within", {1149, 10}, 2},
        {"right edge of the rect", {10000, 10}, -1},
        {"bottom edge of the rect", {5000, 10000}, -1},
        {"above the rect", {5000, -1}, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(guides.HitTest(c.point, 100), c.expected);
    }
}

TEST(Guides, AHorizontalSetHitsOnY)
{
    CGuides guides(CGuides::kHorizontal, 1);
    guides.Add(300);
    EXPECT_EQ(guides.HitTest(CPoint(900000, 310), 20), 0);
    EXPECT_EQ(guides.HitTest(CPoint(310, 900000), 20), -1);
    EXPECT_EQ(guides.GetGuideRect(0), CRect(CGuides::kWholeRange.left, 300, CGuides::kWholeRange.right, 301));
}

TEST(Guides, OffsetRoundsTheAmountHalfAwayFromZero)
{
    // The amount is returned and added to each position: -7.5 gives -8, and -5, 0, 10 become -13,
    // -8, 2. The 1000.0 for the other axis must leave a vertical set alone.
    struct Case { double dx; long amount; };
    const Case kCases[] = {{2.5, 3}, {-2.5, -3}, {0.4, 0}, {-0.4, 0}, {1.49, 1}, {-7.5, -8}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dx);
        CGuides guides = Vertical({-5, 0, 10});
        EXPECT_EQ(guides.Offset(c.dx, 1000.0), c.amount);
        EXPECT_EQ(guides.GetPositions(), (std::vector<long>{-5 + c.amount, c.amount, 10 + c.amount}));
    }
}

TEST(Guides, RemoveOutsideKeepsTheOrderOfThoseInside)
{
    // 5 and 500 lie outside; 100 goes as well, since the rect's right edge is not part of it,
    // while 10 on the left edge stays.
    CGuides guides = Vertical({5, 50, 500, 10, 100}, CRect(10, 0, 100, 10));
    guides.RemoveOutside();
    EXPECT_EQ(guides.GetPositions(), (std::vector<long>{50, 10}));
}

TEST(Guides, WritingAlwaysGivesDataVerticalAndRect)
{
    CGuides guides = Vertical({}, CRect(0, 0, 20, 30));
    EXPECT_EQ(WriteToText(guides), QStringLiteral("Data = \nVertical = 1\nRect = 0,0,20,30\n"));
    guides.Add(7);
    guides.Add(-3);
    CPtr<OCClassPropertySession> session = MakeSession(false, false);
    IClassProperty* fork = session->GetFork("document", true);
    guides.GetProperties(fork);
    // The set read into starts horizontal and empty, so what is checked below can only have come
    // from the tree.
    CGuides read;
    read.SetProperties(fork);
    EXPECT_TRUE(read.IsVertical());
    EXPECT_EQ(read.GetRect(), CRect(0, 0, 20, 30));
    EXPECT_EQ(read.GetPositions(), (std::vector<long>{7, -3}));
}

TEST(Guides, ATreeWithoutDataLeavesNoGuidesWhateverTheReader)
{
    for (const bool resets : {false, true}) {
        SCOPED_TRACE(resets);
        CPtr<OCClassPropertySession> session = MakeSession(false, resets);
        IClassProperty* fork = session->GetFork("document", true);
        // The set starts filled, so reading has to clear it. A resetting session also returns the
        // direction and the rect to their empty values; the other kind leaves both as they were.
        CGuides guides = Vertical({1, 2}, CRect(0, 0, 5, 5));
        guides.SetProperties(fork);
        EXPECT_TRUE(guides.IsEmpty());
        EXPECT_EQ(guides.IsVertical(), !resets);
        EXPECT_EQ(guides.GetRect(), resets ? CRect() : CRect(0, 0, 5, 5));
    }
}

TEST(GuideHitTester, SpreadGuidesHitAnywhereAndComeBeforePageGuides)
{
    CPtr<CSpread> spread(new CSpread);
    spread->GetVGuides().Add(5000000);
    CPtr<CPage> page(new CPage(CRect(0, 0, 720000, 720000)));
    page->GetVGuides().Add(5000010);
    page->GetHGuides().Add(100);

    CVHitTesterGuide far(CPoint(5000000, -9000000), 50);
    far.VisitSpread(spread.get());
    EXPECT_EQ(far.GetHitGuides(), &spread->GetVGuides()) << "a spread's guides span the whole range";
    EXPECT_EQ(far.GetHitIndex(), 0);

    CVHitTesterGuide onPage(CPoint(300, 120), 50);
    onPage.VisitPage(page.get());
    EXPECT_EQ(onPage.GetHitGuides(), &page->GetHGuides());
    EXPECT_EQ(onPage.GetHitIndex(), 0);

    // The y is exactly on the page's guide at 100, but x 800000 is past the page's right edge at
    // 720000, so nothing is hit.
    CVHitTesterGuide offPage(CPoint(800000, 100), 50);
    offPage.VisitPage(page.get());
    EXPECT_EQ(offPage.GetHitGuides(), nullptr) << "a page's guides end at the page";
    EXPECT_EQ(offPage.GetHitIndex(), -1);
}
