#pragma once
// What chooses a calendar's month (CalendarOptions) and the date of one grid position (CalendarDate).
#include "platform/kernel/CalendarDates.h"

#include <QtGlobal>

class IClassProperty;

struct CalendarDate {
    Kernel::Day::Value Weekday = 0;
    quint8 Day = 0;
    Kernel::Month::Value Month = 0;
    quint16 Year = 0;

    // Day, month and year; the weekday follows from them and is not compared.
    friend bool operator==(const CalendarDate& a, const CalendarDate& b)
    {
        return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
    }
};

// The key of a date in the cell command's maps.
struct CalendarDateHash {
    size_t operator()(const CalendarDate& date) const
    {
        return quint32((quint32(date.Month) | (quint32(date.Day) << 8)) << 16) | date.Year;
    }
};

class CalendarOptions {
public:
    // Week starting on Monday, the current month and year.
    CalendarOptions();

    qint32 FirstDayOfWeek = 0;
    qint32 Month = 1;
    quint16 Year = 1;

    // "FirstDayOfWeek", "Month", "Year" into node.
    void GetProperties(IClassProperty* node) const;
    // Reads them back. A first day out of 0..6 reads as 0, a month out of 1..12 as the current month and a year
    // out of 1..9999 as the current year, so that a damaged file still shows a month.
    void SetProperties(const IClassProperty* node);

    friend bool operator==(const CalendarOptions&, const CalendarOptions&) = default;
};
