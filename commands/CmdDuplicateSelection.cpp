#include "commands/CmdDuplicateSelection.h"

#include "commands/CmdUndoEvent.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"
#include "view/UndoAdd.h"

CCmdDuplicateSelection::CCmdDuplicateSelection(CVantilDoc* document, int spreadIndex, const QString& description)
    : m_document(document), m_spread(spreadIndex), m_description(description)
{
}

CCmdDuplicateSelection::~CCmdDuplicateSelection() = default;

QString CCmdDuplicateSelection::GetDescription(int) const { return m_description; }
bool CCmdDuplicateSelection::IsEdit() const { return true; }
bool CCmdDuplicateSelection::IsSelectOnly() const { return false; }
bool CCmdDuplicateSelection::CanMerge(const OCCmd*) const { return false; }
bool CCmdDuplicateSelection::CanClone() const { return false; }

bool CCmdDuplicateSelection::BaseDo(IOCCmdTarget*)
{
    CSelection* current = m_document ? m_document->GetSelection() : nullptr;
    if (!current || current->IsEmpty() || m_added)
        return false;
    const CPoint reference = current->GetReferencePoint();
    m_document->BroadcastHint(Broadcast::SelectionChanging, current);
    const CSelection::ObjectList originals = current->GetObjects();
    current->RemoveAll();
    std::vector<CPtr<CBaseDo>> sources;
    std::vector<CPtr<CBaseDo>> copies;
    for (const CPtr<CBaseDo>& object : originals) {
        CPtr<CBaseDo> copy = object ? object->Clone() : nullptr;
        if (!copy)
            continue;
        // A copy is an object of its own: the document gives it an "ID" and an "AnimationID" of its own.
        copy->ClearIDs();
        m_document->AddObject(copy, m_spread);
        current->AddObjectOnSpread(copy, m_spread);
        sources.push_back(object);
        copies.push_back(copy);
    }
    // Connectors copied with their ends join the copies, not the objects they came from.
    m_document->ReconnectCopiedConnectors(sources, copies);
    // The copies turn about the point the originals would have turned about.
    current->SetReferencePoint(reference);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, current);
    m_added = MakePtr<CCmdUndoEvent>(std::make_unique<CUndoAdd>(*current), m_description, m_document);
    m_document->BroadcastHint(Broadcast::SelectionChanged, current);
    return true;
}

bool CCmdDuplicateSelection::Undo() { return m_added && m_added->Undo(); }

bool CCmdDuplicateSelection::Redo() { return m_added && m_added->Redo(); }
