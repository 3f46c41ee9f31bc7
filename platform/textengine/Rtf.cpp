// Rich text in and out: the subset of RTF that carries what a story holds in common with other programs
// (faces, size, weight, italic, underline, strike-out, script, colours; alignment, indents, spacing).
#include "platform/textengine/Exporter.h"
#include "platform/textengine/Importer.h"

#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/StyleSheet.h"
#include "platform/textengine/TabStops.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <set>

namespace Lettrix {

namespace {

// Windows-1252's characters at 0x80..0x9F (0: none); the rest of the code page is Latin-1.
constexpr char16_t kRtfCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Turns one byte of the file into a character: 0x80 becomes 0x20AC through the table, unassigned
// places become the replacement character 0xFFFD, and bytes outside 0x80..0x9F keep their value.
char32_t rtfAnsiChar(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kRtfCp1252High[byte - 0x80] ? kRtfCp1252High[byte - 0x80] : 0xFFFD;
    return byte;
}

// A twip is 1/1440 inch, so 720 twips give half of PerInch. Rounds to the nearest unit; rtfToTwips
// is the reverse used for writing.
std::int32_t rtfToUnits(long long twips, const CUnit& unit)
{
    return std::int32_t(std::llround(double(twips) * unit.PerInch() / 1440.0));
}

long long rtfToTwips(std::int32_t units, const CUnit& unit)
{
    return std::llround(double(units) * 1440.0 / unit.PerInch());
}

const CUnit& rtfUnitOf(const CRoot* root)
{
    // Static because the caller keeps a reference: RtfReader and RtfWriter hold the unit for as
    // long as they live, also when there is no root.
    static const CUnit kDefault;
    return root ? root->GetUnit() : kDefault;
}

// ---- Reading ----

struct RtfCharState {
    // The defaults here are what \plain returns to: the document's default font at 24 half-points,
    // which is 12 points. The equality operator lets currentAtts recognise an unchanged format.
    int font = -1;          // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int script = 0;
    int colour = 0;         // 0: automatic
    friend bool operator==(const RtfCharState&, const RtfCharState&) = default;
};

// A tab stop as RTF gives it: its position from the left margin in twips; kind and leader come before it.
struct RtfTab {
    long long position = 0;
    int type = Tab::Left;
    int leader = TabLeader::None;
    char32_t leaderChar = U'.';
    friend bool operator==(const RtfTab&, const RtfTab&) = default;
};

// What \pard resets as a whole, tab stops included. Lengths stay in twips until the paragraph is
// finished.
struct RtfParaState {
    int align = Align::Left;
    long long left = 0, right = 0, first = 0, before = 0, after = 0;   // twips
    std::vector<RtfTab> tabs;
    RtfTab nextTab;   // kind and leader words seen since the last stop
};

// More stops than any paragraph needs are dropped, so that pasted data cannot grow a paragraph without bound.
constexpr std::size_t kMaxRtfTabStops = 64;

enum class RtfDestination { Text, Skip, FontTable, ColourTable };

// The state a brace saves and restores. An opening brace copies the enclosing group's state and a
// closing one drops the copy, so formatting set inside a group ends with it.
struct RtfGroup {
    RtfCharState chars;
    RtfParaState para;
    RtfDestination destination = RtfDestination::Text;
    int unicodeSkip = 1;
};

struct RtfFont {
    QString name;
    int charset = 1;
};

// Reads the bytes in one pass. Control words change the group on top of the stack, characters
// collect in m_glyphs under its format, and each paragraph end moves them to m_paras. The story
// receives its paragraphs in one go at the end, so a read that is broken off returns null and not
// half a story. One reader serves one Read.
class RtfReader {
public:
    RtfReader(const QByteArray& data, CRoot* root) : m_data(data), m_root(root), m_unit(rtfUnitOf(root))
    {
        m_story = MakePtr<CStory>(root);
        m_sheet = &m_story->GetStyleSheet();
    }

