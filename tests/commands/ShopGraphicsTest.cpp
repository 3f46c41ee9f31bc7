// The content shop's pictures of a project's own pack: a page per kind after the page in view (backgrounds on it),
// the embellishments in a grid of ceil(sqrt(N)) columns, at most four layouts in a 2 x 2 grid, thumbnails one
// sample with a caption, everything fitted to the pages less the margin and one undo step; an empty pack nothing.
#include "assets/AssetBackground.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLetter.h"
#include "assets/AssetPack.h"
#include "assets/AssetScrap.h"
#include "assets/DocumentAssetPack.h"
#include "commands/ShopGraphics.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ArtTextDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DCurve.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds small asset packs in memory, runs ShopGraphics::Create on a fresh document and inspects
// what lands on the current layers. ShopProject owns the document, and the helpers fill a pack
// with a chosen number of pieces. Spread 0 is the page in view and spread 1 the page inserted
// after it, so the tests read results back by those indices. Bounds, object types and counts prove
// the arrangement, and the size of the undo stack shows whether a run was recorded.
constexpr int kShopInch = 72000;

CPtr<CBaseDo> ShopSquare(int side, int x = 0)
{
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(O2DCurve(CRect(x, 0, x + side, side))).get());
}

// A one-page letter-size project.
struct ShopProject {
    CVantilDoc doc;
    ShopProject()
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        // At 72000 units to the inch the sheet is 576000 + 36000 = 612000 wide and 792000 high.
        model.SetSheetSize(CSize(8 * kShopInch + kShopInch / 2, 11 * kShopInch));
        model.SetPageCount(1);
        doc.InitFromDocModel(model, false);
    }
    std::vector<CPtr<CBaseDo>> Objects(int spread) const
    {
        const CPtr<CSpread> s = doc.GetSpread(spread);
        // A missing spread or layer reads as an empty list, so a test that expects an empty page
        // also checks the number of spreads.
        return s && s->GetCurrentLayer() ? s->GetCurrentLayer()->GetObjects() : std::vector<CPtr<CBaseDo>>();
    }
};

void AddShopScraps(AssetPack& pack, int count)
{
    for (int i = 0; i < count; ++i) {
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({ShopSquare(kShopInch)}, true);
        // ASSERT leaves only this helper, not the calling test, which then goes on with a shorter
        // pack and fails on its own counts.
        ASSERT_TRUE(pack.AddAsset(AssetType::Scrap, CPtr<CAsset>(scrap.get())));
    }
}

void AddShopLayouts(AssetPack& pack, int count)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(12 * kShopInch, 12 * kShopInch));
    model.SetPageCount(1);
    for (int i = 0; i < count; ++i) {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        // The layers have to be attached before the current one is asked for on the next line.
        spread->AttachLayers();
        spread->GetCurrentLayer()->AddObject(ShopSquare(2 * kShopInch));
        CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
        layout->SetSpread(spread, model);
        ASSERT_TRUE(pack.AddAsset(AssetType::Layout, CPtr<CAsset>(layout.get())));
    }
}

// Counts columns: pieces with exactly the same left edge collapse into one entry, so the size of
// the set is the number of different left edges.
std::set<int> ShopLefts(const std::vector<CPtr<CBaseDo>>& objects)
{
    std::set<int> lefts;
    for (const CPtr<CBaseDo>& object : objects)
        lefts.insert(object->GetBounds().left);
    return lefts;
}

} // namespace

TEST(ShopGraphics, TenEmbellishmentsFillFourColumnsFittedInsideTheMarginsAsOneStep)
{
    ShopProject project;
    DocumentAssetPack pack;
    AddShopScraps(pack, 10);
    // Taken after the project is set up, so the later comparison counts only what Create adds.
    const int steps = project.doc.GetCmdStack()->UndoSize();
    const ShopGraphics::Result result = ShopGraphics::Create(project.doc, pack, 0, false);
    EXPECT_EQ(result.kinds, 1);
    EXPECT_EQ(result.pagesInserted, 1);
    ASSERT_EQ(project.doc.GetSpreadCount(), 2);
    EXPECT_TRUE(project.Objects(0).empty()) << "no background: the page in view keeps nothing";
    const std::vector<CPtr<CBaseDo>> placed = project.Objects(1);
    ASSERT_EQ(placed.size(), 10u);
    // The root of 10 is about 3.16, which rounds up to 4 columns and so needs three rows, the last
    // one only partly filled.
    EXPECT_EQ(ShopLefts(placed).size(), 4u) << "ceil(sqrt(10)) columns";
    CRect all = placed.front()->GetBounds();
    for (const CPtr<CBaseDo>& object : placed)
        all.UnionRect(all, object->GetBounds());
    const CRect pages = project.doc.GetSpread(1)->GetPagesRect();
    // The margins leave 612000 - 144000 = 468000 across and 792000 - 144000 = 648000 down. Four
    // columns by three rows of squares reach the width first, so left and right must touch the
    // margins, while top and bottom need only stay inside them. The tolerance of 200 units is
    // under three thousandths of an inch.
    EXPECT_NEAR(all.left, pages.left + kShopInch, 200) << "as wide as the area allows";
    EXPECT_NEAR(all.right, pages.right - kShopInch, 200);
    EXPECT_GE(all.top, pages.top + kShopInch - 200);
    EXPECT_LE(all.bottom, pages.bottom - kShopInch + 200);

    EXPECT_EQ(project.doc.GetCmdStack()->UndoSize(), steps + 1);
    // One undo must take back the inserted page together with everything placed on it.
    ASSERT_TRUE(project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(project.doc.GetSpreadCount(), 1);
}

TEST(ShopGraphics, ThumbnailsShowOneSampleOfEachKindWithItsCaption)
{
    ShopProject project;
    DocumentAssetPack pack;
    AddShopScraps(pack, 10);
    CPtr<CAssetBackground> background = MakePtr<CAssetBackground>();
    background->SetObjects({ShopSquare(3 * kShopInch)}, true);
    ASSERT_TRUE(pack.AddAsset(AssetType::Background, CPtr<CAsset>(background.get())));
    const ShopGraphics::Result result = ShopGraphics::Create(project.doc, pack, 0, true);
    EXPECT_EQ(result.kinds, 2);
    EXPECT_EQ(result.pagesInserted, 1) << "backgrounds go on the page in view";
    // Both pairs deduce to int and const char* although the captions differ in length, which gives
    // the braced list the single element type it needs.
    for (const auto& [spread, caption] : {std::pair{0, "Backgrounds"}, std::pair{1, "Embellishments"}}) {
        SCOPED_TRACE(caption);
        const std::vector<CPtr<CBaseDo>> placed = project.Objects(spread);
        ASSERT_EQ(placed.size(), 2u) << "one sample and its caption";
        // The caption is added after its sample and is therefore the last object; the cast gives
        // null if something other than artistic text is there.
        const CPtr<CArtTextDo> text = placed.back().Cast<CArtTextDo>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), QString::fromLatin1(caption));
        // Two inches are 144000 units, and the height may be off by a tenth of an inch, 7200
        // units.
        EXPECT_NEAR(text->GetBounds().Height(), 2 * kShopInch, kShopInch / 10);
        const CRect pages = project.doc.GetSpread(spread)->GetPagesRect();
        EXPECT_LE(placed.front()->GetBounds().bottom, pages.bottom - 2 * kShopInch + 200) << "room below for the caption";
    }
}

