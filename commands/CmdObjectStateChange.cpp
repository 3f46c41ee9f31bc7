#include "commands/CmdObjectStateChange.h"

#include "animation/StateDo.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kDescription = 288;   // "State"

} // namespace

CCmdObjectStateChange::CCmdObjectStateChange() = default;

QString CCmdObjectStateChange::GetDescription(int) const { return LoadResString(kDescription); }
bool CCmdObjectStateChange::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdObjectStateChange::Clone() const { return nullptr; }

void CCmdObjectStateChange::InnerDo(CSelection& selection)
{
    // A redo swaps the state objects made the first time, so that undo and redo keep one identity.
    if (!m_stateObjects.empty()) {
        InnerUndo(selection);
        return;
    }
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(document))
        return;
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        CPtr<CStateDo> stateObject(dynamic_cast<CStateDo*>(object.get()));
        if (!stateObject) {
            stateObject = MakePtr<CStateDo>();
            stateObject->SetState(0, object);
            stateObject->SetState(1, object->Clone());
            stateObject->SetState(2, object->Clone());
        }
        m_stateObjects.push_back(stateObject);
        swap(*stateObject);
    }
    selection.CopyFrom(*document->GetSelection());
}

void CCmdObjectStateChange::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(document))
        return;
    for (const CPtr<CStateDo>& stateObject : m_stateObjects)
        swap(*stateObject);
    selection.CopyFrom(*document->GetSelection());
}

// A state object in a layer gives way to its state 0; one in no layer takes its state 0's place.
void CCmdObjectStateChange::swap(CStateDo& stateObject)
{
    const CPtr<CBaseDo> state(&stateObject);
    const CPtr<CBaseDo> first = stateObject.GetState(0);
    const bool stateIsPlaced = static_cast<bool>(stateObject.GetLayer());
    const CPtr<CBaseDo> outgoing = stateIsPlaced ? state : first;
    const CPtr<CBaseDo> incoming = stateIsPlaced ? first : state;
    const CPtr<CLayer> layer = outgoing ? outgoing->GetLayer() : nullptr;
    if (!OC_VERIFY(layer && incoming))
        return;
    CVantilDoc* document = layer->GetDocument();
    if (!OC_VERIFY(document))
        return;
    document->BroadcastHint(Broadcast::SelectionChanging);
    CSelection swapped(document, outgoing);
    document->BroadcastHint(Broadcast::ObjectsRemoving, &swapped);
    layer->ReplaceObject(outgoing, incoming);
    incoming->SetOwners(layer.get(), nullptr);
    document->BroadcastHint(Broadcast::ObjectsRemoved, &swapped);
    swapped.SelectOnly(incoming);
    document->BroadcastHint(Broadcast::ObjectsAdded, &swapped);
    document->GetSelection()->SelectOnly(incoming);
    document->BroadcastHint(Broadcast::SelectionChanged);
}
