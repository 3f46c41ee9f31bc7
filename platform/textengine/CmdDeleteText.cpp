/*
 * Deletes the range that rangeToDelete gives: the selection, or at a caret the grapheme on the
 * side of the direction. Span refuses an empty range, and Apply works the range out again before
 * deleting it.
 */
#include "platform/textengine/CmdDeleteText.h"

#include "platform/textengine/Selection.h"
#include "platform/textengine/TextBreaks.h"

#include <typeinfo>

namespace Lettrix {

CCmdDeleteText::CCmdDeleteText(int direction) : CCmdEdit(QStringLiteral("Delete")), m_direction(direction < 0 ? -1 : 1) {}

bool CCmdDeleteText::CanMerge(const OCCmd* next) const
{
    const auto* deleting = dynamic_cast<const CCmdDeleteText*>(next);
    // The exact type and the direction must match, so a run of Backspace does not take in a
    // forward Delete.
    return deleting && typeid(*deleting) == typeid(*this) && deleting->m_direction == m_direction
           && ContinuesWith(*deleting);
}

void CCmdDeleteText::rangeToDelete(const CSelection& sel, int& begin, int& end) const
{
    begin = sel.gbegin().GetIndex();
    end = sel.gend().GetIndex();
    if (begin != end)
        return;
    const CStory& story = *sel.GetStory();
    if (m_direction > 0)
        end = NextGraphemeBoundary(story, begin);
    else
        begin = PreviousGraphemeBoundary(story, begin);
}

bool CCmdDeleteText::Span(const CSelection& sel, int& first, int& last) const
{
    int begin = 0;
    int end = 0;
    rangeToDelete(sel, begin, end);
    if (begin == end)
        return false;
    first = sel.GetStory()->GetParagraphIndexAt(begin);
    // Looks up end, not end - 1, because deleting a paragraph end also changes the paragraph after
    // it: if paragraph 0 holds glyphs 0 to 4, deleting [4, 5) spans paragraphs 0 and 1.
    last = sel.GetStory()->GetParagraphIndexAt(end);
    return true;
}

bool CCmdDeleteText::Apply(CStory& story, CSelection& sel)
{
    int begin = 0;
    int end = 0;
    rangeToDelete(sel, begin, end);
    story.Delete(begin, end);
    sel.SetCaret(story.gpos(begin));
    ResetSpellStatus(story, begin, begin);
    return true;
}

} // namespace Lettrix
