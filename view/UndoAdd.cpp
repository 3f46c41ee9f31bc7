/*
 * Takes the recorded objects out of the document while building the event that brings them back.
 * Applying halts rendering, announces the removal, records what will leave, takes the objects out,
 * then announces the result, updates text wrap and lets the redraw run. A temporary selection
 * carries the objects through the notices, apart from the document's own selection.
 */
#include "view/UndoAdd.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"
#include "view/SelectionRemoval.h"
#include "view/UndoRem.h"
#include "render/ViewRedrawHint.h"

CUndoAdd::CUndoAdd(const CSelection& selection) : CUndoEvent(selection.GetDocument(), selection.GetSpreadIndex())
{
    Record(selection);
}

CUndoAdd::CUndoAdd(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex) {}

void CUndoAdd::RecordObject(const CPtr<CBaseDo>& object)
{
    // Null is dropped here because applying dereferences the entries.
    if (object)
        m_objects.push_back(object);
}

std::unique_ptr<CUndoEvent> CUndoAdd::Apply()
{
    CVantilDoc* document = GetDocument();
    // Without a document the opposite is empty and the recorded list stays as it was.
    if (!document)
        return std::make_unique<CUndoRem>(document, GetSpreadIndex());
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    document->BroadcastHint(Broadcast::Redraw, &stop);

    CSelection removed(document);
    removed.ReplaceAll(m_objects, GetSpreadIndex());
    document->BroadcastHint(Broadcast::SelectionChanging);
    document->BroadcastHint(Broadcast::ObjectsRemoving, &removed);

    // Only what really leaves is recorded: an object its container keeps must not come back a second time.
    auto opposite = std::make_unique<CUndoRem>(document, removed.GetSpreadIndex());
    for (const CPtr<CBaseDo>& object : removed.GetObjects()) {
        if (SelectionRemoval::CanTakeOut(*object))
            opposite->RecordObject(object);
    }
    if (!m_selectionFlag)
        document->GetSelection()->RemoveAll();

    // Last first, so that the indexes of objects still to go stay as recorded.
    SelectionRemoval::TouchedSpreads spreads;
    // With objects at indexes 3, 4 and 5, taking 5 first leaves 3 and 4 in place; taking 3 first
    // would move the next one down to 3.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        spreads.Add(**it);
        SelectionRemoval::TakeOut(*document, *it, GetSpreadIndex());
    }
    // The event is spent: applying it again would find no objects to take out.
    m_objects.clear();

    document->BroadcastHint(Broadcast::ObjectsRemoved, &removed);
    document->BroadcastHint(Broadcast::SelectionChanged);
    spreads.UpdateTextWrap();
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
    opposite->SetSelectionFlag(m_selectionFlag);
    return opposite;
}
