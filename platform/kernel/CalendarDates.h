#pragma once
// Months, weekdays and years of the proleptic Gregorian calendar, with their names in the user's language.
// Weekday values are fixed Monday = 0 ... Sunday = 6 so that a stored calendar means the same day everywhere;
// months are 1 (January) to 12.
#include <QString>

namespace Kernel {

class Month {
public:
    using Value = int;
    // The month of the local date.
    static Value GetCurrent();
    // The month's name in the user's locale ("März" on a German desktop); empty outside 1..12. abbreviated asks
    // for the short form.
    static QString GetText(Value month, bool abbreviated);
    // The month before (after) month of year, the year carried across January (December).
    static void GetPrevious(Value month, int year, Value& outMonth, int& outYear);
    static void GetNext(Value month, int year, Value& outMonth, int& outYear);
};

class Day {
public:
    using Value = int;
    // The weekday's name in the user's locale; empty outside 0..6. abbreviated asks for the short form.
    static QString GetText(Value day, bool abbreviated);
};

class Year {
public:
    // The year of the local date.
    static int GetCurrent();
};

} // namespace Kernel