    CPtr<CStory> Read()
    {
        if (!m_data.startsWith("{\\rtf"))
            return nullptr;
        // The base state lies below the document's own group, so after the first brace the stack
        // holds two entries and group() has something to return throughout.
        m_stack.push_back(RtfGroup());
        while (m_pos < m_data.size() && !m_done) {
            if (!step())
                return nullptr;
        }
        // What follows the last \par forms the final paragraph: "{\rtf1 a\par b}" gives "a" with a
        // paragraph end and "b" with the story end. Data that stops before its closing brace ends
        // the same way.
        finishParagraph(CGlyph::StoryEnd);
        m_story->ReplaceParagraphs(0, m_story->GetParagraphCount(), m_paras);
        return m_story;
    }

private:
    RtfGroup& group() { return m_stack.back(); }

    // Handles one token. False means that a depth or glyph limit was passed and the import is
    // given up; malformed or unknown input returns true and reading goes on.
    bool step()
    {
        const char c = m_data[m_pos++];
        switch (c) {
        case '{':
            if (int(m_stack.size()) >= CImportFormatRtf::kMaxDepth)
                return false;
            m_stack.push_back(group());
            return true;
        case '}':
            closeGroup();
            return true;
        case '\\':
            return control();
        case '\r':
        // Bare line breaks in the file are mere layout. A break that belongs to the text comes as
        // a control word or after a backslash.
        case '\n':
            return true;
        default:
            return text(rtfAnsiChar(static_cast<unsigned char>(c)));
        }
    }

    void closeGroup()
    {
        // Two entries are the base state and the document's group. That group is not popped,
        // because finishParagraph still needs its format, and anything after its brace is left
        // unread.
        if (m_stack.size() <= 2) {
            // The document's group ends the document; its state stays for the last paragraph.
            m_done = m_stack.size() == 2;
            return;
        }
        const RtfGroup closed = m_stack.back();
        m_stack.pop_back();
        // Stores a font name that ended at the brace without a semicolon. If the semicolon was
        // there, the name has been stored and cleared already, and finishFontName ignores the
        // empty one.
        if (closed.destination == RtfDestination::FontTable && !m_stack.empty()
            && group().destination == RtfDestination::FontTable)
            finishFontName();
    }

    // Parses a backslash sequence: letters, an optional signed number, and one optional space. In
    // "\fs24 x" the word is "fs", the number 24, and the space is swallowed.
    bool control()
    {
        if (m_pos >= m_data.size())
            return true;
        const char c = m_data[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return symbol();
        QByteArray word;
        while (m_pos < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data[m_pos])) && word.size() < 32)
            word += m_data[m_pos++];
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (m_pos < m_data.size() && m_data[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data[m_pos]))) {
            // Digits after the tenth are read past but not added, so the sum stays far inside a
            // long long. The clamp below then brings it into the range of an int.
            if (++digits <= 10)
                param = param * 10 + (m_data[m_pos] - '0');
            hasParam = true;
            ++m_pos;
        }
        if (negative)
            param = -param;
        // One space belongs to the control word as its delimiter; a second one is text.
        if (m_pos < m_data.size() && m_data[m_pos] == ' ')
            ++m_pos;
        return keyword(word, hasParam, std::clamp(param, -2'000'000'000ll, 2'000'000'000ll));
    }

