// Imposition: where pages land on sheets for whole pages, n-up, tiles, bleed and the folded projects.
#include "platform/common/DocModel.h"
#include "platform/gdi/DocPrintInfoBase.h"
#include "platform/print/Imposition.h"
#include "platform/print/Printer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lengths in these tests are thousandths of a point, 72000 to the inch, so letter paper is 612000
// x 792000.
constexpr LONG kInch = 72000;

// A printer of a given paper size with the same margin on all four sides. With margin 0 the
// printable rectangle is the whole paper, and a 0 x 0 paper makes both rectangles empty.
class SheetOfPaper : public OCBasePrinter {
public:
    SheetOfPaper(CSize paper, LONG margin) : m_paper(paper), m_margin(margin) {}
    CRect GetPrintableRect() const override
    {
        // Right and bottom are edges, not distances: letter paper with a margin of 36000 gives
        // (36000, 36000, 576000, 756000).
        return CRect(m_margin, m_margin, m_paper.cx - m_margin, m_paper.cy - m_margin);
    }
    CRect GetPaperRect() const override { return CRect(0, 0, m_paper.cx, m_paper.cy); }
    CSize GetPaperSize() const override { return m_paper; }

private:
    CSize m_paper;
    LONG m_margin;
};

// Print settings as the program keeps them (the base class leaves its class name to its heirs).
class ImposedPrintInfo : public CDocPrintInfoBase {
public:
    QString GetRuntimeClassName() const override { return QStringLiteral("ImposedPrintInfo"); }
};

// The size is that of one page or panel, not of the paper. The folded tests pass a project type;
// the others keep type 1 and get plain pages.
OrvexUiGdi::CDocModel PageModel(CSize page, int pages, int type = 1)
{
    OrvexUiGdi::CDocModel model(type);
    model.SetSheetSize(page);
    model.SetPageCount(pages);
    return model;
}

// Set is handed the addresses of the model, the info and the paper, so each test keeps all three
// in locals declared before the imposition, which therefore outlive it.
ImposedPrintInfo PrintInfo(const CDocPrintInfoBase::Settings& settings)
{
    ImposedPrintInfo info;
    info.SetSettings(settings);
    return info;
}

// Where a point of the page (in its own spread coordinates) lands on the sheet.
CPoint OnSheet(const CPagePlacement& p, CPoint inPage)
{
    // ApplyTo changes the point in place; inPage is a copy, so the caller's point stays as it was.
    p.transform.ApplyTo(inPage);
    return inPage;
}

} // namespace

// At actual size the 288000 x 432000 page leaves 324000 across and 360000 down, and half of each
// gives the corner (162000, 180000). Fitting takes the smaller of 540000/288000 = 1.875 and
// 720000/432000 = 1.667, so the page becomes 480000 x 720000 and is centred inside the margins at
// 36000 + 30000 = 66000.
TEST(ImpositionTest, WholePagesAreCentredAndScaledOnePerSheet)
{
    struct Case {
        const char* name;
        double scale;
        bool fit;
        CRect expectedData;
    };
    // A 4 x 6 in page on 8.5 x 11 in paper with half-inch margins.
    const Case kCases[] = {
        {"actual size", 100.0, false, CRect(162000, 180000, 450000, 612000)},
        {"half size", 50.0, false, CRect(234000, 288000, 378000, 504000)},
        {"fitted to the printable area", 100.0, true, CRect(66000, 36000, 546000, 756000)},
    };
    const OrvexUiGdi::CDocModel model = PageModel(CSize(4 * kInch, 6 * kInch), 3);
    const SheetOfPaper paper(CSize(612000, 792000), kInch / 2);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CDocPrintInfoBase::Settings s;
        s.scale = c.scale;
        s.fitToPage = c.fit;
        const ImposedPrintInfo info = PrintInfo(s);
        const auto imposition = CImposition::CreateImposition(info);
        ASSERT_TRUE(imposition->Set(&model, &info, &paper));
        ASSERT_TRUE(imposition->Impose(true));
        ASSERT_EQ(imposition->GetSheetCount(), 3);
        // Sheets and page ids both count from 0, so this is the third page alone on the third
        // sheet.
        const CPagePlacement& p = imposition->GetPagePlacements(2).front();
        EXPECT_EQ(p.pageId, 2);
        EXPECT_EQ(imposition->GetDataExtents(2), c.expectedData);
        // Two opposite corners are checked because one point alone would show the offset but not
        // the scale.
        EXPECT_EQ(OnSheet(p, p.pageRect.TopLeft()), c.expectedData.TopLeft());
        EXPECT_EQ(OnSheet(p, p.pageRect.BottomRight()), c.expectedData.BottomRight());
    }
}

