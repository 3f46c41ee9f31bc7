#pragma once
// Renaming the glyphs of a Type 1 program. A Type 1 font reaches characters only through its glyph names, so a
// program whose names say nothing of the characters a file draws with them (subset names, an encoding of its
// own) is given names that do. The glyphs' outlines and order stay as they are.
#include <QByteArray>

#include <map>
#include <optional>

namespace OrvexPdfImport::detail {

// The glyph name that stands for character (uniXXXX, or uXXXXXX beyond the basic plane).
QByteArray UnicodeGlyphName(char32_t character);

// The program with each glyph named in renames (old name to new one) under its new name; the clear text and the
// glyphs not named are kept, and the encrypted part keeps its form (binary or hexadecimal). None when the
// program has no encrypted part or its glyph table cannot be read.
std::optional<QByteArray> RenameType1Glyphs(const QByteArray& program, const std::map<QByteArray, QByteArray>& renames);

} // namespace OrvexPdfImport::detail
