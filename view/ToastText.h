#pragma once
// The texts of a toast from two string-table entries: the text is its entry up to the first line feed, the
// title its entry after the first line feed (the whole entry without one) with the first letter upper-cased.
// Version macros are expanded by the string table. An id of 0 gives an empty text.
#include <QString>

struct ToastTexts {
    QString text;
    QString title;
};

ToastTexts MakeToastTexts(unsigned textId, unsigned titleId);
// The same rules applied to entries already read.
ToastTexts MakeToastTextsFrom(const QString& textEntry, const QString& titleEntry);
