#pragma once
// The time buckets the asset grid groups and filters by: how long ago a pack was installed and how long ago an
// asset (or any asset of a pack) was last used. Hours are whole hours between two UTC times; "today" means
// fewer hours than have passed since local midnight.
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace AssetGridBuckets {

// Last-use filter values (0 shows everything); buckets 1 to 8.
enum DateFilter { kAllDates = 0, kUsedToday = 1, kNeverUsed = 8 };

// Whole hours from the last local midnight to now.
int HoursSinceMidnight(const QDateTime& now);
// Bucket 0 (today) to 6 (more than a year ago) of a pack whose file time is stamp.
int InstallAgeBucket(const QDateTime& stamp, const QDateTime& now);
// Bucket 1 (today) to 7, or 8 when lastUsed (UTC seconds) is -1 or in the future.
int LastUseBucket(std::int64_t lastUsed, const QDateTime& now);
QString InstallAgeName(int bucket);
QString LastUseName(int bucket);

} // namespace AssetGridBuckets
