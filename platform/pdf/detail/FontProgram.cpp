/*
 * Turns a font program taken from a PDF into a font that loads on its own, under a given family
 * name and with a character map built from the PDF's. MakeLoadableFont resolves characters to
 * glyph numbers through FreeType and then goes one of three ways: a Type 1 program has names
 * replaced in its own text, a bare CFF program gets the tables of an OpenType font built around
 * it, and a TrueType or OpenType file keeps its tables except the map, the names and a few that
 * would conflict. AssembleSfnt joins the tables for the last two ways. The result is loaded again
 * and tested, and a failed step gives none instead of a partly made font.
 */
#include "platform/pdf/detail/FontProgram.h"

#include "platform/pdf/detail/Type1GlyphNames.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <map>
#include <set>

#include <QRegularExpression>

namespace OrvexPdfImport::detail {

namespace {

// The parameter takes exactly four characters and the terminator, so a tag of another length does
// not compile; this is why "CFF " carries its space.
constexpr quint32 tagOf(const char (&name)[5])
{
    return SfntTag(name);
}

constexpr quint32 kTrueTypeVersion = 0x00010000;
constexpr quint32 kAppleTrueTypeVersion = 0x74727565;   // 'true'
constexpr quint32 kOpenTypeCffVersion = 0x4F54544F;     // 'OTTO'

// Big-endian values appended to a table.
class TableWriter {
public:
    void U8(quint8 v) { m_bytes.append(char(v)); }
    // The high byte goes first: 0x1234 is written as 12 34. The other multi-byte writers build on
    // this one, and a negative I16 goes out in two's complement, -1 as FF FF.
    void U16(quint16 v)
    {
        U8(quint8(v >> 8));
        U8(quint8(v));
    }
    void I16(qint16 v) { U16(quint16(v)); }
    void U32(quint32 v)
    {
        U16(quint16(v >> 16));
        U16(quint16(v));
    }
    void Zeros(int count) { m_bytes.append(count, '\0'); }
    void Bytes(const QByteArray& bytes) { m_bytes.append(bytes); }
    qsizetype Size() const { return m_bytes.size(); }
    // Handed out by reference so that AssembleSfnt can patch a checksum into bytes already
    // written.
    QByteArray& Data() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Does no bounds check: the caller must know that four bytes lie at the offset. Reading through
// unsigned bytes keeps values from 0x80 up from being sign-extended into the higher bits.
quint32 readU32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint16 readU16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData()) + at;
    return quint16(p[0] << 8 | p[1]);
}

void writeU32(QByteArray& bytes, qsizetype at, quint32 v)
{
    bytes[at] = char(v >> 24);
    bytes[at + 1] = char(v >> 16);
    bytes[at + 2] = char(v >> 8);
    bytes[at + 3] = char(v);
}

using Tables = SfntTables;

// The tables of a single-font sfnt; none when its directory points outside it.
std::optional<Tables> readTables(const QByteArray& sfnt)
{
    if (sfnt.size() < 12)
        return std::nullopt;
    const quint32 version = readU32(sfnt, 0);
    if (version != kTrueTypeVersion && version != kAppleTrueTypeVersion && version != kOpenTypeCffVersion)
        return std::nullopt;
    const int count = readU16(sfnt, 4);
    // The header takes 12 bytes and each directory record 16, so ten tables need at least 172
    // bytes before a record may be read.
    if (12 + qsizetype(count) * 16 > sfnt.size())
        return std::nullopt;
    Tables tables;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + qsizetype(i) * 16;
        const quint32 offset = readU32(sfnt, record + 8);
        const quint32 length = readU32(sfnt, record + 12);
        // Added in 64 bits, since the sum of two 32-bit values from the file could wrap round and
        // pass for a small one.
        if (qint64(offset) + qint64(length) > qint64(sfnt.size()))
            return std::nullopt;
        // Each table is copied out under its tag; when a tag occurs twice, the later record
        // replaces the earlier.
        tables[readU32(sfnt, record)] = sfnt.mid(offset, length);
    }
    return tables;
}

