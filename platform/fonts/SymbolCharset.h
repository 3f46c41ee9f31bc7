#pragma once
// Symbol-charset text drawn in a face that is not a symbol font: the Unicode characters that stand for the
// symbol faces' code points, so that bullets and Greek letters survive when the symbol face is not installed.
#include <QString>

#include <optional>

// The Unicode character for |ch| (0x20..0xFF, or its U+F020..U+F0FF form) in the symbol face |face|
// ("Wingdings" has its own table; any other face uses the Symbol encoding); none when the table has no entry.
std::optional<char32_t> OCSymbolToUnicode(const QString& face, char32_t ch);
