/*
 * Checks three tile models, which place spreads in view coordinates, against small documents built
 * by TiledDoc, then the hit testers for guides and page hints and the redrawing of guides. The
 * models get a pointer to the document and read it when asked, so a test builds the document first
 * and may change it between calls. The hit testers are visitors: they take the point when made,
 * visit a spread, and then hold the winning list and index. The redraw test listens through
 * AreaRecorder and compares areas in the order they were announced.
 */
#include "PageModelTestSupport.h"

#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/Tile1.h"
#include "document/TileAll.h"
#include "document/TileInPlace.h"
#include "document/VInvalidateGuides.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "view/VHitTesterGuide.h"
#include "view/VHitTesterPageHints.h"
#include "render/ViewRedrawHint.h"

using namespace PageModelTest;

namespace {

// CTileAll adds this to a spread's height to get its row, so a spread 500000 high takes 644000.
// CTile1 puts half of it, 72000, above and below its spread.
constexpr int kGap = 144000;
constexpr int kTilingSide = 1440000;

// A document of spreads, each one page of the given size at the origin.
struct TiledDoc {
    explicit TiledDoc(std::initializer_list<CSize> sizes)
    {
        int i = 0;
        for (const CSize& size : sizes) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            // A zero width gives a spread without pages, which NoPagesNoTilesInEveryModel relies
            // on.
            if (size.cx > 0)
                spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, size.cx, size.cy)));
            doc.InsertSpread(i++, spread);
            spread->SetDocument(&doc);
        }
    }
    CVantilDoc doc;
};

} // namespace

TEST(TilingTest, AllSpreadsRowsOfEqualHeight)
{
    const int h = 500000;
    TiledDoc three({CSize(300000, h), CSize(300000, h), CSize(300000, h)});
    CTileAll tiles(&three.doc);
    EXPECT_EQ(tiles.GetRowCount(), 3);
    const CRect row2 = tiles.GetTileRect({0, 2, 0});
    EXPECT_EQ(row2.top, 2 * (h + kGap));
    EXPECT_EQ(row2.bottom, 3 * (h + kGap));
    EXPECT_EQ(row2.left, -kTilingSide);
    struct Case { int y; int row; };
    // A row owns its top but not its bottom: 643999 is still row 0 and 644000 is row 1. Points
    // outside the rows, such as -1 and 1932005, go to the nearest row. The 7 comes back unchanged
    // as the tile's last field.
    const Case kCases[] = {{-1, 0}, {0, 0}, {h + kGap - 1, 0}, {h + kGap, 1}, {3 * (h + kGap) + 5, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(tiles.GetTileAtPoint(CPoint(0, c.y), 7), (Tile{0, c.row, 7}));
    }
    // The paper reaches two gaps beyond the rows, from -288000 to 1932000 + 288000 = 2220000.
    EXPECT_EQ(tiles.GetPaperRect(0), CRect(-kTilingSide, -288000, 300000 + kTilingSide, 3 * (h + kGap) + 288000));
}

TEST(TilingTest, AllSpreadsMapsPointsThroughTheSameRowsItPlaces)
{
    // Rows of different heights: every point inside a row's tile must map back to that row.
    TiledDoc mixed({CSize(100000, 200000), CSize(100000, 800000), CSize(100000, 300000)});
    CTileAll tiles(&mixed.doc);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const CRect tile = tiles.GetTileRect({0, row, 0});
        EXPECT_EQ(tiles.GetTileAtPoint(CPoint(0, tile.top), 0).row, row);
        EXPECT_EQ(tiles.GetTileAtPoint(CPoint(0, tile.bottom - 1), 0).row, row);
        if (row > 0) {
            EXPECT_EQ(tile.top, tiles.GetTileRect({0, row - 1, 0}).bottom) << "rows touch";
        }
    }
    std::vector<Tile> hit;
    const CRect second = tiles.GetTileRect({0, 1, 0});
    // The rectangle is inset by 10 at both ends so that it touches neither neighbouring row. The
    // -2 passed in comes back as 0 in the tile.
    tiles.GetTilesInRect(hit, CRect(0, second.top + 10, 10, second.bottom - 10), -2);
    EXPECT_EQ(hit, (std::vector<Tile>{{0, 1, 0}}));
    EXPECT_EQ(tiles.GetPaperRect(0).bottom, tiles.GetTileRect({0, 2, 0}).bottom + 288000);
}

