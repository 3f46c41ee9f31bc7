/*
 * Changes letter case in two stages: ChangeCodes maps a string of code points one for one, then
 * Apply compares the old and new strings and rewrites the runs that differ. Because the mapping
 * keeps the length, a position in the string stands for a glyph position in the story. Span and
 * Apply both take their glyph range from RangeOf, and ChangeText runs the same mapping on a plain
 * string.
 */
#include "platform/textengine/CmdChangeCase.h"

#include "platform/textengine/Kinds.h"
#include "platform/textengine/Selection.h"

#include <QChar>

#include <algorithm>

namespace Lettrix {

namespace {

bool EndsSentence(char32_t ch)
{
    return ch == U'.' || ch == U'!' || ch == U'?' || ch == U'\n';
}

char32_t ToggledChar(char32_t ch)
{
    if (QChar::isUpper(ch))
        return QChar::toLower(ch);
    if (QChar::isLower(ch))
        return QChar::toUpper(ch);
    return ch;
}

// One code point at a time; a separator glyph stands as a line end.
std::u32string ChangeCodes(const std::u32string& codes, int type)
{
    std::u32string out = codes;
    bool wordStart = true;
    bool sentenceStart = true;
    for (char32_t& ch : out) {
        const bool letter = QChar::isLetterOrNumber(ch);
        switch (type) {
        case ChangeCase::Upper:
            ch = QChar::toUpper(ch);
            break;
        case ChangeCase::Lower:
            ch = QChar::toLower(ch);
            break;
        case ChangeCase::Toggle:
            ch = ToggledChar(ch);
            break;
        case ChangeCase::Title:
            // The rest of each word is lowered too, so "hELLO wORLD" becomes "Hello World".
            ch = letter && wordStart ? QChar::toUpper(ch) : QChar::toLower(ch);
            break;
        case ChangeCase::Sentence:
            ch = letter && sentenceStart ? QChar::toUpper(ch) : QChar::toLower(ch);
            break;
        default:
            break;
        }
        // An apostrophe inside a word does not start a new one ("don't" stays one word).
        wordStart = !letter && ch != U'\'' && ch != U'\u2019';
        // A letter or digit uses up the sentence start, while spaces and brackets leave it
        // pending: in "one. (two)" the t is raised, but in "3 apples" the a is not.
        if (letter)
            sentenceStart = false;
        else if (EndsSentence(ch))
            sentenceStart = true;
    }
    return out;
}

} // namespace

CCmdChangeCase::CCmdChangeCase(int type) : CCmdEdit(QStringLiteral("Change Case")), m_type(type) {}

QString CCmdChangeCase::ChangeText(const QString& text, int type)
{
    const std::u32string codes = text.toStdU32String();
    return QString::fromStdU32String(ChangeCodes(codes, type));
}

void CCmdChangeCase::RangeOf(const CSelection& sel, int& begin, int& end)
{
    if (sel.empty()) {
        const CLogRange word = sel.GetCurrentWord();
        begin = word.gbegin().GetIndex();
        end = word.gend().GetIndex();
        return;
    }
    begin = sel.gbegin().GetIndex();
    end = sel.gend().GetIndex();
}

bool CCmdChangeCase::Span(const CSelection& sel, int& first, int& last) const
{
    if (m_type < ChangeCase::Upper || m_type > ChangeCase::Sentence)
        return false;
    int begin = 0;
    int end = 0;
    RangeOf(sel, begin, end);
    if (end <= begin)
        return false;
    const CStory* story = sel.GetStory();
    first = story->GetParagraphIndexAt(begin);
    // The range is not empty here, so end - 1 is the last glyph to change and a range ending at a
    // paragraph's end stays out of the next one.
    last = story->GetParagraphIndexAt(end - 1);
    return true;
}

bool CCmdChangeCase::Apply(CStory& story, CSelection& sel)
{
    int begin = 0;
    int end = 0;
    RangeOf(sel, begin, end);
    // Cuts off a range that runs past the client glyphs, so that nothing after them is read or
    // replaced.
    end = std::min(end, story.GetClientGlyphCount());
    // Sentences and words are found from the start of the first paragraph, so that a selection starting
    // inside a sentence does not capitalise its first letter.
    const int first = story.GetParagraphIndexAt(begin);
    int from = begin;
    // From here on, codes[k] stands for glyph from + k. Glyphs before begin only set the word and
    // sentence state; the rewriting starts at begin.
    while (from > 0 && story.GetParagraphIndexAt(from - 1) == first)
        --from;
    std::u32string codes;
    for (int i = from; i < end; ++i) {
        const CGlyph& glyph = story.GetGlyph(i);
        codes.push_back(glyph.GetKind() == CGlyph::Char ? glyph.GetChar() : U'\n');
    }
    const std::u32string changed = ChangeCodes(codes, m_type);
    bool any = false;
    // Runs of changed characters are put back with their own formatting; separators never change.
    int at = begin;
    while (at < end) {
        const std::size_t k = std::size_t(at - from);
        if (changed[k] == codes[k]) {
            ++at;
            continue;
        }
        int stop = at;
        std::vector<CGlyph> glyphs;
        // Upper case on "aBc" leaves B as it is, so two runs are rewritten, [0, 1) and [2, 3).
        while (stop < end && changed[std::size_t(stop - from)] != codes[std::size_t(stop - from)]) {
            CGlyph glyph(CGlyph::Char, changed[std::size_t(stop - from)]);
            glyph.SetAtts(story.GetGlyph(stop).GetAtts());
            glyphs.push_back(glyph);
            ++stop;
        }
        // As many glyphs go in as come out, so later glyph positions still match the two strings.
        // The attributes were read above, while the old glyphs were still in the story.
        story.Delete(at, stop);
        story.Insert(at, glyphs);
        at = stop;
        any = true;
    }
    if (any)
        ResetSpellStatus(story, begin, end);
    (void)sel;
    return any;
}

} // namespace Lettrix
