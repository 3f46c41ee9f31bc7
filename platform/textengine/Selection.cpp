/*
 * Holds the range as two glyph indices, a fixed anchor and a moving caret, which may stand in
 * either order. The position readers clamp both to the story's present glyph count and sort them
 * where a begin or end is wanted, so the indices need no update when the story shrinks. SetCaret
 * and SetRange, which the other moving methods go through, drop the typing attributes and raise
 * the move count. The attribute readers work over that range and let typing attributes take
 * precedence over the text.
 */
#include "platform/textengine/Selection.h"

#include "platform/textengine/Kinds.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/TextBreaks.h"

#include <algorithm>

namespace Lettrix {

CSelection::CSelection(CStory* story) : m_story(story) {}

CSelection::CSelection(const CSelection& other)
    : Kernel::CRefCount(), m_story(other.m_story), m_anchor(other.m_anchor), m_caret(other.m_caret),
      m_typing(other.m_typing), m_shown(other.m_shown), m_moves(other.m_moves)
{
}

// The move count is raised here, not taken from other as the copy constructor does. Code that
// remembered this object's count thus notices the assignment even when the new range equals the
// old one.
CSelection& CSelection::operator=(const CSelection& other)
{
    m_story = other.m_story;
    m_anchor = other.m_anchor;
    m_caret = other.m_caret;
    m_typing = other.m_typing;
    m_shown = other.m_shown;
    ++m_moves;
    return *this;
}

CRoot* CSelection::GetRoot() const { return m_story ? m_story->GetRoot() : nullptr; }

bool CSelection::IsCurrent() const
{
    const CRoot* root = GetRoot();
    return root && root->GetCurrentSelection() == this;
}

// With 5 client glyphs, 0 to 5 stay as they are, since 5 is the position after the last glyph, and
// 9 becomes 5.
int CSelection::clamped(int index) const
{
    return m_story ? std::clamp(index, 0, m_story->GetClientGlyphCount()) : 0;
}

bool CSelection::IsSelectAll() const
{
    return m_story && gbegin().GetIndex() == 0 && gend().GetIndex() == m_story->GetClientGlyphCount()
           && !m_story->IsClientEmpty();
}

CLogPos CSelection::gbegin() const { return CLogPos(m_story.get(), clamped(std::min(m_anchor, m_caret))); }
CLogPos CSelection::gend() const { return CLogPos(m_story.get(), clamped(std::max(m_anchor, m_caret))); }
CLogPos CSelection::GetCaret() const { return CLogPos(m_story.get(), clamped(m_caret)); }
CLogPos CSelection::GetAnchor() const { return CLogPos(m_story.get(), clamped(m_anchor)); }

CLogPos CSelection::gend_smart() const
{
    const CLogPos begin = gbegin();
    CLogPos end = gend();
    if (begin < end) {
        CLogPos last = end;
        --last;
        if (last.GetGlyph().GetKind() == CGlyph::ParaEnd)
            return last;
    }
    return end;
}

void CSelection::SetCaret(const CLogPos& pos)
{
    m_anchor = m_caret = clamped(pos.GetIndex());
    m_typing = nullptr;
    ++m_moves;
}

void CSelection::SetCaretToFirst() { SetCaret(CLogPos(m_story.get(), 0)); }

void CSelection::SetEmpty() { SetCaret(gbegin()); }

void CSelection::SetRange(const CLogPos& begin, const CLogPos& end)
{
    m_anchor = clamped(begin.GetIndex());
    m_caret = clamped(end.GetIndex());
    m_typing = nullptr;
    ++m_moves;
}

void CSelection::SelectAll()
{
    if (m_story)
        SetRange(m_story->gpos(0), m_story->gpos(m_story->GetClientGlyphCount()));
}

void CSelection::Select(const CLogPos& pos, int mode, bool extend)
{
    if (!m_story)
        return;
    // pos may date from before an edit, so its index is clamped before it is used to look up a
    // word or paragraph.
    const int index = clamped(pos.GetIndex());
    int b = index;
    int e = index;
    if (mode == SelectMode::Word) {
        const CLogRange word = WordRangeAt(*m_story, index);
        b = word.gbegin().GetIndex();
        e = word.gend().GetIndex();
    } else if (mode == SelectMode::Paragraph) {
        const CParagraph* para = m_story->GetParagraph(m_story->GetParagraphIndexAt(index));
        b = para->GetStart();
        // One index past gend() takes in what ends the paragraph; the clamp covers a paragraph
        // that reaches the story's end.
        e = clamped(para->gend().GetIndex() + 1);
    } else if (mode == SelectMode::Character) {
        e = clamped(index + 1);
    }
    if (!extend) {
        SetRange(m_story->gpos(b), m_story->gpos(mode == SelectMode::Caret ? b : e));
        return;
    }
    // Extending grows from the anchor to the far end of the unit at pos.
    const int anchor = clamped(m_anchor);
    // With the anchor at 10, a word from 3 to 7 hit at 5 puts the caret at 3, and a word from 12
    // to 16 hit at 14 puts it at 16.
    SetRange(m_story->gpos(anchor), m_story->gpos(index < anchor ? b : e));
    m_anchor = anchor;
}

CLogRange CSelection::GetCurrentWord() const
{
    if (!m_story)
        return {};
    return WordRangeAt(*m_story, clamped(m_caret));
}

CPtr<CGlyphAtts> CSelection::GetGlyphAtts() const
{
    if (m_typing)
        return m_typing;
    if (!m_story)
        return nullptr;
    const int begin = gbegin().GetIndex();
    if (!empty() || begin == 0)
        return m_story->GetGlyph(begin).GetAtts();
    // At a caret, text continues the glyph before it, unless that glyph ends the paragraph before.
    const CGlyph& before = m_story->GetGlyph(begin - 1);
    return before.IsParagraphEnd() ? m_story->GetGlyph(begin).GetAtts() : before.GetAtts();
}

CGlyphAttsRange CSelection::GetGlyphAttsRange() const
{
    // Seeding with GetGlyphAtts gives a bare caret one entry and brings pending typing attributes
    // into the result.
    CGlyphAttsRange range(GetGlyphAtts());
    if (!m_story || empty())
        return range;
    const int end = gend().GetIndex();
    const CGlyphAtts* last = nullptr;
    for (int i = gbegin().GetIndex(); i < end; ++i) {
        const CGlyphAtts* atts = m_story->GetGlyph(i).GetAtts().get();
        // Neighbouring glyphs often share one attributes object, so comparing pointers adds a run
        // once instead of once per glyph.
        if (atts != last)
            range.Add(*atts);
        last = atts;
    }
    return range;
}

CParaAttsRange CSelection::GetParaAttsRange() const
{
    if (!m_story)
        return {};
    const int first = m_story->GetParagraphIndexAt(gbegin().GetIndex());
    // The end is exclusive: if the range is 0 to 6 and a paragraph starts at 6, looking up 5 keeps
    // that paragraph out. An empty range has no last glyph, so its own position is used.
    const int last = m_story->GetParagraphIndexAt(empty() ? gbegin().GetIndex() : gend().GetIndex() - 1);
    CParaAttsRange range;
    for (int p = first; p <= last; ++p)
        range.Add(*m_story->GetParagraph(p)->GetParaAtts());
    return range;
}

void CSelection::ApplyToGlyphAtts(const CGlyphAttsDelta& delta)
{
    // Starting from GetGlyphAtts, which returns m_typing once it is set, lets successive deltas
    // add up: bold and then italic gives both. The story's glyphs and the move count stay
    // untouched.
    if (const CPtr<CGlyphAtts> atts = GetGlyphAtts())
        m_typing = atts->ApplyToCopy(delta);
}

} // namespace Lettrix
