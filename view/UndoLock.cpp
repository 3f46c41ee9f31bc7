/*
 * Saves and restores one flag per object. Apply announces the edit, swaps each object's present
 * bit into the opposite event while setting the recorded one, then announces the end; without a
 * document the bits are still set, but nothing is broadcast.
 */
#include "view/UndoLock.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"

CUndoLock::CUndoLock(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex) {}

void CUndoLock::RecordObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    m_objects.push_back(object);
    m_locked.push_back(object->HasFlag(CBaseDo::kFlagLockedPosition) ? 1 : 0);
}

std::unique_ptr<CUndoEvent> CUndoLock::Apply()
{
    CVantilDoc* document = GetDocument();
    if (document) {
        document->BroadcastHint(Broadcast::ObjectsEditing);
    }
    auto opposite = std::make_unique<CUndoLock>(document, GetSpreadIndex());
    for (size_t i = 0; i < m_objects.size(); ++i) {
        // Reads the bit as it is now, so it has to precede SetFlag.
        opposite->RecordObject(m_objects[i]);
        m_objects[i]->SetFlag(CBaseDo::kFlagLockedPosition, m_locked[i] != 0);
    }
    if (document) {
        document->BroadcastHint(Broadcast::ObjectsEdited);
    }
    m_objects.clear();
    m_locked.clear();
    return opposite;
}
