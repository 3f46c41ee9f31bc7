#pragma once
// A TrueType font of three rectangle glyphs made in the test, without a character map: its glyphs are named only
// by its post table, as some PDF files embed their fonts.
#include <QByteArray>

namespace TinyTrueType {

// Glyph 1 "C" a 500 x 500 square (advance 600), glyph 2 "A" a 200 x 700 bar (advance 300), glyph 3 "B" a
// 600 x 100 bar (advance 700), on an em of 1000 units.
QByteArray WithoutCmap();

} // namespace TinyTrueType
