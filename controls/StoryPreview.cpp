/*
 * Builds a small text sample (story, layout, column and selection) and edits it directly, with or
 * without a root to hold it. Attach, Rebuild and SetRoot each go through CreateStory and then
 * OnStoryCreated, where a subclass fills the sample. The edits work on paragraph or glyph indexes
 * and leave the selection on what they touched, which is where the next InsertText writes. Layout
 * is put off until ComposeColumn is called.
 */
#include "controls/StoryPreview.h"

#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

#include <algorithm>
#include <vector>

StoryPreview::StoryPreview() = default;

StoryPreview::~StoryPreview() { ReleaseStory(); }

void StoryPreview::Attach(Lettrix::CRoot* root)
{
    if (m_attached)
        return;
    CreateStory(root);
    OnStoryCreated();
    m_attached = true;
}

void StoryPreview::Rebuild()
{
    // ReleaseStory drops the sample but leaves m_root as it is, so the next line can build in the
    // same root.
    ReleaseStory();
    CreateStory(m_root);
    OnStoryCreated();
}

void StoryPreview::SetRoot(Lettrix::CRoot* root)
{
    if (!m_attached && root) {
        Attach(root);
        return;
    }
    if (root == m_root)
        return;
    // Must run while m_root is still the old root, since that is the one the story is removed
    // from.
    ReleaseStory();
    m_root = root;
    // After null the sample is gone but m_attached stays set, so a later root is taken up by the
    // lines below and not through Attach.
    if (!root)
        return;
    CreateStory(root);
    OnStoryCreated();
}

Lettrix::CFactory* StoryPreview::GetFactory() const { return m_root ? m_root->GetFactory() : nullptr; }

void StoryPreview::CreateStory(Lettrix::CRoot* root)
{
    m_root = root;
    Lettrix::CFactory* factory = GetFactory();
    // Without a root there is no factory either; the story is then made directly and belongs to no
    // root.
    m_story = factory ? factory->NewStory(root) : MakePtr<Lettrix::CStory>(root);
    // Marked before the story joins the root, so the root does not hold it as an ordinary story
    // even briefly.
    m_story->SetIsTemporary(true);
    if (root) {
        const Lettrix::StoryRootLock lock(*root);
        root->Append(m_story.get());
    }
    m_layout = MakePtr<Lettrix::CLayout>();
    m_story->Append(m_layout.get());
    m_column = MakePtr<Lettrix::CColumn>();
    m_layout->Insert(0, m_column);
    m_selection = factory ? factory->NewSelection(m_story.get()) : MakePtr<Lettrix::CSelection>(m_story.get());
}

void StoryPreview::ReleaseStory()
{
    if (m_root && m_story) {
        const Lettrix::StoryRootLock lock(*m_root);
        m_root->Remove(m_story.get());
    }
    // The parts go in the reverse of the order they were made: the selection and column refer to
    // the story and layout dropped after them.
    m_selection = nullptr;
    m_column = nullptr;
    m_layout = nullptr;
    m_story = nullptr;
}

void StoryPreview::InsertText(const QString& text)
{
    if (!m_story || !m_selection)
        return;
    const int begin = m_selection->gbegin().GetIndex();
    const int end = m_selection->gend().GetIndex();
    // Inserted text takes the attributes of the text it follows (the first glyph's at the start).
    const CPtr<Lettrix::CGlyphAtts> atts = m_story->GetGlyph(std::max(begin - 1, 0)).GetAtts();
    // When the selection starts at 0, the glyph that supplied the attributes is itself deleted
    // here, so they had to be read first.
    if (end > begin)
        m_story->Delete(begin, end);
    const Lettrix::CGlyphString typed(text);
    std::vector<Lettrix::CGlyph> glyphs;
    for (Lettrix::CGlyph glyph : typed.Glyphs()) {
        // The story has an end of its own; a second one must not be inserted into its middle.
        if (glyph.GetKind() == Lettrix::CGlyph::StoryEnd)
            continue;
        glyph.SetAtts(atts);
        glyphs.push_back(glyph);
    }
    // Empty text only deletes the selection, and the caret stays at begin.
    const int after = glyphs.empty() ? begin : m_story->Insert(begin, glyphs);
    m_selection->SetRange(m_story->gpos(after), m_story->gpos(after));
}

void StoryPreview::SetText(const QString& text)
{
    if (!m_story)
        return;
    m_story->SetText(text);
    // The old selection may lie beyond the end of the new text, so it goes back to the start.
    if (m_selection)
        m_selection->SetRange(m_story->gpos(0), m_story->gpos(0));
}

int StoryPreview::lastParagraph() const { return m_story ? m_story->GetParagraphCount() - 1 : -1; }

void StoryPreview::ApplyParaDelta(const Lettrix::CParaAttsDelta& delta, int first, int last)
{
    if (!m_story)
        return;
    first = std::clamp(first, 0, lastParagraph());
    // Clamped from first up, so the range is never reversed: in a story of three paragraphs 1..9
    // becomes 1..2, and a last below first becomes first alone.
    last = std::clamp(last, first, lastParagraph());
    m_story->ApplyParaDelta(first, last, delta);
    const Lettrix::CParagraph* to = m_story->GetParagraph(last);
    // The selection is made and dropped together with the story, so the check of m_story covers
    // both.
    m_selection->SetRange(m_story->GetParagraph(first)->gbegin(), to->gend());
}

void StoryPreview::ApplyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta, int first, int last)
{
    if (!m_story)
        return;
    first = std::clamp(first, 0, lastParagraph());
    last = std::clamp(last, first, lastParagraph());
    const Lettrix::CParagraph* from = m_story->GetParagraph(first);
    const Lettrix::CParagraph* to = m_story->GetParagraph(last);
    // The paragraph ends are included: a paragraph's size and spacing follow its end's attributes.
    m_story->ApplyGlyphDelta(from->GetStart(), to->GetStart() + to->size(), delta);
    m_selection->SetRange(from->gbegin(), to->gend());
}

void StoryPreview::ApplyParaDeltaToAll(const Lettrix::CParaAttsDelta& delta) { ApplyParaDelta(delta, 0, lastParagraph()); }
void StoryPreview::ApplyGlyphDeltaToAll(const Lettrix::CGlyphAttsDelta& delta) { ApplyGlyphDelta(delta, 0, lastParagraph()); }
void StoryPreview::ApplyParaDeltaToFirst(const Lettrix::CParaAttsDelta& delta) { ApplyParaDelta(delta, 0, 0); }
void StoryPreview::ApplyGlyphDeltaToFirst(const Lettrix::CGlyphAttsDelta& delta) { ApplyGlyphDelta(delta, 0, 0); }
void StoryPreview::ApplyParaDeltaToLast(const Lettrix::CParaAttsDelta& delta)
{
    ApplyParaDelta(delta, lastParagraph(), lastParagraph());
}
void StoryPreview::ApplyGlyphDeltaToLast(const Lettrix::CGlyphAttsDelta& delta)
{
    ApplyGlyphDelta(delta, lastParagraph(), lastParagraph());
}

void StoryPreview::ComposeColumn()
{
    if (!m_column)
        return;
    // Held by pointer because the lock is needed only with a root, yet must last until the
    // composing below is done.
    std::unique_ptr<Lettrix::StoryRootLock> lock;
    if (m_root)
        lock = std::make_unique<Lettrix::StoryRootLock>(*m_root);
    // Only when an edit uncomposed it: a second pass over a composed column would lay it out again.
    m_column->Compose(false);
}