// Expects a length that is a multiple of four, as trailing bytes short of a word would be left
// out. The sum wraps at 32 bits, which is how sfnt checksums are defined.
quint32 checksum(const QByteArray& padded)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at + 4 <= padded.size(); at += 4)
        sum += readU32(padded, at);
    return sum;
}

// Windows Unicode maps: format 4 for the basic plane (when its segments fit) and format 12 for every character.
QByteArray cmapTable(const std::map<char32_t, quint16>& map)
{
    struct Run {
        char32_t first;
        char32_t last;
        quint16 glyph;
    };
    std::vector<Run> runs;
    for (const auto& [character, glyph] : map) {
        // A run grows while character and glyph both advance by one. A to 36, B to 37 and C to 40
        // make two runs, A-B from 36 and C alone at 40. The map is ordered, so the runs come out
        // ascending, as both formats require.
        if (!runs.empty() && runs.back().last + 1 == character &&
            quint32(runs.back().glyph) + (character - runs.back().first) == glyph)
            runs.back().last = character;
        else
            runs.push_back({character, character, glyph});
    }
    std::vector<Run> basic;
    for (Run run : runs) {
        // 0xFFFF is kept for the closing segment, so a run that crosses it is cut at 0xFFFE here
        // and stays whole in format 12. As the runs ascend, the first one beyond ends the loop.
        if (run.first > 0xFFFE)
            break;
        run.last = std::min<char32_t>(run.last, 0xFFFE);
        basic.push_back(run);
    }
    // Format 4 must end with a segment for 0xFFFF. Its delta of 1 below sends that character to
    // glyph 0, as 0xFFFF + 1 wraps to 0.
    basic.push_back({0xFFFF, 0xFFFF, 0});
    const int segments = int(basic.size());
    // The length of a format 4 subtable is a 16-bit field: 8189 segments give 65528 bytes and fit,
    // 8190 give 65536 and do not. The font then carries format 12 alone.
    const bool withBasic = 16 + segments * 8 <= 0xFFFF;

    TableWriter format4;
    if (withBasic) {
        // Fields for a reader's binary search, taken from the largest power of two not above the
        // segment count. Five segments give power 4 and log 2, and the four fields written are 10,
        // 8, 2 and 2.
        int power = 1, log = 0;
        while (power * 2 <= segments) {
            power *= 2;
            ++log;
        }
        format4.U16(4);
        format4.U16(quint16(16 + segments * 8));
        format4.U16(0);
        format4.U16(quint16(segments * 2));
        format4.U16(quint16(power * 2));
        format4.U16(quint16(log));
        format4.U16(quint16(segments * 2 - power * 2));
        for (const Run& run : basic)
            format4.U16(quint16(run.last));
        format4.U16(0);
        for (const Run& run : basic)
            format4.U16(quint16(run.first));
        // The delta is added to the character modulo 65536. A run from 0x41 to glyph 36 stores 36
        // - 65 = -29, that is 65507, and 65 + 65507 wraps back to 36.
        for (const Run& run : basic)
            format4.U16(run.first == 0xFFFF ? 1 : quint16(run.glyph - quint16(run.first)));
        // A range offset of zero tells the reader to use the delta alone, so no glyph array
        // follows.
        format4.Zeros(segments * 2);
    }
    TableWriter format12;
    format12.U16(12);
    format12.U16(0);
    // A header of 16 bytes and 12 for each group.
    format12.U32(quint32(16 + runs.size() * 12));
    format12.U32(0);
    format12.U32(quint32(runs.size()));
    for (const Run& run : runs) {
        format12.U32(run.first);
        format12.U32(run.last);
        format12.U32(run.glyph);
    }

    TableWriter cmap;
    const int subtables = withBasic ? 2 : 1;
    cmap.U16(0);
    cmap.U16(quint16(subtables));
    // Offsets count from the start of the table. With both subtables the first lies at 4 + 2 * 8 =
    // 20 and format 12 right after it; alone, format 12 lies at 12. The body must be appended in
    // this same order.
    quint32 offset = quint32(4 + subtables * 8);
    if (withBasic) {
        cmap.U16(3);
        cmap.U16(1);
        cmap.U32(offset);
        offset += quint32(format4.Size());
    }
    cmap.U16(3);
    cmap.U16(10);
    cmap.U32(offset);
    if (withBasic)
        cmap.Bytes(format4.Data());
    cmap.Bytes(format12.Data());
    return cmap.Data();
}

