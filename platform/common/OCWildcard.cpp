/*
 * Matches a name against a wildcard pattern in a single loop, comparing characters exactly or
 * case-folded.
 */
#include "platform/common/OCWildcard.h"

namespace {

bool sameChar(QChar a, QChar b, Qt::CaseSensitivity cs)
{
    return cs == Qt::CaseSensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

bool OCMatchWildcard(QStringView pattern, QStringView name, Qt::CaseSensitivity cs)
{
    // Greedy with backtracking to the last "*": linear in practice, no recursion.
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || sameChar(pattern[p], name[n], cs))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            // The star takes one more character and the pattern resumes after it: "a*b" against
            // "abxb" first spends its b on index 1, then matches index 3.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end stand for empty runs.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}
