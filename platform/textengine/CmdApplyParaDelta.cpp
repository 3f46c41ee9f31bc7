/*
 * Formats the paragraphs under a selection with one stored delta: Span works out the first and
 * last paragraph index, and Apply hands that range to the story in a single call.
 */
#include "platform/textengine/CmdApplyParaDelta.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Selection.h"

namespace Lettrix {

CCmdApplyParaDelta::CCmdApplyParaDelta(const CParaAttsDelta& delta)
    : CCmdEdit(QStringLiteral("Format Paragraph")), m_delta(delta.GetShared())
{
}

bool CCmdApplyParaDelta::Span(const CSelection& sel, int& first, int& last) const
{
    if (m_delta->empty())
        return false;
    // A range ending just after a paragraph end does not reach into the next paragraph.
    const CStory* story = sel.GetStory();
    const int begin = sel.gbegin().GetIndex();
    first = story->GetParagraphIndexAt(begin);
    // If paragraph 0 holds glyphs 0 to 4, the selection [0, 5) looks up glyph 4 and gives last =
    // 0, where index 5 would give 1.
    last = story->GetParagraphIndexAt(sel.empty() ? begin : sel.gend().GetIndex() - 1);
    return true;
}

bool CCmdApplyParaDelta::Apply(CStory& story, CSelection& sel)
{
    int first = 0;
    int last = 0;
    Span(sel, first, last);
    story.ApplyParaDelta(first, last, *m_delta);
    return true;
}

} // namespace Lettrix