// A PostScript name: letters, digits and hyphens, at most 63.
QString postScriptName(const QString& family)
{
    QString name;
    for (QChar c : family) {
        // Other characters are dropped, not replaced: "Book Sans 2" becomes "BookSans2". A family
        // with nothing left takes the fixed name instead, as the name may not be empty.
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-'))
            name += c;
    }
    return name.left(63).isEmpty() ? QStringLiteral("Embedded") : name.left(63);
}

QByteArray nameTable(const QString& family)
{
    const QString postScript = postScriptName(family);
    // Kept in ascending order of identifier, as the records of a name table must be sorted.
    const std::pair<quint16, QString> names[] = {
        {1, family}, {2, QStringLiteral("Regular")}, {3, postScript}, {4, family}, {6, postScript},
    };
    const int count = int(std::size(names));
    TableWriter table;
    table.U16(0);
    table.U16(quint16(count));
    // The strings begin behind the header and the records: 6 + 5 * 12 = 66.
    table.U16(quint16(6 + count * 12));
    QByteArray strings;
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        // Cutting each text at 200 units, 400 bytes, holds the five strings to 2000 bytes, well
        // within the 16-bit lengths and offsets.
        for (QChar c : text.left(200)) {
            utf16.append(char(c.unicode() >> 8));
            utf16.append(char(c.unicode() & 0xFF));
        }
        table.U16(3);
        table.U16(1);
        table.U16(0x409);
        table.U16(id);
        table.U16(quint16(utf16.size()));
        // The offset is read before the string is appended, so it points at the string's own first
        // byte.
        table.U16(quint16(strings.size()));
        strings.append(utf16);
    }
    table.Bytes(strings);
    return table.Data();
}

// FreeType's library and one face over bytes that it keeps, both freed with it.
class FreeTypeFace {
public:
    explicit FreeTypeFace(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return;
        }
        // FreeType does not copy the memory it is given, so the face reads from m_bytes, which
        // lives as long as the face does.
        if (FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte*>(m_bytes.constData()),
                               FT_Long(m_bytes.size()), 0, &m_face) != 0)
            m_face = nullptr;
    }
    ~FreeTypeFace()
    {
        // The face goes before its library: freeing the library also frees its faces, and the face
        // pointer would then be dead.
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    // A copy would free the same FreeType handles a second time.
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // Null when the library or the face could not be made, so callers test it first.
    FT_Face Get() const { return m_face; }

private:
    QByteArray m_bytes;
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// The characters of the map whose glyph the face has, first entry of a character kept.
std::map<char32_t, quint16> resolve(FT_Face face, const std::vector<GlyphFor>& map)
{
    std::map<char32_t, quint16> resolved;
    const long glyphs = std::min<long>(face->num_glyphs, 0xFFFF);
    for (const GlyphFor& entry : map) {
        const char32_t c = entry.character;
        // Skips zero, values beyond Unicode and surrogates, which a character map cannot carry. A
        // character counts as taken only once an entry gave it a usable glyph, so a failed entry
        // does not block a later one.
        if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || resolved.count(c))
            continue;
        // A negative glyph number means that the entry goes by name. An unknown name comes back as
        // 0, the missing glyph, and is refused by the range test below.
        long glyph = entry.glyph;
        if (glyph < 0 && !entry.glyphName.isEmpty() && FT_HAS_GLYPH_NAMES(face))
            glyph = long(FT_Get_Name_Index(face, entry.glyphName.constData()));
        if (glyph > 0 && glyph < glyphs)
            resolved[c] = quint16(glyph);
    }
    return resolved;
}

