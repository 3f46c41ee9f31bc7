// Page, page-setup and paper-size commands: where the pages' content lands, and that undo puts it back.
#include "CommandTestSupport.h"

#include "document/AnimationOptions.h"
#include "commands/CmdChangeBackgroundLayer.h"
#include "commands/CmdDeletePage.h"
#include "commands/CmdPageSetup.h"
#include "commands/CmdPaperSize.h"
#include "commands/FitTransform.h"
#include "commands/InsertPageCommand.h"
#include "commands/MovePageCommand.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "render/PagesEditHint.h"
#include "platform/geom/O2DPolyCurve.h"

#include <cmath>

using namespace CommandTest;

namespace {

// Width and height differ on purpose: fitting into a 60000 square scales by 0.6 and covering it by
// 0.75, so the two can be told apart.
constexpr int kPageWidth = 100000;
constexpr int kPageHeight = 80000;

// Runs commands on a document built from a model and follows single squares by pointer to see
// where their pages went. Facing pages share the coordinates of their spread, and the right one
// starts at kPageWidth: the same place on a page is x = 20000 on the left and x = 120000 on the
// right.
class PageCommands : public DocFixture {
protected:
    // A project of count pages of 100000 by 80000, facing or not (the first page alone on its spread).
    void MakePages(int count, bool facing, bool canAddPages = true)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kPageWidth, kPageHeight));
        model.SetFacingPages(facing);
        model.SetPageCount(count);
        model.SetCanAddPages(canAddPages);
        // With adding forbidden, the count is also set as the minimum, so the model describes a
        // project of exactly that many pages.
        if (!canAddPages)
            model.SetMinPageCount(count);
        doc.InitFromDocModel(model, false);
    }
    // A 1000-unit square whose left edge is at x on the spread's layer.
    CPtr<CBaseDo> Square(int spread, int layer, int x, int y = 1000)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(x, y, x + 1000, y + 1000));
        const CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
        doc.GetSpread(spread)->GetLayer(layer)->AddObject(object);
        return object;
    }
    static int LeftOf(const CPtr<CBaseDo>& object) { return object->GetBounds().left; }
    int SpreadOf(const CPtr<CBaseDo>& object) const
    {
        // An object whose page was dropped has no layer link, which is reported as -1 instead of
        // being followed.
        return object->GetLayerLink() ? doc.GetSpreadIndex(object->GetLayerLink()->GetSpread()) : -1;
    }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }
};

} // namespace

TEST_F(PageCommands, AFacingPageInsertedInTheMiddleShiftsLaterContentOnePageWidth)
{
    // Spreads [0] [1 2] [3 4].
    MakePages(5, true);
    const CPtr<CBaseDo> onPage1 = Square(1, 0, 20000);
    const CPtr<CBaseDo> onPage3 = Square(2, 0, 20000);
    // Lies on layer 1 while onPage3 lies on layer 0, to cover both ways content can arrive on
    // another spread.
    const CPtr<CBaseDo> onPage4 = Square(2, 1, kPageWidth + 20000);
    // The text of the whole document is compared after undo, which catches leftovers that the
    // checks of single squares would miss.
    const QString before = DocumentText(doc);

    // One page is an odd shift, so everything behind it changes sides: page 3 goes from x = 20000
    // to 120000 within spread 2, and page 4 from 120000 to 20000 on spread 3.
    ASSERT_TRUE(doc.DoCommand(MakePtr<InsertPageCommand>(&doc, 1, 3)));
    const QString after = DocumentText(doc);
    EXPECT_EQ(doc.GetPageCount(), 6);
    // Page 3 becomes page 4, the right page of its spread; page 4 becomes page 5, the left page of a new one.
    EXPECT_EQ(SpreadOf(onPage3), 2);
    EXPECT_EQ(LeftOf(onPage3), kPageWidth + 20000);
    EXPECT_EQ(SpreadOf(onPage4), 3);
    EXPECT_EQ(LeftOf(onPage4), 20000);
    // Content of another layer than the first arrives on a layer of its own, named apart from the one there.
    EXPECT_EQ(onPage4->GetLayerLink()->GetName(), QStringLiteral("Layer 1 - Copy"));
    // Content in front of the insertion must stay where it was.
    EXPECT_EQ(SpreadOf(onPage1), 1);
    EXPECT_EQ(LeftOf(onPage1), 20000);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetPageCount(), 5);
    EXPECT_EQ(SpreadOf(onPage3), 2);
    EXPECT_EQ(LeftOf(onPage3), 20000);
    EXPECT_EQ(SpreadOf(onPage4), 2);
    EXPECT_EQ(LeftOf(onPage4), kPageWidth + 20000);
    EXPECT_EQ(DocumentText(doc), before) << "no layer the insertion made stays behind";
    ASSERT_TRUE(Redo());
    EXPECT_EQ(doc.GetPageCount(), 6);
    EXPECT_EQ(LeftOf(onPage3), kPageWidth + 20000);
    // Redo has to arrive at the same document as the first run, including the name of the layer it
    // makes again.
    EXPECT_EQ(DocumentText(doc), after);
}

