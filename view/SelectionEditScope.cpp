/*
 * Wraps an edit of the selected objects between a constructor and a destructor. The constructor
 * stops rendering, opens the command group, announces the edit and may record the present state;
 * the destructor announces the end and closes the group. Without a document both do nothing.
 */
#include "view/SelectionEditScope.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"
#include "view/UndoEdit.h"
#include "render/ViewRedrawHint.h"

#include <memory>

CSelectionEditScope::CSelectionEditScope(CVantilDoc* document, const QString& description)
    : m_document(document)
{
    if (!m_document)
        return;
    CSelection* selection = m_document->GetSelection();
    // Remembered so that ObjectsEdited is sent exactly when ObjectsEditing was, even if the edit
    // empties the selection.
    m_hadObjects = selection && !selection->IsEmpty();
    if (m_hadObjects) {
        CViewRedrawHint stop(CViewRedrawHint::kStopRender);
        m_document->BroadcastHint(Broadcast::Redraw, &stop);
    }
    m_group.emplace(m_document);
    if (!m_hadObjects)
        return;
    m_document->BroadcastHint(Broadcast::ObjectsEditing, selection);
    // The state before the edit, as the group's first step: undone last, after whatever the edit submits.
    if (!description.isEmpty())
        m_document->DoEdit([selection] { return std::unique_ptr<CUndoEvent>(std::make_unique<CUndoEdit>(*selection)); },
                           description);
}

CSelectionEditScope::~CSelectionEditScope()
{
    if (!m_document)
        return;
    if (m_hadObjects)
        m_document->BroadcastHint(Broadcast::ObjectsEdited, m_document->GetSelection());
    // Closed after the broadcast, which therefore still falls inside the group.
    m_group.reset();
}
