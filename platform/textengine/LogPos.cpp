/*
 * Resolves a glyph index to its glyph, paragraph and attributes by asking the story at each call,
 * so a position holds no paragraph pointer that an edit could outdate.
 */
#include "platform/textengine/LogPos.h"

#include "platform/textengine/Glyph.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Story.h"

#include <algorithm>

namespace Lettrix {

namespace {
// Has static lifetime because GetGlyph() returns a reference, also without a story.
const CGlyph kNoGlyph(CGlyph::StoryEnd, 0);
}

CLogPos::CLogPos(const CStory* story, int index)
    : m_story(const_cast<CStory*>(story)), m_index(story ? std::clamp(index, 0, story->GetClientGlyphCount()) : 0)
{
}

CLogPos& CLogPos::operator++()
{
    // The count itself is a valid index, so stepping stops there, not one before.
    if (m_story && m_index < m_story->GetClientGlyphCount())
        ++m_index;
    return *this;
}

CLogPos& CLogPos::operator--()
{
    if (m_index > 0)
        --m_index;
    return *this;
}

const CGlyph& CLogPos::GetGlyph() const { return m_story ? m_story->GetGlyph(m_index) : kNoGlyph; }

CParagraph* CLogPos::GetParagraph() const
{
    return m_story ? m_story->GetParagraph(m_story->GetParagraphIndexAt(m_index)) : nullptr;
}

int CLogPos::GetOffset() const
{
    const CParagraph* para = GetParagraph();
    // Index 15 in a paragraph starting at 12 gives 3.
    return para ? m_index - para->GetStart() : 0;
}

const CParaAtts* CLogPos::GetParaAtts() const
{
    const CParagraph* para = GetParagraph();
    return para ? para->GetParaAtts().get() : nullptr;
}

bool CLogPos::IsLastParagraph() const
{
    const CParagraph* para = GetParagraph();
    return para && para->IsStoryEnd();
}

CLogRange::CLogRange(const CLogPos& begin, const CLogPos& end)
    : m_begin(begin <= end ? begin : end), m_end(begin <= end ? end : begin)
{
}

} // namespace Lettrix
