#include "PageModelTestSupport.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/Tile1.h"
#include "document/TileAll.h"
#include "document/TileInPlace.h"
#include "document/VantilDoc.h"
#include "view/VHitTesterGuide.h"
#include "view/VHitTesterPageHints.h"

using namespace PageModelTest;

namespace {

constexpr int kGap = 144000;
constexpr int kSide = 1440000;

// A document of spreads, each one page of the given size at the origin.
struct TiledDoc {
    explicit TiledDoc(std::initializer_list<CSize> sizes)
    {
        int i = 0;
        for (const CSize& size : sizes) {
            CPtr<CSpread> spread(new CSpread);
            if (size.cx > 0)
                spread->InsertPage(0, CPtr<CPage>(new CPage(CRect(0, 0, size.cx, size.cy))));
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
    EXPECT_EQ(row2.left, -kSide);
    struct Case { int y; int row; };
    const Case kCases[] = {{-1, 0}, {0, 0}, {h + kGap - 1, 0}, {h + kGap, 1}, {3 * (h + kGap) + 5, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(tiles.GetTileAtPoint(CPoint(0, c.y), 7), (Tile{0, c.row, 7}));
    }
    EXPECT_EQ(tiles.GetPaperRect(0), CRect(-kSide, -288000, 300000 + kSide, 3 * (h + kGap) + 288000));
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
    tiles.GetTilesInRect(hit, CRect(0, second.top + 10, 10, second.bottom - 10), -2);
    EXPECT_EQ(hit, (std::vector<Tile>{{0, 1, 0}}));
    EXPECT_EQ(tiles.GetPaperRect(0).bottom, tiles.GetTileRect({0, 2, 0}).bottom + 288000);
}

TEST(TilingTest, FacingPagesShiftTheFirstSpread)
{
    TiledDoc doc({CSize(200000, 300000), CSize(400000, 300000)});
    struct Case { CDrawTile::PageLayout layout; bool tile1Shifts; };
    const Case kCases[] = {
        {{true, false, false}, true},
        {{true, true, false}, false},    // starts with a left-hand page
        {{true, false, true}, false},    // arranged vertically
        {{false, false, false}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.layout.facingPages << c.layout.leftStart << c.layout.vertical);
        CTile1 one(&doc.doc);
        one.SetPageLayout(c.layout);
        EXPECT_EQ(one.GetTileRect({0, 0, 0}).left, (c.tile1Shifts ? 200000 : 0) - kSide);
        EXPECT_EQ(one.GetTileRect({0, 0, 1}).left, -kSide);
        CTileAll all(&doc.doc);
        all.SetPageLayout(c.layout);
        EXPECT_EQ(all.GetTileRect({0, 0, 0}).left, (c.layout.facingPages ? 200000 : 0) - kSide);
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
        std::vector<Tile> tiles{{1, 1, 1}};
        model->GetTilesInRect(tiles, CRect(-10, -10, 10, 10), 0);
        EXPECT_TRUE(tiles.empty()) << model->GetRuntimeClassName().toStdString();
    }
}

TEST(TilingTest, OneSpreadAndInPlaceMapping)
{
    TiledDoc doc({CSize(100000, 200000)});
    CTile1 one(&doc.doc);
    EXPECT_EQ(one.GetTileAtPoint(CPoint(99999999, -5), -3), (Tile{0, 0, 0}));
    EXPECT_EQ(one.GetSpreadRect({0, 0, 0}), CRect(-kSide, -72000, 100000 + kSide, 272000));
    EXPECT_TRUE(one.GetTileToSpreadTransform({0, 0, 0}).IsTranslation());

    CTileInPlace inPlace(&doc.doc);
    EXPECT_EQ(inPlace.GetTileRect({0, 0, 0}), CRect(0, 0, 100000, 200000));
    EXPECT_TRUE(inPlace.GetSpreadToTileTransform({0, 0, 0}).IsIdentity());

    VerifyRecorder checks;
    CTile1 orphan(nullptr);
    EXPECT_EQ(orphan.GetTileRect({0, 0, 0}), CRect());
    EXPECT_EQ(checks.failures.size(), 1u);
}

TEST(GuideHitTest, SpreadGuidesBeatPageGuidesAndVerticalBeatsHorizontal)
{
    CSpread spread;
    CPtr<CPage> page(new CPage(CRect(0, 0, 1000, 1000)));
    spread.InsertPage(0, page);
    page->GetHGuides().Add(500);
    page->GetVGuides().Add(500);
    spread.GetHGuides().SetBounds(CRect(0, 0, 1000, 1000));

    {
        CVHitTesterGuide hit(CPoint(500, 500), 3);
        hit.VisitSpread(&spread);
        EXPECT_EQ(hit.GetHitGuides(), &page->GetVGuides());
        EXPECT_EQ(hit.GetHitIndex(), 0);
    }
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
    CPtr<CPageHint> hint(new CPageHint);
    hint->SetPosition(CPoint(100, 100));
    spread.GetPageHints().GetHints().push_back(hint);
    CVHitTesterPageHints hit(CPoint(110, 131), CSize(32, 32));
    hit.VisitSpread(&spread);
    EXPECT_EQ(hit.GetHitIndex(), 0);
    EXPECT_EQ(hit.GetHitHints(), &spread.GetPageHints());
    CVHitTesterPageHints miss(CPoint(132, 110), CSize(32, 32));
    miss.VisitSpread(&spread);
    EXPECT_EQ(miss.GetHitIndex(), -1);
}
