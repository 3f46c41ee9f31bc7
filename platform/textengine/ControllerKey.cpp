/*
 * Turns a key or character into a command without touching the selection. OnKeyDown reads Ctrl and
 * Shift through the installed hook, sends Delete and Backspace to a delete command, and asks
 * keyMovedCaret for a target index for other keys; a negative answer gives null. OnChar filters
 * control characters and wraps the rest in an insert command. Of the two commands defined here,
 * one stores the indices its undo needs, the other works out its range from the caret.
 */
#include "platform/textengine/ControllerKey.h"

#include "platform/textengine/CmdDeleteText.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/TextBreaks.h"

#include <mutex>

namespace Lettrix {

namespace {

std::mutex g_keyStateHookLock;   // guards g_keyStateHook
CControllerKey::KeyStateHook g_keyStateHook;

bool isKeyDown(unsigned vk)
{
    // The lock stays held while the hook runs, so a hook must not call SetKeyStateHook: std::mutex
    // is not recursive.
    std::lock_guard<std::mutex> guard(g_keyStateHookLock);
    return g_keyStateHook && g_keyStateHook(vk);
}

// Moves the caret (and the anchor unless extending); changes only the selection, so it is no edit.
class CCmdKeyMoveCaret : public CCmd {
public:
    CCmdKeyMoveCaret(int caret, bool extend) : CCmd(QStringLiteral("Move")), m_caret(caret), m_extend(extend) {}

    bool Do(CSelection& sel) override
    {
        CStory* story = sel.GetStory();
        if (!story)
            return false;
        // Both ends are kept as plain indices; restore turns them back into positions on whatever
        // story the selection then has.
        m_selection = &sel;
        m_anchorBefore = sel.GetAnchor().GetIndex();
        m_caretBefore = sel.GetCaret().GetIndex();
        // With the anchor at 3 and the caret at 7, moving to 9 gives 3 to 9 when extending and 9
        // to 9 otherwise.
        sel.SetRange(story->gpos(m_extend ? m_anchorBefore : m_caret), story->gpos(m_caret));
        m_done = true;
        return true;
    }
    bool Undo() override { return restore(m_anchorBefore, m_caretBefore); }
    bool Redo() override { return restore(m_extend ? m_anchorBefore : m_caret, m_caret); }
    bool IsEdit() const override { return false; }
    bool IsSelectOnly() const override { return true; }
    bool CanUndo() const override { return m_done; }

private:
    bool restore(int anchor, int caret)
    {
        // m_done is tested first: before a successful Do, m_selection may be null and must not be
        // dereferenced.
        if (!m_done || !m_selection->GetStory())
            return false;
        CStory* story = m_selection->GetStory();
        m_selection->SetRange(story->gpos(anchor), story->gpos(caret));
        return true;
    }

    int m_caret;
    bool m_extend;
    CPtr<CSelection> m_selection;
    int m_anchorBefore = 0;
    int m_caretBefore = 0;
    bool m_done = false;
};

// Deletes from the caret to the next word's start (forward) or to the previous word's start (backward).
class CCmdKeyDeleteWord : public CCmdEdit {
public:
    explicit CCmdKeyDeleteWord(int direction) : CCmdEdit(QStringLiteral("Delete")), m_direction(direction) {}

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override
    {
        int begin = 0;
        int end = 0;
        range(sel, begin, end);
        const CStory* story = sel.GetStory();
        first = story->GetParagraphIndexAt(begin);
        last = story->GetParagraphIndexAt(end);
        // False at the edges, where there is nothing to delete: forward at the story's end or
        // backward at index 0.
        return end > begin;
    }
    bool Apply(CStory& story, CSelection& sel) override
    {
        int begin = 0;
        int end = 0;
        range(sel, begin, end);
        if (end <= begin)
            return false;
        // Nothing in front of begin goes away, so begin still marks the caret's place afterwards.
        story.Delete(begin, end);
        sel.SetCaret(story.gpos(begin));
        ResetSpellStatus(story, begin, begin);
        return true;
    }

private:
    void range(const CSelection& sel, int& begin, int& end) const;

