#pragma once
// CParagraph: the glyphs of one paragraph, its end glyph last (a paragraph end, or the story end in the
// story's last paragraph), and its attribute set. Its story owns it; edits go through the story.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/textengine/Glyph.h"

#include <vector>

namespace Lettrix {

class CLogPos;
class CParaAtts;
class CStory;

class CParagraph : public virtual Kernel::CRefCount {
public:
    // Made by its story; glyphs end with an end glyph.
    CParagraph(CStory* story, std::vector<CGlyph> glyphs, CPtr<CParaAtts> atts);
    // A paragraph a layout composes in place of the story's own from index on, starting at glyph start; the story
    // does not hold it.
    CParagraph(CStory* story, std::vector<CGlyph> glyphs, CPtr<CParaAtts> atts, int index, int start);

    // Inspect
    CStory* GetStory() const { return m_story; }
    int GetIndex() const { return m_index; }
    // Glyphs with the end glyph; the index of its first glyph in the story.
    int size() const { return static_cast<int>(m_glyphs.size()); }
    int GetStart() const { return m_start; }
    const std::vector<CGlyph>& Glyphs() const { return m_glyphs; }
    bool IsStoryEnd() const { return m_glyphs.back().GetKind() == CGlyph::StoryEnd; }
    const CPtr<CParaAtts>& GetParaAtts() const { return m_atts; }
    int GetLeadingType() const;
    CParagraph* GetNext() const;
    CParagraph* GetPrevious() const;
    // Its first glyph and its end glyph.
    CLogPos gbegin() const;
    CLogPos gend() const;

private:
    friend class CStory;

    CStory* m_story;
    int m_index = 0;
    int m_start = 0;
    std::vector<CGlyph> m_glyphs;
    CPtr<CParaAtts> m_atts;
};

} // namespace Lettrix
