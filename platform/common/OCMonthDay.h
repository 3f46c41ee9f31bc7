#pragma once
// OCMonthDay: one month of one year of the proleptic Gregorian calendar: its first weekday, its length and the
// weekday of each of its days. Weekdays are Kernel::Day values (Monday = 0 ... Sunday = 6).
#include "platform/kernel/CalendarDates.h"

class OCMonthDay {
public:
    // A month out of 1..12 is taken as January; a year out of 1..9999 is kept as given.
    static OCMonthDay Create(int year, Kernel::Month::Value month);

    int GetYear() const { return m_year; }
    Kernel::Month::Value GetMonth() const { return m_month; }
    Kernel::Day::Value GetFirstWeekday() const { return m_firstWeekday; }
    // 28 to 31, February of leap years included.
    int GetDayCount() const { return m_dayCount; }
    // The weekday of day n (1-based; any n counts on from the first).
    Kernel::Day::Value GetNthDay(int n) const;

private:
    int m_year = 1;
    Kernel::Month::Value m_month = 1;
    Kernel::Day::Value m_firstWeekday = 0;
    int m_dayCount = 31;
};
