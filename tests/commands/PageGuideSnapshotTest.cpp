// The page guide snapshot: guides kept relative to their page's corner across a change of the pages, the
// spread's guides kept with the spread's first page, and page guides that leave a shrunk page going to the spread.
#include "CommandTestSupport.h"

#include "commands/CmdPageSetup.h"
#include "commands/PageGuideSnapshot.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"

using namespace CommandTest;

namespace {

using Guides = std::vector<long>;

class PageGuideSnapshotTest : public DocFixture {
protected:
    // A spread with one page per rectangle.
    CPtr<CSpread> SpreadOfPages(std::initializer_list<CRect> rects)
    {
        CPtr<CSpread> spread = AddSpread();
        while (spread->GetPageCount() > 0)
            spread->RemovePage(0);
        for (const CRect& rect : rects)
            spread->InsertPage(spread->GetPageCount(), MakePtr<CPage>(rect));
        return spread;
    }
    // What the page model's change does to the guides: the pages move, the old guides stay where they were
    // until the snapshot clears them.
    void MovePage(const CPtr<CSpread>& spread, int index, const CRect& rect) { spread->GetPage(index)->SetRect(rect); }
    void RestoreInto(const PageGuideSnapshot& snapshot)
    {
        snapshot.ClearCovered(doc);
        snapshot.Restore(doc);
    }
};

TEST_F(PageGuideSnapshotTest, GuidesFollowTheirPageAndTheSpreadsFollowItsFirstPage)
{
    const CPtr<CSpread> spread = SpreadOfPages({CRect(0, 0, 10000, 8000), CRect(10000, 0, 20000, 8000)});
    spread->GetPage(0)->GetHGuides().Add(1000);
    spread->GetPage(0)->GetVGuides().Add(2000);
    spread->GetPage(1)->GetVGuides().Add(12000);
    spread->GetHGuides().Add(-500);
    spread->GetVGuides().Add(30000);

    PageGuideSnapshot snapshot;
    snapshot.Capture(doc);
    ASSERT_EQ(snapshot.GetRecords().size(), 2u);
    EXPECT_EQ(snapshot.GetRecords()[0].spreadVertical, Guides{30000});
    EXPECT_FALSE(snapshot.GetRecords()[1].spreadHorizontal.has_value());   // only the first page has them
    EXPECT_FALSE(snapshot.GetRecords()[1].pageHorizontal.has_value());     // an empty set records nothing

    MovePage(spread, 0, CRect(100, 200, 10100, 8200));
    MovePage(spread, 1, CRect(10100, 200, 20100, 8200));
    RestoreInto(snapshot);
    EXPECT_EQ(spread->GetPage(0)->GetHGuides().GetPositions(), Guides{1200});
    EXPECT_EQ(spread->GetPage(0)->GetVGuides().GetPositions(), Guides{2100});
    EXPECT_EQ(spread->GetPage(1)->GetVGuides().GetPositions(), Guides{12100});
    EXPECT_EQ(spread->GetHGuides().GetPositions(), Guides{-300});
    EXPECT_EQ(spread->GetVGuides().GetPositions(), Guides{30100});
}

TEST_F(PageGuideSnapshotTest, RestoreCases)
{
    struct Case {
        const char* name;
        CRect newRect;         // the page's rectangle after the change
        Guides pageVertical;   // expected
        Guides spreadVertical;
    };
    const Case cases[] = {
        {"page moved", CRect(100, 200, 10100, 8200), {3100, 9100}, {}},
        {"page shrunk: the far guide leaves it for the spread", CRect(0, 0, 5000, 8000), {3000}, {9000}},
        {"guide on the new right edge is outside (high edge out)", CRect(0, 0, 9000, 8000), {3000}, {9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        const CPtr<CSpread> spread = SpreadOfPages({CRect(0, 0, 10000, 8000)});
        spread->GetPage(0)->GetVGuides().GetPositions() = {3000, 9000};
        PageGuideSnapshot snapshot;
        snapshot.Capture(doc);
        MovePage(spread, 0, c.newRect);
        RestoreInto(snapshot);
        EXPECT_EQ(spread->GetPage(0)->GetVGuides().GetPositions(), c.pageVertical);
        EXPECT_EQ(spread->GetVGuides().GetPositions(), c.spreadVertical);
    }
}

TEST_F(PageGuideSnapshotTest, FewerRecordsThanPagesStopsAtTheLastRecord)
{
    const CPtr<CSpread> first = SpreadOfPages({CRect(0, 0, 10000, 8000)});
    first->GetPage(0)->GetHGuides().Add(4000);
    PageGuideSnapshot snapshot;
    snapshot.Capture(doc);

    const CPtr<CSpread> added = SpreadOfPages({CRect(0, 0, 10000, 8000)});
    added->GetPage(0)->GetHGuides().Add(700);
    added->GetHGuides().Add(50);
    RestoreInto(snapshot);
    EXPECT_EQ(first->GetPage(0)->GetHGuides().GetPositions(), Guides{4000});
    EXPECT_EQ(added->GetPage(0)->GetHGuides().GetPositions(), Guides{700});   // untouched
    EXPECT_EQ(added->GetHGuides().GetPositions(), Guides{50});
}

TEST_F(PageGuideSnapshotTest, ASpreadWithoutGuidesRecordsNoListsAndRestoresNothing)
{
    const CPtr<CSpread> spread = SpreadOfPages({CRect(0, 0, 10000, 8000)});
    PageGuideSnapshot snapshot;
    snapshot.Capture(doc);
    ASSERT_EQ(snapshot.GetRecords().size(), 1u);
    const auto& record = snapshot.GetRecords()[0];
    EXPECT_FALSE(record.pageHorizontal || record.pageVertical || record.spreadHorizontal || record.spreadVertical);
    MovePage(spread, 0, CRect(500, 500, 10500, 8500));
    RestoreInto(snapshot);
    EXPECT_TRUE(spread->GetHGuides().IsEmpty());
    EXPECT_TRUE(spread->GetPage(0)->GetVGuides().IsEmpty());
}

TEST_F(PageGuideSnapshotTest, PageSetupKeepsTheSpreadsGuidesOnceThroughUndoAndRedo)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(100000, 80000));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
    doc.GetSpread(0)->GetVGuides().Add(-2000);
    doc.GetSpread(0)->GetPage(0)->GetHGuides().Add(70000);

    CVnDocModel smaller(*doc.GetDocModel());
    smaller.SetSheetSize(CSize(50000, 50000));
    ASSERT_TRUE(doc.DoCommand(MakePtr<CCmdPageSetup>(&doc, smaller, *doc.GetPrintInfo())));
    const CPtr<CPage> page = doc.GetSpread(0)->GetPage(0);
    const long top = page->GetRect().top;
    // The page guide now lies below the page: it is kept on the spread, the spread's own guide once.
    EXPECT_TRUE(page->GetHGuides().IsEmpty());
    EXPECT_EQ(doc.GetSpread(0)->GetHGuides().GetPositions(), Guides{70000 + top});
    EXPECT_EQ(doc.GetSpread(0)->GetVGuides().GetPositions().size(), 1u);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(doc.GetSpread(0)->GetVGuides().GetPositions().size(), 1u);
}

} // namespace
