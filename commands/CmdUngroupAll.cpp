#include "commands/CmdUngroupAll.h"

#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kUngroupAllText = 777;

bool isGroupObject(const CPtr<CBaseDo>& object)
{
    return object && object->AsGroup();
}

// Takes the object out of its parent container or its layer; false when it is in neither.
bool detachFromPlace(const CPtr<CBaseDo>& object)
{
    if (const CPtr<CBaseDo> parent = object->GetParent()) {
        const CPtr<CContainerDo> container = parent->AsContainer();
        if (!container)
            return false;
        container->Remove(object);
        container->ChildrenChanged();
        return true;
    }
    if (CLayer* layer = object->GetLayerLink()) {
        layer->RemoveObject(object);
        return true;
    }
    return false;
}

// Puts the object into the group's parent container, or the group's layer, at the index.
void insertAtPlace(const CPtr<CBaseDo>& object, const CPtr<CBaseDo>& parent, CLayer* layer, int index)
{
    if (parent) {
        const CPtr<CContainerDo> container = parent->AsContainer();
        container->InsertChildAt(object, std::min(index, container->GetCount()));
        object->SetOwners(parent->GetLayerLink(), parent.get());
        container->ChildrenChanged();
        return;
    }
    layer->InsertObject(object, std::min(index, layer->GetObjectCount()), false);
    layer->ReattachObjects();
}

} // namespace

CCmdUngroupAll::CCmdUngroupAll() = default;

CCmdUngroupAll::CCmdUngroupAll(const CCmdUngroupAll& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_records(other.m_records)
{
}

QString CCmdUngroupAll::GetDescription(int) const { return LoadResString(kUngroupAllText); }
bool CCmdUngroupAll::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdUngroupAll::Clone() const { return MakePtr<CCmdUngroupAll>(*this); }

void CCmdUngroupAll::flattenNested(const CPtr<CBaseDo>& container)
{
    const CPtr<CContainerDo> own = container->AsContainer();
    if (!own)
        return;
    for (int i = own->GetCount(); i-- > 0;) {
        const CPtr<CBaseDo> child = own->GetChild(i);
        if (isGroupObject(child))
            dissolve(child, nullptr);
    }
}

void CCmdUngroupAll::dissolve(const CPtr<CBaseDo>& group, std::vector<CPtr<CBaseDo>>* leaves)
{
    flattenNested(group);
    const CPtr<CBaseDo> parent = group->GetParent();
    CLayer* layer = group->GetLayerLink();
    const CPtr<CContainerDo> container = group->AsContainer();
    if (!container || (!parent && !layer))
        return;
    const int z = parent ? parent->AsContainer()->IndexOf(group.get()) : layer->FindZOrder(group.get());
    const CPtr<CObjectPosition> groupPosition = RecordPlace(group);
    std::vector<CPtr<CBaseDo>> moved;
    // The last child first, each at the group's index: the children keep their order.
    for (int i = container->GetCount(); i-- > 0;) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        m_records.push_back({RecordPlace(child), false});
        container->RemoveChildAt(i);
        container->Detach(child);
        insertAtPlace(child, parent, layer, z);
        moved.insert(moved.begin(), child);
    }
    container->ChildrenChanged();
    // The group leaves the project: connectors on it hear so (its children stay and keep theirs).
    if (detachFromPlace(group) && !parent)
        group->NotifyConnectors(ConnectorEvent::LeftLayer, nullptr);
    m_records.push_back({groupPosition, true});
    if (leaves)
        leaves->insert(leaves->end(), moved.begin(), moved.end());
}

void CCmdUngroupAll::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(!selection.IsEmpty()) || !document)
        return;
    m_records.clear();
    std::vector<CPtr<CBaseDo>> newSelection;
    int spreadIndex = selection.GetSpreadIndex();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        CLayer* layer = object ? object->GetLayerLink() : nullptr;
        if (!layer || !layer->GetSpread())
            continue;
        spreadIndex = layer->GetSpread()->GetIndex();
        if (!isGroupObject(object)) {
            newSelection.push_back(object);
            continue;
        }
        CSelection removing(document, object);
        document->BroadcastHint(Broadcast::ObjectsRemoving, &removing);
        dissolve(object, &newSelection);
        document->BroadcastHint(Broadcast::ObjectsRemoved, &removing);
    }
    document->BroadcastHint(Broadcast::SelectionChanging);
    CSelection* current = document->GetSelection();
    current->RemoveAll();
    current->SetObjects(newSelection, spreadIndex);
    document->BroadcastHint(Broadcast::SelectionChanged);
}

void CCmdUngroupAll::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(!selection.IsEmpty()) || !document)
        return;
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        const CPtr<CBaseDo>& object = it->position->GetObject();
        // A child that is gone from the tree by now has nothing to leave.
        if (!it->removedGroup)
            detachFromPlace(object);
        it->position->Restore(true);
    }
    m_records.clear();
    document->BroadcastHint(Broadcast::SelectionChanging);
    document->GetSelection()->RemoveAll();
    document->GetSelection()->CopyFrom(selection);
    document->BroadcastHint(Broadcast::SelectionChanged);
}
