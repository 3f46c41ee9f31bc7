/*
 * Sorts a time into one of a few age steps and names each step from a text resource. Both bucket
 * functions count whole hours and take the first limit above them, with the hours since local
 * midnight as the moving limit for today.
 */
#include "assetui/AssetGridBuckets.h"

#include "platform/common/OCResString.h"

namespace AssetGridBuckets {

namespace {

constexpr int kHoursInWeek = 168;
constexpr int kHoursInMonth = 672;
constexpr int kHoursInThreeMonths = 2016;
constexpr int kHoursInSixMonths = 4032;
constexpr int kHoursInYear = 8760;
constexpr unsigned kInstalledTodayText = 2185;
constexpr unsigned kNeverUsedText = 2184;
constexpr unsigned kUsedTodayText = 2177;

} // namespace

int HoursSinceMidnight(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    // Counted from one second past midnight, so 15:30:00 gives 55799 / 3600 = 15 and 15:00:00
    // gives 14.
    return static_cast<int>(QDateTime(local.date(), QTime(0, 0, 1)).secsTo(local) / 3600);
}

int InstallAgeBucket(const QDateTime& stamp, const QDateTime& now)
{
    // An invalid stamp counts as a full year and lands in bucket 6. At 15:30, a stamp 5 hours old
    // is bucket 0 and one 700 hours old is bucket 3.
    const qint64 hours = stamp.isValid() ? stamp.secsTo(now) / 3600 : kHoursInYear;
    const int m = HoursSinceMidnight(now);
    if (hours < m)
        return 0;
    if (hours < kHoursInWeek)
        return 1;
    if (hours < kHoursInMonth)
        return 2;
    if (hours < kHoursInThreeMonths)
        return 3;
    if (hours < kHoursInSixMonths)
        return 4;
    if (hours < kHoursInYear)
        return 5;
    return 6;
}

int LastUseBucket(std::int64_t lastUsed, const QDateTime& now)
{
    if (lastUsed < 0)
        return kNeverUsed;
    // Both times are UTC: a local reading of either would shift recent uses by the time zone.
    const qint64 hours = (now.toSecsSinceEpoch() - lastUsed) / 3600;
    if (hours < 0)
        return kNeverUsed;
    if (hours < HoursSinceMidnight(now))
        return 1;
    if (hours < kHoursInWeek)
        return 2;
    if (hours < kHoursInMonth)
        return 3;
    if (hours < kHoursInThreeMonths)
        return 4;
    if (hours < kHoursInSixMonths)
        return 5;
    if (hours < kHoursInYear)
        return 6;
    return 7;
}

// The texts have consecutive ids in bucket order: bucket 3 loads 2185 + 3 = 2188.
QString InstallAgeName(int bucket) { return LoadResString(kInstalledTodayText + static_cast<unsigned>(bucket)); }

QString LastUseName(int bucket)
{
    // Buckets 1 to 7 load 2177 to 2183, hence the minus one.
    return LoadResString(bucket == kNeverUsed ? kNeverUsedText : kUsedTodayText + static_cast<unsigned>(bucket - 1));
}

} // namespace AssetGridBuckets