TEST_F(PageCommands, TwoFacingPagesInsertedMoveLaterContentByWholeSpreads)
{
    MakePages(5, true);
    const CPtr<CBaseDo> onPage3 = Square(2, 0, 20000);
    const CPtr<CBaseDo> onPage4 = Square(2, 0, kPageWidth + 20000);
    // An even shift keeps each page on its side, so x is unchanged and only the spread index goes
    // up, here from 2 to 3.
    ASSERT_TRUE(doc.DoCommand(MakePtr<InsertPageCommand>(&doc, 2, 3)));
    EXPECT_EQ(SpreadOf(onPage3), 3);
    EXPECT_EQ(LeftOf(onPage3), 20000);
    EXPECT_EQ(SpreadOf(onPage4), 3);
    EXPECT_EQ(LeftOf(onPage4), kPageWidth + 20000);
}

TEST_F(PageCommands, PageStepsTellThePanesWhatChangedInOrder)
{
    MakePages(3, false);
    // Collects the kinds of the page hints in the order they arrive. Updates with another code or
    // another payload are passed over, and a null payload fails the cast and is skipped too.
    struct PageKinds : IDocListener {
        int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
        {
            if (const auto* hint = dynamic_cast<const CPagesEditHint*>(payload); code == 26 && hint)
                kinds.push_back(hint->m_kind);
            return 0;
        }
        std::vector<int> kinds;
    } pages;
    doc.AddView(&pages);
    ASSERT_TRUE(doc.DoCommand(MakePtr<InsertPageCommand>(&doc, 1, 1)));
    // The order matters as much as the values: an insertion opens with 1 and a move with 4, and
    // both go on with 3 and then 0.
    EXPECT_EQ(pages.kinds, (std::vector<int>{1, 3, 0}));
    pages.kinds.clear();
    ASSERT_TRUE(doc.DoCommand(MakePtr<MovePageCommand>(&doc, 0, 2)));
    EXPECT_EQ(pages.kinds, (std::vector<int>{4, 3, 0}));
    // The listener is a local variable, so the document must let go of it before the test returns.
    doc.RemoveView(&pages);
}

TEST_F(PageCommands, InsertingAtTheEndMovesNoContent)
{
    MakePages(3, true);
    const CPtr<CBaseDo> onPage2 = Square(1, 1, kPageWidth + 500);
    const QString layer = onPage2->GetLayerLink()->GetName();
    // Without a position the pages go to the end: three pages [0] [1 2] become six, [0] [1 2] [3
    // 4] [5], and no existing page changes sides.
    ASSERT_TRUE(doc.DoCommand(MakePtr<InsertPageCommand>(&doc, 3)));
    EXPECT_EQ(doc.GetPageCount(), 6);
    EXPECT_EQ(SpreadOf(onPage2), 1);
    EXPECT_EQ(LeftOf(onPage2), kPageWidth + 500);
    // The layer keeps its name, so the content was not carried over to a copied layer as it is
    // when pages shift.
    EXPECT_EQ(onPage2->GetLayerLink()->GetName(), layer);
}

TEST_F(PageCommands, AnInsertionTheModelRefusesIsNotRecordedAndAPlacePastTheEndIsHeld)
{
    MakePages(4, false, false);
    // Compared after each refusal below: a command that returns false must leave nothing on the
    // undo stack.
    const int steps = doc.GetCmdStack()->UndoSize();
    EXPECT_FALSE(doc.DoCommand(MakePtr<InsertPageCommand>(&doc, 1)));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps);
    EXPECT_EQ(doc.GetPageCount(), 4);

    MakePages(4, false);
    // Here the model does allow new pages; the command is refused because it asks for none.
    EXPECT_FALSE(doc.DoCommand(MakePtr<InsertPageCommand>(&doc, 0)));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps);
    // An undo of a command that was never done has no event to run.
    EXPECT_TRUE(MakePtr<InsertPageCommand>(&doc, 1)->Undo());
    EXPECT_EQ(doc.GetPageCount(), 4);

    const CPtr<InsertPageCommand> far = MakePtr<InsertPageCommand>(&doc, 1, 99);
    // The position is limited when the command is made, before it runs: 99 becomes 4, the place
    // behind the last of four pages.
    EXPECT_EQ(far->GetPosition(), 4);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(far.get())));
    EXPECT_EQ(doc.GetPageCount(), 5);
}