// The program's own Unicode map, where it has one; empty otherwise.
std::map<char32_t, quint16> ownCharacters(FT_Face face)
{
    std::map<char32_t, quint16> own;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        return own;
    const long glyphs = std::min<long>(face->num_glyphs, 0xFFFF);
    FT_UInt glyph = 0;
    // FreeType signals the end of the map by setting the glyph to 0, so the loop tests the glyph
    // and not the character.
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
        if (c <= 0x10FFFF && long(glyph) < glyphs)
            own.emplace(char32_t(c), quint16(glyph));
    return own;
}

// The file's map made whole from the program's own: where the file draws a character with several glyphs (the
// joined forms of an Arabic letter) it answers the one the program itself gives that character, from which its
// layout tables make the forms again; a character the file names only inside a ligature's code, which the file's
// map leaves out, takes the program's glyph instead of none. A character the file draws with one glyph keeps it.
void completeFromProgram(FT_Face face, const std::vector<GlyphFor>& map, std::map<char32_t, quint16>& resolved)
{
    const std::map<char32_t, quint16> own = ownCharacters(face);
    std::map<char32_t, std::set<long>> drawnWith;
    // Collects the distinct glyph numbers for each character; entries that go by name are not
    // counted.
    for (const GlyphFor& entry : map)
        if (entry.glyph > 0)
            drawnWith[entry.character].insert(entry.glyph);
    for (const auto& [character, glyphs] : drawnWith) {
        const auto nominal = own.find(character);
        // If the file draws one letter with glyphs 12, 13 and 14 and the program's own map gives
        // it 11, the letter is sent to 11.
        if (glyphs.size() > 1 && nominal != own.end() && nominal->second > 0)
            resolved[character] = nominal->second;
    }
    for (const auto& [character, glyph] : own)
        if (glyph > 0)
            resolved.emplace(character, glyph);
}

// The tables an OpenType font needs around a bare CFF program, its metrics read by FreeType.
std::optional<Tables> cffTables(FT_Face face, const QByteArray& cff)
{
    const long glyphs = face->num_glyphs;
    if (glyphs <= 0 || glyphs > 0xFFFF)
        return std::nullopt;
    std::vector<FT_Fixed> advances(size_t(glyphs), 0);
    // Unscaled advances come in font units, the unit that hmtx and the em size in head are written
    // in.
    if (FT_Get_Advances(face, 0, FT_UInt(glyphs), FT_LOAD_NO_SCALE, advances.data()) != 0)
        return std::nullopt;
    const auto clamp16 = [](long v) { return qint16(std::clamp<long>(v, -32768, 32767)); };
    const FT_BBox box = face->bbox;
    // The head table allows an em of 16 to 16384 units.
    const quint16 unitsPerEm = quint16(std::clamp<int>(face->units_per_EM, 16, 16384));
    long widest = 0;
    for (FT_Fixed advance : advances)
        widest = std::max<long>(widest, long(advance));

    Tables tables;
    tables[tagOf("CFF ")] = cff;

    TableWriter head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    // The place of the whole font's checksum, left at zero until AssembleSfnt fills it in.
    head.U32(0);
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);
    head.U16(unitsPerEm);
    head.Zeros(16);   // created and modified
    head.I16(clamp16(box.xMin));
    head.I16(clamp16(box.yMin));
    head.I16(clamp16(box.xMax));
    head.I16(clamp16(box.yMax));
    head.U16(0);   // style
    head.U16(8);   // smallest readable size
    head.I16(2);
    head.I16(0);
    head.I16(0);
    tables[tagOf("head")] = head.Data();

    TableWriter hhea;
    hhea.U32(0x00010000);
    hhea.I16(clamp16(face->ascender));
    hhea.I16(clamp16(face->descender));
    hhea.I16(0);
    hhea.U16(quint16(std::clamp<long>(widest, 0, 0xFFFF)));
    hhea.I16(clamp16(box.xMin));
    hhea.I16(0);
    hhea.I16(clamp16(box.xMax));
    hhea.I16(1);
    hhea.I16(0);
    hhea.I16(0);
    hhea.Zeros(8);
    hhea.I16(0);
    // As many full metrics as glyphs, so hmtx below must hold one advance and one side bearing for
    // every glyph.
    hhea.U16(quint16(glyphs));
    tables[tagOf("hhea")] = hhea.Data();

    TableWriter hmtx;
    for (FT_Fixed advance : advances) {
        hmtx.U16(quint16(std::clamp<long>(long(advance), 0, 0xFFFF)));
        hmtx.I16(0);
    }
    tables[tagOf("hmtx")] = hmtx.Data();

    TableWriter maxp;
    // Version 0.5, the short form for fonts with CFF outlines, holds nothing beyond the glyph
    // count.
    maxp.U32(0x00005000);
    maxp.U16(quint16(glyphs));
    tables[tagOf("maxp")] = maxp.Data();

    TableWriter post;
    // Version 3 says that the table carries no glyph names.
    post.U32(0x00030000);
    post.U32(0);
    post.I16(clamp16(face->underline_position));
    post.I16(clamp16(face->underline_thickness));
    post.U32(FT_IS_FIXED_WIDTH(face) ? 1 : 0);
    post.Zeros(16);
    tables[tagOf("post")] = post.Data();
    return tables;
}

