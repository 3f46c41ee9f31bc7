/*
 * Answers calendar questions from two sources: the local clock for the current month and year, and
 * ICU's date symbols for month and weekday names. A name lookup checks its range, takes a shared
 * pointer to the default locale's table and indexes into it, so a table replaced after a locale
 * change lives on for a reader still using it. Month stepping is plain arithmetic and touches
 * neither source.
 */
#include "platform/kernel/CalendarDates.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <QStringList>

#include <array>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::tm LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this caller's own struct, so threads do not share the static buffer of
    // localtime.
    localtime_r(&now, &local);
    return local;
}

QString FromIcu(const icu::UnicodeString& text)
{
    // Both sides use 16-bit UTF-16 units, so the length carries over unchanged; QString copies
    // them and outlives the ICU text.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The standalone names of the months (wide and abbreviated) and weekdays (ICU order, from Sunday = 1) of one
// locale. Building ICU's symbols costs far more than a lookup, and calendars ask for names on every redraw.
struct CalendarNameTable {
    std::string locale;
    std::array<QStringList, 2> months;     // [abbreviated]
    std::array<QStringList, 2> weekdays;   // [abbreviated]
};

QStringList CalendarNameList(const icu::UnicodeString* names, int32_t count)
{
    QStringList out;
    // A null array gives an empty list, which the lookups answer with an empty string.
    for (int32_t i = 0; names && i < count; ++i)
        out << FromIcu(names[i]);
    return out;
}

// The table of the default locale, made again when that locale changes.
std::shared_ptr<const CalendarNameTable> CalendarNames()
{
    static std::mutex lock;
    static std::shared_ptr<const CalendarNameTable> table;
    const icu::Locale& locale = icu::Locale::getDefault();
    const std::lock_guard guard(lock);
    // The check and the rebuild happen under one lock, so threads that ask together build a single
    // table.
    if (table && table->locale == locale.getName())
        return table;
    auto made = std::make_shared<CalendarNameTable>();
    made->locale = locale.getName();
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    // When ICU fails the lists stay empty, yet the table is still kept under its locale name.
    if (U_SUCCESS(status)) {
        for (const bool abbreviated : {false, true}) {
            const auto width = abbreviated ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE;
            int32_t count = 0;
            const icu::UnicodeString* months = symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, width);
            made->months[abbreviated] = CalendarNameList(months, count);
            const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
            made->weekdays[abbreviated] = CalendarNameList(days, count);
        }
    }
    table = std::move(made);
    return table;
}

} // namespace

namespace Kernel {

Month::Value Month::GetCurrent() { return LocalToday().tm_mon + 1; }

QString Month::GetText(Value month, bool abbreviated)
{
    if (month < 1 || month > 12)
        return {};
    const std::shared_ptr<const CalendarNameTable> table = CalendarNames();
    const QStringList& names = table->months[abbreviated];
    return month <= names.size() ? names.at(month - 1) : QString();
}

void Month::GetPrevious(Value month, int year, Value& outMonth, int& outYear)
{
    // The inputs are copies, so a caller may pass the same variables for input and output. Month 1
    // of 2024 gives month 12 of 2023.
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
    const std::shared_ptr<const CalendarNameTable> table = CalendarNames();
    const QStringList& names = table->weekdays[abbreviated];
    // ICU numbers weekdays from Sunday = 1; ours run from Monday = 0.
    const int icuIndex = day == 6 ? 1 : day + 2;
    // Slot 0 of ICU's weekday array is unused, so the index needs no shift: Monday 0 reads slot 2,
    // Saturday 5 slot 7, Sunday 6 slot 1.
    return icuIndex < names.size() ? names.at(icuIndex) : QString();
}

int Year::GetCurrent() { return LocalToday().tm_year + 1900; }

} // namespace Kernel
