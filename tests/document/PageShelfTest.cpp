/*
 * Exercises taking objects, pages and spreads out of a document and putting them back. Most tests
 * start from a fixture with one spread of two pages, remove something through the layer, the group
 * or an ObjectsByPage shelf, and then compare what the shelf recorded and where the objects
 * landed. A position or shelf has to be filled while the objects are still in place, because the
 * owner, index and page are read from there. Coordinates are picked so that the shift from the old
 * page to the new one can be read straight from the expected numbers.
 */
#include "PageModelTestSupport.h"

#include "document/Guides.h"
#include "document/Layer.h"
#include "document/ObjectsByPage.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/PageObjects.h"
#include "document/Spread.h"
#include "document/SpreadFrameSettings.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/ObjectPosition.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

using namespace PageModelTest;

namespace {

// Each call makes a separate object, so boxes with equal bounds can still be told apart by pointer
// when the tests check an index.
CPtr<CBaseDo> PageShelfBox(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return MakePtr<CPolyCurveDo>(curves);
}

// A document with one spread of two pages side by side, 100 000 square each.
struct ShelfFixture : public ::testing::Test {
    // The second page starts at x 100 000, so whatever is lifted from it shows a shift of -100 000
    // when it returns to a page at the origin.
    ShelfFixture()
    {
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 100000, 100000)));
        spread->InsertPage(1, MakePtr<CPage>(CRect(100000, 0, 200000, 100000)));
    }
    CLayer& Current() { return *spread->GetCurrentLayer(); }

    CVantilDoc doc;
    // Declared after doc, so this reference is released before the document is destroyed.
    CPtr<CSpread> spread = MakePtr<CSpread>();
};

} // namespace

TEST_F(ShelfFixture, APositionPutsAnObjectBackAtItsIndex)
{
    CPtr<CBaseDo> a = PageShelfBox(CRect(0, 0, 10, 10)), b = PageShelfBox(CRect(0, 0, 10, 10)), c = PageShelfBox(CRect(0, 0, 10, 10));
    for (const auto& o : {a, b, c})
        Current().AddObject(o);
    // Taken while b is still in the layer, since the index 1 and the owner can't be read once it
    // has been removed.
    CPtr<CObjectPosition> position = MakePtr<CObjectPosition>(b);
    EXPECT_EQ(position->GetIndex(), 1);
    Current().RemoveObject(b);
    position->Restore(true);
    EXPECT_EQ(Current().GetObject(1), b);
    EXPECT_EQ(b->GetLayer().get(), &Current());
}

TEST_F(ShelfFixture, APositionInAGroupRestoresAtTheEndWhenTheGroupIsShorter)
{
    std::vector<CPtr<CBaseDo>> children{PageShelfBox(CRect(0, 0, 10, 10)), PageShelfBox(CRect(0, 0, 10, 10)), PageShelfBox(CRect(0, 0, 10, 10))};
    const CPtr<CBaseDo> last = children[2];
    CPtr<CGroupDo> group = MakePtr<CGroupDo>(children, CContainerDo::TypePlain);
    Current().AddObject(CPtr<CBaseDo>(group.get()));
    CPtr<CObjectPosition> position = MakePtr<CObjectPosition>(last);
    EXPECT_EQ(position->GetIndex(), 2);
    EXPECT_EQ(position->GetParent(), CPtr<CBaseDo>(group.get()));
    // The first removal takes out last itself and the second shortens the group to one child. The
    // recorded index 2 then lies past the end, so the object is appended and becomes child 1.
    group->RemoveAt(2);
    group->RemoveAt(0);
    position->Restore(false);
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_EQ(group->GetChild(1), last);
    EXPECT_EQ(last->GetParent(), CPtr<CBaseDo>(group.get()));
}

TEST(PageShelfTest, RestoringAPositionWithoutOwnerIsAFailedCheck)
{
    // The recorder has to exist before Restore runs to catch its failed check. The box was never
    // added to a layer or group, so the position has nothing to restore into, and the box stays
    // without a layer.
    VerifyRecorder checks;
    CPtr<CBaseDo> loose = PageShelfBox(CRect(0, 0, 10, 10));
    CPtr<CObjectPosition> position = MakePtr<CObjectPosition>(loose);
    position->Restore(false);
    EXPECT_EQ(checks.failures.size(), 1u);
    EXPECT_EQ(loose->GetLayer(), nullptr);
}