// A PostScript string of the text, without the characters that would end or escape it.
QByteArray postScriptString(const QString& text)
{
    QByteArray out = "(";
    for (const QChar c : text) {
        // Characters outside printable ASCII are left out as well, so the string can differ from
        // the family; type1Font finds this out when it compares the names.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'(' && c != u')' && c != u'\\')
            out += char(c.unicode());
    }
    return out + ')';
}

// The Type 1 program under the family: its clear text's FamilyName, FullName and FontName replaced. None when
// the clear text lacks any of them.
std::optional<QByteArray> renameType1(const QByteArray& program, const QString& family)
{
    // The text before this word is readable and may be edited; from the word on the program is
    // encrypted and is carried over byte for byte.
    const qsizetype eexec = program.indexOf("eexec");
    if (eexec < 0)
        return std::nullopt;
    // Latin-1 maps each byte to one character and back, so bytes the patterns do not touch survive
    // the round trip.
    QString clear = QString::fromLatin1(program.left(eexec));
    // Matches a string in parentheses with backslash escapes but without nested parentheses; a
    // name that nests them is not matched and the program is refused.
    const QString string = QStringLiteral(R"(\((?:[^()\\]|\\.)*\))");
    const QString name = QString::fromLatin1(postScriptString(family));
    const QString fontName = QStringLiteral("/") + postScriptName(family);
    const std::pair<QString, QString> replacements[] = {
        {QStringLiteral(R"(/FamilyName\s*)") + string, QStringLiteral("/FamilyName ") + name},
        {QStringLiteral(R"(/FullName\s*)") + string, QStringLiteral("/FullName ") + name},
        {QStringLiteral(R"(/FontName\s*/[^\s/\[\]{}()<>%]+)"), QStringLiteral("/FontName ") + fontName},
    };
    for (const auto& [pattern, replacement] : replacements) {
        const QRegularExpression expression(pattern);
        if (!clear.contains(expression))
            return std::nullopt;
        // The replacement text holds no backslash, as both name makers drop it, so it cannot be
        // taken for a reference to a captured group.
        clear.replace(expression, replacement);
    }
    return clear.toLatin1() + program.mid(eexec);
}

// Whether FreeType's map from the face's glyph names sends every character to the glyph the file names for it.
bool namesReachGlyphs(FT_Face face, const std::map<char32_t, quint16>& resolved)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        return false;
    return std::all_of(resolved.begin(), resolved.end(), [face](const auto& entry) {
        return FT_Get_Char_Index(face, FT_ULong(entry.first)) == entry.second;
    });
}