// The paper is 18000 larger than the page each way, so the centred page starts at 9000 and its
// bleed reaches exactly to the paper's edges.
TEST(ImpositionTest, AnEighthInchBleedGrowsWhatShowsOnEverySide)
{
    CDocPrintInfoBase::Settings s;
    s.bleed = kInch / 8;
    const ImposedPrintInfo info = PrintInfo(s);
    const OrvexUiGdi::CDocModel model = PageModel(CSize(612000, 792000), 1);
    // The paper a PDF page with that bleed gets: 8.75 x 11.25 in.
    const SheetOfPaper paper(CSize(630000, 810000), 0);
    CImpositionSinglePdf imposition;
    ASSERT_TRUE(imposition.Set(&model, &info, &paper));
    ASSERT_TRUE(imposition.Impose(true));
    const CPagePlacement& p = imposition.GetPagePlacements(0).front();
    EXPECT_EQ(p.dataExtent, CRect(9000, 9000, 621000, 801000));
    EXPECT_EQ(p.bleedExtent, imposition.GetSheetArea());
    // The clip rectangle is in page coordinates while the two extents are on the sheet. Its right
    // and bottom equal those of dataExtent only because page size plus bleed (612000 + 9000)
    // matches sheet offset plus page size; the left and top show the difference.
    EXPECT_EQ(p.clipRect, CRect(-9000, -9000, 621000, 801000));
}

// Each page is scaled to fit its cell and centred there. For 2 x 2 the cells are 396000 x 306000,
// the page shrinks by half to 198000 x 306000, and the fourth cell's page starts at 396000 + 99000
// = 495000.
TEST(ImpositionTest, NUpFitsPagesIntoCellsInReadingOrder)
{
    struct Case {
        // The sheet count is pages divided by columns times rows, rounded up: 3 pages in 2 x 1
        // cells need 2 sheets, and the last page sits alone in the first cell of the second.
        int columns, rows, pages, sheets;
        CRect lastCell;   // where the last page lands
    };
    // 5.5 x 8.5 in pages on landscape letter paper without margins.
    const Case kCases[] = {
        {2, 1, 3, 2, CRect(0, 0, 396000, 612000)},
        {2, 2, 4, 1, CRect(495000, 306000, 693000, 612000)},
        {1, 1, 2, 2, CRect(198000, 0, 594000, 612000)},
    };
    const OrvexUiGdi::CDocModel model = PageModel(CSize(396000, 612000), 6);
    const SheetOfPaper paper(CSize(792000, 612000), 0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        CDocPrintInfoBase::Settings s;
        // Mode 2 selects n-up; mode 1 is tiling and mode 0 whole pages in the tests below.
        s.printMode = 2;
        s.nUpColumns = c.columns;
        s.nUpRows = c.rows;
        const ImposedPrintInfo info = PrintInfo(s);
        const auto imposition = CImposition::CreateImposition(info);
        ASSERT_TRUE(imposition->Set(&model, &info, &paper));
        std::vector<int> pages(c.pages);
        for (int i = 0; i < c.pages; ++i)
            pages[i] = i;
        // The page list decides what is placed, not the model's page count: all 6 pages in 2 x 1
        // cells would take 3 sheets instead of the 2 expected for the list of 3.
        ASSERT_TRUE(imposition->Impose(c.pages, pages.data()));
        ASSERT_EQ(imposition->GetSheetCount(), c.sheets);
        const CPagePlacement& last = imposition->GetPagePlacements(c.sheets - 1).back();
        EXPECT_EQ(last.pageId, c.pages - 1);
        EXPECT_EQ(last.dataExtent, c.lastCell);
    }
}

// A printer that names no printable part (the paper of a PDF page) lets pages take all of the paper.
class PaperWithoutMargins : public OCBasePrinter {
public:
    // The empty rectangle means that no limit is known, not that nothing can be printed.
    CRect GetPrintableRect() const override { return CRect(); }
    CRect GetPaperRect() const override { return CRect(0, 0, 792000, 612000); }
    CSize GetPaperSize() const override { return CSize(792000, 612000); }
};

