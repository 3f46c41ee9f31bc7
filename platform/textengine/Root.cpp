/*
 * Keeps the stories of a document together with the current selection and brings their spelling
 * and layout up to date. A story belongs to one root at a time, and Append and Remove keep the
 * list and the story's pointer back to its root in step. Selection changes go out as events,
 * except while a move is open, when a selection can be set aside and restored silently. The two
 * update methods take the recursive lock themselves; most others rely on the caller holding it.
 */
#include "platform/textengine/Root.h"

#include "platform/fonts/FontMap.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Spell.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/StyleSheet.h"

#include <algorithm>

namespace Lettrix {

// The style sheet is built from m_language, so that member has to stay declared before
// m_styleSheet in the class.
CRoot::CRoot(CFactory* factory, const CUnit& unit)
    : m_factory(factory),
      m_unit(unit),
      m_language(LanguageCode::EnglishUK),
      m_styleSheet(std::make_unique<CStyleSheet>(unit, factory, m_language))
{
}

CRoot::~CRoot()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_current = nullptr;
    m_movingSelection = nullptr;
    // Stories are counted and may outlive the root, so their pointer back to it is cleared.
    for (const auto& story : m_stories)
        story->m_root = nullptr;
}

void CRoot::Append(CStory* story)
{
    if (!story || std::find(m_stories.begin(), m_stories.end(), story) != m_stories.end())
        return;
    // Leaves the old root before joining this one, so that no two roots list the same story.
    if (story->m_root && story->m_root != this)
        story->m_root->Remove(story);
    story->m_root = this;
    m_stories.emplace_back(story);
    if (m_movingSelection && m_movingSelection->GetStory() == story) {
        // A selection made current in the meantime wins over the one that was set aside.
        if (!m_current)
            m_current = m_movingSelection;
        m_movingSelection = nullptr;
    }
}

void CRoot::Remove(CStory* story)
{
    const auto it = std::find(m_stories.begin(), m_stories.end(), story);
    if (it == m_stories.end())
        return;
    if (m_current && m_current->GetStory() == story) {
        if (m_moves > 0)
            m_movingSelection = m_current;
        m_current = nullptr;
    }
    // Holds a reference across the erase, as the list's may be the last one and the story is still
    // written to afterwards.
    const CPtr<CStory> keep = *it;
    m_stories.erase(it);
    story->m_root = nullptr;
}

int CRoot::size() const
{
    return static_cast<int>(std::count_if(m_stories.begin(), m_stories.end(),
                                          [](const CPtr<CStory>& s) { return !s->IsTemporary(); }));
}

void CRoot::EndMove()
{
    // Moves nest: with two open, the first EndMove lowers the count to 1 and returns, and the
    // second settles the selection. An unmatched call changes nothing.
    if (m_moves <= 0 || --m_moves > 0)
        return;
    // The story did not come back: its selection is gone now.
    if (m_movingSelection) {
        m_movingSelection = nullptr;
        if (!m_current)
            m_events.Raise(EventId::Selection, static_cast<CSelection*>(nullptr));
    }
}

void CRoot::Reinit()
{
    // Cleared ahead of the loop, since Remove would otherwise set the selection aside when a move
    // is open.
    m_current = nullptr;
    m_movingSelection = nullptr;
    while (!m_stories.empty())
        Remove(m_stories.back());
    m_styleSheet->Reset(m_language);
}

void CRoot::MakeValid()
{
    const CStyleSheet& sheet = *m_styleSheet;
    for (const auto& story : m_stories) {
        for (int p = 0; p < story->GetParagraphCount(); ++p) {
            const CParagraph* para = story->GetParagraph(p);
            if (!para->GetParaAtts())
                story->SetParaAtts(p, sheet.GetDefaultParaAtts());
            for (int i = 0; i < para->size(); ++i) {
                if (!para->Glyphs()[i].GetAtts())
                    story->SetGlyphAtts(para->GetStart() + i, sheet.GetDefaultGlyphAtts());
            }
        }
    }
}

void CRoot::SetCurrentSelection(CSelection* selection)
{
    if (selection && !OC_VERIFY(selection->GetStory() && selection->GetStory()->GetRoot() == this))
        return;
    // Dropped even when the selection passed is already current, so a story coming back cannot
    // bring the old one with it.
    m_movingSelection = nullptr;
    if (m_current.get() == selection)
        return;
    m_current = selection;
    m_events.Raise(EventId::Selection, selection);
}

CImporter& CRoot::GetImporter()
{
    // Made on first use and then kept. Without a factory, a temporary default one makes it.
    if (!m_importer)
        m_importer = m_factory ? m_factory->NewImporter(this) : CFactory().NewImporter(this);
    return *m_importer;
}

CExporter& CRoot::GetExporter()
{
    if (!m_exporter)
        m_exporter = m_factory ? m_factory->NewExporter(this) : CFactory().NewExporter(this);
    return *m_exporter;
}

} // namespace Lettrix

namespace Lettrix {

void CRoot::SetSpellChecker(CSpell* spell)
{
    m_spell = spell;
}

void CRoot::SetFontMap(OCFontMap* map)
{
    m_fontMap = map;
}

void CRoot::FastUpdate()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CStory* story = m_current ? m_current->GetStory() : nullptr;
    if (!story)
        return;
    // Checked first: the status marks change glyph sets, and composing after them shapes each paragraph once.
    story->SpellCheck();
    for (int i = 0; i < story->GetLayoutCount(); ++i) {
        if (CLayout* layout = story->GetLayout(i))
            layout->Compose();
    }
}

void CRoot::FullUpdate(bool)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Works on a counted copy, so the loop stays valid and its stories stay alive if the root's
    // list changes during checking or composing.
    const std::vector<CPtr<CStory>> stories = m_stories;
    for (const auto& story : stories) {
        story->SpellCheck();
        for (int i = 0; i < story->GetLayoutCount(); ++i) {
            if (CLayout* layout = story->GetLayout(i))
                layout->Compose();
        }
    }
}

} // namespace Lettrix
