/*
 * Walks the paragraphs that Span reports and gives VisitParagraph the part of the selection inside
 * each.
 */
#include "platform/textengine/CmdFormatAll.h"

#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

#include <algorithm>

namespace Lettrix {

bool CCmdFormatAll::Apply(CStory& story, CSelection& sel)
{
    int first = 0;
    int last = 0;
    if (!Span(sel, first, last))
        return false;
    const int begin = sel.gbegin().GetIndex();
    const int end = sel.empty() ? begin : sel.gend().GetIndex();
    bool changed = false;
    for (int p = first; p <= last && p < story.GetParagraphCount(); ++p) {
        const CParagraph* paragraph = story.GetParagraph(p);
        const int from = std::max(begin, paragraph->GetStart());
        // For a selection [3, 12) and a paragraph of 4 glyphs starting at 5, the visit gets [5,
        // 9).
        const int to = std::min(end, paragraph->GetStart() + paragraph->size());
        // The call stands left of the || so that it still runs after an earlier paragraph has
        // changed.
        changed = VisitParagraph(story, p, from, std::max(from, to)) || changed;
    }
    return changed;
}

} // namespace Lettrix
