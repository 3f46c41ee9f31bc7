/*
 * Decides which packs and layouts answer a search by words, tags and last use. FindPacks and
 * FindLayouts walk their lists and put each entry to MatchPack or MatchAsset, which share
 * MatchSearchTerms and then ask the caller's predicate. Tags and last uses are passed as
 * callables, so they are fetched only when the result still depends on them. Last uses and the
 * clock both come from the AssetUsage given to the constructor, so a substitute can fix the time.
 * RemoveDuplicateLayouts is a separate step on a list the caller holds.
 */
#include "assets/AssetSearch.h"

#include "assets/Asset.h"
#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/RecentAssets.h"

#include <QDateTime>
#include <QSet>

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr int kEveryProjectKind = 7;

// Upper bounds (exclusive) in hours of the buckets 2 to 5, then the last hour of bucket 6.
constexpr std::int64_t kWeekHours = 168;
constexpr std::int64_t kFourWeekHours = 672;
constexpr std::int64_t kTwelveWeekHours = 2016;
constexpr std::int64_t kTwentyFourWeekHours = 4032;
// One less than 365 x 24 = 8760, because this bound is compared inclusively: 8759 hours is still
// bucket 6, 8760 is bucket 7.
constexpr std::int64_t kYearHours = 8759;

} // namespace

// The tests run from recent to old and the first that holds decides, so their order matters. At
// 15:30, with 15 whole hours since midnight, a use 14 hours ago is in bucket 1 and one 15 hours
// ago in bucket 2.
int GetDateFilterBucket(std::int64_t hours, std::int64_t hoursSinceMidnight)
{
    if (hours < 0)
        return kDateFilterNever;
    if (hours < hoursSinceMidnight)
        return 1;
    if (hours < kWeekHours)
        return 2;
    if (hours < kFourWeekHours)
        return 3;
    if (hours < kTwelveWeekHours)
        return 4;
    if (hours < kTwentyFourWeekHours)
        return 5;
    return hours <= kYearHours ? 6 : 7;
}

std::int64_t AssetUsage::Now() const
{
    return QDateTime::currentSecsSinceEpoch();
}

std::int64_t AssetUsage::HoursSinceMidnight() const
{
    const QDateTime now = QDateTime::currentDateTime();
    // Both times are local, and the division drops the begun hour: 15:30 is normally 55800
    // seconds, hence 15.
    return QDateTime(now.date(), QTime(0, 0)).secsTo(now) / kSecondsPerHour;
}

namespace {

// Takes the last uses from the recent-assets store and inherits the real clock.
class RecentAssetUsage final : public AssetUsage {
public:
    std::int64_t GetLastUsedOfPack(const AssetPack& pack) const override
    {
        return RecentAssets::GetInstance().GetLastUsedOfPack(pack);
    }
    std::int64_t GetLastUsed(const CAsset& asset) const override
    {
        return RecentAssets::GetInstance().GetLastUsed(asset);
    }
};

} // namespace

const AssetUsage& AssetUsage::Recent()
{
    // Built on the first call and kept until the program ends, so a search made with the default
    // argument may hold on to the reference.
    static const RecentAssetUsage recent;
    return recent;
}

// Keeps a reference and no copy, so the usage must outlive the search; a temporary must not be
// passed.
AssetSearch::AssetSearch(const AssetUsage& usage) : m_usage(usage) {}

bool AssetSearch::MatchWords(const QString& text, const QString& words, AssetSearchFlags flags, int* matched,
                             int* wordCount)
{
    // The leading space makes the first word begin like the others, so looking for a space plus
    // the word finds word starts: " sun" is in " hot sun" but not in " unsung". Only a space
    // counts as a boundary, so "sun" does not match "hot-sun".
    const QString haystack = QLatin1Char(' ') + text.toLower();
    const QStringList needles = words.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int found = 0;
    for (const QString& word : needles) {
        if (haystack.contains(QLatin1Char(' ') + word))
            ++found;
    }
    // Filled in before the early return below, so empty words report 0 of 0. Giving just one of
    // the pointers leaves it untouched.
    if (matched && wordCount) {
        *matched = found;
        *wordCount = int(needles.size());
    }
    // Needed for AnyWord, where found > 0 would turn an empty search into a mismatch.
    if (needles.isEmpty())
        return true;
    // For "hot moon" against "hot sun" one word of two is found: a match with AnyWord, none
    // without it.
    return flags.testFlag(AssetSearchFlag::AnyWord) ? found > 0 : found == needles.size();
}

bool AssetSearch::usedWithin(std::int64_t lastUsed, int dateFilter) const
{
    if (dateFilter == kDateFilterAny)
        return true;
    // The negative "never" mark is caught before the subtraction. Otherwise -1 would count as a
    // moment just before 1970 and land in bucket 7.
    const int bucket = lastUsed < 0 ? kDateFilterNever
                                    : GetDateFilterBucket((m_usage.Now() - lastUsed) / kSecondsPerHour,
                                                          m_usage.HoursSinceMidnight());
    // "Never" has to be matched exactly, since bucket <= 8 would let everything through.
    if (dateFilter == kDateFilterNever)
        return bucket == kDateFilterNever;
    // Smaller buckets are more recent, so filter 3 accepts 1, 2 and 3. A pack or asset never used
    // has bucket 8 and fails filters 1 to 7.
    return bucket <= dateFilter;
}

