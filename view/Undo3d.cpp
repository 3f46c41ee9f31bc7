/*
 * Swaps a 3-D rotation container's angles and depth with the recorded ones. Applying first
 * captures the present values in a new event, so undo and redo run through the same code. With a
 * document, an editing notice goes out before the change and an edited notice after it.
 */
#include "view/Undo3d.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"

CUndo3d::CUndo3d(const CSelection& selection) : CUndoEvent(selection.GetDocument(), selection.GetSpreadIndex())
{
    Record(selection);
}

CUndo3d::CUndo3d(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex) {}

void CUndo3d::RecordObject(const CPtr<CBaseDo>& object)
{
    const IRotation3d* rotation = AsRotation3d(object.get());
    if (!rotation)
        return;
    // An object rejected above leaves the earlier record untouched.
    m_object = object;
    m_angles = rotation->GetRotation();
    m_depth = rotation->GetDepth();
}

std::unique_ptr<CUndoEvent> CUndo3d::Apply()
{
    CVantilDoc* document = GetDocument();
    if (document) {
        document->BroadcastHint(Broadcast::ObjectsEditing);
    }
    auto opposite = std::make_unique<CUndo3d>(document, GetSpreadIndex());
    // Has to precede the setters, or the opposite would hold the restored values.
    opposite->RecordObject(m_object);
    if (IRotation3d* rotation = AsRotation3d(m_object.get())) {
        rotation->SetRotation(m_angles);
        rotation->SetDepth(m_depth);
    }
    if (document) {
        document->BroadcastHint(Broadcast::ObjectsEdited);
    }
    return opposite;
}