    bool symbol()
    {
        const char c = m_data[m_pos++];
        switch (c) {
        case '\\':
        case '{':
        case '}':
            return text(char32_t(c));
        case '~':
            return text(0x00A0);
        case '-':
            return text(0x00AD);
        case '_':
            return text(0x2011);
        case '*':
            // Skips the group's content from here on. The closing brace brings back the
            // destination of the enclosing group.
            group().destination = RtfDestination::Skip;
            return true;
        case '\'': {
            if (m_pos + 2 > m_data.size())
                return true;
            bool ok = false;
            const int byte = m_data.mid(m_pos, 2).toInt(&ok, 16);
            // Both digits are consumed before they are judged, so a bad pair vanishes whole and
            // does not leave a stray character in the text.
            m_pos += 2;
            if (!ok)
                return true;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                return true;
            }
            return text(rtfAnsiChar(static_cast<unsigned char>(byte)));
        }
        case '\r':
        case '\n':
            return paragraph();
        default:
            return true;   // unknown symbols are ignored
        }
    }

    // Applies a control word to the group on top of the stack, so what it sets there lasts until
    // that group closes. Words that stand for characters or breaks go on to text() or paragraph()
    // and pass back their result.
    bool keyword(const QByteArray& word, bool hasParam, long long param)
    {
        static const std::set<QByteArray> kSkippedDestinations = {
            "stylesheet", "info", "pict", "object", "header", "footer", "headerl", "headerr", "headerf", "footerl",
            "footerr", "footerf", "footnote", "fldinst", "listtable", "listoverridetable", "themedata",
            "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "rsidtbl", "generator", "filetbl",
            "revtbl", "pgdsctbl", "bkmkstart", "bkmkend", "private", "annotation", "shppict", "nonshppict"};
        RtfGroup& g = group();
        RtfCharState& ch = g.chars;
        RtfParaState& para = g.para;
        const int value = int(param);
        // A switch without a number is on: \b and \b1 start bold, \b0 ends it.
        const bool on = !hasParam || param != 0;
        if (kSkippedDestinations.count(word)) {
            g.destination = RtfDestination::Skip;
        } else if (word == "fonttbl") {
            g.destination = RtfDestination::FontTable;
        } else if (word == "colortbl") {
            g.destination = RtfDestination::ColourTable;
            // Drops the preset entry, because the table supplies its own index 0. In
            // "{\colortbl;\red255\green0\blue0;}" the first semicolon stores the empty entry 0 and
            // the second stores red as 1.
            m_colours.clear();
        } else if (word == "deff") {
            m_defaultFont = value;
        } else if (word == "f") {
            if (g.destination == RtfDestination::FontTable)
                m_fontIndex = value;
            else
                ch.font = value;
        } else if (word == "fcharset") {
            // May create the record before the name is known, as the charset stands ahead of it in
            // an entry. Values other than 2 are stored as 1.
            if (g.destination == RtfDestination::FontTable)
                m_fonts[m_fontIndex].charset = value == 2 ? 2 : 1;
        } else if (word == "red" || word == "green" || word == "blue") {
            const int shift = word == "red" ? 0 : word == "green" ? 8 : 16;
            // Replaces one byte of the colour and leaves the other two: red 255 followed by green
            // 128 gives 0x0080FF.
            m_colour = (m_colour & ~(0xFFu << shift)) | (COLORREF(std::clamp(value, 0, 255)) << shift);
        } else if (word == "fs") {
            ch.halfPoints = std::clamp(value, 1, 20000);
        } else if (word == "b") {
            ch.bold = on;
        } else if (word == "i") {
            ch.italic = on;
        } else if (word == "ul") {
            ch.underline = on;
        } else if (word == "ulnone") {
            ch.underline = false;
        } else if (word == "strike") {
            ch.strike = on;
        } else if (word == "super") {
            ch.script = 2;
        } else if (word == "sub") {
            ch.script = 1;
        } else if (word == "nosupersub") {
            ch.script = 0;
        } else if (word == "cf") {
            ch.colour = value;
        } else if (word == "plain") {
            ch = RtfCharState();
        } else if (word == "pard") {
            para = RtfParaState();
        } else if (word == "ql") {
            para.align = Align::Left;
        } else if (word == "qc") {
            para.align = Align::Centre;
        } else if (word == "qr") {
            para.align = Align::Right;
        } else if (word == "qj") {
            para.align = Align::Justify;
        } else if (word == "qd") {
            para.align = Align::ForceJustify;
        } else if (word == "li") {
            para.left = param;
        } else if (word == "ri") {
            para.right = param;
        } else if (word == "fi") {
            para.first = param;
        } else if (word == "sb") {
            para.before = param;
        } else if (word == "sa") {
            para.after = param;
        } else if (word == "tqc" || word == "tqr" || word == "tqdec") {
            para.nextTab.type = word == "tqc" ? Tab::Centre : word == "tqr" ? Tab::Right : Tab::Decimal;
        } else if (word == "tldot" || word == "tlhyph" || word == "tlmdot" || word == "tleq") {
            para.nextTab.leader = TabLeader::Character;
            para.nextTab.leaderChar = word == "tlhyph" ? U'-' : word == "tlmdot" ? U'\u00B7' : word == "tleq" ? U'=' : U'.';
        } else if (word == "tlul" || word == "tlth") {
            para.nextTab.leader = word == "tlul" ? TabLeader::Underline : TabLeader::ThickLine;
        } else if (word == "tx") {
            // This word completes a stop, taking the kind and leader gathered before it.
            // "\tqr\tldot\tx1440\tx2880" gives a right stop with dots at 1440 and a plain left
            // stop at 2880, since the gathered words are reset after every stop, even one dropped
            // at the limit.
            para.nextTab.position = param;
            if (para.tabs.size() < kMaxRtfTabStops)
                para.tabs.push_back(para.nextTab);
            para.nextTab = RtfTab();
        } else if (word == "par") {
            return paragraph();
        } else if (word == "line") {
            // The codes 11, 9 and 12 are the ones appendRtfText turns back into \line, \tab and
            // \column. A page break therefore goes out again as a column break.
            return text(11);
        } else if (word == "tab") {
            return text(9);
        } else if (word == "column" || word == "page") {
            return text(12);
        } else if (word == "emdash") {
            return text(0x2014);
        } else if (word == "endash") {
            return text(0x2013);
        } else if (word == "bullet") {
            return text(0x2022);
        } else if (word == "lquote") {
            return text(0x2018);
        } else if (word == "rquote") {
            return text(0x2019);
        } else if (word == "ldblquote") {
            return text(0x201C);
        } else if (word == "rdblquote") {
            return text(0x201D);
        } else if (word == "bin") {
            // Raw bytes follow; they are no text in any destination.
            m_pos = std::min<qsizetype>(m_data.size(), m_pos + std::max<long long>(param, 0));
        } else if (word == "uc") {
            // Kept per group, so the former count returns at the closing brace.
            g.unicodeSkip = std::clamp(value, 0, 8);
        } else if (word == "u") {
            // The number is a signed 16-bit value: -10179 plus 65536 is 55357, or 0xD83D.
            const bool result = text(char32_t(value < 0 ? value + 65536 : value), true);
            m_pendingSkip = g.unicodeSkip;
            return result;
        }
        // Any other control word is ignored.
        return true;
    }

    // Sends a character to wherever the current group directs it: dropped, added to a font name,
    // ending a colour entry, or set as a glyph. Substitute characters are consumed before that,
    // whatever the destination.
    bool text(char32_t ch, bool fromUnicode = false)
    {
        if (!fromUnicode && m_pendingSkip > 0) {
            --m_pendingSkip;
            return true;
        }
        switch (group().destination) {
        case RtfDestination::Skip:
            return true;
        case RtfDestination::FontTable:
            if (ch == ';')
                finishFontName();
            else
                AppendCodePoint(m_fontName, ch);
            return true;
        case RtfDestination::ColourTable:
            if (ch == ';') {
                // The semicolon closes an entry. A component that was not named counts as 0,
                // because the colour is cleared for the next entry.
                m_colours.push_back(m_colour);
                m_colour = 0;
            }
            return true;
        case RtfDestination::Text:
            break;
        }
        // \u gives UTF-16 units: join a surrogate pair.
        if (fromUnicode && ch >= 0xD800 && ch < 0xDC00) {
            m_highSurrogate = ch;
            return true;
        }
        if (fromUnicode && ch >= 0xDC00 && ch < 0xE000) {
            if (!m_highSurrogate)
                return true;
            // Joins the halves: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            ch = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (ch - 0xDC00);
        }
        // Also forgets a first half that was followed by some other character; it then leaves no
        // glyph.
        m_highSurrogate = 0;
        if (++m_glyphCount > kMaxImportGlyphs)
            return false;
        CGlyph glyph = CGlyph::FromChar(ch);
        // A character that itself means a paragraph end takes the same path as \par, so the
        // paragraph is closed and not just given another glyph.
        if (glyph.IsParagraphEnd())
            return paragraph();
        glyph.SetAtts(currentAtts());
        m_glyphs.push_back(std::move(glyph));
        return true;
    }

    void finishFontName()
    {
        QString name = m_fontName.trimmed();
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        // Names seen before any \f number are dropped, as there is no record to put them in.
        if (!name.isEmpty() && m_fontIndex >= 0)
            m_fonts[m_fontIndex].name = name;
        m_fontName.clear();
    }

    bool paragraph()
    {
        // A paragraph end inside a font table or a skipped group must not split the text.
        if (group().destination != RtfDestination::Text)
            return true;
        if (++m_glyphCount > kMaxImportGlyphs)
            return false;
        finishParagraph(CGlyph::ParaEnd);
        return true;
    }

    // Closes the paragraph with the state in force at its end, as RTF sets paragraph properties by
    // the time of \par. The end mark is a glyph too and carries its own character format.
    void finishParagraph(CGlyph::Kind endKind)
    {
        CGlyph end(endKind, endKind == CGlyph::ParaEnd ? 10 : 0);
        end.SetAtts(currentAtts());
        m_glyphs.push_back(std::move(end));
        CStory::ParaContent content;
        content.glyphs = std::move(m_glyphs);
        content.atts = currentParaAtts();
        m_paras.push_back(std::move(content));
        // Moving from a vector leaves its content unspecified, so it is emptied explicitly for the
        // next paragraph.
        m_glyphs.clear();
    }

    // Turns the current character state into an attribute set. As long as the state is unchanged
    // the previous set is returned, so a run of text shares one object and is not built anew for
    // each glyph.
    CPtr<CGlyphAtts> currentAtts()
    {
        const RtfCharState& ch = group().chars;
        if (m_lastAtts && ch == m_lastChars)
            return m_lastAtts;
        auto delta = CGlyphAttsDelta::Make();
        const int fontIndex = ch.font >= 0 ? ch.font : m_defaultFont;
        // A font number without a named entry adds nothing, and the style sheet's default face
        // stays.
        if (const auto it = m_fonts.find(fontIndex); it != m_fonts.end() && !it->second.name.isEmpty()) {
            delta->Add(GlyphStringFace, it->second.name);
            delta->Add(GlyphIntCharSet, it->second.charset);
        }
        // Half-points become units: 24 gives 12 times PerPoint.
        delta->Add(GlyphIntSize, std::int32_t(std::llround(ch.halfPoints * m_unit.PerPoint() / 2)));
        delta->Add(GlyphIntWeight, ch.bold ? 700 : 400);
        delta->Add(GlyphBoolItalic, ch.italic);
        delta->Add(GlyphIntUnderline, ch.underline ? 1 : 0);
        delta->Add(GlyphBoolStrikeout, ch.strike);
        delta->Add(GlyphIntScript, ch.script);
        // Index 0 is the automatic colour and leaves the default fill, as does an index beyond the
        // table. With two entries, 1 is the one usable index.
        if (ch.colour > 0 && ch.colour <= int(m_colours.size()) - 1) {
            CFactory fallback;
            CFactory* factory = m_root && m_root->GetFactory() ? m_root->GetFactory() : &fallback;
            delta->Add(GlyphAttFill, factory->NewFillAtt(m_colours[ch.colour]).get());
        }
        m_lastChars = ch;
        // Laid over a copy of the style sheet's defaults, so whatever RTF did not state comes from
        // there and the shared default set stays unchanged.
        m_lastAtts = m_sheet->GetDefaultGlyphAtts()->ApplyToCopy(*delta);
        return m_lastAtts;
    }

    CPtr<CParaAtts> currentParaAtts()
    {
        const RtfParaState& p = group().para;
        auto delta = CParaAttsDelta::Make();
        delta->Add(ParaIntAlign, p.align);
        delta->Add(ParaIntStartIndent, rtfToUnits(p.left, m_unit));
        delta->Add(ParaIntRightIndent, rtfToUnits(p.right, m_unit));
        delta->Add(ParaIntFirstIndent, rtfToUnits(p.first, m_unit));
        delta->Add(ParaIntSpaceBefore, rtfToUnits(p.before, m_unit));
        delta->Add(ParaIntSpaceAfter, rtfToUnits(p.after, m_unit));
        if (!p.tabs.empty()) {
            // Our stops count from the start indent, RTF's from the margin.
            auto stops = MakePtr<CTabStops>();
            for (const RtfTab& tab : p.tabs) {
                // With \li720 and \tx1440 the stop lies 720 twips from the start indent. It is
                // computed here and not at \tx, since \li may come after the stops.
                CTabStop stop(rtfToUnits(tab.position - p.left, m_unit), tab.type);
                stop.SetLeader(tab.leader, tab.leaderChar);
                stops->Set(stop);
            }
            delta->Add(ParaAttTabStops, stops.get());
        }
        return m_sheet->GetDefaultParaAtts()->ApplyToCopy(*delta);
    }

    // The data and the unit are held by reference, so both must outlive the reader.
    const QByteArray& m_data;
    CRoot* m_root;
    const CUnit& m_unit;
    CPtr<CStory> m_story;
    const CStyleSheet* m_sheet = nullptr;
    qsizetype m_pos = 0;
    bool m_done = false;
    std::vector<RtfGroup> m_stack;   // the state outside any group, then one entry per open group
    std::map<int, RtfFont> m_fonts;
    // Stays -1 until the font table gives its first number.
    int m_fontIndex = -1;
    int m_defaultFont = 0;
    QString m_fontName;
    std::vector<COLORREF> m_colours{0};   // index 0: automatic (the colour table's first entry is empty)
    COLORREF m_colour = 0;
    int m_pendingSkip = 0;
    char32_t m_highSurrogate = 0;
    // Paragraph ends count as well, so input made of nothing but \par reaches the limit too.
    int m_glyphCount = 0;
    std::vector<CGlyph> m_glyphs;
    std::vector<CStory::ParaContent> m_paras;
    RtfCharState m_lastChars;
    CPtr<CGlyphAtts> m_lastAtts;
};