bool AssetSearch::PackUsedWithin(const AssetPack& pack, int dateFilter) const
{
    return usedWithin(m_usage.GetLastUsedOfPack(pack), dateFilter);
}

bool AssetSearch::AssetUsedWithin(const CAsset& asset, int dateFilter) const
{
    return usedWithin(m_usage.GetLastUsed(asset), dateFilter);
}

namespace {

// AnyWord is missing because it does not say where to look, only how the words combine.
constexpr AssetSearchFlags kSearchNarrowingFlags = AssetSearchFlag::Name | AssetSearchFlag::Tags | AssetSearchFlag::Date;

// The common part of the pack and asset matches: name, then tags (read only when the name did not match), then
// the date filter.
template <typename Tags, typename Used>
bool MatchSearchTerms(const QString& name, const QString& words, AssetSearchFlags flags, Tags tags, Used used)
{
    if (words.isEmpty() && !(flags & kSearchNarrowingFlags))
        return true;
    bool result = false;
    // AnyWord is added for the name alone; the tags below are matched with the caller's own flags.
    if (flags.testFlag(AssetSearchFlag::Name))
        result = AssetSearch::MatchWords(name, words, flags | AssetSearchFlag::AnyWord);
    if (flags.testFlag(AssetSearchFlag::Tags) && !result)
        result = AssetSearch::MatchWords(tags(), words, flags);
    // The date can take a match away but not make one: with neither Name nor Tags, result is still
    // false here and used is not called.
    if (flags.testFlag(AssetSearchFlag::Date))
        result = result && used();
    return result;
}

} // namespace

bool AssetSearch::MatchPack(AssetPack& pack, const QString& words, int dateFilter, AssetSearchFlags flags,
                            const PackPredicate& predicate) const
{
    // Tested before the name and tags are read, so a pack of a newer format is turned away by its
    // schema number alone.
    if (pack.GetSchema() > AssetPack::kHighestSchema)
        return false;
    const bool matched = MatchSearchTerms(
        pack.GetName(), words, flags, [&pack] { return pack.GetTagsString(QStringLiteral(" ")); },
        [&] { return PackUsedWithin(pack, dateFilter); });
    // The predicate sees only packs that have already matched, so a costly check is best placed
    // there.
    return matched && (!predicate || predicate(pack));
}

bool AssetSearch::MatchAsset(AssetPack& pack, CAsset& asset, const QString& words, int dateFilter,
                             AssetSearchFlags flags, const AssetPredicate& predicate) const
{
    if (pack.GetSchema() > AssetPack::kHighestSchema)
        return false;
    // The name is the pack's, so with Name a hit on it lets through all the pack's assets that
    // pass the date and the predicate.
    const bool matched = MatchSearchTerms(
        pack.GetName(), words, flags, [&asset] { return asset.GetTagsString(QStringLiteral(" ")); },
        [&] { return AssetUsedWithin(asset, dateFilter); });
    return matched && (!predicate || predicate(pack, asset));
}

std::vector<AssetPack*> AssetSearch::FindPacks(const AssetPackManager& manager, const QString& words, int dateFilter,
                                               AssetSearchFlags flags, const PackPredicate& predicate) const
{
    // The result holds plain pointers, which do not keep the packs alive.
    std::vector<AssetPack*> found;
    for (size_t i = 0; i < manager.GetPackCount(); ++i) {
        AssetPack* pack = manager.GetPackAt(i);
        if (pack && MatchPack(*pack, words, dateFilter, flags, predicate))
            found.push_back(pack);
    }
    return found;
}

std::vector<CPtr<CAsset>> AssetSearch::FindLayouts(AssetPack& pack, AssetType type, const QString& words,
                                                   int dateFilter, AssetSearchFlags flags,
                                                   const AssetPredicate& predicate) const
{
    std::vector<CPtr<CAsset>> found;
    if (type != AssetType::Layout)
        return found;
    const unsigned count = pack.GetAssetCount(AssetType::Layout);
    // With the first layout excluded the loop starts at 1, so a pack holding just that one gives
    // an empty result.
    for (unsigned i = pack.GetExcludeFirstLayout() ? 1 : 0; i < count; ++i) {
        CPtr<CAsset> asset = pack.GetAsset(AssetType::Layout, i, true);
        if (asset && MatchAsset(pack, *asset, words, dateFilter, flags, predicate))
            found.push_back(asset);
    }
    return found;
}

void AssetSearch::RemoveDuplicateLayouts(std::vector<CAssetLayout*>& layouts, int kind)
{
    // Captured by reference below, because the algorithm may copy its predicate and the copies
    // must share one set.
    QSet<QString> seen;
    std::erase_if(layouts, [&seen, kind](CAssetLayout* layout) {
        if (!layout)
            return true;
        // Layouts of another kind stay and are not entered in seen, so their names cannot make a
        // layout of the wanted kind a duplicate.
        if (kind != kEveryProjectKind && layout->GetProjectKind() != kind)
            return false;
        if (layout->GetName().isEmpty())
            return false;
        const QString name = layout->GetName().toLower();
        // Of "Title" followed by "title" the second goes, as the first has already entered its
        // lower-case name.
        if (seen.contains(name))
            return true;
        seen.insert(name);
        return false;
    });
}