TEST(TilingTest, FacingPagesShiftTheFirstSpread)
{
    TiledDoc doc({CSize(200000, 300000), CSize(400000, 300000)});
    struct Case { bool facingPages; bool leftStart; bool tile1Shifts; };
    // In the second case the models differ: a left start cancels the shift in CTile1 but not in
    // CTileAll. A shift moves the left edge from -1440000 to -1240000.
    const Case kCases[] = {
        {true, false, true},
        {true, true, false},    // starts with a left-hand page
        {false, false, false},
    };
    // The switches are read from the document's page model each time, as it is now.
    CTile1 one(&doc.doc);
    CTileAll all(&doc.doc);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.facingPages << c.leftStart);
        doc.doc.GetDocModel()->SetFacingPages(c.facingPages);
        doc.doc.GetDocModel()->SetLeftStart(c.leftStart);
        EXPECT_EQ(one.GetTileRect({0, 0, 0}).left, (c.tile1Shifts ? 200000 : 0) - kTilingSide);
        // CTile1 takes the spread from the last field, not from the row; its second spread stays
        // unshifted in all three cases.
        EXPECT_EQ(one.GetTileRect({0, 0, 1}).left, -kTilingSide);
        EXPECT_EQ(all.GetTileRect({0, 0, 0}).left, (c.facingPages ? 200000 : 0) - kTilingSide);
    }
}

TEST(TilingTest, NoPagesNoTilesInEveryModel)
{
    TiledDoc empty({CSize(), CSize()});
    CTileAll all(&empty.doc);
    CTile1 one(&empty.doc);
    CTileInPlace inPlace(&empty.doc);
    for (const TileModel* model : {static_cast<const TileModel*>(&all), static_cast<const TileModel*>(&one),
                                   static_cast<const TileModel*>(&inPlace)}) {
        // The vector starts with a stale tile, so an empty result shows that GetTilesInRect clears
        // it first.
        std::vector<Tile> tiles{{1, 1, 1}};
        model->GetTilesInRect(tiles, CRect(-10, -10, 10, 10), 0);
        EXPECT_TRUE(tiles.empty()) << model->GetRuntimeClassName().toStdString();
    }
}

TEST(TilingTest, OneSpreadAndInPlaceMapping)
{
    TiledDoc doc({CSize(100000, 200000)});
    CTile1 one(&doc.doc);
    // The single tile takes in points far outside the page, and a negative last argument becomes
    // 0.
    EXPECT_EQ(one.GetTileAtPoint(CPoint(99999999, -5), -3), (Tile{0, 0, 0}));
    EXPECT_EQ(one.GetSpreadRect({0, 0, 0}), CRect(-kTilingSide, -72000, 100000 + kTilingSide, 272000));
    EXPECT_TRUE(one.GetTileToSpreadTransform({0, 0, 0}).IsTranslation());

    CTileInPlace inPlace(&doc.doc);
    // In place there is no side margin and no gap: the tile is the page itself, which is why the
    // transform below is the identity.
    EXPECT_EQ(inPlace.GetTileRect({0, 0, 0}), CRect(0, 0, 100000, 200000));
    EXPECT_TRUE(inPlace.GetSpreadToTileTransform({0, 0, 0}).IsIdentity());

    // The recorder has to exist before the model without a document is asked, since that call
    // gives an empty rectangle and exactly one failed check.
    VerifyRecorder checks;
    CTile1 orphan(nullptr);
    EXPECT_EQ(orphan.GetTileRect({0, 0, 0}), CRect());
    EXPECT_EQ(checks.failures.size(), 1u);
}

