/*
 * Checks that pages, guide sets and page hints survive being written to a property session and
 * read back, and how they treat missing or broken values. Most reading tests fill a fork by hand,
 * pass it to SetProperties and look at the object, while the round trips compare two written trees
 * as text. Whether a missing value is reset or kept depends on the session's mode, so each test
 * picks it through MakeSession. The rest covers the geometry: margins, guide shifts, clipping and
 * hit tests.
 */
#include "PageModelTestSupport.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "platform/kernel/Variant.h"

#include <memory>

using namespace PageModelTest;

namespace {

// Starts with every tested value set, so a reset can be told from a value that was never there.
CPtr<CPage> MakeGuidedPage()
{
    CPtr<CPage> page = MakePtr<CPage>(CRect(0, 0, 720000, 360000));
    page->SetMargins(CRect(36000, 18000, 0, 72000));
    page->GetVGuides().Add(100000);
    page->GetVGuides().Add(200000);
    page->GetHGuides().Add(50000);
    return page;
}

// Writes the object, reads it into a fresh one by class name and answers both trees.
template <class T>
std::pair<QString, QString> RoundTrip(T& object)
{
    // The object passes through PutObject and CreateObject, so the copy is built from the stored
    // class name. Both trees are then written in new sessions. If nothing usable is created, the
    // second text is empty and the caller's comparison fails too.
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutObject(&object, object.GetRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    EXPECT_TRUE(fork->CreateObject(handler, error)) << error;
    CPtr<T> copy(dynamic_cast<T*>(handler));
    EXPECT_TRUE(copy);
    if (!copy)
        return {Dump(fork), QString()};
    return {WriteToText(object), WriteToText(*copy)};
}

} // namespace

TEST(PageTest, WrittenAndReadBackKeepsRectMarginsAndBothGuideSets)
{
    CPtr<CPage> page = MakeGuidedPage();
    const auto [before, after] = RoundTrip(*page);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(before.contains(QStringLiteral("Rect = 0,0,720000,360000")));
    EXPECT_TRUE(before.contains(QStringLiteral("Data = 100000,200000")));
}

TEST(PageTest, ResettingReaderGivesAnEmptyRectWhenRectIsMissingOrMistyped)
{
    const CVariant kValues[] = {CVariant(), CVariant(QStringLiteral("not a rect")), CVariant(qint32(5))};
    for (const CVariant& value : kValues) {
        SCOPED_TRACE(value.ToString().toStdString());
        CPtr<OCClassPropertySession> session = MakeSession(false, true);
        IClassProperty* fork = session->GetFork("document", true);
        // An empty variant stands for the missing key, so nothing is put for it.
        if (!value.IsEmpty())
            fork->PutValue("Rect", value);
        // A key the page doesn't know must not make the reading fail.
        fork->PutValue("Unknown", CVariant(qint32(7)));
        CPtr<CPage> page = MakeGuidedPage();
        EXPECT_TRUE(page->SetProperties(fork));
        EXPECT_EQ(page->GetRect(), CRect());
        EXPECT_EQ(page->GetMargins(), CRect());
        EXPECT_EQ(page->GetVGuides().GetPositions().size(), 2u) << "an absent guide child leaves the set alone";
    }
}

TEST(PageTest, NonResettingReaderKeepsValuesItDoesNotFind)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, false);
    IClassProperty* fork = session->GetFork("document", true);
    CPtr<CPage> page = MakeGuidedPage();
    page->SetProperties(fork);
    EXPECT_EQ(page->GetRect(), CRect(0, 0, 720000, 360000));
    EXPECT_EQ(page->GetMargins(), CRect(36000, 18000, 0, 72000));
}

TEST(PageTest, MarginRectIsMeasuredInwardsFromEachEdge)
{
    CPtr<CPage> page = MakeGuidedPage();
    // The margins are distances, not coordinates: the right edge is 720000 - 0 and the bottom is
    // 360000 - 72000 = 288000.
    EXPECT_EQ(page->GetMarginRect(), CRect(36000, 18000, 720000, 288000));
}

TEST(PageTest, CopyGuidesAppendsToTheSameOrientationAndShiftsTheWholeSet)
{
    CPage target(CRect(0, 0, 100, 100));
    target.GetVGuides().Add(10);
    CGuides source(CGuides::kVertical, 1);
    source.Add(20);
    // Vertical guides use only the x shift, so the 1000 for y has no effect. The guide already in
    // the target moves as well: 10 + 5.5 gives 16 and 20 + 5.5 gives 26.
    target.CopyGuidesFrom(5.5, 1000.0, source);
    EXPECT_EQ(target.GetVGuides().GetPositions(), (std::vector<long>{16, 26})) << "x shift, rounded away from 0";
    EXPECT_TRUE(target.GetHGuides().GetPositions().empty());
}

