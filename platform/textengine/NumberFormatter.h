#pragma once
// CNumberFormatter: list numbers written and read in the engine's number formats (NumberFormat::Type): 1, 2;
// I, II; i, ii; A, B; a, b; 1st, 2nd; One, Two; 01, 02; First, Second. The words are ICU's English rules.
#include <QString>

namespace Lettrix {

class CNumberFormatter {
public:
    // The first n values joined by ", " (how a format is named in a list).
    static QString ToString(int format, int n);
    // value written in format; values below 1 write as 0 in the numeric formats and as nothing in the others.
    static QString Get(int format, int value);
    // The value text gives in format, or -1 when it is not a number of that format.
    static int Get(int format, const QString& text);
};

} // namespace Lettrix