// The expected rectangles are those of a printable area equal to the paper. In n-up the fourth
// page lands in the same place as in the 2 x 2 case above; as a fitted whole page it is already as
// tall as the paper, so it keeps its size and is centred at (792000 - 396000) / 2 = 198000.
TEST(ImpositionTest, PaperWithoutAPrintablePartIsAllPrintable)
{
    const OrvexUiGdi::CDocModel model = PageModel(CSize(396000, 612000), 4);
    const PaperWithoutMargins paper;
    struct Case {
        const char* name;
        int mode;
        bool fit;
        CRect lastPage;
    };
    const Case kCases[] = {
        {"n-up", 2, false, CRect(495000, 306000, 693000, 612000)},
        {"fitted whole pages", 0, true, CRect(198000, 0, 594000, 612000)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CDocPrintInfoBase::Settings s;
        s.printMode = c.mode;
        // Columns and rows are set for the whole-page case too, where they must have no effect:
        // its page still fills the sheet's height.
        s.nUpColumns = 2;
        s.nUpRows = 2;
        s.fitToPage = c.fit;
        const ImposedPrintInfo info = PrintInfo(s);
        const auto imposition = CImposition::CreateImposition(info);
        ASSERT_TRUE(imposition->Set(&model, &info, &paper));
        ASSERT_TRUE(imposition->Impose(true));
        const CPagePlacement& last = imposition->GetPagePlacements(imposition->GetSheetCount() - 1).back();
        EXPECT_EQ(last.dataExtent, c.lastPage);
    }
}

// The step from tile to tile is the printable size less the overlap. Three columns reach 7.5 + 2 x
// 7 = 21.5 in, enough for 20, while two would stop at 14.5; two rows reach 19.5 in, enough for 15.
TEST(ImpositionTest, TilesCoverALargePageWithTheirOverlap)
{
    // A 20 x 15 in poster on letter paper with 1/2 in margins (7.5 x 10 in printable), tiles overlapping 1/2 in.
    CDocPrintInfoBase::Settings s;
    s.printMode = 1;
    s.tileOverlap = kInch / 2;
    const ImposedPrintInfo info = PrintInfo(s);
    const OrvexUiGdi::CDocModel model = PageModel(CSize(20 * kInch, 15 * kInch), 1);
    const SheetOfPaper paper(CSize(612000, 792000), kInch / 2);
    const auto imposition = CImposition::CreateImposition(info);
    ASSERT_TRUE(imposition->Set(&model, &info, &paper));
    ASSERT_TRUE(imposition->Impose(true));
    // Steps of 7 in across (3 columns) and 9.5 in down (2 rows).
    ASSERT_EQ(imposition->GetSheetCount(), 6);
    const CPagePlacement& second = imposition->GetPagePlacements(1).front();
    // Sheets run across before they go down, so sheet 1 is the middle tile of the top row. Its
    // clip starts one step in and is a full printable area wide, which includes the overlap.
    EXPECT_EQ(second.clipRect, CRect(7 * kInch, 0, 14 * kInch + kInch / 2, 10 * kInch));
    EXPECT_EQ(OnSheet(second, CPoint(7 * kInch, 0)), CPoint(kInch / 2, kInch / 2));
    const CPagePlacement& last = imposition->GetPagePlacements(5).front();
    // The last tile is cut at the page's edge: 20 - 14 = 6 in wide and 15 - 9.5 = 5.5 in high,
    // placed from the margin corner and not centred.
    EXPECT_EQ(last.clipRect, CRect(14 * kInch, 19 * kInch / 2, 20 * kInch, 15 * kInch));
    EXPECT_EQ(last.dataExtent, CRect(kInch / 2, kInch / 2, kInch / 2 + 6 * kInch, kInch / 2 + 11 * kInch / 2));
}

// Each inner list is one side of the paper, with its panels in the order in which the placements
// must come.
TEST(ImpositionTest, FoldedProjectsPutEachPaperSideOnOneSheetTurnedAsTheFoldNeeds)
{
    struct Panel {
        int pageId;
        CPoint at;          // the sheet point the page's top-left corner lands on
    };
    struct Case {
        const char* name;
        int type;
        int pages;
        CSize paper;
        std::vector<std::vector<Panel>> sheets;
    };
    const LONG w = 2 * kInch;
    const LONG h = 3 * kInch;
    const Case kCases[] = {
        {"Card", CImposition::kCardType, 4, CSize(2 * w, h),
         {{{3, {0, 0}}, {0, {w, 0}}}, {{1, {0, 0}}, {2, {w, 0}}}}},
        // The back is upside down: its top-left corner lands at the bottom right of the top half.
        {"Tent Card", CImposition::kTentCardType, 4, CSize(w, 2 * h),
         {{{3, {w, h}}, {0, {0, h}}}, {{1, {0, 0}}, {2, {0, h}}}}},
        {"Side Z-Fold", CImposition::kSideZFoldType, 6, CSize(3 * w, h),
         {{{0, {0, 0}}, {1, {w, 0}}, {2, {2 * w, 0}}}, {{3, {0, 0}}, {4, {w, 0}}, {5, {2 * w, 0}}}}},
        {"Side Tri-Fold", CImposition::kSideTriFoldType, 6, CSize(3 * w, h),
         {{{4, {0, 0}}, {5, {w, 0}}, {0, {2 * w, 0}}}, {{1, {0, 0}}, {2, {w, 0}}, {3, {2 * w, 0}}}}},
    };
    CDocPrintInfoBase::Settings s;
    const ImposedPrintInfo info = PrintInfo(s);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const OrvexUiGdi::CDocModel model = PageModel(CSize(w, h), c.pages, c.type);
        const SheetOfPaper paper(c.paper, 0);
        const auto imposition = CImposition::CreateImposition(info);
        ASSERT_TRUE(imposition->Set(&model, &info, &paper));
        // CreateImposition sees only the settings, which are the same for all four cases, so the
        // folded kind comes from the model's type given to Set.
        EXPECT_EQ(imposition->GetKind(), CImposition::Kind::Folded);
        ASSERT_TRUE(imposition->Impose(true));
        ASSERT_EQ(imposition->GetSheetCount(), int(c.sheets.size()));
        for (int sheet = 0; sheet < imposition->GetSheetCount(); ++sheet) {
            const CPagePlacements& placed = imposition->GetPagePlacements(sheet);
            ASSERT_EQ(placed.size(), c.sheets[sheet].size());
            for (size_t i = 0; i < placed.size(); ++i) {
                SCOPED_TRACE("sheet " + std::to_string(sheet) + " panel " + std::to_string(i));
                EXPECT_EQ(placed[i].pageId, c.sheets[sheet][i].pageId);
                // The landing point of the top-left corner also shows a half turn: an unturned
                // back of the tent card would land at (0, 0) and not at (w, h).
                EXPECT_EQ(OnSheet(placed[i], placed[i].pageRect.TopLeft()), c.sheets[sheet][i].at);
            }
        }
        EXPECT_EQ(imposition->GetDataExtents(0), CRect(0, 0, c.paper.cx, c.paper.cy)) << "the side fills the paper";
    }
}