TEST(GuidesTest, HitTestTable)
{
    CGuides vertical(CGuides::kVertical, 1);
    vertical.SetBounds(CRect(0, 0, 1000, 1000));
    // The two guides lie closer together than twice the tolerance, so some points are near both:
    // 102 is within 3 of each and gets index 0, while 105 is near 103 only.
    vertical.Add(100);
    vertical.Add(103);
    struct Case { CPoint point; int tolerance; int expected; };
    const Case kCases[] = {
        {{100, 5}, 3, 0},    // on the guide
        {{102, 5}, 3, 0},    // the first within tolerance wins
        {{97, 5}, 3, -1},    // p < c + tol fails at exactly tol above
        {{98, 5}, 3, 0},
        {{105, 5}, 3, 1},
        {{100, 1000}, 3, -1},   // bottom edge is outside the bounds
        {{500, 5}, 3, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(vertical.HitTest(c.point, c.tolerance), c.expected);
    }
}

TEST(GuidesTest, ClipToBoundsKeepsOrderAndDropsTheHighEdge)
{
    CGuides horizontal(CGuides::kHorizontal, 1);
    horizontal.SetBounds(CRect(0, 10, 50, 20));
    // Horizontal guides are y positions, and the bounds run from 10 up to but not including 20. So
    // 9 and 20 go, and the others stay in the order they were added.
    for (long p : {15L, 9L, 10L, 20L, 19L})
        horizontal.Add(p);
    horizontal.ClipToBounds();
    EXPECT_EQ(horizontal.GetPositions(), (std::vector<long>{15, 10, 19}));
    EXPECT_EQ(horizontal.GetGuideRect(0), CRect(0, 15, 50, 16));
    // Three guides are left, so index 3 is past the end and gives an empty rectangle.
    EXPECT_EQ(horizontal.GetGuideRect(3), CRect());
}

TEST(GuidesTest, BrokenDataKeepsTheReadableGuides)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    // Letters, an empty field and a number too large for 32 bits are each skipped without ending
    // the reading, so the 7 at the end still arrives.
    fork->PutValue("Data", CVariant(QStringLiteral("5,x,,99999999999,7")));
    CGuides guides(CGuides::kVertical, 1);
    guides.SetProperties(fork);
    EXPECT_EQ(guides.GetPositions(), (std::vector<long>{5, 7}));
}

TEST(PageHintTest, DefaultsWriteOnlyThePositionUnlessDefaultsAreWritten)
{
    CPageHint hint;
    // Cleared here so that the result doesn't depend on the text a new hint starts with.
    hint.SetText(QString());
    EXPECT_EQ(WriteToText(hint), QStringLiteral("Position = 0,0\n"));
    EXPECT_EQ(WriteToText(hint, true), QStringLiteral("Position = 0,0\nHint = \nType = 0\n"));
}

TEST(PageHintTest, ReadWithoutHintGivesAnEmptyTextAndRoundTripKeepsEverything)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    CPageHint read;
    read.SetProperties(fork);
    EXPECT_EQ(read.GetText(), QString());

    CPageHint hint;
    hint.SetPosition(CPoint(10, -20));
    hint.SetText(QStringLiteral("Fold here"));
    hint.SetType(5);
    const auto [before, after] = RoundTrip(hint);
    EXPECT_EQ(before, after);
    EXPECT_EQ(hint.GetIconId(), 0) << "an unknown kind is kept but has no icon";
}

TEST(PageHintTest, HitTestPrefersTheEarlierHintAndExcludesRightAndBottomEdges)
{
    CPageHints hints;
    for (CPoint at : {CPoint(0, 0), CPoint(10, 10)}) {
        CPtr<CPageHint> hint = MakePtr<CPageHint>();
        hint->SetPosition(at);
        hints.GetHints().push_back(hint);
    }
    // The hints cover 0 to 31 and 10 to 41 in both directions. Point 15,15 lies in both and gives
    // the first; 32,5 is just right of the first and above the second; 42,42 is just past the
    // second.
    const CSize size(32, 32);
    EXPECT_EQ(hints.HitTest(CPoint(15, 15), size), 0);
    EXPECT_EQ(hints.HitTest(CPoint(32, 5), size), -1);
    EXPECT_EQ(hints.HitTest(CPoint(40, 41), size), 1);
    EXPECT_EQ(hints.HitTest(CPoint(42, 42), size), -1);
}