    int m_direction;
};

// The start of the word after index (skipping the spaces behind it), or of the one before.
int keyNextWord(const CStory& story, int index)
{
    const int count = story.GetClientGlyphCount();
    if (index >= count)
        return count;
    int at = WordRangeAt(story, index + 1).gend().GetIndex();
    // Ensures at least one glyph of progress even if the word range ends at or before index. For
    // "ab  cd" from 0, a word end of 2 then moves past both spaces to 4.
    at = std::max(at, index + 1);
    while (at < count && story.GetGlyph(at).GetKind() == CGlyph::Char && story.GetGlyph(at).GetChar() == ' ')
        ++at;
    return std::min(at, count);
}

// Steps back over spaces first, so the lookup starts at the end of the word before. For "ab  cd"
// from 4, at falls to 2; the at - 1 limit then makes the result 1 or less, so the caret moves.
int keyPreviousWord(const CStory& story, int index)
{
    int at = index;
    while (at > 0 && story.GetGlyph(at - 1).GetKind() == CGlyph::Char && story.GetGlyph(at - 1).GetChar() == ' ')
        --at;
    if (at == 0)
        return 0;
    return std::min(WordRangeAt(story, at).gbegin().GetIndex(), at - 1);
}

// The caret after a move key, or -1 when the key is no move this controller makes.
int keyMovedCaret(const CStory& story, int caret, unsigned vk, bool ctrl)
{
    const CParagraph* para = story.GetParagraph(story.GetParagraphIndexAt(caret));
    switch (vk) {
    case Keys::Left:
        return ctrl ? keyPreviousWord(story, caret) : PreviousGraphemeBoundary(story, caret);
    case Keys::Right:
        return ctrl ? keyNextWord(story, caret) : NextGraphemeBoundary(story, caret);
    case Keys::Home:
        return ctrl ? 0 : para->GetStart();
    case Keys::End:
        // One short of the paragraph's end: a start of 10 and a size of 6 give 15, in front of its
        // last glyph.
        return ctrl ? story.GetClientGlyphCount() : para->GetStart() + para->size() - 1;
    case Keys::Up:
        if (!ctrl)
            return -1;
        // The start of this paragraph, or of the one before when already there.
        if (caret > para->GetStart() || !para->GetPrevious())
            return para->GetStart();
        return para->GetPrevious()->GetStart();
    case Keys::Down:
        if (!ctrl)
            return -1;
        return para->GetNext() ? para->GetNext()->GetStart() : story.GetClientGlyphCount();
    default:
        return -1;
    }
}

void CCmdKeyDeleteWord::range(const CSelection& sel, int& begin, int& end) const
{
    const CStory& story = *sel.GetStory();
    const int caret = sel.GetCaret().GetIndex();
    // Looks only at the caret, not the anchor, which suffices because OnKeyDown picks this command
    // for an empty selection only.
    begin = m_direction > 0 ? caret : keyPreviousWord(story, caret);
    end = m_direction > 0 ? keyNextWord(story, caret) : caret;
}

} // namespace

void CControllerKey::SetKeyStateHook(KeyStateHook hook)
{
    std::lock_guard<std::mutex> guard(g_keyStateHookLock);
    g_keyStateHook = std::move(hook);
}

CPtr<CCmd> CControllerKey::OnKeyDown(const CSelection& sel, unsigned vk, int, unsigned) const
{
    const CStory* story = sel.GetStory();
    if (!story)
        return nullptr;
    const bool ctrl = isKeyDown(Keys::Control);
    const bool shift = isKeyDown(Keys::Shift);
    if (vk == Keys::Delete || vk == Keys::Back) {
        const int direction = vk == Keys::Delete ? 1 : -1;
        if (!ctrl || !sel.empty())
            return MakePtr<CCmdDeleteText>(direction);
        return MakePtr<CCmdKeyDeleteWord>(direction);
    }
    const int caret = keyMovedCaret(*story, sel.GetCaret().GetIndex(), vk, ctrl);
    if (caret < 0)
        return nullptr;
    return MakePtr<CCmdKeyMoveCaret>(caret, shift);
}

CPtr<CCmd> CControllerKey::OnChar(const CSelection& sel, char32_t ch, int, unsigned) const
{
    if (!sel.GetStory())
        return nullptr;
    // Return and Tab have to be picked out before the control character test below, which would
    // reject both.
    if (ch == 13)
        return MakePtr<CCmdInsertText>(isKeyDown(Keys::Shift) ? QStringLiteral("\v") : QStringLiteral("\n"));
    if (ch == 9)
        return MakePtr<CCmdInsertText>(QStringLiteral("\t"));
    // Space (0x20) and 0xA0 pass; the two control blocks, 0x7F and values past the end of Unicode
    // do not.
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0) || ch > 0x10FFFF)
        return nullptr;
    QString text;
    text.append(QString::fromUcs4(&ch, 1));
    return MakePtr<CCmdInsertText>(text);
}

} // namespace Lettrix
