// Laying a decoupage sheet's layers out on pages for printing and cutting.
#include "commands/CmdObjectInsert.h"
#include "decor/DecoupageDrawObject.h"
#include "decor/DecoupagePrintLayoutCommand.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

namespace {

// Used on all four sides, so a page offers its size minus 10000 each way: 600000 x 800000 leaves
// 590000 x 790000.
constexpr int kLayoutMargin = 5000;

class DecoupageLayout : public ::testing::Test {
protected:
    void MakeProject(int pages, const CSize& sheet, bool facing = false)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(sheet);
        model.SetFacingPages(facing);
        model.SetPageCount(pages);
        model.SetCanAddPages(true);
        model.SetMargins(CRect(kLayoutMargin, kLayoutMargin, kLayoutMargin, kLayoutMargin));
        doc.InitFromDocModel(model, false);
    }

    // The sheet gets one rectangle as its base shape and works out its other layers itself. A
    // layout of it therefore gives five pieces with the base and four without.
    static CPtr<DecoupageDrawObject> LayoutSheet(const CRect& rect)
    {
        O2DPolyCurve curve;
        curve.AddRect(rect);
        return MakePtr<DecoupageDrawObject>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve)));
    }

    // Puts the sheet on the first spread, which makes the project one in use.
    void PlaceOnFirstSpread(const CPtr<DecoupageDrawObject>& sheet)
    {
        // Goes straight into the layer and not through DoCommand, so the layout stays the one
        // command a test has to undo.
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(sheet.get()));
    }

    // Hands the command back even when it was refused, so that a test can read its oversized
    // layers. The outcome goes to lastResult, which the next call overwrites.
    CPtr<DecoupagePrintLayoutCommand> LayOut(const CPtr<DecoupageDrawObject>& sheet, bool excludeBase)
    {
        auto command = MakePtr<DecoupagePrintLayoutCommand>(sheet.get(), excludeBase, &doc);
        lastResult = doc.DoCommand(CPtr<OCCmd>(command.get()));
        return command;
    }

    // The pieces the layout inserted, in order.
    static std::vector<CPtr<CBaseDo>> PiecesOf(const DecoupagePrintLayoutCommand& command)
    {
        std::vector<CPtr<CBaseDo>> pieces;
        // Sub-commands of other kinds are passed over. The pointers share ownership of the pieces,
        // so they can still be examined after an undo has taken them off the page.
        for (const CPtr<OCCmd>& step : command.GetSubCommands())
            if (const auto* insert = dynamic_cast<const CCmdObjectInsert*>(step.get()))
                pieces.insert(pieces.end(), insert->GetObjects().begin(), insert->GetObjects().end());
        return pieces;
    }

    // The page (id) whose margins hold the piece's render bounds, or -1.
    int PageHolding(const CPtr<CBaseDo>& piece)
    {
        // A piece that is in no layer, as after an undo, is on no page.
        const CLayer* layer = piece->GetLayerLink();
        if (!layer)
            return -1;
        const int spreadId = doc.GetSpreadIndex(layer->GetSpread());
        const CPtr<CSpread> spread = doc.GetSpread(spreadId);
        const CRect bounds = piece->GetRenderBounds();
        // A page id is the spread's first id plus the place within the spread. With pages [0] [1
        // 2] [3 4], place 0 on spread 2 is page 3. A piece that crosses a margin matches no page
        // and gives -1; touching the margin is allowed.
        for (int i = 0; i < spread->GetPageCount(); ++i) {
            const CRect margins = spread->GetPage(i)->GetMarginRect();
            if (margins.left <= bounds.left && margins.top <= bounds.top && bounds.right <= margins.right &&
                bounds.bottom <= margins.bottom)
                return doc.GetDocModel()->GetFirstPageIdOfSpread(spreadId) + i;
        }
        return -1;
    }

    // One clear axis is enough: pieces side by side may overlap in height. A distance of exactly
    // the gap passes.
    static bool KeepTheGap(const CRect& a, const CRect& b)
    {
        const int gap = DecoupagePrintLayoutCommand::kPieceGap;
        return a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top ||
               b.bottom + gap <= a.top;
    }

    CVantilDoc doc;
    bool lastResult = false;
};

} // namespace

