/*
 * Both commands replace the selection through replaceSelection, then reset the spelling status
 * from the old start to the new caret. They differ in their glyphs: typed text takes the
 * selection's attributes, while a story's text keeps its own and brings its paragraph attributes
 * along.
 */
#include "platform/textengine/CmdInsertText.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"

#include <typeinfo>

namespace Lettrix {

namespace {

// Inserted text must not carry a spelling result from where its attributes came from, so the
// status is set to 0. Null attributes stay null.
CPtr<CGlyphAtts> uncheckedAtts(const CPtr<CGlyphAtts>& atts)
{
    const auto unchecked = CGlyphAttsDelta::Make();
    unchecked->Add(GlyphIntSpellStatus, 0);
    return atts ? atts->ApplyToCopy(*unchecked) : atts;
}

// Replaces the selection by glyphs and puts the caret after them.
bool replaceSelection(CStory& story, CSelection& sel, std::vector<CGlyph> glyphs,
                      const std::vector<CPtr<CParaAtts>>& paraAtts)
{
    const int begin = sel.gbegin().GetIndex();
    const int end = sel.gend().GetIndex();
    // Empty text over a selection still goes on and deletes it; only with nothing to delete either
    // is there no change.
    if (glyphs.empty() && begin == end)
        return false;
    story.Delete(begin, end);
    const int after = story.Insert(begin, glyphs, paraAtts);
    sel.SetCaret(story.gpos(after));
    return true;
}

} // namespace

CCmdInsertText::CCmdInsertText(const QString& text) : CCmdInsertText(CGlyphString(text)) {}

CCmdInsertText::CCmdInsertText(CGlyphString text) : CCmdEdit(QStringLiteral("Typing")), m_text(std::move(text)) {}

bool CCmdInsertText::CanMerge(const OCCmd* next) const
{
    const auto* typed = dynamic_cast<const CCmdInsertText*>(next);
    return typed && typeid(*typed) == typeid(*this) && ContinuesWith(*typed);
}

bool CCmdInsertText::Apply(CStory& story, CSelection& sel)
{
    // Taken before replaceSelection, which deletes the selected text and moves the caret.
    const CPtr<CGlyphAtts> atts = uncheckedAtts(sel.GetGlyphAtts());
    std::vector<CGlyph> glyphs;
    glyphs.reserve(m_text.size());
    for (const CGlyph& g : m_text.Glyphs()) {
        // A text of nothing but StoryEnd glyphs therefore counts as empty, and at a caret Apply
        // returns false.
        if (g.GetKind() == CGlyph::StoryEnd)
            continue;
        glyphs.push_back(g);
        glyphs.back().SetAtts(atts);
    }
    const int begin = sel.gbegin().GetIndex();
    if (!replaceSelection(story, sel, std::move(glyphs), {}))
        return false;
    ResetSpellStatus(story, begin, sel.GetCaret().GetIndex());
    return true;
}

CCmdInsertStory::CCmdInsertStory(const CStory& story) : CCmdEdit(QStringLiteral("Insert Text")) { SetStory(story); }

CCmdInsertStory::CCmdInsertStory(QString description) : CCmdEdit(std::move(description)) {}

void CCmdInsertStory::SetStory(const CStory& story)
{
    // Cleared first, so that a further call replaces the stored text instead of adding to it.
    m_glyphs.clear();
    m_paraAtts.clear();
    const int count = story.GetClientGlyphCount();
    m_glyphs.reserve(count);
    for (int i = 0; i < count; ++i) {
        m_glyphs.push_back(story.GetGlyph(i));
        m_glyphs.back().SetAtts(uncheckedAtts(m_glyphs.back().GetAtts()));
    }
    for (int p = 0; p < story.GetParagraphCount(); ++p)
        m_paraAtts.push_back(story.GetParagraph(p)->GetParaAtts());
}

bool CCmdInsertStory::Apply(CStory& story, CSelection& sel)
{
    const int begin = sel.gbegin().GetIndex();
    // The glyphs are passed by value, so the stored ones remain for another Apply.
    if (!replaceSelection(story, sel, m_glyphs, m_paraAtts))
        return false;
    ResetSpellStatus(story, begin, sel.GetCaret().GetIndex());
    return true;
}

} // namespace Lettrix
