/*
 * Walks text from the root down to runs, each level handing its parts to the next through virtual
 * calls, so an override at one level sees what the levels above pass down. Paragraph and range
 * walks both end in VisitRun, which does nothing in the base class. The font collector overrides
 * just that last step and gathers faces across successive visits.
 */
#include "platform/textengine/VisitorLogical.h"

#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

#include <algorithm>

namespace Lettrix {

void CVisitorLogical::VisitRoot(CRoot& root)
{
    // A copy: a visitor may take stories out of the root as it goes.
    const std::vector<CPtr<CStory>> stories = root.GetStories();
    for (const auto& story : stories) {
        if (!story->IsTemporary())
            VisitStory(*story);
    }
}

void CVisitorLogical::VisitStory(CStory& story)
{
    for (int p = 0; p < story.GetParagraphCount(); ++p)
        VisitParagraph(*story.GetParagraph(p));
}

void CVisitorLogical::VisitParagraph(CParagraph& paragraph)
{
    const CStory* story = paragraph.GetStory();
    // The end position is made by the story from an index, since it lies one past this paragraph's
    // last glyph.
    VisitRun(paragraph.gbegin(), story->gpos(paragraph.GetStart() + paragraph.size()));
}

void CVisitorLogical::VisitSelection(CSelection& sel) { VisitRange(sel.gbegin(), sel.gend()); }

void CVisitorLogical::VisitSelectionSmart(CSelection& sel) { VisitRange(sel.gbegin(), sel.gend_smart()); }

void CVisitorLogical::VisitRange(const CLogPos& begin, const CLogPos& end)
{
    const CStory* story = begin.GetStory();
    // A missing story, ends in different stories and an empty or reversed range all visit nothing.
    if (!story || end.GetStory() != story || end <= begin)
        return;
    int at = begin.GetIndex();
    const int stop = end.GetIndex();
    while (at < stop) {
        const CParagraph* para = story->GetParagraph(story->GetParagraphIndexAt(at));
        // Cuts at whichever comes first, the paragraph's end or the range's. With paragraphs [0,
        // 5) and [5, 9), the range [3, 7) gives the runs [3, 5) and [5, 7).
        const int paraEnd = std::min(stop, para->GetStart() + para->size());
        VisitRun(story->gpos(at), story->gpos(paraEnd));
        at = paraEnd;
    }
}

void CVisitorLogical::VisitRun(const CLogPos&, const CLogPos&) {}

void CVisitorLogical::VisitSelectionAtts(CSelection&) {}

void CVisitorLogical::ApplyGlyphDelta(const CLogPos& first, const CLogPos& end, const CGlyphAttsDelta& delta)
{
    if (!OC_VERIFY(!IsConst() && first.GetStory()))
        return;
    first.GetStory()->ApplyGlyphDelta(first.GetIndex(), end.GetIndex(), delta);
}

void CVAddFontsUsed::VisitRun(const CLogPos& first, const CLogPos& end)
{
    const CStory* story = first.GetStory();
    const CGlyphAtts* last = nullptr;
    for (int i = first.GetIndex(); i < end.GetIndex(); ++i) {
        const CGlyphAtts* atts = story->GetGlyph(i).GetAtts().get();
        // Neighbouring glyphs often share one attribute set, so comparing pointers skips the
        // search; a different set with the same face is still caught by the find below.
        if (!atts || atts == last)
            continue;
        last = atts;
        const Face face{atts->Get(GlyphStringFace), atts->Get(GlyphIntWeight), atts->Get(GlyphBoolItalic)};
        if (std::find(m_faces.begin(), m_faces.end(), face) == m_faces.end())
            m_faces.push_back(face);
    }
}

} // namespace Lettrix
