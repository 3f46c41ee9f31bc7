/*
 * Runs text commands and takes them back by swapping whole paragraphs. Do snapshots the paragraphs
 * given by Span, lets Apply change the story and records where the new ones stand; Undo and Redo
 * exchange the two sets and put the selection back by glyph index. Merge widens one command's
 * record to cover the next. Each path ends by raising the edit events, so listeners find the story
 * and selection already in place.
 */
#include "platform/textengine/Cmd.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Selection.h"

#include <algorithm>

namespace Lettrix {

namespace {

// Events 5 and 4 after an edit of a story in a root: what changed (by the glyph count), then the selection.
void raiseEditEvents(CStory& story, CSelection& sel, int countBefore)
{
    CRoot* root = story.GetRoot();
    if (!root)
        return;
    const int countAfter = story.GetClientGlyphCount();
    CTextChangedEvent changed;
    // From 12 to 15 glyphs is an Insert, from 15 to 12 a Delete. An equal count is reported as
    // Format, even if letters were exchanged.
    changed.kind = countAfter > countBefore   ? ChangeKind::Insert
                   : countAfter < countBefore ? ChangeKind::Delete
                                              : ChangeKind::Format;
    changed.selection = sel.Clone();
    root->GetEventRouter().Raise(EventId::TextChanged, &changed);
    if (sel.IsCurrent())
        root->GetEventRouter().Raise(EventId::Selection, &sel);
}

} // namespace

// Zero or a negative maxLen means no limit; 4 cuts "Format Text" to "Form".
QString CCmd::GetDescription(int maxLen) const { return maxLen > 0 ? m_description.left(maxLen) : m_description; }

bool CCmd::BaseDo(IOCCmdTarget* target)
{
    auto* sel = dynamic_cast<CSelection*>(target);
    return OC_VERIFY(sel) && Do(*sel);
}

// Copies only the description: the copy starts as not done, with no story, selection or snapshots.
CCmdEdit::CCmdEdit(const CCmdEdit& other) : CCmd(other) {}

// Both indexes are inclusive, and a caret gives the same one twice. Apply must stay within this
// range, since Undo restores no other paragraphs.
bool CCmdEdit::Span(const CSelection& sel, int& first, int& last) const
{
    const CStory* story = sel.GetStory();
    first = story->GetParagraphIndexAt(sel.gbegin().GetIndex());
    last = story->GetParagraphIndexAt(sel.gend().GetIndex());
    return true;
}

bool CCmdEdit::Do(CSelection& sel)
{
    CStory* story = sel.GetStory();
    if (!OC_VERIFY(story && !m_done))
        return false;
    int first = 0;
    int last = 0;
    if (!Span(sel, first, last))
        return false;
    const int before = story->GetParagraphCount();
    const int glyphsBefore = story->GetClientGlyphCount();
    m_anchorBefore = sel.GetAnchor().GetIndex();
    m_caretBefore = sel.GetCaret().GetIndex();
    m_movesBefore = sel.GetMoveCount();
    // The copy must precede Apply, which overwrites these paragraphs.
    m_old = story->CopyParagraphs(first, last - first + 1);
    if (!Apply(*story, sel))
        return false;
    m_story = story;
    m_selection = &sel;
    m_first = first;
    m_oldCount = static_cast<int>(m_old.size());
    // The story's growth tells how many paragraphs replaced the old ones: splitting one paragraph
    // in a story of 10 gives 1 + 11 - 10 = 2.
    m_newCount = m_oldCount + story->GetParagraphCount() - before;
    // The edited paragraphs are copied when undone, not here: typing copies each paragraph once per key, not twice.
    if (!m_isEdit)
        m_old.clear();
    m_anchorAfter = sel.GetAnchor().GetIndex();
    m_caretAfter = sel.GetCaret().GetIndex();
    m_movesAfter = sel.GetMoveCount();
    m_done = true;
    if (m_isEdit)
        raiseEditEvents(*story, sel, glyphsBefore);
    return true;
}

bool CCmdEdit::ContinuesWith(const CCmdEdit& next) const
{
    // m_new is filled only while a command stands undone, so a non-empty one means the story no
    // longer holds that command's result.
    if (!m_done || !next.m_done || !m_isEdit || !next.m_isEdit || !m_new.empty() || !next.m_new.empty())
        return false;
    if (m_story != next.m_story || m_selection != next.m_selection || next.m_movesBefore != m_movesAfter)
        return false;
    // Both stand at a caret, next where this one left it.
    if (m_anchorAfter != m_caretAfter || next.m_anchorBefore != next.m_caretBefore
        || next.m_caretBefore != m_caretAfter)
        return false;
    // The paragraphs next changed touch those this command left, so that one run of them undoes both.
    return next.m_first <= m_first + m_newCount && next.m_first + next.m_oldCount >= m_first;
}

bool CCmdEdit::Merge(OCCmd* next)
{
    auto* edit = dynamic_cast<CCmdEdit*>(next);
    if (!OC_VERIFY(edit && ContinuesWith(*edit)))
        return false;
    // Paragraphs that next changed beside those this command left stood as they were before this command.
    const int end = m_first + m_newCount;
    // Example: this command changed paragraph 5 (one old, one new), then next joined 4 and 5 into
    // one. Here end and nextEnd are both 6, paragraph 4 is put before m_old and nothing after it,
    // and first becomes 4. m_newCount is 6 - 4 + 1 - 2 = 1, so one undo replaces one paragraph by
    // two. ContinuesWith has made sure the ranges touch; with a gap these offsets would leave
    // m_old's bounds.
    const int nextEnd = edit->m_first + edit->m_oldCount;
    const auto before = edit->m_old.begin() + std::max(0, m_first - edit->m_first);
    const auto after = edit->m_old.end() - std::max(0, nextEnd - end);
    m_old.insert(m_old.begin(), edit->m_old.begin(), before);
    m_old.insert(m_old.end(), after, edit->m_old.end());
    const int first = std::min(m_first, edit->m_first);
    m_newCount = std::max(end, nextEnd) - first + edit->m_newCount - edit->m_oldCount;
    m_first = first;
    m_oldCount = int(m_old.size());
    m_anchorAfter = edit->m_anchorAfter;
    m_caretAfter = edit->m_caretAfter;
    m_movesAfter = edit->m_movesAfter;
    return true;
}

bool CCmdEdit::Undo()
{
    // m_done stays set after an undo and does not tell which state the story is in, so Undo and
    // Redo must alternate.
    if (!OC_VERIFY(m_done))
        return false;
    const int glyphsBefore = m_story->GetClientGlyphCount();
    if (m_isEdit) {
        // Commands are undone in reverse order, so the story holds what Do left.
        m_new = m_story->CopyParagraphs(m_first, m_newCount);
        m_story->ReplaceParagraphs(m_first, m_newCount, m_old);
    }
    // Positions are made after the swap, because the saved indexes count glyphs in the restored
    // text.
    m_selection->SetRange(m_story->gpos(m_anchorBefore), m_story->gpos(m_caretBefore));
    if (m_isEdit)
        raiseEditEvents(*m_story, *m_selection, glyphsBefore);
    return true;
}

bool CCmdEdit::Redo()
{
    if (!OC_VERIFY(m_done))
        return false;
    const int glyphsBefore = m_story->GetClientGlyphCount();
    if (m_isEdit) {
        // After an undo m_oldCount paragraphs stand at m_first again, so that many are replaced.
        m_story->ReplaceParagraphs(m_first, m_oldCount, m_new);
        m_new.clear();   // copied again at the next undo
    }
    m_selection->SetRange(m_story->gpos(m_anchorAfter), m_story->gpos(m_caretAfter));
    if (m_isEdit)
        raiseEditEvents(*m_story, *m_selection, glyphsBefore);
    return true;
}

void CCmdEdit::ResetSpellStatus(CStory& story, int begin, int end)
{
    // Widens to whole words, as a change inside a word alters all of it: in "the cat sat" the
    // range [5, 6) grows to [4, 7), which is "cat".
    while (begin > 0 && story.GetGlyph(begin - 1).IsWordPart())
        --begin;
    while (end < story.GetClientGlyphCount() && story.GetGlyph(end).IsWordPart())
        ++end;
    const auto unchecked = CGlyphAttsDelta::Make();
    unchecked->Add(GlyphIntSpellStatus, 0);
    story.ApplyGlyphDelta(begin, end, *unchecked);
}

} // namespace Lettrix