TEST_F(ShelfFixture, LiftingAPageTakesItsObjectsAndHintsAndPuttingBackMovesThem)
{
    CPtr<CBaseDo> onFirst = PageShelfBox(CRect(10000, 10000, 20000, 20000));
    CPtr<CBaseDo> onSecond = PageShelfBox(CRect(110000, 10000, 130000, 30000));
    Current().AddObject(onFirst);
    Current().AddObject(onSecond);
    CPtr<CPageHint> hint = MakePtr<CPageHint>();
    // The hint at x 150 000 and both guides belong to the second page, like onSecond, so all of
    // them have to leave with it while onFirst stays.
    hint->SetPosition(CPoint(150000, 50000));
    spread->GetPageHints().GetHints().push_back(hint);
    spread->GetPage(1)->GetVGuides().Add(120000);
    spread->GetPage(1)->GetVGuides().Add(190000);

    ObjectsByPage shelf;
    shelf.LiftPages(spread, 1, 1);
    EXPECT_EQ(spread->GetPageCount(), 1);
    EXPECT_EQ(Current().GetObjectCount(), 1);
    EXPECT_TRUE(spread->GetPageHints().GetHints().empty());
    ASSERT_EQ(shelf.GetPageRecords().size(), 1u);
    EXPECT_EQ(shelf.GetPageRecords()[0].GetPositions().size(), 1u);

    // Back onto a smaller page that starts at the origin of a new spread with a layer of another name.
    CPtr<CSpread> target = MakePtr<CSpread>();
    doc.InsertSpread(1, target);
    target->SetDocument(&doc);
    // The lifted object came from a layer called Layer 1. With this rename the target has none of
    // that name, which forces PutBack to make one.
    target->GetLayer(1)->SetName(QStringLiteral("Other"));
    shelf.GetPageRecords()[0].PutBack(*target, CRect(0, 0, 50000, 100000), CRect());
    ASSERT_EQ(target->GetPageCount(), 1);
    // The page's left edge moves from 100 000 to 0, so 110 000 becomes 10 000 and 130 000 becomes
    // 30 000, while y stays as it was.
    EXPECT_EQ(onSecond->GetBounds(), CRect(10000, 10000, 30000, 30000));
    EXPECT_EQ(onSecond->GetID(), doc.GetMaxID()) << "a fresh identifier in its new place";
    CPtr<CLayer> made = target->FindLayerByName(QStringLiteral("Layer 1"));
    ASSERT_TRUE(made) << "the missing layer is made from the source layer";
    EXPECT_EQ(onSecond->GetLayer(), made);
    // Guide 120 000 moves to 20 000 and is kept. Guide 190 000 would move to 90 000, outside the
    // new page's width of 50 000, and is dropped.
    EXPECT_EQ(target->GetPage(0)->GetVGuides().GetPositions(), (std::vector<long>{20000}));
    ASSERT_EQ(target->GetPageHints().GetHints().size(), 1u);
    EXPECT_EQ(hint->GetPosition(), CPoint(50000, 50000));
}

TEST_F(ShelfFixture, PuttingBackFitsThePaperLayerFromItsMovedFrame)
{
    // The backdrop fills the second page's margin frame; the page comes back at the origin, twice as tall.
    spread->GetPage(1)->SetMargins(CRect(10000, 10000, 10000, 10000));
    CPtr<CLayer> paper = spread->GetLayer(0);
    paper->SetPaperLayer(true);
    std::vector<CPtr<CBaseDo>> children{PageShelfBox(CRect(110000, 10000, 190000, 90000))};
    CPtr<CGroupDo> backdrop = MakePtr<CGroupDo>(children, CContainerDo::TypeBackdrop);
    paper->AddObject(CPtr<CBaseDo>(backdrop.get()));

    ObjectsByPage shelf;
    shelf.LiftPages(spread, 1, 1);
    ASSERT_EQ(paper->GetObjectCount(), 0);
    shelf.GetPageRecords()[0].PutBack(*spread, CRect(0, 0, 100000, 200000), CRect(10000, 10000, 10000, 10000));
    ASSERT_EQ(backdrop->GetLayer(), paper);
    // The moved backdrop starts as 10 000 to 90 000 both ways, which is the old margin frame at
    // the origin. The new page is 200 000 tall with margins of 10 000, so its frame ends at y 190
    // 000 and the backdrop is stretched to that.
    EXPECT_EQ(backdrop->GetBounds(), CRect(10000, 10000, 90000, 190000));
}

TEST(PageShelfTest, FrameSettingsStayWithTheFramePosition)
{
    CPtr<CSpread> master = MakePtr<CSpread>();
    CPtr<CSpread> frame = MakePtr<CSpread>();
    frame->SetName(QStringLiteral("Intro"));
    frame->SetDuration(400);
    frame->SetAnimationMode(2);
    frame->SetFrameActions(QStringLiteral("stop();"));
    // A master is set so that the test can see both that Reset drops it and that Apply doesn't
    // bring it back.
    frame->SetMasterSpread(master.get());
    SpreadFrameSettings settings;
    settings.Capture(*frame);
    SpreadFrameSettings::Reset(*frame);
    EXPECT_EQ(frame->GetName(), QString());
    EXPECT_EQ(frame->GetDuration(), 100);
    EXPECT_EQ(frame->GetFrameActions(), QString());
    EXPECT_EQ(frame->GetMasterSpread(), nullptr);
    settings.Apply(*frame);
    EXPECT_EQ(frame->GetName(), QStringLiteral("Intro"));
    EXPECT_EQ(frame->GetDuration(), 400);
    EXPECT_EQ(frame->GetAnimationMode(), 2);
    EXPECT_EQ(frame->GetFrameActions(), QStringLiteral("stop();"));
    EXPECT_EQ(frame->GetMasterSpread(), nullptr) << "the master follows from the modes when frames are relinked";
}

TEST_F(ShelfFixture, LiftingSpreadsTakesEveryPageAndRemovesTheSpreads)
{
    for (int i = 1; i <= 2; ++i) {
        CPtr<CSpread> more = MakePtr<CSpread>();
        more->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 1000, 1000)));
        doc.InsertSpread(i, more);
        more->SetDocument(&doc);
    }
    ObjectsByPage shelf;
    shelf.LiftSpreads(doc, 2, 1);
    EXPECT_EQ(doc.GetSpreadCount(), 1);
    EXPECT_EQ(shelf.GetSavedSpreads().size(), 2u);
    EXPECT_EQ(shelf.GetPageRecords().size(), 2u);
    // Pages are counted through the whole document: the spread that stays holds pages 0 and 1, so
    // the first lifted page is 2.
    EXPECT_EQ(shelf.GetFirstPage(), 2);
    EXPECT_EQ(shelf.GetFirstSpread(), 1);
}
