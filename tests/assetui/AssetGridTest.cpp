// The pack manager's asset grid, offscreen over installed packs: which categories the groupings make and in
// which order, words matched at word starts, the time buckets, a pack's preview-only first layout, a large
// pack listed without reading its table, and a new listing replacing one still being filled.
#include "AssetGridPacks.h"

#include "assets/ContentAssetTables.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "assets/RecentAssets.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetGridBuckets.h"
#include "assetui/AssetGridThread.h"
#include "assetui/ManagedAssetCell.h"
#include "platform/common/OCResString.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

// Entry i of both lists belongs to the same top-level category, so a test may compare titles and
// counts apart.
struct GridListing {
    QStringList titles;
    std::vector<int> counts;
};

// The categories of the grid with the number of cells in each, once its fill has ended.
GridListing ListGrid(CAssetGrid& grid)
{
    // The wait comes before the first read: cells are added while the fill runs, so a count taken
    // earlier could be short of the final one.
    grid.WaitForFill();
    GridListing listing;
    const AssetGridLock lock(grid);
    for (int i = 0; i < grid.GetTopLevelCount(); ++i) {
        const auto* category = static_cast<const CGridCategoryInfo*>(grid.GetRoot().GetAt(i));
        listing.titles << category->GetTitle();
        listing.counts.push_back(category->GetCount());
    }
    return listing;
}

// Only the packs these tests install are shown: a chosen pack, or every pack when none is chosen.
AssetGridQuery GridQuery(int type, int grouping, int dateFilter = 0)
{
    // Fields not set here keep the query's own defaults. As the tests use them, type -1 lists
    // several types at once, 1 scraps and 6 layouts; date filter 0 leaves ages alone, and 7 keeps
    // assets last used a year ago.
    AssetGridQuery query;
    query.assetType = type;
    query.grouping = grouping;
    query.dateFilter = dateFilter;
    return query;
}

} // namespace

