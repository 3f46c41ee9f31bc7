#pragma once
// CSelection: a range of one story with an anchor and an active end (the caret), and the typing attributes
// that text typed at the caret takes. Positions are story indices, clamped to the story as it is now.
#include "platform/common/IOCCmdTarget.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/textengine/AttsRange.h"
#include "platform/textengine/LogPos.h"

namespace Lettrix {

class CGlyphAtts;
class CGlyphAttsDelta;
class CRoot;
class CStory;

// A text selection is also what the document's command stack hands text commands (CCmd::BaseDo).
class CSelection : public virtual Kernel::CRefCount, public IOCCmdTarget {
public:
    explicit CSelection(CStory* story);
    CSelection(const CSelection& other);
    CSelection& operator=(const CSelection& other);
    CPtr<CSelection> Clone() const { return MakePtr<CSelection>(*this); }

    // Inspect
    CStory* GetStory() const { return m_story.get(); }
    CRoot* GetRoot() const;
    bool IsCurrent() const;
    bool empty() const { return m_anchor == m_caret; }
    bool IsSelectAll() const;
    CLogPos gbegin() const;
    CLogPos gend() const;
    // The end, before a paragraph end that the range includes last.
    CLogPos gend_smart() const;
    // The active end and the fixed one.
    CLogPos GetCaret() const;
    CLogPos GetAnchor() const;
    CLogRange GetRange() const { return CLogRange(gbegin(), gend()); }
    bool Contains(const CLogPos& pos) const { return GetRange().Contains(pos); }
    // Goes up at every change of the range, also one that puts it back where it was: an edit that finds the
    // count it left knows the caret stayed put in between.
    unsigned GetMoveCount() const { return m_moves; }

    // Change: each clears typing attributes set by ApplyToGlyphAtts.
    void SetCaret(const CLogPos& pos);
    void SetCaretToFirst();
    // Collapses to the caret at the range's start.
    void SetEmpty();
    // Anchor at begin, caret at end (so end may come first).
    void SetRange(const CLogPos& begin, const CLogPos& end);
    // Selects at pos by mode (character, word, paragraph; caret mode places the caret); extend keeps the anchor
    // and grows to the whole unit at pos.
    void Select(const CLogPos& pos, int mode, bool extend);
    void SelectAll();
    // The word at the caret (ICU's word rules).
    CLogRange GetCurrentWord() const;

    // Attributes: what typed text takes (the glyph before the caret, or the first selected one); the glyph
    // and paragraph attributes over the range (at least the caret's glyph and paragraph).
    CPtr<CGlyphAtts> GetGlyphAtts() const;
    CGlyphAttsRange GetGlyphAttsRange() const;
    CParaAttsRange GetParaAttsRange() const;
    // Changes the typing attributes only (until the caret moves).
    void ApplyToGlyphAtts(const CGlyphAttsDelta& delta);
    // Drops typing attributes so they are read from the text again.
    void UpdateAtts() { m_typing = nullptr; }

    // Whether the page shows the selection (its highlight and caret): a window that edits a story on its own
    // hides the selection it made current from the page, which then neither draws nor scrolls to it.
    void Show(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

private:
    int clamped(int index) const;

    CPtr<CStory> m_story;
    int m_anchor = 0;
    int m_caret = 0;
    CPtr<CGlyphAtts> m_typing;
    bool m_shown = true;
    unsigned m_moves = 0;
};

} // namespace Lettrix