// Empty when FreeType has no name for the glyph; type1Renames removes what gathers under that
// empty key.
QByteArray glyphName(FT_Face face, FT_UInt glyph)
{
    char name[128] = {};
    if (FT_Get_Glyph_Name(face, glyph, name, sizeof name) != 0)
        return QByteArray();
    return QByteArray(name);
}

// Names that make the face's glyph names reach the file's glyphs: each glyph drawn for a character takes the
// character's name, and a glyph that takes a character's name now without being its glyph gives the name up.
// A glyph drawn for two characters answers the first; the second is left out of resolved.
std::map<QByteArray, QByteArray> type1Renames(FT_Face face, std::map<char32_t, quint16>& resolved)
{
    std::map<QByteArray, QByteArray> renames;
    std::map<quint16, char32_t> named;
    for (auto entry = resolved.begin(); entry != resolved.end();) {
        // The map runs in character order, so the lowest character keeps the glyph: if 0x20 and
        // 0xA0 both use glyph 3, 0xA0 is erased. A glyph has one name and can answer one character
        // by it.
        if (named.count(entry->second)) {
            entry = resolved.erase(entry);
            continue;
        }
        named[entry->second] = entry->first;
        ++entry;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        std::set<QByteArray> taken;
        for (FT_UInt glyph = 0; glyph < FT_UInt(face->num_glyphs); ++glyph)
            taken.insert(glyphName(face, glyph));
        for (const auto& [character, glyph] : resolved) {
            const FT_UInt holder = FT_Get_Char_Index(face, FT_ULong(character));
            // Nothing to give up when no glyph answers the character, when the right one does, or
            // when the holder is itself drawn for a character and is renamed in the loop below.
            // Otherwise, with A drawn by glyph 5 while glyph 9 answers to it, glyph 9 becomes
            // "glyph9" and glyph 5 takes the name of A.
            if (holder == 0 || holder == glyph || named.count(quint16(holder)))
                continue;
            // A name that stands for no character and that no glyph has yet.
            QByteArray neutral = "glyph" + QByteArray::number(holder);
            while (taken.count(neutral))
                neutral += 'x';
            // Recorded at once, so that a later neutral name cannot repeat this one.
            taken.insert(neutral);
            renames[glyphName(face, holder)] = neutral;
        }
    }
    for (const auto& [glyph, character] : named)
        renames[glyphName(face, glyph)] = UnicodeGlyphName(character);
    renames.erase(QByteArray());
    // A Type 1 font needs its .notdef glyph under that very name, so it is never renamed.
    renames.erase(QByteArrayLiteral(".notdef"));
    return renames;
}

// Takes resolved by value because type1Renames erases characters that share a glyph; the final
// test then runs against the reduced map. A program whose names already reach the right glyphs
// skips that step and gets only its new family name.
std::optional<LoadableFont> type1Font(FT_Face face, const QByteArray& program, std::map<char32_t, quint16> resolved,
                                      const QString& family)
{
    if (!FT_HAS_GLYPH_NAMES(face))
        return std::nullopt;
    QByteArray named = program;
    if (!namesReachGlyphs(face, resolved)) {
        const std::optional<QByteArray> renamed = RenameType1Glyphs(program, type1Renames(face, resolved));
        if (!renamed || resolved.empty())
            return std::nullopt;
        named = *renamed;
    }
    const std::optional<QByteArray> renamed = renameType1(named, family);
    if (!renamed)
        return std::nullopt;
    const FreeTypeFace check(*renamed);
    // The reloaded font must report the family exactly. For "Größe" the name written is "Gre", so
    // the comparison fails and there is no font.
    if (!check.Get() || QString::fromUtf8(check.Get()->family_name) != family || !namesReachGlyphs(check.Get(), resolved))
        return std::nullopt;
    LoadableFont font;
    font.program = *renamed;
    font.type1 = true;
    return font;
}

} // namespace

