/*
 * Works out a month's length and first weekday once, in Create, and derives other weekdays from
 * the first modulo 7.
 */
#include "platform/common/OCMonthDay.h"

#include <chrono>

OCMonthDay OCMonthDay::Create(int year, Kernel::Month::Value month)
{
    using namespace std::chrono;
    OCMonthDay result;
    result.m_year = year;
    result.m_month = month >= 1 && month <= 12 ? month : 1;
    const year_month ym{std::chrono::year{year}, std::chrono::month{unsigned(result.m_month)}};
    result.m_dayCount = int(unsigned((ym / last).day()));
    // iso_encoding counts Monday as 1 and Sunday as 7.
    result.m_firstWeekday = int(weekday{sys_days{ym / 1}}.iso_encoding()) - 1;
    return result;
}

Kernel::Day::Value OCMonthDay::GetNthDay(int n) const
{
    // Adding 7 keeps the offset from going negative: n = 0 gives -1, then 6, the weekday before
    // the first.
    const int offset = ((n - 1) % 7 + 7) % 7;
    return (m_firstWeekday + offset) % 7;
}
