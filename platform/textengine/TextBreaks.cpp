/*
 * Finds grapheme and word boundaries by copying one paragraph to UTF-16, asking ICU there and
 * mapping the answer back to story indexes. The copy and its iterator are made for each query that
 * needs them and dropped afterwards, so no edit can leave them stale, but a query costs time in
 * proportion to the paragraph. If ICU gives no iterator, the functions fall back to single glyphs.
 */
#include "platform/textengine/TextBreaks.h"

#include "platform/textengine/GlyphString.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Story.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Lettrix {

namespace {

// One paragraph as UTF-16 with the glyph offset of every code unit, and ICU's iterator over it.
class ParagraphBreaks {
public:
    // Fills both maps while the text grows. For a, U+1F600, b and an end glyph, m_unitOf is 0 1 3
    // 4 5 and m_glyphOf is 0 1 1 2 3 4: both halves of the surrogate pair lead to glyph 1.
    ParagraphBreaks(const CParagraph& para, UBreakIteratorType type) : m_start(para.GetStart())
    {
        const auto& glyphs = para.Glyphs();
        for (int i = 0; i < static_cast<int>(glyphs.size()); ++i) {
            const char32_t ch = glyphs[i].GetKind() == CGlyph::StoryEnd ? char32_t(10) : glyphs[i].GetTextChar();
            const qsizetype before = m_text.size();
            AppendCodePoint(m_text, ch);
            for (qsizetype u = before; u < m_text.size(); ++u)
                m_glyphOf.push_back(i);
            m_unitOf.push_back(static_cast<int>(before));
        }
        m_unitOf.push_back(static_cast<int>(m_text.size()));
        m_glyphOf.push_back(static_cast<int>(glyphs.size()));
        UErrorCode status = U_ZERO_ERROR;
        // ICU does not copy the text, so m_text must be complete here and stay unchanged while the
        // iterator lives. Being declared before m_iter, it is also destroyed after it.
        m_iter.reset(ubrk_open(type, "", reinterpret_cast<const UChar*>(m_text.utf16()),
                               static_cast<int32_t>(m_text.size()), &status));
        if (U_FAILURE(status))
            m_iter.reset();
    }

    bool IsValid() const { return m_iter != nullptr; }
    // Story index <-> code unit offset in the paragraph.
    int Unit(int index) const { return m_unitOf[std::clamp(index - m_start, 0, int(m_unitOf.size()) - 1)]; }
    int Index(int unit) const { return m_start + m_glyphOf[std::clamp(unit, 0, int(m_glyphOf.size()) - 1)]; }
    // When ICU finds no boundary it returns UBRK_DONE, which is -1; Index clamps that to the
    // paragraph's start, and callers clamp the result again.
    int Following(int index) const { return Index(ubrk_following(m_iter.get(), Unit(index))); }
    int Preceding(int index) const { return Index(ubrk_preceding(m_iter.get(), Unit(index))); }
    bool IsBoundary(int index) const { return ubrk_isBoundary(m_iter.get(), Unit(index)) != 0; }

private:
    struct Closer {
        void operator()(UBreakIterator* it) const { ubrk_close(it); }
    };
    int m_start;
    QString m_text;
    std::vector<int> m_unitOf;   // per glyph, and one past the end
    std::vector<int> m_glyphOf;  // per code unit, and one past the end
    std::unique_ptr<UBreakIterator, Closer> m_iter;
};

} // namespace

int NextGraphemeBoundary(const CStory& story, int index)
{
    const int count = story.GetClientGlyphCount();
    index = std::clamp(index, 0, count);
    if (index == count)
        return count;
    const CParagraph* para = story.GetParagraph(story.GetParagraphIndexAt(index));
    // The step over a paragraph's end glyph needs no ICU. Leaving here also keeps index + 1 within
    // the upper bound of the clamp below.
    if (index == para->gend().GetIndex())
        return index + 1;
    const ParagraphBreaks breaks(*para, UBRK_CHARACTER);
    if (!breaks.IsValid())
        return index + 1;
    // Moves at least one glyph, so a loop over boundaries ends, and stops before the end glyph at
    // the latest.
    return std::clamp(breaks.Following(index), index + 1, para->gend().GetIndex());
}

int PreviousGraphemeBoundary(const CStory& story, int index)
{
    index = std::clamp(index, 0, story.GetClientGlyphCount());
    if (index == 0)
        return 0;
    const CParagraph* para = story.GetParagraph(story.GetParagraphIndexAt(index));
    // Steps back onto the end glyph of the paragraph before.
    if (index == para->GetStart())
        return index - 1;
    const ParagraphBreaks breaks(*para, UBRK_CHARACTER);
    if (!breaks.IsValid())
        return index - 1;
    return std::clamp(breaks.Preceding(index), para->GetStart(), index - 1);
}

// In "ab cd", index 3 gives 3 to 5, and index 2, the space after a word, gives 0 to 2.
CLogRange WordRangeAt(const CStory& story, int index)
{
    index = std::clamp(index, 0, story.GetClientGlyphCount());
    const CParagraph* para = story.GetParagraph(story.GetParagraphIndexAt(index));
    const int first = para->GetStart();
    const int end = para->gend().GetIndex();
    // At a word's end (or the paragraph's), the word is the one before.
    if (index > first && (index == end || !story.GetGlyph(index).IsWordPart()) && story.GetGlyph(index - 1).IsWordPart())
        --index;
    // Still at the end glyph, so no word part precedes it: the range is empty.
    if (index >= end)
        return CLogRange(story.gpos(index), story.gpos(index));
    const ParagraphBreaks breaks(*para, UBRK_WORD);
    if (!breaks.IsValid())
        return CLogRange(story.gpos(index), story.gpos(index + 1));
    // Preceding looks strictly before index, so a word's first glyph has to be tested as a
    // boundary first, or the range would start in the piece before it.
    const int b = breaks.IsBoundary(index) ? index : breaks.Preceding(index);
    const int e = std::min(breaks.Following(index), end);
    return CLogRange(story.gpos(std::max(b, first)), story.gpos(std::max(e, index + 1)));
}

} // namespace Lettrix
