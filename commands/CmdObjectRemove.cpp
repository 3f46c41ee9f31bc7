#include "commands/CmdObjectRemove.h"

#include "view/ObjectRemoval.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {
constexpr unsigned kCmdObjectRemoveClearText = 671;
}

CCmdObjectRemove::CCmdObjectRemove(const QString& description, bool selectOnUndo)
    : m_selectOnUndo(selectOnUndo), m_description(description)
{
}

CCmdObjectRemove::CCmdObjectRemove(const CCmdObjectRemove& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_selectOnUndo(other.m_selectOnUndo),
      m_description(other.m_description)
{
    // The records name the original's objects: a copy that kept them would put those back on its undo.
}

CCmdObjectRemove::~CCmdObjectRemove() = default;

QString CCmdObjectRemove::GetDescription(int) const
{
    return m_description.isEmpty() ? LoadResString(kCmdObjectRemoveClearText) : m_description;
}

bool CCmdObjectRemove::CanRepeat(IOCCmdTarget*) const { return false; }

CPtr<OCCmd> CCmdObjectRemove::Clone() const { return MakePtr<CCmdObjectRemove>(*this); }

void CCmdObjectRemove::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(!selection.IsEmpty() && document))
        return;
    if (m_records.empty()) {
        ObjectRemoval::SortForRemoval(selection);
        ObjectRemoval::RecordPositions(selection, m_records);
    }
    document->BroadcastHint(Broadcast::ObjectsRemoving, &selection);
    // From the top down, so that no object still in the list is renumbered by the removal of another.
    const CSelection::ObjectList& objects = selection.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (*it)
            ObjectRemoval::TakeOut(*it);
    }
    document->BroadcastHint(Broadcast::ObjectsRemoved);
}

void CCmdObjectRemove::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(!selection.IsEmpty() && document))
        return;
    ObjectRemoval::RestorePositions(m_records);
    document->BroadcastHint(Broadcast::ObjectsAdded, &selection);
    if (m_selectOnUndo) {
        document->BroadcastHint(Broadcast::SelectionChanging);
        if (CSelection* current = document->GetSelection())
            current->CopyFrom(selection);
        document->BroadcastHint(Broadcast::SelectionChanged);
    }
    selection.UpdateObjectSpreads(false);
}
