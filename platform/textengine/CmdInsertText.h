#pragma once
// CCmdInsertText: replaces the selection by text (10, or 13 10, a paragraph end; 11 a line break; 9 a tab) in
// the typing attributes; the caret ends after it. CCmdInsertStory does the same with another story's text and
// attributes, its paragraphs keeping theirs.
#include "platform/textengine/Cmd.h"
#include "platform/textengine/GlyphString.h"

namespace Lettrix {

class CCmdInsertText : public CCmdEdit {
public:
    explicit CCmdInsertText(const QString& text);
    explicit CCmdInsertText(CGlyphString text);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdInsertText>(m_text); }
    bool CanClone() const override { return true; }
    // Text typed on at the caret this one left is one undo step with it.
    bool CanMerge(const OCCmd* next) const override;

protected:
    bool Apply(CStory& story, CSelection& sel) override;

private:
    CGlyphString m_text;
};

class CCmdInsertStory : public CCmdEdit {
public:
    // Inserts a copy of the story's text as it is when the command is made.
    explicit CCmdInsertStory(const CStory& story);

protected:
    // For commands that find their text only when done (pasting): nothing to insert until SetStory.
    explicit CCmdInsertStory(QString description);
    void SetStory(const CStory& story);
    bool Apply(CStory& story, CSelection& sel) override;

private:
    std::vector<CGlyph> m_glyphs;
    std::vector<CPtr<CParaAtts>> m_paraAtts;
};

} // namespace Lettrix