TEST(GuideHitTest, SpreadGuidesBeatPageGuidesAndVerticalBeatsHorizontal)
{
    CSpread spread;
    CPtr<CPage> page = MakePtr<CPage>(CRect(0, 0, 1000, 1000));
    spread.InsertPage(0, page);
    page->GetHGuides().Add(500);
    page->GetVGuides().Add(500);
    spread.GetHGuides().SetBounds(CRect(0, 0, 1000, 1000));

    {
        // Both page guides lie exactly under the point, so only the preference for vertical guides
        // decides. Each block makes a new tester because the result stays in the object.
        CVHitTesterGuide hit(CPoint(500, 500), 3);
        hit.VisitSpread(&spread);
        EXPECT_EQ(hit.GetHitGuides(), &page->GetVGuides());
        EXPECT_EQ(hit.GetHitIndex(), 0);
    }
    // This guide is 1 away from the point, within the tolerance of 3. It wins although the page's
    // guides are an exact match, so the owner counts before the distance.
    spread.GetHGuides().Add(501);
    {
        CVHitTesterGuide hit(CPoint(500, 500), 3);
        hit.VisitSpread(&spread);
        EXPECT_EQ(hit.GetHitGuides(), &spread.GetHGuides());
    }
    {
        CVHitTesterGuide miss(CPoint(100, 100), 3);
        miss.VisitSpread(&spread);
        EXPECT_EQ(miss.GetHitGuides(), nullptr);
        EXPECT_EQ(miss.GetHitIndex(), -1);
    }
}

TEST(GuideHitTest, PageHintUnderThePoint)
{
    CSpread spread;
    CPtr<CPageHint> hint = MakePtr<CPageHint>();
    hint->SetPosition(CPoint(100, 100));
    spread.GetPageHints().GetHints().push_back(hint);
    // A hint at 100 with size 32 covers 100 to 131, so 131 still hits and 132 below misses.
    CVHitTesterPageHints hit(CPoint(110, 131), CSize(32, 32));
    hit.VisitSpread(&spread);
    EXPECT_EQ(hit.GetHitIndex(), 0);
    EXPECT_EQ(hit.GetHitHints(), &spread.GetPageHints());
    CVHitTesterPageHints miss(CPoint(132, 110), CSize(32, 32));
    miss.VisitSpread(&spread);
    EXPECT_EQ(miss.GetHitIndex(), -1);
}

namespace {

// The areas announced for redrawing, with their spread.
class AreaRecorder : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        if (const auto* hint = dynamic_cast<const CViewRedrawHint*>(payload); hint && code == Broadcast::RedrawArea)
            areas.push_back(hint->GetArea());
        return 0;
    }
    std::vector<CSpreadRect> areas;
};

} // namespace

TEST(TilingTest, InvalidatingGuidesRedrawsEachGuideAndTheFourMarginEdgesOfEachPage)
{
    TiledDoc two({CSize(100000, 200000), CSize(100000, 200000)});
    const CPtr<CSpread> spread = two.doc.GetSpread(1);
    spread->GetVGuides().Add(5000);
    const CPtr<CPage> page = spread->GetPages()[0];
    page->GetHGuides().Add(7000);
    AreaRecorder recorder;
    two.doc.AddView(&recorder);

    CVInvalidateGuides invalidate(CSize(2, 3));
    // Visiting by list and index, not by the spread alone, goes with the spread index 1 expected
    // in each area below.
    invalidate.VisitSpreadAt(two.doc.GetSpreads(), 1);
    two.doc.RemoveView(&recorder);

    // A wrong count must stop the test here, because the lines below index up to areas[5].
    ASSERT_EQ(recorder.areas.size(), 6u) << "one spread guide, one page guide, four margin edges";
    for (const CSpreadRect& area : recorder.areas)
        EXPECT_EQ(area.GetSpreadIndex(), 1);
    CRect guide = spread->GetVGuides().GetGuideRect(0);
    guide.InflateRect(2, 3);
    EXPECT_EQ(recorder.areas[0].GetRect(), guide);
    // No margins: the edges collapse onto the page's own edges.
    const CRect pageRect(0, 0, 100000, 200000);
    // Areas 2 to 5 are the top, bottom, left and right edges. Each grows only across its line, by
    // 3 for horizontal and 2 for vertical ones: the top edge at 0 becomes -3 to 3 and keeps the
    // page's width.
    EXPECT_EQ(recorder.areas[2].GetRect(), CRect(pageRect.left, -3, pageRect.right, 3));
    EXPECT_EQ(recorder.areas[3].GetRect(), CRect(pageRect.left, pageRect.bottom - 3, pageRect.right, pageRect.bottom + 3));
    EXPECT_EQ(recorder.areas[4].GetRect(), CRect(-2, pageRect.top, 2, pageRect.bottom));
    EXPECT_EQ(recorder.areas[5].GetRect(), CRect(pageRect.right - 2, pageRect.top, pageRect.right + 2, pageRect.bottom));
}
