#pragma once
// How often each tag is used by the items of a pack, and which of them to offer as the used tags: all of them
// while there are no more than the limit, otherwise the most used ones, whole count groups at a time, until at
// least the limit is reached.
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

using AssetTagCounts = std::map<QString, int>;

// The number of used tags offered.
inline constexpr int kUsedTagLimit = 30;

void CountAssetTags(AssetTagCounts& counts, const std::vector<QString>& tags);
// The least count a tag must have to be offered.
int UsedTagThreshold(const AssetTagCounts& counts, int limit = kUsedTagLimit);
// The tags offered, in the counts' order.
QStringList MostUsedTags(const AssetTagCounts& counts, int limit = kUsedTagLimit);
