/*
 * Turns recorded positions back into objects in the document. Apply first reinserts everything,
 * then tells listeners, then settles the selection, and last builds the opposite from the objects
 * now in place. The removal itself is done elsewhere; this event needs the positions recorded
 * before it happens.
 */
#include "view/UndoRem.h"

#include "view/ObjectRemoval.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "view/ActiveViewLink.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"
#include "view/UndoAdd.h"

CUndoRem::CUndoRem(const CSelection& selection) : CUndoEvent(selection.GetDocument(), selection.GetSpreadIndex())
{
    Record(selection);
}

CUndoRem::CUndoRem(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex) {}

void CUndoRem::RecordObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    // Reads the layer link and parent the object has at this moment, so record it while it is
    // still in its place.
    m_positions.push_back(MakePtr<CObjectPosition>(object, object->GetLayerLink(),
                                                   object->GetParent()));
}

std::unique_ptr<CUndoEvent> CUndoRem::Apply()
{
    CVantilDoc* document = GetDocument();
    CObjectsEditHint restoredHint(document, CObjectsEditHint::Reinserted);
    std::vector<CPtr<CBaseDo>> restored;
    ObjectRemoval::RestorePositions(m_positions);
    for (const CPtr<CObjectPosition>& position : m_positions) {
        restoredHint.AddObject(position->GetObject());
        restored.push_back(position->GetObject());
    }
    // The objects have been put back even here; only the hints and selection are left out, and the
    // opposite is empty.
    if (!document) {
        m_positions.clear();
        return std::make_unique<CUndoAdd>(document, GetSpreadIndex());
    }
    document->BroadcastHint(Broadcast::ObjectsEditedHint, &restoredHint);
    m_positions.clear();

    // A selection of its own, apart from the user's: it names the restored objects for the
    // broadcast and the opposite, even when the current selection ends up empty.
    CSelection back(document);
    for (const CPtr<CBaseDo>& object : restored)
        back.AddObjectOnSpread(object, GetSpreadIndex());

    document->BroadcastHint(Broadcast::SelectionChanging);
    CSelection* current = document->GetSelection();
    if (m_selectionFlag) {
        current->SetObjects(restored, GetSpreadIndex());
    } else {
        // Restored objects are selected only where the user can see them.
        current->RemoveAll();
        // The first test keeps an event without a spread (-1) from matching a shown index that is
        // also negative.
        if (GetSpreadIndex() >= 0 && GetSpreadIndex() == ActiveViewLink::ShownSpreadIndex())
            current->CopyFrom(back);
    }
    document->BroadcastHint(Broadcast::ObjectsAdded, &back);
    document->BroadcastHint(Broadcast::SelectionChanged);
    document->BroadcastHint(Broadcast::PhotoChanged);
    back.UpdateObjectSpreads(false);

    auto opposite = std::make_unique<CUndoAdd>(back);
    // Handed on so that the opposite event carries the same selection choice.
    opposite->SetSelectionFlag(m_selectionFlag);
    return opposite;
}
