// Searching packs and layouts: words at word starts, which flags look where, the date filter's buckets, the
// layouts of a pack and repeated layout names.
#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetSearch.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

namespace assetsearch_test {

// Runs AssetSearch against packs and layouts built in memory, with a fake usage record in place of
// real last-use times. Tests fill the record by pack name or asset key, and the search turns the
// distance to the fixed clock into hours and then into a date bucket. Since the clock does not
// move, ages such as two hours or three weeks stay exact on each run. Most cases sit in tables
// that pair a query and its flags with the expected matches.
constexpr std::int64_t kNow = 1'000'000'000;
// Times are in seconds, so an age in hours is the difference to kNow divided by this.
constexpr std::int64_t kHour = 3600;

// Last uses by pack name and asset key, on a clock that stands still at kNow, ten hours after midnight.
class FixedUsage : public AssetUsage {
public:
    std::int64_t GetLastUsedOfPack(const AssetPack& pack) const override { return lookup(pack.GetName()); }
    std::int64_t GetLastUsed(const CAsset& asset) const override { return lookup(asset.GetKey()); }
    std::int64_t Now() const override { return kNow; }
    std::int64_t HoursSinceMidnight() const override { return 10; }

    // Pack names and asset keys share this one map. It may be filled after the AssetSearch is
    // built, as the layout test does, because the search asks this object at the time of matching.
    std::map<QString, std::int64_t> uses;

private:
    std::int64_t lookup(const QString& key) const
    {
        const auto found = uses.find(key);
        // -1 stands for no recorded use and ends up in bucket 8, never used. A time of 0 would
        // instead read as a very old use.
        return found == uses.end() ? -1 : found->second;
    }
};

std::unique_ptr<AssetPack> MakeSearchPack(const char* name, const char* tags)
{
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(QString::fromUtf8(name));
    pack->SetTagsFromString(QString::fromUtf8(tags), QStringLiteral(","));
    return pack;
}

// The kind is set after ResetDocModel, so the reset cannot come later and undo it. Tags are split
// at commas, and the default gives none.
CPtr<CAssetLayout> MakeSearchLayout(const char* name, int kind, const char* tags = "")
{
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetName(QString::fromUtf8(name));
    layout->ResetDocModel();
    layout->SetProjectKind(kind);
    layout->SetTagsFromString(QString::fromUtf8(tags), QStringLiteral(","));
    return layout;
}

TEST(AssetSearch, WordsMatchAtWordStartsWithoutRegardToCase)
{
    struct Case {
        const char* text;
        const char* words;
        bool anyWord;
        bool expected;
        // How many of the search words were found in the text, reported even when the match as a
        // whole fails.
        int matched;
        // How many words the query holds once split at spaces.
        int count;
    };
    // "gar part" finds Garden and Party, 2 of 2. "arden" lies inside a word and finds nothing.
    // "gar zzz" finds 1 of 2, which is enough only with AnyWord. An empty query has no word that
    // could fail, so it matches with 0 of 0.
    const Case kCases[] = {
        {"Spring Garden Party", "gar part", false, true, 2, 2},
        {"Spring Garden Party", "arden", false, false, 0, 1},
        {"Spring Garden Party", "gar zzz", false, false, 1, 2},
        {"Spring Garden Party", "gar zzz", true, true, 1, 2},
        {"Sunny days", "sun", false, true, 1, 1},
        {"hot sun", "SUN", false, true, 1, 1},
        {"unsung", "sun", false, false, 0, 1},
        {"anything", "", false, true, 0, 0},
        {"anything", "  any  ", false, true, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.words);
        // Starts at a value that no case expects, so a call that leaves the counters alone fails
        // even where 0 is right.
        int matched = -1;
        int count = -1;
        const AssetSearchFlags flags = c.anyWord ? AssetSearchFlag::AnyWord : AssetSearchFlags();
        EXPECT_EQ(AssetSearch::MatchWords(QString::fromUtf8(c.text), QString::fromUtf8(c.words), flags, &matched,
                                          &count),
                  c.expected);
        EXPECT_EQ(matched, c.matched);
        EXPECT_EQ(count, c.count);
    }
}

TEST(AssetSearch, PacksMatchByNameTagsAndLastUse)
{
    FixedUsage usage;
    usage.uses[QStringLiteral("Roses")] = kNow - 2 * kHour;          // today
    usage.uses[QStringLiteral("Autumn Leaves")] = kNow - 500 * kHour;   // three weeks ago
    const AssetSearch search(usage);
    auto roses = MakeSearchPack("Roses", "flowers,red");
    auto autumn = MakeSearchPack("Autumn Leaves", "season");
    auto unused = MakeSearchPack("Plain", "flowers");
    using F = AssetSearchFlag;
    struct Case {
        const char* name;
        const char* words;
        // Filters 1 to 3 here take their own bucket and the more recent ones: 3 accepts both Roses
        // in bucket 1 and Autumn Leaves in bucket 3. Filter 8 takes just the packs never used.
        // Without the Date flag the number has no effect.
        int filter;
        AssetSearchFlags flags;
        const char* expected;   // the packs that match, by first letter
    };
    // Words need a flag that says where to look, and Date is not such a place, so Date alone
    // matches nothing. Names accept any one of the words, while tags need them all: "flowers red"
    // finds Roses but not Plain, which lacks red.
    const Case kCases[] = {
        {"no words, no flags: all", "", 0, {}, "RAP"},
        {"words without a place to look: none", "roses", 0, {}, ""},
        {"name", "ros", 0, F::Name, "R"},
        {"name takes any word", "ros season", 0, F::Name, "R"},
        {"tags", "flowers", 0, F::Tags, "RP"},
        {"tags need every word", "flowers red", 0, F::Tags, "R"},
        {"name or tags", "season", 0, F::Name | F::Tags, "A"},
        {"date alone matches nothing", "", 2, F::Date, ""},
        {"used within a week", "", 2, F::Name | F::Tags | F::Date, "R"},
        {"used within four weeks", "", 3, F::Name | F::Tags | F::Date, "RA"},
        {"never used", "", 8, F::Name | F::Tags | F::Date, "P"},
        {"used today", "", 1, F::Name | F::Tags | F::Date, "R"},
        {"date narrows a word match", "flowers", 8, F::Tags | F::Date, "P"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string matched;
        // The packs are asked in a fixed order and their first letters differ, so the string shows
        // exactly which ones matched.
        for (AssetPack* pack : {roses.get(), autumn.get(), unused.get()}) {
            if (search.MatchPack(*pack, QString::fromUtf8(c.words), c.filter, c.flags))
                matched += pack->GetName().front().toLatin1();
        }
        EXPECT_EQ(matched, c.expected);
    }
    int asked = 0;
    // The callback would accept, but the word already fails, so it must not be asked. The comma
    // expression counts the call and then gives the answer.
    EXPECT_FALSE(search.MatchPack(*roses, QStringLiteral("zzz"), 0, F::Name, [&](AssetPack&) { return ++asked, true; }));
    EXPECT_EQ(asked, 0);
    // Here the pack matches by itself, and the callback's false still turns it down.
    EXPECT_FALSE(search.MatchPack(*roses, QString(), 0, {}, [&](AssetPack&) { return ++asked, false; }));
    EXPECT_EQ(asked, 1);
}

TEST(AssetSearch, DateFilterBuckets)
{
    struct Case {
        std::int64_t hours;
        int bucket;
    };
    // Each border is tested on both sides. With ten hours since midnight, 9 is still today and 10
    // is not; the later borders are 7, 28, 84, 168 and 365 days in hours, so 167 falls in bucket 2
    // and 168 in bucket 3.
    const Case kCases[] = {{-1, 8},    {0, 1},      {9, 1},       {10, 2},      {167, 2}, {168, 3},
                           {671, 3},   {672, 4},    {2015, 4},    {2016, 5},    {4031, 5}, {4032, 6},
                           {8759, 6},  {8760, 7}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(GetDateFilterBucket(c.hours, 10), c.bucket);
    }
}

TEST(AssetSearch, LayoutsOfAPackSkipTheExcludedFirstAndMatchTheirOwnTagsAndUse)
{
    FixedUsage usage;
    const AssetSearch search(usage);
    AssetPack pack;
    pack.SetName(QStringLiteral("Book"));
    for (const char* tags : {"cover", "cover,page", "page"})
        ASSERT_TRUE(pack.AddAsset(AssetType::Layout, CPtr<CAsset>(MakeSearchLayout("L", 2, tags).get())));
    // Gives a use to the third layout alone. The key is read after adding, from the asset the pack
    // holds.
    usage.uses[pack.GetAsset(AssetType::Layout, 2, true)->GetKey()] = kNow;
    struct Case {
        bool excludeFirst;
        const char* words;
        AssetSearchFlags flags;
        std::vector<int> expected;
    };
    // The date filter passed below is 1 in every case, but it narrows only the last one, which has
    // the Date flag; there just position 2 was used today.
    const Case kCases[] = {
        {true, "", {}, {1, 2}},
        {false, "", {}, {0, 1, 2}},
        {false, "cover", AssetSearchFlag::Tags, {0, 1}},
        {false, "", AssetSearchFlag::Tags | AssetSearchFlag::Date, {2}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.excludeFirst << " " << c.words << " " << c.flags.toInt());
        pack.SetExcludeFirstLayout(c.excludeFirst);
        // Filled in the order of the results, so the comparison checks their order too.
        std::vector<int> positions;
        for (const CPtr<CAsset>& layout : search.FindLayouts(pack, AssetType::Layout, QString::fromUtf8(c.words), 1,
                                                             c.flags)) {
            for (int i = 0; i < 3; ++i) {
                // The last argument makes positions count the first layout even while it is
                // excluded; otherwise the first case would give 0 and 1 instead of 1 and 2.
                if (pack.GetAsset(AssetType::Layout, size_t(i), true) == layout)
                    positions.push_back(i);
            }
        }
        EXPECT_EQ(positions, c.expected);
    }
    EXPECT_TRUE(search.FindLayouts(pack, AssetType::Frame, QString(), 0, {}).empty());
}

TEST(AssetSearch, FindPacksKeepsTheManagersOrder)
{
    FixedUsage usage;
    const AssetSearch search(usage);
    AssetPackManager manager;
    // Zinnia is added first but expected last: the result follows the order the manager keeps, not
    // the order of adding.
    manager.AddPack(MakeSearchPack("Zinnia", "flowers"));
    manager.AddPack(MakeSearchPack("Anemone", "flowers"));
    manager.AddPack(MakeSearchPack("Metal", "industrial"));
    std::vector<QString> names;
    for (AssetPack* pack : search.FindPacks(manager, QStringLiteral("flowers"), 0, AssetSearchFlag::Tags))
        names.push_back(pack->GetName());
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Anemone"), QStringLiteral("Zinnia")}));
}

TEST(AssetSearch, RepeatedLayoutNamesAreRemovedWithinTheKind)
{
    const CPtr<CAssetLayout> cover = MakeSearchLayout("Cover", 2);
    const CPtr<CAssetLayout> coverAgain = MakeSearchLayout("cover", 2);
    const CPtr<CAssetLayout> page = MakeSearchLayout("Page", 1);
    const CPtr<CAssetLayout> pageAgain = MakeSearchLayout("PAGE", 1);
    const CPtr<CAssetLayout> unnamed = MakeSearchLayout("", 2);
    const CPtr<CAssetLayout> unnamedAgain = MakeSearchLayout("", 2);
    struct Case {
        int kind;
        std::vector<CAssetLayout*> expected;
    };
    // A later layout goes when an earlier one of the same kind has the same name, whatever the
    // case of its letters. Layouts of the given kind lose their repeats, and the other kind keeps
    // its own; with 7, which no layout here has, both kinds lose theirs. Empty names are not held
    // to be repeats.
    const Case kCases[] = {
        {2, {cover.get(), page.get(), pageAgain.get(), unnamed.get(), unnamedAgain.get()}},
        {7, {cover.get(), page.get(), unnamed.get(), unnamedAgain.get()}},
        {1, {cover.get(), coverAgain.get(), page.get(), unnamed.get(), unnamedAgain.get()}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        // Built anew for each case because the call changes the vector in place. The null entries
        // must be dropped as well. These are plain pointers; the CPtrs above keep the layouts
        // alive.
        std::vector<CAssetLayout*> layouts{nullptr,  cover.get(), coverAgain.get(), page.get(), nullptr,
                                           pageAgain.get(), unnamed.get(), unnamedAgain.get()};
        AssetSearch::RemoveDuplicateLayouts(layouts, c.kind);
        EXPECT_EQ(layouts, c.expected);
    }
}

} // namespace assetsearch_test