// The view an insertion was asked from is sent to the first new page by the step and by each redo, also when
// the pages end the project (the page after them does not exist); undo leaves the view where it is.
TEST_F(PageCommands, AnInsertionShowsItsFirstNewPageOnDoAndRedo)
{
    struct Case {
        const char* name;
        int count;
        int at;
    };
    // Two pages at 1 make pages 1 and 2 of five; one page at 3 makes page 3 of four, with none
    // after it.
    for (const Case c : {Case{"in the middle", 2, 1}, Case{"at the end", 1, 3}}) {
        SCOPED_TRACE(c.name);
        MakePages(3, false);
        std::vector<int> shown;
        const CPtr<InsertPageCommand> insert = MakePtr<InsertPageCommand>(&doc, c.count, c.at);
        insert->SetShowPage([&shown](int pageId) { shown.push_back(pageId); });
        ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(insert.get())));
        ASSERT_TRUE(Undo());
        ASSERT_TRUE(Redo());
        // Two entries, one for the step and one for the redo; a third would mean that undo had
        // moved the view.
        EXPECT_EQ(shown, (std::vector<int>{c.at, c.at}));
        EXPECT_LT(shown.back(), doc.GetPageCount());
    }
}

TEST_F(PageCommands, MovingAPageAndUndoingItRestoresTheOrder)
{
    MakePages(4, false);
    // A copy of the pointers, so the checks below prove that the same spreads are put in order and
    // not built anew.
    const std::vector<CPtr<CSpread>> spreads = doc.GetSpreads();
    ASSERT_TRUE(doc.DoCommand(MakePtr<MovePageCommand>(&doc, 3, 1)));
    // The target is the index the page has afterwards: moving 3 to 1 gives 0, 3, 1, 2.
    EXPECT_EQ(doc.GetSpreads(), (std::vector<CPtr<CSpread>>{spreads[0], spreads[3], spreads[1], spreads[2]}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetSpreads(), spreads);

    struct Case {
        int from;
        int to;
    };
    // Refused moves: onto its own place, from a negative index, to 4 when the last index of four
    // pages is 3, and from far past the end.
    for (const Case c : {Case{1, 1}, Case{-1, 2}, Case{0, 4}, Case{99, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_FALSE(doc.DoCommand(MakePtr<MovePageCommand>(&doc, c.from, c.to)));
        EXPECT_EQ(doc.GetSpreads(), spreads);
    }
}

TEST_F(PageCommands, AFacingPageMovedToTheOtherSideTakesItsContentAlong)
{
    MakePages(5, true);
    const CPtr<CBaseDo> onPage1 = Square(1, 0, 20000);
    const CPtr<CBaseDo> onPage2 = Square(1, 0, kPageWidth + 30000);
    // Swaps the two pages of spread 1, so the squares trade sides: 20000 becomes 120000 and 130000
    // becomes 30000.
    ASSERT_TRUE(doc.DoCommand(MakePtr<MovePageCommand>(&doc, 1, 2)));
    EXPECT_EQ(LeftOf(onPage1), kPageWidth + 20000);
    EXPECT_EQ(LeftOf(onPage2), 30000);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(LeftOf(onPage1), 20000);
    EXPECT_EQ(LeftOf(onPage2), kPageWidth + 30000);
}

TEST_F(PageCommands, UndoingAFacingMoveTakesAwayTheLayerItMadeOnTheOtherSpread)
{
    MakePages(5, true);
    const CPtr<CLayer> extra = MakePtr<CLayer>();
    extra->SetName(QStringLiteral("Only On Spread 1"));
    doc.GetSpread(1)->AddLayer(extra, false);
    // The new layer is taken to be the topmost one; the check of its layer link after undo
    // confirms that the square was put on it.
    const int extraIndex = doc.GetSpread(1)->GetLayerCount() - 1;
    const CPtr<CBaseDo> moved = Square(1, extraIndex, 20000);
    const int layersBefore = doc.GetSpread(2)->GetLayerCount();

    // The pages end up as 0, 2, 3, 1, 4, which puts the moved page on the left of spread 2. That
    // spread has no layer of this name, so the move has to make one.
    ASSERT_TRUE(doc.DoCommand(MakePtr<MovePageCommand>(&doc, 1, 3)));
    EXPECT_EQ(SpreadOf(moved), 2);
    ASSERT_NE(doc.GetSpread(2)->FindLayerByName(QStringLiteral("Only On Spread 1")), nullptr);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SpreadOf(moved), 1);
    // The square must return to the very layer it came from, not to another one of the same name.
    EXPECT_EQ(moved->GetLayerLink(), extra.get());
    EXPECT_EQ(doc.GetSpread(2)->GetLayerCount(), layersBefore);
    EXPECT_EQ(doc.GetSpread(2)->FindLayerByName(QStringLiteral("Only On Spread 1")), nullptr);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(SpreadOf(moved), 2);
}

TEST_F(PageCommands, PageSetupToASquareCoversWithTheFirstLayerFitsTheOthersAndUndoRestores)
{
    MakePages(2, false);
    const CPtr<CBaseDo> background = Square(0, 0, 10000, 20000);
    const CPtr<CBaseDo> picture = Square(0, 1, 60000, 50000);
    const CPtr<CBaseDo> second = Square(1, 1, 5000, 5000);
    const CRect backgroundBefore = background->GetBounds();
    const CRect pictureBefore = picture->GetBounds();
    const CRect secondBefore = second->GetBounds();
    // A changed copy: the document keeps its own model until the command runs.
    CVnDocModel square(*doc.GetDocModel());
    square.SetSheetSize(CSize(60000, 60000));
    const CPtr<CCmdPageSetup> setup = MakePtr<CCmdPageSetup>(&doc, square, *doc.GetPrintInfo());
    EXPECT_TRUE(setup->CanUndo()) << "the surplus pages' content lives only in the step";

    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(setup.get())));
    EXPECT_EQ(doc.GetDocModel()->GetSheetSize(), CSize(60000, 60000));
    const CRect oldPage(0, 0, kPageWidth, kPageHeight);
    const CRect newPage(0, 0, 60000, 60000);
    // Maps a left edge through the transform, using only the horizontal scale and shift, which is
    // enough where nothing is rotated or skewed.
    auto expected = [](const CRect& r, const O2DLtGeneral& t) {
        return std::lround(t.GetM11() * r.left + t.GetM13());
    };
    // The first layer uses the covering transform and the others the fitting one. Coordinates are
    // whole numbers, so a rounding difference of 1 is allowed.
    EXPECT_NEAR(LeftOf(background), expected(backgroundBefore, FitRectTransform(oldPage, newPage, true)), 1);
    EXPECT_NEAR(LeftOf(picture), expected(pictureBefore, FitRectTransform(oldPage, newPage, false)), 1);
    // The smaller of 60000 / 100000 = 0.6 and 60000 / 80000 = 0.75 fits the whole page in; the
    // background below takes the larger, leaving no part of the square bare.
    EXPECT_NEAR(picture->GetBounds().Width(), 1000 * 0.6, 1);
    EXPECT_NEAR(background->GetBounds().Width(), 1000 * 0.75, 1);
    EXPECT_EQ(SpreadOf(second), 1);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetDocModel()->GetSheetSize(), CSize(kPageWidth, kPageHeight));
    // All four edges are compared, so an undo that restored the position but not the size would
    // fail.
    for (const auto& [object, before] : {std::pair{background, backgroundBefore}, std::pair{picture, pictureBefore},
                                         std::pair{second, secondBefore}}) {
        const CRect now = object->GetBounds();
        EXPECT_NEAR(now.left, before.left, 1);
        EXPECT_NEAR(now.top, before.top, 1);
        EXPECT_NEAR(now.right, before.right, 1);
        EXPECT_NEAR(now.bottom, before.bottom, 1);
    }
    ASSERT_TRUE(Redo());
    // Still 600 after redo: scaling a square that had not been fully restored would give another
    // width, such as 360 if 0.6 were applied twice.
    EXPECT_NEAR(picture->GetBounds().Width(), 600, 1);
}

