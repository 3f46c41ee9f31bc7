/*
 * Sets the alignment of a story's first layout and, if asked, of the selected paragraphs. Apply
 * records the story, the layout and the layout's old alignment; Undo and Redo let CCmdEdit do its
 * part first and then set the layout's alignment themselves.
 */
#include "platform/textengine/CmdFormatLayout.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Selection.h"

namespace Lettrix {

CCmdFormatLayout::CCmdFormatLayout(int align, bool alsoParagraphs)
    : CCmdEdit(QStringLiteral("Format Paragraph")), m_align(align), m_alsoParagraphs(alsoParagraphs)
{
}

bool CCmdFormatLayout::Span(const CSelection& sel, int& first, int& last) const
{
    const CStory* story = sel.GetStory();
    if (!story || !story->GetFirstLayout() || m_align < Align::Left || m_align > Align::ForceJustify)
        return false;
    const int begin = sel.gbegin().GetIndex();
    first = story->GetParagraphIndexAt(begin);
    last = story->GetParagraphIndexAt(sel.empty() ? begin : sel.gend().GetIndex() - 1);
    return true;
}

bool CCmdFormatLayout::Apply(CStory& story, CSelection& sel)
{
    int first = 0;
    int last = 0;
    if (!Span(sel, first, last))
        return false;
    m_story = CPtr<CStory>(&story);
    m_layout = story.GetFirstLayout();
    // Must be read before the new alignment is set, since Undo has no other record of it.
    m_oldAlign = m_layout->GetArtisticAlign();
    m_layout->SetArtisticAlign(m_align);
    if (m_alsoParagraphs)
        story.ApplyParaDelta(first, last, *Delta(ParaIntAlign, m_align));
    return true;
}

bool CCmdFormatLayout::Undo()
{
    if (!CCmdEdit::Undo())
        return false;
    // m_layout is a plain pointer, so it is used only while it is still the story's first layout;
    // if another has taken that place, its alignment is left alone.
    if (m_story && m_layout == m_story->GetFirstLayout())
        m_layout->SetArtisticAlign(m_oldAlign);
    return true;
}

bool CCmdFormatLayout::Redo()
{
    if (!CCmdEdit::Redo())
        return false;
    if (m_story && m_layout == m_story->GetFirstLayout())
        m_layout->SetArtisticAlign(m_align);
    return true;
}

} // namespace Lettrix