// An A5 card opens to A4 landscape: each side goes across a portrait sheet at full size when it fits and is
// fitted when it does not, always whole on its sheet; a side that already fits upright stays so.
TEST(ImpositionTest, AFoldedSideGoesOnTheSheetTheWayRoundThatHoldsIt)
{
    const CSize a5(419528, 595276);
    const CSize a4(595276, 841890);
    struct Case {
        const char* name;
        int type;
        CSize panel;
        CSize paper;
        LONG margin;
        bool fitToPage;
        bool turned;
        double scale;
    };
    const Case kCases[] = {
        {"A5 card on A4 portrait", CImposition::kCardType, a5, a4, 0, false, true, 1.0},
        {"A5 card on A4 landscape", CImposition::kCardType, a5, CSize(a4.cy, a4.cx), 0, false, false, 1.0},
        {"A5 card on A5 portrait, too small", CImposition::kCardType, a5, a5, 0, false, true, 419528.0 / 595276.0},
        {"A5 card within printer margins", CImposition::kCardType, a5, a4, 18000, false, true,
         (595276.0 - 36000.0) / 595276.0},
        {"A5 card asked to fit", CImposition::kCardType, a5, CSize(2 * a4.cx, 2 * a4.cy), 0, true, true,
         2.0 * a4.cx / 595276.0},
        {"tent card stays upright", CImposition::kTentCardType, CSize(4 * kInch, 3 * kInch), CSize(6 * kInch, 9 * kInch),
         0, false, false, 1.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CDocPrintInfoBase::Settings s;
        s.fitToPage = c.fitToPage;
        const ImposedPrintInfo info = PrintInfo(s);
        const OrvexUiGdi::CDocModel model = PageModel(c.panel, 4, c.type);
        const SheetOfPaper paper(c.paper, c.margin);
        const auto imposition = CImposition::CreateImposition(info);
        ASSERT_TRUE(imposition->Set(&model, &info, &paper));
        ASSERT_TRUE(imposition->Impose(true));
        ASSERT_EQ(imposition->GetSheetCount(), 2);
        // Without an argument GetSheetArea gives the paper as the printer has it; with a sheet
        // number it gives the area after any turn, width and height swapped.
        EXPECT_EQ(imposition->GetSheetArea(), CRect(0, 0, c.paper.cx, c.paper.cy)) << "the printer's paper as it is";
        for (int sheet = 0; sheet < 2; ++sheet) {
            SCOPED_TRACE(sheet);
            EXPECT_EQ(imposition->IsSheetTurned(sheet), c.turned);
            const CRect area = imposition->GetSheetArea(sheet);
            EXPECT_EQ(area.Size(), c.turned ? CSize(c.paper.cy, c.paper.cx) : c.paper);
            // The margin is the same on all sides, so it can be taken off the turned area without
            // swapping edges.
            const CRect printable(c.margin, c.margin, area.right - c.margin, area.bottom - c.margin);
            for (const CPagePlacement& p : imposition->GetPagePlacements(sheet)) {
                // Extents are whole units, so the ratio can miss the exact scale by a rounding
                // step.
                EXPECT_NEAR(double(p.dataExtent.Width()) / p.pageRect.Width(), c.scale, 1e-4);
                // A rectangle equals its intersection with another only when it lies wholly inside
                // it.
                EXPECT_EQ(IntersectionOf(p.dataExtent, printable), p.dataExtent) << "the panel is whole on the sheet";
            }
        }
    }
}

// The paper leaves 9000 around the two stacked panels, just enough for the bleed. The fold lies at
// 9000 + 72000 = 81000, where the two bleed extents meet without overlapping.
TEST(ImpositionTest, AFoldedSideTakesBleedOnlyOnThePapersOuterEdges)
{
    CDocPrintInfoBase::Settings s;
    s.bleed = 9000;
    const ImposedPrintInfo info = PrintInfo(s);
    const OrvexUiGdi::CDocModel model = PageModel(CSize(kInch, kInch), 4, CImposition::kTentCardType);
    const SheetOfPaper paper(CSize(kInch + 18000, 2 * kInch + 18000), 0);
    const auto imposition = CImposition::CreateImposition(info);
    ASSERT_TRUE(imposition->Set(&model, &info, &paper));
    ASSERT_TRUE(imposition->Impose(true));
    const CPagePlacements& outside = imposition->GetPagePlacements(0);
    // The turned back panel is on top: its bleed is above it on the sheet, none at the fold below it.
    EXPECT_EQ(outside[0].bleedExtent, CRect(0, 0, kInch + 18000, kInch + 9000));
    EXPECT_EQ(outside[1].bleedExtent, CRect(0, kInch + 9000, kInch + 18000, 2 * kInch + 18000));
    // In its own (unturned) coordinates the back's bleed lies below the page.
    const CRect page = outside[0].pageRect;
    // The half turn swaps top and bottom, so the sheet's upper edge is the page's lower one: the
    // clip grows at the bottom and stops at page.top, which is the fold.
    EXPECT_EQ(outside[0].clipRect, CRect(page.left - 9000, page.top, page.right + 9000, page.bottom + 9000));
}

TEST(ImpositionTest, NothingToImposeGivesNoSheets)
{
    const ImposedPrintInfo info;
    const OrvexUiGdi::CDocModel model = PageModel(CSize(kInch, kInch), 2);
    const SheetOfPaper paper(CSize(kInch, kInch), 0);
    const SheetOfPaper noPaper(CSize(0, 0), 0);
    CImposition imposition;
    EXPECT_FALSE(imposition.Impose(true)) << "not set";
    ASSERT_TRUE(imposition.Set(&model, &info, &paper));
    // The model has pages 0 and 1, so these ids miss the range on both sides. With none left to
    // place, Impose returns false and leaves no sheets.
    const int outside[] = {5, -1};
    EXPECT_FALSE(imposition.Impose(2, outside));
    EXPECT_EQ(imposition.GetSheetCount(), 0);
    // Asking for a sheet that does not exist gives an empty list or an empty rectangle, so callers
    // need not check the number first.
    EXPECT_TRUE(imposition.GetPagePlacements(0).empty());
    EXPECT_TRUE(imposition.GetDataExtents(3).IsRectEmpty());
    // Set accepts paper of no size, and the same object can be set again; it is Impose that
    // reports the failure.
    ASSERT_TRUE(imposition.Set(&model, &info, &noPaper));
    EXPECT_FALSE(imposition.Impose(true));
}
