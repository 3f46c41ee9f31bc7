/*
 * Stores the calendar's month choice as three named values and, on reading, replaces out-of-range
 * ones with usable defaults.
 */
#include "decor/CalendarOptions.h"

#include "decor/PropertyValues.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>

CalendarOptions::CalendarOptions()
    : Month(Kernel::Month::GetCurrent()), Year(quint16(Kernel::Year::GetCurrent()))
{
}

void CalendarOptions::GetProperties(IClassProperty* node) const
{
    if (!node)
        return;
    node->PutValue("FirstDayOfWeek", CVariant(FirstDayOfWeek));
    node->PutValue("Month", CVariant(Month));
    node->PutValue("Year", CVariant(quint32(Year)));
}

void CalendarOptions::SetProperties(const IClassProperty* node)
{
    if (!node)
        return;
    GetPropertyInt(node, "FirstDayOfWeek", FirstDayOfWeek);
    GetPropertyInt(node, "Month", Month);
    // The year is read into a wider signed type and clamped before narrowing: 70000 becomes 65535
    // and then the current year below, where a plain cast would wrap to 4464.
    qint32 year = Year;
    if (GetPropertyInt(node, "Year", year))
        Year = quint16(std::clamp(year, 0, 65535));
    else if (node->ResetsMissing())
        Year = 0;
    if (FirstDayOfWeek < 0 || FirstDayOfWeek > 6)
        FirstDayOfWeek = 0;
    if (Month < 1 || Month > 12)
        Month = Kernel::Month::GetCurrent();
    if (Year < 1 || Year > 9999)
        Year = quint16(Kernel::Year::GetCurrent());
}