TEST_F(DecoupageLayout, AnUnusedProjectTakesThePiecesOnItsFirstPageUnrotatedAndApart)
{
    MakeProject(1, CSize(600000, 800000));
    // The sheet is not placed on a spread here, which leaves the project unused and its first page
    // free to take the pieces.
    const CPtr<DecoupageDrawObject> sheet = LayoutSheet(CRect(0, 0, 200000, 100000));
    // An angle carried over would show in the shape check: a 200000 x 100000 box turned by 60
    // degrees has bounds of about 186600 x 223200, a ratio near 0.84 instead of 2.
    sheet->SetAngle(60);

    struct Case { bool excludeBase; size_t pieces; };
    for (const Case& c : {Case{false, 5}, Case{true, 4}}) {
        const auto command = LayOut(sheet, c.excludeBase);
        ASSERT_TRUE(lastResult);
        const std::vector<CPtr<CBaseDo>> pieces = PiecesOf(*command);
        ASSERT_EQ(pieces.size(), c.pieces);
        EXPECT_EQ(doc.GetPageCount(), 1);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(PageHolding(pieces[i]), 0) << i;
            // Unrotated: every piece keeps the sheet's 2:1 shape.
            const CRect bounds = pieces[i]->GetBounds();
            EXPECT_NEAR(double(bounds.Width()) / bounds.Height(), 2.0, 0.02) << i;
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_TRUE(KeepTheGap(pieces[i]->GetRenderBounds(), pieces[j]->GetRenderBounds()));
        }
        // Both cases share one document, so the undo must empty the spread again or the second
        // case would meet a project in use.
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(doc.GetSpread(0)->GetObjectCount(), 0);
    }
}

TEST_F(DecoupageLayout, AppendingFillsTheLastSpreadThenStartsOnANewPageAndUndoesInOneStep)
{
    // Facing pages [0] [1 _]: the last spread holds one page of two.
    MakeProject(2, CSize(300000, 200000), true);
    // The base is 100000 tall and its 90 % layer 90000. Stacked they take up all 190000 between
    // the margins with nothing left for a gap, and side by side they are too wide, so page 3 alone
    // cannot hold everything.
    const CPtr<DecoupageDrawObject> sheet = LayoutSheet(CRect(10000, 10000, 210000, 110000));
    PlaceOnFirstSpread(sheet);

    const auto command = LayOut(sheet, false);
    ASSERT_TRUE(lastResult);
    const std::vector<CPtr<CBaseDo>> pieces = PiecesOf(*command);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_GT(doc.GetPageCount(), 4);
    // Page 2 only fills the spread and stays empty; the pieces start on page 3.
    EXPECT_EQ(PageHolding(pieces.front()), 3);
    for (const CPtr<CBaseDo>& piece : pieces)
        EXPECT_GE(PageHolding(piece), 3);
    EXPECT_EQ(doc.GetSpread(1)->GetObjectCount(), 0);

    // A single undo has to remove both the added pages and the pieces.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(doc.GetPageCount(), 2);
    for (const CPtr<CBaseDo>& piece : pieces)
        EXPECT_EQ(piece->GetLayerLink(), nullptr);
    // Redo puts the same objects back, so the pointers collected before the undo can be used to
    // look up the page again.
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(PageHolding(pieces.front()), 3);
}

TEST_F(DecoupageLayout, APieceLargerThanThePageMarginsStopsTheWholeLayoutAndIsNamed)
{
    // 100000 - 2 x 5000 leaves 90000 across: the 95000 base does not fit, its 90 % layer does.
    MakeProject(1, CSize(100000, 200000));
    const CPtr<DecoupageDrawObject> sheet = LayoutSheet(CRect(0, 0, 95000, 40000));
    PlaceOnFirstSpread(sheet);

    const auto refused = LayOut(sheet, false);
    EXPECT_FALSE(lastResult);
    // Layers are numbered from 1, with the base as the first. The refused command must also leave
    // the page count and the sheet on the spread as they were.
    EXPECT_EQ(refused->GetOversizedLayers(), std::vector<int>{1});
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(doc.GetSpread(0)->GetObjectCount(), 1);

    // Without the base the widest piece is 95000 x 0.9 = 85500, which fits into 90000.
    const auto withoutBase = LayOut(sheet, true);
    EXPECT_TRUE(lastResult);
    EXPECT_TRUE(withoutBase->GetOversizedLayers().empty());
    EXPECT_EQ(PiecesOf(*withoutBase).size(), 4u);
}