TEST(ShopGraphics, FiveLayoutsShowTheFirstFourInATwoByTwoGrid)
{
    ShopProject project;
    DocumentAssetPack pack;
    AddShopLayouts(pack, 5);
    ShopGraphics::Create(project.doc, pack, 0, false);
    const std::vector<CPtr<CBaseDo>> placed = project.Objects(1);
    ASSERT_EQ(placed.size(), 4u);
    std::set<int> tops;
    for (const CPtr<CBaseDo>& frame : placed) {
        // A layout is shown through a porthole frame, not as the loose square that its spread
        // contains.
        ASSERT_NE(frame.Cast<CPortholeDo>(), nullptr);
        tops.insert(frame->GetBounds().top);
    }
    // Two different left edges and two different tops among four frames rule out a single row or a
    // single column.
    EXPECT_EQ(ShopLefts(placed).size(), 2u);
    EXPECT_EQ(tops.size(), 2u);
}

TEST(ShopGraphics, AnEmptyPackMakesNoPageAndNoStep)
{
    ShopProject project;
    DocumentAssetPack pack;
    const int steps = project.doc.GetCmdStack()->UndoSize();
    // Thumbnails are asked for, so a caption made for a kind without samples would show up as a
    // page or a step.
    const ShopGraphics::Result result = ShopGraphics::Create(project.doc, pack, 0, true);
    EXPECT_EQ(result.kinds, 0);
    EXPECT_EQ(project.doc.GetSpreadCount(), 1);
    EXPECT_EQ(project.doc.GetCmdStack()->UndoSize(), steps);
}

// Large versions of the letters are three rows the letters pane sets on the letters' own page: the pack's id,
// the figures and signs, the first capitals; thumbnails keep the one sample with its caption.
TEST(ShopGraphics, LargeLettersAreThreeRowsSetOnTheirOwnPage)
{
    struct Row {
        int spread;
        QString text;
        int offset;
        // The defaulted comparison goes member by member and lets the two vectors of rows be
        // compared in one check.
        bool operator==(const Row&) const = default;
    };
    for (const bool thumbnails : {false, true}) {
        SCOPED_TRACE(thumbnails ? "thumbnails" : "large");
        ShopProject project;
        DocumentAssetPack pack;
        // The keys differ only in their middle field; the part they share before the first bar is
        // the text expected in the first row.
        for (const char* key : {"Summer Fair|A|1", "Summer Fair|B|1"}) {
            CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>();
            letter->SetKey(QString::fromLatin1(key));
            letter->SetObject(ShopSquare(kShopInch), true);
            ASSERT_TRUE(pack.AddAsset(AssetType::Letter, CPtr<CAsset>(letter.get())));
        }
        // Declared before the call because the callback appends to it by reference while Create
        // runs.
        std::vector<Row> rows;
        const ShopGraphics::Result result = ShopGraphics::Create(
            project.doc, pack, 0, thumbnails,
            [&rows](int spread, const QString& text, int offset) { rows.push_back({spread, text, offset}); });
        EXPECT_EQ(result.kinds, 1);
        ASSERT_EQ(project.doc.GetSpreadCount(), 2);
        EXPECT_EQ(result.lastSpread, 1);
        if (thumbnails) {
            EXPECT_TRUE(rows.empty());
            EXPECT_EQ(project.Objects(1).size(), 2u) << "a sample and its caption";
            continue;
        }
        // The offsets are three inches, 3 * 72000 = 216000, either side of zero. The vectors are
        // compared in order, so the callback must also be called from the first row to the last.
        const std::vector<Row> expected = {{1, QStringLiteral("Summer Fair"), -216000},
                                           {1, QStringLiteral("123 !?&"), 0},
                                           {1, QStringLiteral("ABCDEF"), 216000}};
        EXPECT_EQ(rows, expected);
        EXPECT_TRUE(project.Objects(1).empty()) << "no grid of letters besides the rows";
    }
}