TEST_F(PageCommands, PageSetupWithFewerPagesDropsTheirContentUntilUndo)
{
    MakePages(3, false);
    const CPtr<CBaseDo> last = Square(2, 1, 7000);
    // Put on a spread that the setup drops, to see that its own data comes back along with it.
    doc.GetSpread(1)->SetName(QStringLiteral("Inside"));
    const std::vector<CPtr<CSpread>> spreads = doc.GetSpreads();
    CVnDocModel one(*doc.GetDocModel());
    one.SetCanAddPages(false);
    one.SetMinPageCount(1);
    one.SetPageCount(1);
    const CPtr<CCmdPageSetup> setup = MakePtr<CCmdPageSetup>(&doc, one, *doc.GetPrintInfo());
    const quint8 rate = doc.GetAnimationOptions().GetFramesPerSecond();
    AnimationOptions options;
    // Taken relative to the present rate, so that the change shows whatever rate the document
    // starts with.
    options.SetFramesPerSecond(rate + 6);
    setup->SetAnimationOptions(options);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(setup.get())));
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(doc.GetAnimationOptions().GetFramesPerSecond(), rate + 6);
    // The content left the document together with its spread; the test's own pointer is what still
    // lets it be examined.
    EXPECT_EQ(SpreadOf(last), -1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(SpreadOf(last), 2);
    EXPECT_EQ(LeftOf(last), 7000);
    EXPECT_EQ(doc.GetSpreads(), spreads) << "the same spreads, so that earlier steps still find theirs";
    EXPECT_EQ(doc.GetAnimationOptions().GetFramesPerSecond(), rate);
    EXPECT_EQ(doc.GetSpread(1)->GetName(), QStringLiteral("Inside"));
}

