/*
 * Remembers the attribute set of each glyph in a range and puts the sets back by offset from the
 * range's start, whatever glyphs stand there by then.
 */
#include "platform/textengine/UndoGlyphAtts.h"

#include "platform/kernel/Verify.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Story.h"

#include <algorithm>

namespace Lettrix {

void CUndoGlyphAtts::StoreRange(const CLogRange& range)
{
    m_atts.clear();
    const CStory* story = range.gbegin().GetStory();
    if (!story)
        return;
    m_atts.reserve(range.size());
    for (int i = range.gbegin().GetIndex(); i < range.gend().GetIndex(); ++i)
        m_atts.push_back(story->GetGlyph(i).GetAtts());
}

bool CUndoGlyphAtts::RestoreRange(const CLogRange& range) const
{
    CStory* story = range.gbegin().GetStory();
    if (!OC_VERIFY(story))
        return false;
    // Restores the common part even when the lengths differ: with 5 stored and a range of 3, three
    // glyphs are set and the result is false.
    const int count = std::min(range.size(), size());
    for (int i = 0; i < count; ++i)
        story->SetGlyphAtts(range.gbegin().GetIndex() + i, m_atts[i]);
    return OC_VERIFY(range.size() == size());
}

} // namespace Lettrix