// ---- Writing ----

void appendRtfText(QByteArray& out, char32_t ch)
{
    switch (ch) {
    case '\\':
    case '{':
    case '}':
        out += '\\';
        out += char(ch);
        return;
    case 9:
        out += "\\tab ";
        return;
    case 11:
        out += "\\line ";
        return;
    case 12:
        out += "\\column ";
        return;
    default:
        break;
    }
    if (ch >= 0x20 && ch < 0x80) {
        out += char(ch);
        return;
    }
    QString units;
    AppendCodePoint(units, ch);
    for (const QChar unit : units)
        out += "\\u" + QByteArray::number(qint16(unit.unicode())) + '?';
}

QByteArray rtfString(const QString& text)
{
    QByteArray out;
    for (const char32_t ch : text.toUcs4())
        appendRtfText(out, ch);
    return out;
}

// Writes one story as RTF. The font and colour lists grow as character formats are written and an
// entry's position is its number in the file, so entries may be added but not reordered.
class RtfWriter {
public:
    RtfWriter(const CStory& story, const CUnit& unit) : m_story(story), m_unit(unit) {}

    QByteArray Write()
    {
        // The body is built first although it comes last in the file: writing it is what fills the
        // font and colour tables that have to precede it.
        QByteArray body;
        for (int p = 0; p < m_story.GetParagraphCount(); ++p)
            writeParagraph(*m_story.GetParagraph(p), body);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (std::size_t i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset" + QByteArray::number(m_charsets[i])
                   + ' ' + rtfString(m_fonts[i]) + ";}";
        // The lone semicolon is the empty entry 0, the automatic colour; the collected colours
        // follow from 1.
        out += "}\n{\\colortbl;";
        for (const COLORREF colour : m_colours)
            out += "\\red" + QByteArray::number(GetRValue(colour)) + "\\green" + QByteArray::number(GetGValue(colour))
                   + "\\blue" + QByteArray::number(GetBValue(colour)) + ';';
        out += "}\n" + body + "}\n";
        return out;
    }

private:
    void writeParagraph(const CParagraph& para, QByteArray& out)
    {
        const CParaAtts& atts = *para.GetParaAtts();
        // The order has to match the numeric values of Align, as the attribute is used directly as
        // the index.
        static const char* const kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj", "\\qd"};
        out += "\\pard";
        out += kAlign[std::clamp(int(atts.Get(ParaIntAlign)), 0, 4)];
        auto length = [&](const char* word, ParaInt kind) {
            // Zero lengths are left out, because \pard has just reset them.
            if (const std::int32_t v = atts.Get(kind))
                out += word + QByteArray::number(rtfToTwips(v, m_unit));
        };
        length("\\li", ParaIntStartIndent);
        length("\\ri", ParaIntRightIndent);
        length("\\fi", ParaIntFirstIndent);
        length("\\sb", ParaIntSpaceBefore);
        length("\\sa", ParaIntSpaceAfter);
        if (const auto* stops = dynamic_cast<const CTabStops*>(atts.Get(ParaAttTabStops))) {
            for (const CTabStop& stop : stops->Stops()) {
                static const char* const kTabKind[] = {"", "\\tqc", "\\tqr", "\\tqdec", ""};
                // Left stops have no word of their own in RTF, so kinds 0 and 4 write nothing and
                // are read back as left stops.
                out += kTabKind[std::clamp(stop.GetType(), 0, 4)];
                if (stop.GetLeaderType() == TabLeader::Character)
                    out += stop.GetLeaderChar() == U'-' ? "\\tlhyph" : stop.GetLeaderChar() == U'=' ? "\\tleq" : "\\tldot";
                else if (stop.GetLeaderType() == TabLeader::Underline)
                    out += "\\tlul";
                else if (stop.GetLeaderType() >= TabLeader::ThickLine)
                    out += "\\tlth";
                // RTF counts from the margin, so the start indent is added, the reverse of what
                // the reader does. The position comes last, as it completes the stop.
                out += "\\tx" + QByteArray::number(rtfToTwips(stop.GetPosition() + atts.Get(ParaIntStartIndent), m_unit));
            }
        }
        // Ends the last control word; a reader takes this space as the delimiter and not as text.
        out += ' ';
        const std::vector<CGlyph>& glyphs = para.Glyphs();
        // The condition stops short of the last glyph, the paragraph's end mark, whose format is
        // written separately below.
        for (std::size_t first = 0; first + 1 < glyphs.size();) {
            std::size_t end = first + 1;
            // Extends the run while the attributes are equal, so the format is written once per
            // run and not once per character.
            while (end + 1 < glyphs.size() && glyphs[end].GetAtts() == glyphs[first].GetAtts())
                ++end;
            out += '{' + charFormat(*glyphs[first].GetAtts()) + ' ';
            for (std::size_t i = first; i < end; ++i)
                appendRtfText(out, glyphs[i].GetTextChar() ? glyphs[i].GetTextChar() : glyphs[i].GetChar());
            out += '}';
            first = end;
        }
        // The story end's format is left standing at the document's level, where the reader finds it.
        if (para.IsStoryEnd())
            out += charFormat(*glyphs.back().GetAtts()) + ' ';
        else
            out += '{' + charFormat(*glyphs.back().GetAtts()) + "\\par}\n";
    }

    // Begins with \plain, so the format depends on nothing written before it and attributes that
    // are off need no words.
    QByteArray charFormat(const CGlyphAtts& atts)
    {
        // The reverse of the reader's conversion: a size of 12 times PerPoint is written as \fs24.
        QByteArray out = "\\plain\\f" + QByteArray::number(fontIndex(atts)) + "\\fs"
                         + QByteArray::number(std::llround(atts.Get(GlyphIntSize) * 2 / m_unit.PerPoint()));
        if (atts.Get(GlyphBoolBold))
            out += "\\b";
        if (atts.Get(GlyphBoolItalic))
            out += "\\i";
        if (atts.Get(GlyphBoolUnderline))
            out += "\\ul";
        if (atts.Get(GlyphBoolStrikeout))
            out += "\\strike";
        if (atts.Get(GlyphIntScript) == 1)
            out += "\\sub";
        else if (atts.Get(GlyphIntScript) == 2)
            out += "\\super";
        if (const CColorAtt* fill = atts.GetFlat().GetFillAtt())
            out += "\\cf" + QByteArray::number(colourIndex(fill->GetColour()));
        return out;
    }

    // Finds or adds a font. Face and charset are compared together, so one face used with both
    // charsets gets two entries.
    int fontIndex(const CGlyphAtts& atts)
    {
        const QString face = atts.Get(GlyphStringFace);
        const int charset = atts.Get(GlyphIntCharSet) == 2 ? 2 : 0;
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts[i] == face && m_charsets[i] == charset)
                return int(i);
        }
        m_fonts.push_back(face);
        m_charsets.push_back(charset);
        return int(m_fonts.size()) - 1;
    }

    // Returns the colour's number in the file, one more than its position here, since 0 is the
    // automatic colour: the first colour added returns 1.
    int colourIndex(COLORREF colour)
    {
        const auto it = std::find(m_colours.begin(), m_colours.end(), colour);
        if (it != m_colours.end())
            return int(it - m_colours.begin()) + 1;
        m_colours.push_back(colour);
        return int(m_colours.size());
    }

    const CStory& m_story;
    const CUnit& m_unit;
    std::vector<QString> m_fonts;
    std::vector<int> m_charsets;
    std::vector<COLORREF> m_colours;
};

} // namespace

CImportFormatRtf::CImportFormatRtf()
    : CImportFormat(QStringLiteral("Rich Text Format"), QStringLiteral("text/rtf"), QStringLiteral(".rtf"))
{
}

CPtr<CStory> CImportFormatRtf::Import(const QByteArray& data, CRoot* root) const
{
    // Oversized data is refused before any of it is parsed.
    if (data.size() > kMaxImportBytes)
        return nullptr;
    return RtfReader(data, root).Read();
}

CExportFormatRtf::CExportFormatRtf()
    : CExportFormat(QStringLiteral("Rich Text Format"), QStringLiteral("text/rtf"), QStringLiteral(".rtf"))
{
}

QByteArray CExportFormatRtf::Export(const CStory& story, const CLogRange& range) const
{
    // The range is copied into a story of its own, so the writer can treat it as a whole one with
    // its own story end. The unit still comes from the source story's root.
    const CPtr<CStory> copy = CopyStoryRange(story, range);
    return RtfWriter(*copy, rtfUnitOf(story.GetRoot())).Write();
}

} // namespace Lettrix
