#pragma once
// CCmdFormatLayout: the alignment of a layout that aligns its text as a whole (text on a curve), and, with
// alsoParagraphs, the same alignment for the paragraphs the selection touches. Undo gives both back.
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CLayout;

class CCmdFormatLayout : public CCmdEdit {
public:
    CCmdFormatLayout(int align, bool alsoParagraphs);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdFormatLayout>(m_align, m_alsoParagraphs); }
    bool CanClone() const override { return true; }
    bool Undo() override;
    bool Redo() override;

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override;
    bool Apply(CStory& story, CSelection& sel) override;

private:
    int m_align;
    bool m_alsoParagraphs;
    CLayout* m_layout = nullptr;   // the story's, which the story owns for as long as this command can run
    CPtr<CStory> m_story;
    int m_oldAlign = 0;
};

} // namespace Lettrix
