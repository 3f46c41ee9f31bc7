#pragma once
// Searching the installed packs and the layouts of a pack by words, by where the words may stand and by how
// recently the user used the pack or asset. Words match at the starts of words, without regard to case: "sun"
// matches "Sunny days" and "hot sun" but not "unsung".
#include "platform/kernel/Ptr.h"

#include <QFlags>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class AssetPack;
class AssetPackManager;
class CAsset;
class CAssetLayout;
enum class AssetType : int;

enum class AssetSearchFlag {
    Name = 1,      // the pack's name, any word sufficing
    Tags = 2,      // the pack's or asset's tags
    Date = 4,      // the date filter narrows the match
    AnyWord = 8,   // any word suffices (otherwise every word must match)
};
Q_DECLARE_FLAGS(AssetSearchFlags, AssetSearchFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(AssetSearchFlags)

// The date filter of the asset grids: 0 any time or never; 1 to 7 used at least as recently as that bucket; 8
// never used.
constexpr int kDateFilterAny = 0;
constexpr int kDateFilterNever = 8;

// The bucket of a last use the given whole hours ago: 8 never (negative); 1 fewer hours than have passed since
// today's local midnight; 2 under a week; 3 under four weeks; 4 under twelve weeks; 5 under 24 weeks; 6 up to
// 8759 hours; 7 longer.
int GetDateFilterBucket(std::int64_t hours, std::int64_t hoursSinceMidnight);

// When the user last used packs and assets, in seconds since 1970 (UTC); -1 when never.
class AssetUsage {
public:
    virtual ~AssetUsage() = default;
    virtual std::int64_t GetLastUsedOfPack(const AssetPack& pack) const = 0;
    virtual std::int64_t GetLastUsed(const CAsset& asset) const = 0;
    // The clock: now, and the whole hours since today's local midnight.
    virtual std::int64_t Now() const;
    virtual std::int64_t HoursSinceMidnight() const;

    // The uses the recent-assets store remembers.
    static const AssetUsage& Recent();
};

class AssetSearch {
public:
    using PackPredicate = std::function<bool(AssetPack&)>;
    using AssetPredicate = std::function<bool(AssetPack&, CAsset&)>;

    explicit AssetSearch(const AssetUsage& usage = AssetUsage::Recent());

    // Whether the words match text at word starts (all of them, or with AnyWord any); empty words match. matched
    // and wordCount, when both are given, receive the number of words that matched and of words.
    static bool MatchWords(const QString& text, const QString& words, AssetSearchFlags flags, int* matched = nullptr,
                           int* wordCount = nullptr);

    bool PackUsedWithin(const AssetPack& pack, int dateFilter) const;
    bool AssetUsedWithin(const CAsset& asset, int dateFilter) const;

    // A pack of a format this program does not read never matches. Without words and without Name, Tags or Date
    // every pack matches; otherwise the name (Name) or the tags (Tags) must match, and with Date the last use too.
    // The predicate, when given, decides last.
    bool MatchPack(AssetPack& pack, const QString& words, int dateFilter, AssetSearchFlags flags,
                   const PackPredicate& predicate = {}) const;
    // The same for an asset: Name matches the pack's name, Tags the asset's tags, Date the asset's last use.
    bool MatchAsset(AssetPack& pack, CAsset& asset, const QString& words, int dateFilter, AssetSearchFlags flags,
                    const AssetPredicate& predicate = {}) const;

    // The packs of the manager's list that match, in list order.
    std::vector<AssetPack*> FindPacks(const AssetPackManager& manager, const QString& words, int dateFilter,
                                      AssetSearchFlags flags, const PackPredicate& predicate = {}) const;
    // The layouts of the pack that match (other types give none); the first is skipped when the pack excludes it.
    std::vector<CPtr<CAsset>> FindLayouts(AssetPack& pack, AssetType type, const QString& words, int dateFilter,
                                          AssetSearchFlags flags, const AssetPredicate& predicate = {}) const;

    // Removes null entries and, among layouts of kind (7: every kind), those whose name repeats an earlier one
    // without regard to case; layouts without a name stay. The order of the rest is kept.
    static void RemoveDuplicateLayouts(std::vector<CAssetLayout*>& layouts, int kind);

private:
    bool usedWithin(std::int64_t lastUsed, int dateFilter) const;

    const AssetUsage& m_usage;
};
