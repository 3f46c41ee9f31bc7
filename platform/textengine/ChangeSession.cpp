/*
 * Detects edits by comparing the story's change count at construction with the one at Complete,
 * and raises the events only if it moved. The destructor calls Complete, so leaving the scope is
 * enough.
 */
#include "platform/textengine/ChangeSession.h"

#include "platform/textengine/Events.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

namespace Lettrix {

CChangeSession::CChangeSession(CSelection& sel, int kind) : m_selection(&sel), m_story(sel.GetStory()), m_kind(kind)
{
    if (m_story)
        m_changesBefore = m_story->GetChangeCount();
}

CChangeSession::~CChangeSession() { Complete(); }

void CChangeSession::Complete()
{
    if (m_complete)
        return;
    // Set before the events are raised, so that a listener that calls Complete again does not
    // raise them twice.
    m_complete = true;
    CRoot* root = m_story ? m_story->GetRoot() : nullptr;
    if (!root || m_story->GetChangeCount() == m_changesBefore)
        return;
    CTextChangedEvent changed;
    changed.kind = m_kind;
    changed.selection = m_selection->Clone();
    root->GetEventRouter().Raise(EventId::TextChanged, &changed);
    if (m_selection->IsCurrent())
        root->GetEventRouter().Raise(EventId::Selection, m_selection.get());
}

} // namespace Lettrix
