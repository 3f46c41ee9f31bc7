#pragma once
// Font programs as a PDF embeds them, made into fonts that load on their own: the file's own map from characters
// to glyphs (which the program itself often lacks or gives for other codes) becomes the font's only Unicode map,
// and the font takes a family name of its own. No Poppler type: the page walk gathers the map.
#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace OrvexPdfImport::detail {

// One character the file's text names and the glyph it draws for it: by index, or by name when the index is
// negative (a simple font's encoding names its glyphs).
struct GlyphFor {
    char32_t character = 0;
    int glyph = -1;
    QByteArray glyphName;
};

enum class FontProgramKind {
    Sfnt,       // TrueType or OpenType, tables and all
    BareCff,    // a CFF font set alone (a Type 1C or CIDFontType 0C program)
    Type1,      // a Type 1 program: its clear text, then its encrypted part in binary or hexadecimal
};

struct LoadableFont {
    QByteArray program;
    bool openType = false;   // CFF outlines
    bool type1 = false;      // a Type 1 program
};

// The program with the characters of map as its one Unicode map, named family ("Regular" style): a bare CFF is
// wrapped in the tables an OpenType font needs. A Type 1 program keeps its glyphs and takes the family; where its
// glyph names do not lead to the characters the file draws with them, the glyphs are named after those
// characters (a glyph drawn for two characters answers the first). Characters whose glyph the program lacks are
// left out. An sfnt or CFF program's own Unicode map fills in: a character the file draws with several glyphs
// answers the one the program gives it, and characters the file's map leaves out answer the program's glyphs.
// None when FreeType cannot read the program, no character reaches a glyph, or the program is larger than a font
// may be.
std::optional<LoadableFont> MakeLoadableFont(FontProgramKind kind, const QByteArray& program,
                                             const std::vector<GlyphFor>& map, const QString& family);

// An sfnt's tables by tag, and the font file they make: in tag order, each on a four-byte boundary, checksums
// and the head table's whole-file adjustment set. version is 0x00010000 for TrueType outlines, 'OTTO' for CFF.
using SfntTables = std::map<quint32, QByteArray>;
constexpr quint32 SfntTag(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8 |
           quint32(quint8(name[3]));
}
QByteArray AssembleSfnt(quint32 version, SfntTables tables);

// The largest font program taken (32 MiB); a larger one is not read.
inline constexpr qsizetype kMaxFontProgramBytes = qsizetype(32) << 20;

} // namespace OrvexPdfImport::detail