TEST_F(PageCommands, PaperSizeUndoRestoresTheSheetTheModelHadAndPagesKeepTheirGuides)
{
    MakePages(2, false);
    doc.GetSpread(1)->GetPage(0)->GetVGuides().GetPositions().push_back(3000);
    // The whole paper size is kept, not just its width and height, because undo must restore the
    // complete value.
    const OCPaperSize before = doc.GetDocModel()->GetPaperSize();
    ASSERT_TRUE(doc.DoCommand(MakePtr<CCmdPaperSize>(&doc, OCPaperSize::FromSize(CSize(50000, 50000)))));
    EXPECT_EQ(doc.GetDocModel()->GetSheetSize(), CSize(50000, 50000));
    EXPECT_EQ(doc.GetSpread(1)->GetPageRect(0).Width(), 50000);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetDocModel()->GetPaperSize(), before);
    // The guide must outlast both the change of size and its undo, so neither may replace the page
    // with one that lacks it.
    EXPECT_EQ(doc.GetSpread(1)->GetPage(0)->GetVGuides().GetPositions(), (std::vector<long>{3000}));
}

TEST_F(PageCommands, DeletingPagesKeepsThemInTheStepAndRefusesPagesOutsideTheDocument)
{
    MakePages(3, false);
    const CPtr<CBaseDo> middle = Square(1, 0, 4000);
    // Asks for five pages from index 1 when only two follow page 0; the count is cut to those two
    // and one page remains.
    const CPtr<CCmdDeletePage> removal = MakePtr<CCmdDeletePage>(&doc, 1, 5);
    // The command's own name (the menu's Undo and Repeat items) says what it does, as the undo event does.
    EXPECT_EQ(removal->GetDescription(255), QStringLiteral("Delete pages"));
    ASSERT_TRUE(doc.DoCommand(removal));
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Delete pages"));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(SpreadOf(middle), 1);

    // Read after the undo, so it is the base for the two refusals: a start past the end and a
    // count of zero.
    const int steps = doc.GetCmdStack()->UndoSize();
    EXPECT_FALSE(doc.DoCommand(MakePtr<CCmdDeletePage>(&doc, 7, 1)));
    EXPECT_FALSE(doc.DoCommand(MakePtr<CCmdDeletePage>(&doc, 0, 0)));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps);

    // Asked for every page, it keeps the last; asked for the last one left, it refuses.
    ASSERT_TRUE(doc.DoCommand(MakePtr<CCmdDeletePage>(&doc, 0, 3)));
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_FALSE(doc.DoCommand(MakePtr<CCmdDeletePage>(&doc, 0, 1)));
    EXPECT_EQ(doc.GetPageCount(), 1);
}

