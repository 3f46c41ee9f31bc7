/*
 * Ties a paragraph's glyphs to their place in the story; neighbours and positions are worked out
 * from the stored index and start, so these must match the story.
 */
#include "platform/textengine/Paragraph.h"

#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Story.h"

namespace Lettrix {

CParagraph::CParagraph(CStory* story, std::vector<CGlyph> glyphs, CPtr<CParaAtts> atts)
    : m_story(story), m_glyphs(std::move(glyphs)), m_atts(std::move(atts))
{
}

CParagraph::CParagraph(CStory* story, std::vector<CGlyph> glyphs, CPtr<CParaAtts> atts, int index, int start)
    : m_story(story), m_index(index), m_start(start), m_glyphs(std::move(glyphs)), m_atts(std::move(atts))
{
}

int CParagraph::GetLeadingType() const { return m_atts ? m_atts->GetLeadingType() : 0; }

CParagraph* CParagraph::GetNext() const
{
    // Neighbours are the story's own paragraphs, even when this one is a layout's replacement.
    if (!m_story || m_index + 1 >= m_story->GetParagraphCount())
        return nullptr;
    return m_story->GetParagraph(m_index + 1);
}

CParagraph* CParagraph::GetPrevious() const { return m_story && m_index > 0 ? m_story->GetParagraph(m_index - 1) : nullptr; }

CLogPos CParagraph::gbegin() const { return CLogPos(m_story, m_start); }
// size() counts the end glyph, so start 10 with 5 glyphs gives 14, that glyph itself.
CLogPos CParagraph::gend() const { return CLogPos(m_story, m_start + size() - 1); }

} // namespace Lettrix
