#include "commands/CmdUndoEvent.h"

#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "document/UndoEvent.h"

#include <utility>

CCmdUndoEvent::CCmdUndoEvent(std::unique_ptr<CUndoEvent> event, const QString& description, CVantilDoc* document)
    : m_event(std::move(event)), m_description(description),
      m_document(document ? document : m_event ? m_event->GetDocument() : nullptr)
{
    takeSelectionGhosts();
}

CCmdUndoEvent::CCmdUndoEvent(Edit edit, const QString& description, CVantilDoc* document)
    : m_edit(std::move(edit)), m_description(description), m_document(document)
{
}

CCmdUndoEvent::~CCmdUndoEvent() = default;

QString CCmdUndoEvent::GetDescription(int) const { return m_description; }
bool CCmdUndoEvent::IsEdit() const { return true; }
bool CCmdUndoEvent::IsSelectOnly() const { return false; }
bool CCmdUndoEvent::CanUndo() const { return true; }
bool CCmdUndoEvent::CanMerge(const OCCmd*) const { return false; }
bool CCmdUndoEvent::CanClone() const { return false; }

bool CCmdUndoEvent::BaseDo(IOCCmdTarget*)
{
    if (!m_edit)
        return m_event != nullptr;
    // The selection the edit starts from is the one whose ghosts it turns into ordinary objects.
    takeSelectionGhosts();
    const Edit edit = std::exchange(m_edit, nullptr);
    m_event = edit();
    return m_event != nullptr;
}

bool CCmdUndoEvent::Undo()
{
    const bool done = applyEvent();
    if (CSelection* captured = GetCapturedSelection())
        ReghostObjects(*captured);
    return done;
}

bool CCmdUndoEvent::Redo()
{
    if (CSelection* captured = GetCapturedSelection())
        UnghostObjects(*captured);
    return applyEvent();
}

bool CCmdUndoEvent::Merge(OCCmd*)
{
    OCAssertFailed(__FILE__, __LINE__, "CCmdUndoEvent cannot merge");
    return false;
}

CPtr<OCCmd> CCmdUndoEvent::Clone() const
{
    OCAssertFailed(__FILE__, __LINE__, "CCmdUndoEvent cannot be cloned");
    return nullptr;
}

// An event that yields no opposite leaves nothing to flip back to: the step fails from then on.
bool CCmdUndoEvent::applyEvent()
{
    if (!OC_VERIFY(m_event))
        return false;
    m_event = m_event->Apply();
    return m_event != nullptr;
}

// The ghosts of the document's current selection become ordinary objects now and ghosts again on undo.
void CCmdUndoEvent::takeSelectionGhosts()
{
    if (!m_document || !m_document->GetSelection())
        return;
    UnghostObjects(*m_document->GetSelection());
    CaptureSelection(*m_document->GetSelection());
}
