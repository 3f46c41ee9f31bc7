/*
 * Tallies tag uses into a map that callers can add to over several calls, then derives the count a
 * tag needs to be offered, so tags used equally often are offered or left out together.
 */
#include "assets/AssetTagCounts.h"

#include <algorithm>

void CountAssetTags(AssetTagCounts& counts, const std::vector<QString>& tags)
{
    for (const QString& tag : tags)
        ++counts[tag];
}

int UsedTagThreshold(const AssetTagCounts& counts, int limit)
{
    if (static_cast<int>(counts.size()) <= limit)
        return 1;
    std::map<int, int> tagsWithCount;
    for (const auto& [tag, count] : counts)
        ++tagsWithCount[count];
    int threshold = tagsWithCount.rbegin()->first;
    int shown = tagsWithCount.rbegin()->second;
    // With limit 3 and counts 5, 2, 2, 1 it starts at 5 with one tag, finds none at 4 or 3, and
    // stops at 2 with three.
    while (shown < limit && threshold > 1) {
        --threshold;
        const auto found = tagsWithCount.find(threshold);
        if (found != tagsWithCount.end())
            shown += found->second;
    }
    return threshold;
}

QStringList MostUsedTags(const AssetTagCounts& counts, int limit)
{
    const int threshold = UsedTagThreshold(counts, limit);
    QStringList tags;
    for (const auto& [tag, count] : counts) {
        if (count >= threshold)
            tags.push_back(tag);
    }
    return tags;
}
