#pragma once
// CCmdDeleteText: deletes the selection; at a caret, one grapheme forward (1) or backward (-1). Deleting a
// paragraph end joins the paragraph to the next; nothing to delete leaves the command undone (Do is false).
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CCmdDeleteText : public CCmdEdit {
public:
    explicit CCmdDeleteText(int direction = 1);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdDeleteText>(m_direction); }
    bool CanClone() const override { return true; }
    // A run of Backspace (or of Delete) at the caret is one undo step; typing after it starts another.
    bool CanMerge(const OCCmd* next) const override;

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override;
    bool Apply(CStory& story, CSelection& sel) override;

private:
    // What goes: the selection, or the grapheme beside the caret.
    void rangeToDelete(const CSelection& sel, int& begin, int& end) const;

    int m_direction;
};

} // namespace Lettrix