TEST(AssetGridSearch, WordsMatchOnlyAtTheStartOfWords)
{
    struct Case {
        const char* search;
        const char* text;
        bool matches;
    };
    // Each search word must begin some word of the text, in whatever order: "red ro" fits "flowers
    // roses redwood" because "red" begins the third word and "ro" the second. A search with no
    // words fits, and blanks around a word do not count.
    const Case cases[] = {
        {"red ro", "flowers roses", false},   // red is missing
        {"red ro", "flowers roses redwood", true},
        {"red ro", "flowers bored roses", false},   // "red" inside a word does not count
        {"RED Ro", "flowers Roses Redwood", true},
        {"", "anything", true},
        {"  lace  ", "Lace Pack", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAssetGridThread::MatchesSearch(QString::fromLatin1(c.search), QString::fromLatin1(c.text)),
                  c.matches)
            << c.search << " in " << c.text;
}

TEST(AssetGridBuckets, LastUseAndInstallAgeByWholeHoursInUtc)
{
    // Mid-afternoon, so that "today" spans fourteen hours whatever the time zone.
    const QDateTime now(QDate(2026, 6, 15), QTime(15, 0));
    const std::int64_t nowSeconds = now.toSecsSinceEpoch();
    struct Case {
        std::int64_t hoursAgo;   // -1: never used
        int lastUse;
        int installAge;
    };
    // The edges are whole days: 168 hours are 7 days, 672 are 28, 2016 are 84, 4032 are 168 and
    // 8760 are 365. So 671 still gives last-use bucket 3 while 672 gives 4. An install-age bucket
    // is one less than the last-use bucket for the same hours.
    const Case cases[] = {
        {0, 1, 0}, {13, 1, 0}, {14, 2, 1}, {167, 2, 1}, {168, 3, 2}, {671, 3, 2}, {672, 4, 3}, {2016, 5, 4},
        {4032, 6, 5}, {8759, 6, 5}, {8760, 7, 6}, {-1, 8, -1},
    };
    for (const Case& c : cases) {
        // -1 must reach the bucket function as it stands, since taking hours off the present would
        // turn it into an ordinary time. The same row has no install age and skips that check.
        const std::int64_t used = c.hoursAgo < 0 ? -1 : nowSeconds - c.hoursAgo * 3600;
        EXPECT_EQ(AssetGridBuckets::LastUseBucket(used, now), c.lastUse) << c.hoursAgo << " hours";
        if (c.installAge >= 0)
            EXPECT_EQ(AssetGridBuckets::InstallAgeBucket(now.addSecs(-c.hoursAgo * 3600), now), c.installAge)
                << c.hoursAgo << " hours";
    }
    // 7200 seconds ahead is two hours into the future; such a time does not count as today but
    // falls in with the never used.
    EXPECT_EQ(AssetGridBuckets::LastUseBucket(nowSeconds + 7200, now), 8) << "a use in the future";
    EXPECT_EQ(AssetGridBuckets::LastUseName(7), QStringLiteral("Used more than a year ago"));
    EXPECT_EQ(AssetGridBuckets::LastUseName(8), QStringLiteral("Never been used"));
}

TEST(AssetGrid, GroupingsMakeTheirCategoriesInTheirOrder)
{
    // Declared before the grid, so it is destroyed after it: the packs leave the manager when this
    // grid is already gone.
    InstalledGridPacks packs;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The older pack comes first in the pack list; its install-date category still comes after the newer one's.
    AssetPack* older = packs.Add(QStringLiteral("Grid A Older"), AssetType::Scrap, {"leaf", "twig"}, now.addDays(-60));
    older->AddAsset(AssetType::Background, CreateAsset(AssetType::Background));
    packs.Add(QStringLiteral("Grid B Newer"), AssetType::Frame, {"gold"}, now.addDays(-2));

    struct Case {
        const char* name;
        int grouping;
        QStringList titles;
        std::vector<int> counts;
    };
    // The install ages come from the dates above: 2 days are 48 hours, bucket 1, and 60 days are
    // 1440 hours, between 672 and 2016, bucket 3. The older pack holds two scraps and a
    // background: 3 by pack, but 2 and 1 by type. By designer both packs share one category, 3 + 1
    // = 4.
    const Case cases[] = {
        {"by pack", kGroupByPack, {"Grid A Older", "Grid B Newer"}, {3, 1}},
        {"by install date: the newest first", kGroupByInstallDate,
         {AssetGridBuckets::InstallAgeName(1), AssetGridBuckets::InstallAgeName(3)}, {1, 3}},
        {"by designer: the user's packs", kGroupByDesigner, {LoadResString(547)}, {4}},
        {"by type, in the fill's order", kGroupByAssetType,
         {GetAssetTypePluralName(AssetType::Scrap), GetAssetTypePluralName(AssetType::Background),
          GetAssetTypePluralName(AssetType::Frame)},
         {2, 1, 1}},
    };
    CAssetGrid grid;
    for (const Case& c : cases) {
        grid.ShowAssets(GridQuery(-1, c.grouping), QString(), false, true, false, false, nullptr, nullptr);
        const GridListing listing = ListGrid(grid);
        // Packs other tests or the installation left in the manager may add categories of their own.
        QStringList ours;
        // Both lists are filled in the listing's order, not in that of c.titles, so the comparison
        // below checks the order as well as the presence.
        std::vector<int> counts;
        for (int i = 0; i < listing.titles.size(); ++i) {
            if (c.titles.contains(listing.titles[i])) {
                ours << listing.titles[i];
                counts.push_back(listing.counts[static_cast<size_t>(i)]);
            }
        }
        EXPECT_EQ(ours, c.titles) << c.name;
        EXPECT_EQ(counts, c.counts) << c.name;
    }
}

TEST(AssetGrid, LastUseGroupsAndFiltersAssets)
{
    InstalledGridPacks packs;
    AssetPack* pack = packs.Add(QStringLiteral("Grid Used"), AssetType::Scrap, {"one", "two", "three"});
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // 8760 hours are 365 days, the first hour of last-use bucket 7. The asset at index 1 gets this
    // use; those at 0 and 2 stay never used, bucket 8.
    RecentAssets::GetInstance().Add(*pack->GetAsset(AssetType::Scrap, 1, false), now - 8760 * 3600);
    CAssetGrid grid;
    grid.ShowAssets(GridQuery(1, kGroupByLastUse), QString(), false, true, false, false, pack, nullptr);
    GridListing listing = ListGrid(grid);
    EXPECT_EQ(listing.titles, (QStringList{AssetGridBuckets::LastUseName(8), AssetGridBuckets::LastUseName(7)}));
    EXPECT_EQ(listing.counts, (std::vector<int>{2, 1})) << "the first and third, then the one used a year ago";

    // The date filter takes the bucket's number: 7 keeps the one asset used a year ago and drops
    // the two never used.
    grid.ShowAssets(GridQuery(1, kGroupByPack, 7), QString(), false, true, false, false, pack, nullptr);
    listing = ListGrid(grid);
    EXPECT_EQ(listing.counts, std::vector<int>{1});
}

TEST(AssetGrid, SearchShowsOnlyAssetsWhoseTagsStartWithEveryWord)
{
    InstalledGridPacks packs;
    AssetPack* pack = packs.Add(QStringLiteral("Grid Garden"), AssetType::Scrap,
                                {"roses redwood", "bored", "roses", "redwood rope"});
    CAssetGrid grid;
    grid.ShowAssets(GridQuery(1, kGroupByPack), QStringLiteral("red ro"), false, true, false, false, pack, nullptr);
    grid.WaitForFill();
    std::vector<int> indexes;
    grid.GetRoot().ForEachRow([&indexes](CGridCategoryCell& row) {
        if (auto* cell = dynamic_cast<CManagedAssetCell*>(&row))
            indexes.push_back(cell->GetIndex());
    });
    // Index 0 and index 3 have both words; 1 has "red" just inside "bored", and 2 lacks it. The
    // indexes are positions in the pack, not in the listing, so a cell of a filtered grid still
    // leads to its asset.
    EXPECT_EQ(indexes, (std::vector<int>{0, 3}));
}

TEST(AssetGrid, PreviewOnlyFirstLayoutIsLeftOutWhenAsked)
{
    InstalledGridPacks packs;
    AssetPack* pack = packs.Add(QStringLiteral("Grid Layouts"), AssetType::Layout, {"a", "b", "c"});
    // The mark alone hides nothing: the second case lists layout 0 although the mark is set. In
    // the first case the grid is asked to leave it out as well.
    pack->SetExcludeFirstLayout(true);
    struct Case {
        bool exclude;
        std::vector<int> indexes;
    };
    CAssetGrid grid;
    for (const Case& c : {Case{true, {1, 2}}, Case{false, {0, 1, 2}}}) {
        grid.ShowAssets(GridQuery(6, kGroupByPack), QString(), false, true, false, c.exclude, pack, nullptr);
        grid.WaitForFill();
        std::vector<int> indexes;
        grid.GetRoot().ForEachRow([&indexes](CGridCategoryCell& row) {
            if (auto* cell = dynamic_cast<CManagedAssetCell*>(&row))
                indexes.push_back(cell->GetIndex());
        });
        EXPECT_EQ(indexes, c.indexes) << (c.exclude ? "excluded" : "kept");
    }
}

TEST(AssetGrid, LargePackIsListedWithoutReadingItsTableAndANewListingReplacesARunningOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kScraps = 500;
    const QString path = dir.filePath(QStringLiteral("Grid Many.pack"));
    {
        AssetPack many;
        many.SetName(QStringLiteral("Grid Many"));
        for (int i = 0; i < kScraps; ++i)
            many.AddAsset(AssetType::Scrap, CreateAsset(AssetType::Scrap));
        ASSERT_TRUE(many.SaveAs(path));
    }
    InstalledGridPacks packs;
    ASSERT_TRUE(packs.Load(path));
    AssetPack* many = AssetPackManager::GetInstance().FindPack(QStringLiteral("Grid Many"));
    ASSERT_TRUE(many);
    AssetPack* small = packs.Add(QStringLiteral("Grid Small"), AssetType::Scrap, {"x", "y"});

    CAssetGrid grid;
    grid.ShowAssets(GridQuery(1, kGroupByPack), QString(), false, true, false, false, many, nullptr);
    EXPECT_EQ(ListGrid(grid).counts, std::vector<int>{kScraps});
    // Looked at after the listing and before anything else here asks for the table. No table and a
    // mere summary both show that 500 cells were made without reading the scraps themselves.
    const auto* scraps = many->PeekTable<AssetType::Scrap>();
    EXPECT_TRUE(!scraps || scraps->IsSummary()) << "the scraps were listed from the pack's counts";

    // The second listing starts while the first may still be adding cells: only its own cells stay.
    grid.ShowAssets(GridQuery(1, kGroupByPack), QString(), false, true, false, false, many, nullptr);
    // With no wait between the two calls the 500 cells may be half added; one left over would show
    // as a second title or a count above 2.
    grid.ShowAssets(GridQuery(1, kGroupByPack), QString(), false, true, false, false, small, nullptr);
    const GridListing listing = ListGrid(grid);
    EXPECT_EQ(listing.titles, QStringList{QStringLiteral("Grid Small")});
    EXPECT_EQ(listing.counts, std::vector<int>{2});
}

TEST(AssetGrid, PackListingShowsOnePackCellPerMatchingPack)
{
    InstalledGridPacks packs;
    AssetPack* lace = packs.Add(QStringLiteral("Grid Lace"), AssetType::Scrap, {"a"});
    // The search word "wed" begins this tag but no word of either pack's name, and the asset tags
    // "a" and "b" do not fit it, so the pack's own tag decides.
    lace->SetTagsFromString(QStringLiteral("wedding"), QStringLiteral(","));
    packs.Add(QStringLiteral("Grid Denim"), AssetType::Scrap, {"b"});
    CAssetGrid grid;
    AssetGridQuery query = GridQuery(-1, kGroupByPack);
    grid.ShowPacks(query, QStringLiteral("wed"), false, false);
    grid.WaitForFill();
    QStringList shown;
    grid.GetRoot().ForEachRow([&shown](CGridCategoryCell& row) {
        if (auto* cell = dynamic_cast<CManagedAssetPackCell*>(&row))
            shown << cell->GetPack()->GetName();
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("Grid Lace")});
}

TEST(ManagedAssetCell, OnlinePreviewAddressesAndCachePaths)
{
    struct Case {
        const char* pack;
        int type;
        int index;
        const char* path;
    };
    // Type and index -1 ask for the pack's own preview. Type 11 shows that a type's folder may be
    // two levels deep. A slash in the pack's name would change the folder levels of the path, so
    // such a name gives an empty path.
    const Case cases[] = {
        {"Roses", 1, 7, "packs/Roses/Scrap/7.wdp"},
        {"Roses", -1, -1, "packs/Roses/preview.wdp"},
        {"Roses", 11, 0, "packs/Roses/Stencil/Punch/0.wdp"},
        {"../Roses", 1, 7, ""},
        {"Ro/ses", 1, 7, ""},
    };
    for (const Case& c : cases) {
        const QString pack = QString::fromLatin1(c.pack);
        EXPECT_EQ(CManagedAssetCell::OnlinePreviewPath(pack, c.type, c.index), QString::fromLatin1(c.path)) << c.pack;
        const QString address = CManagedAssetCell::OnlinePreviewAddress(QStringLiteral("http://shop.example/"), pack,
                                                                          c.type, c.index);
        // An empty path must give an empty address, not the bare base: the plus binds tighter than
        // the question mark, so the base is joined to a non-empty path or not used at all.
        EXPECT_EQ(address, *c.path ? QStringLiteral("http://shop.example/") + QString::fromLatin1(c.path) : QString());
    }
}