QByteArray AssembleSfnt(quint32 version, SfntTables tables)
{
    // The checksums below are defined with this field at zero, and a head table taken from a file
    // still holds its old value. The tables were passed by value, so the caller's own are not
    // changed.
    const auto head = tables.find(tagOf("head"));
    if (head != tables.end() && head->second.size() >= 12)
        writeU32(head->second, 8, 0);
    const int count = int(tables.size());
    // Search fields again, now by 16-byte records: ten tables give power 8 and log 3, written as
    // 128, 3 and 32.
    int power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    TableWriter out;
    out.U32(version);
    out.U16(quint16(count));
    out.U16(quint16(power * 16));
    out.U16(quint16(log));
    out.U16(quint16(count * 16 - power * 16));
    quint32 offset = quint32(12 + count * 16);
    QByteArray body;
    qsizetype headAt = -1;
    for (auto& [tag, data] : tables) {
        QByteArray padded = data;
        // Tables start on four-byte boundaries: 5 bytes get 3 of padding, and 8 get none thanks to
        // the outer remainder. The directory below still records the length without padding.
        padded.append((4 - padded.size() % 4) % 4, '\0');
        out.U32(tag);
        out.U32(checksum(padded));
        out.U32(offset);
        out.U32(quint32(data.size()));
        if (tag == tagOf("head"))
            headAt = offset;
        body.append(padded);
        offset += quint32(padded.size());
    }
    out.Bytes(body);
    QByteArray& font = out.Data();
    // Written last, since it depends on every other byte. Adding the difference at a field that
    // was zero makes the words of the whole font sum to 0xB1B0AFBA.
    if (headAt >= 0 && font.size() >= headAt + 12)
        writeU32(font, headAt + 8, 0xB1B0AFBAu - checksum(font));
    return font;
}

std::optional<LoadableFont> MakeLoadableFont(FontProgramKind kind, const QByteArray& program,
                                             const std::vector<GlyphFor>& map, const QString& family)
{
    if (program.isEmpty() || program.size() > kMaxFontProgramBytes || family.isEmpty())
        return std::nullopt;
    // Must stay in scope to the end of the function, as face points into it.
    const FreeTypeFace source(program);
    FT_Face face = source.Get();
    if (!face || face->num_glyphs <= 0)
        return std::nullopt;
    std::map<char32_t, quint16> resolved = resolve(face, map);
    if (resolved.empty())
        return std::nullopt;
    // Type 1 leaves before the map is completed from the program: its characters are reached by
    // glyph names and not by a cmap table.
    if (kind == FontProgramKind::Type1)
        return type1Font(face, program, resolved, family);
    completeFromProgram(face, map, resolved);

    std::optional<Tables> tables;
    quint32 version = kTrueTypeVersion;
    if (kind == FontProgramKind::BareCff) {
        tables = cffTables(face, program);
        version = kOpenTypeCffVersion;
    } else {
        tables = readTables(program);
        if (tables)
            version = readU32(program, 0) == kOpenTypeCffVersion ? kOpenTypeCffVersion : kTrueTypeVersion;
    }
    if (!tables)
        return std::nullopt;
    // A signature no longer fits the changed font; a vertical or Apple map would be read before ours.
    for (quint32 drop : {tagOf("cmap"), tagOf("name"), tagOf("DSIG"), tagOf("mort"), tagOf("morx")})
        tables->erase(drop);
    (*tables)[tagOf("cmap")] = cmapTable(resolved);
    (*tables)[tagOf("name")] = nameTable(family);

    LoadableFont font{AssembleSfnt(version, std::move(*tables)), version == kOpenTypeCffVersion};
    // The made font must load and answer the map.
    const FreeTypeFace check(font.program);
    // The map was found not to be empty above and has only grown since, so a first entry exists.
    // This lowest character stands in for the whole map in the test.
    const auto& [character, glyph] = *resolved.begin();
    if (!check.Get() || FT_Get_Char_Index(check.Get(), FT_ULong(character)) != glyph)
        return std::nullopt;
    return font;
}

} // namespace OrvexPdfImport::detail
