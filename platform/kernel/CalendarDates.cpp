#include "platform/kernel/CalendarDates.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <ctime>
#include <memory>

namespace {

std::tm LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

QString FromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The standalone wide (or abbreviated) names of one field, as ICU orders them.
const icu::UnicodeString* DateNames(bool months, bool abbreviated, int32_t& count,
                                    std::unique_ptr<icu::DateFormatSymbols>& holder)
{
    UErrorCode status = U_ZERO_ERROR;
    holder = std::make_unique<icu::DateFormatSymbols>(icu::Locale::getDefault(), status);
    if (U_FAILURE(status))
        return nullptr;
    const auto width = abbreviated ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE;
    return months ? holder->getMonths(count, icu::DateFormatSymbols::STANDALONE, width)
                  : holder->getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
}

} // namespace

namespace Kernel {

Month::Value Month::GetCurrent() { return LocalToday().tm_mon + 1; }

QString Month::GetText(Value month, bool abbreviated)
{
    if (month < 1 || month > 12)
        return {};
    int32_t count = 0;
    std::unique_ptr<icu::DateFormatSymbols> holder;
    const icu::UnicodeString* names = DateNames(true, abbreviated, count, holder);
    return names && month <= count ? FromIcu(names[month - 1]) : QString();
}

void Month::GetPrevious(Value month, int year, Value& outMonth, int& outYear)
{
    outMonth = month <= 1 ? 12 : month - 1;
    outYear = month <= 1 ? year - 1 : year;
}

void Month::GetNext(Value month, int year, Value& outMonth, int& outYear)
{
    outMonth = month >= 12 ? 1 : month + 1;
    outYear = month >= 12 ? year + 1 : year;
}

QString Day::GetText(Value day, bool abbreviated)
{
    if (day < 0 || day > 6)
        return {};
    int32_t count = 0;
    std::unique_ptr<icu::DateFormatSymbols> holder;
    const icu::UnicodeString* names = DateNames(false, abbreviated, count, holder);
    // ICU numbers weekdays from Sunday = 1; ours run from Monday = 0.
    const int icuIndex = day == 6 ? 1 : day + 2;
    return names && icuIndex < count ? FromIcu(names[icuIndex]) : QString();
}

int Year::GetCurrent() { return LocalToday().tm_year + 1900; }

} // namespace Kernel