TEST_F(PageCommands, ATemplateFillsEmptyBackgroundsAndSetsTheSpreadCountUntilUndo)
{
    MakePages(3, false);
    // Leaves spread 1 as the one spread within the template's range whose background is already
    // taken.
    const CPtr<CBaseDo> own = Square(1, 0, 3000);
    auto layout = std::make_unique<CVantilDoc>(CVantilDoc::ModeAuxiliary);
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kPageWidth, kPageHeight));
    model.SetPageCount(2);
    layout->InitFromDocModel(model, false);
    // Both template backgrounds are filled, so a spread that shows no template object has kept its
    // own by choice of the command.
    for (int s = 0; s < 2; ++s) {
        O2DPolyCurve curves;
        curves.AddRect(CRect(0, 0, kPageWidth, kPageHeight));
        layout->GetSpread(s)->GetLayer(0)->AddObject(MakePtr<CPolyCurveDo>(curves));
    }
    // An additional layer on the first template spread only, to check that layers beyond the
    // background are brought over too.
    layout->GetSpread(0)->AddLayer(MakePtr<CLayer>(QStringLiteral("Guides")), false);

    // The model and print settings are the document's own, so the template is what causes the
    // changes. It is moved into the command and can no longer be used here; it must be complete by
    // this point.
    ASSERT_TRUE(doc.DoCommand(
        MakePtr<CCmdPageSetup>(&doc, *doc.GetDocModel(), *doc.GetPrintInfo(), std::move(layout))));
    // The count follows the template's two spreads, not the three pages of the model passed in.
    ASSERT_EQ(doc.GetSpreadCount(), 2);
    EXPECT_EQ(doc.GetSpread(0)->GetLayer(0)->GetObjectCount(), 1) << "an empty background takes the template's";
    EXPECT_EQ(doc.GetSpread(1)->GetLayer(0)->GetObjects(), (std::vector<CPtr<CBaseDo>>{own}))
        << "a background with content keeps it";
    EXPECT_NE(doc.GetSpread(0)->FindLayerByName(QStringLiteral("Guides")), nullptr);

    ASSERT_TRUE(Undo());
    ASSERT_EQ(doc.GetSpreadCount(), 3);
    EXPECT_TRUE(doc.GetSpread(0)->GetLayer(0)->IsEmpty());
    EXPECT_EQ(doc.GetSpread(0)->FindLayerByName(QStringLiteral("Guides")), nullptr);
    ASSERT_TRUE(Redo());
    ASSERT_EQ(doc.GetSpreadCount(), 2);
    EXPECT_EQ(doc.GetSpread(0)->GetLayer(0)->GetObjectCount(), 1);
}

TEST_F(PageCommands, ABackgroundDroppedOnTheRightPageReplacesOnlyThatPagesBackground)
{
    // Spread 1 holds pages 1 and 2 side by side.
    MakePages(3, true);
    const CPtr<CBaseDo> left = Square(1, 0, 20000);
    const CPtr<CBaseDo> right = Square(1, 0, kPageWidth + 20000);
    const CPtr<CBaseDo> above = Square(1, 0, 40000);
    const std::vector<CPtr<CBaseDo>> before = doc.GetSpread(1)->GetLayer(0)->GetObjects();
    O2DPolyCurve curves;
    // 500 by 400 has the same proportions as the page, 1.25, so covering it takes a scale of
    // exactly 200 with nothing sticking out.
    curves.AddRect(CRect(0, 0, 500, 400));
    const std::vector<CPtr<CBaseDo>> asset = {MakePtr<CPolyCurveDo>(curves)};

    // The drop point alone selects the page: x = 150000 lies between 100000 and 200000, which is
    // the right page, index 1.
    const CPtr<CCmdChangeBackgroundLayer> change = MakePtr<CCmdChangeBackgroundLayer>(
        doc.GetSpread(1), &doc, asset, CPoint(kPageWidth + 50000, 40000), O2DLtGeneral());
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(change.get())));
    EXPECT_EQ(change->GetPageIndex(), 1);
    const auto& now = doc.GetSpread(1)->GetLayer(0)->GetObjects();
    // Still three objects: the right page's square is gone, the two on the left page keep their
    // order, and the asset comes last.
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], left);
    EXPECT_EQ(now[1], above);
    // The asset covers the right page.
    EXPECT_EQ(now[2]->GetBounds(), CRect(kPageWidth, 0, 2 * kPageWidth, kPageHeight));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetSpread(1)->GetLayer(0)->GetObjects(), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(doc.GetSpread(1)->GetLayer(0)->GetObjectCount(), 3);
}
