#include "commands/CmdFillContainer.h"

#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCResString.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

constexpr unsigned kGroupText = 545;
constexpr unsigned kEnvelopeText = 724;
constexpr unsigned kPerspectiveText = 1128;
constexpr unsigned kCropText = 1115;
constexpr unsigned kBorderText = 722;

// Takes the object out of its parent container or its layer.
void takeOutOfPlace(const CPtr<CBaseDo>& object)
{
    if (const CPtr<CBaseDo> parent = object->GetParent()) {
        if (const CPtr<CContainerDo> container = parent->AsContainer()) {
            container->Remove(object);
            container->ChildrenChanged();
            parent->InvalidateCachedGeometry();
        }
        return;
    }
    if (CLayer* layer = object->GetLayerLink())
        layer->RemoveObject(object);
}

} // namespace

CCmdFillContainer::CCmdFillContainer(const CPtr<CContainerDo>& container, CVantilDoc* document, bool switchOff3d)
    : m_container(container), m_document(document), m_switchOff3d(switchOff3d)
{
}

QString CCmdFillContainer::GetDescription(int) const
{
    switch (m_container ? m_container->GetType() : -1) {
    case 0: case 2: case 3: case 4: case 7:
    case 100: case 101: case 102: case 103: case 104:
        return LoadResString(kGroupText);
    case 1: return LoadResString(kEnvelopeText);
    case 5: return LoadResString(kPerspectiveText);
    case 6: return LoadResString(kCropText);
    case 105: return LoadResString(kBorderText);
    default: return {};
    }
}

bool CCmdFillContainer::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdFillContainer::Clone() const { return nullptr; }

void CCmdFillContainer::InnerDo(CSelection& selection)
{
    if (!m_container || !m_document)
        return;
    const int spreadIndex = selection.GetSpreadIndex();
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    std::vector<CPtr<CBaseDo>> objects;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object && object != m_container && m_container->CanAdd(object.get()) && (object->GetLayerLink() || object->HasParent()))
            objects.push_back(object);
    }
    if (objects.empty()) {
        m_document->BroadcastHint(Broadcast::SelectionChanged);
        return;
    }
    const CPtr<CBaseDo> first = objects.front();
    const CPtr<CBaseDo> parent = first->GetParent();
    CLayer* layer = first->GetLayerLink();
    const int z = parent ? parent->AsContainer()->IndexOf(first.get()) : layer->FindZOrder(first.get());
    if (m_switchOff3d) {
        for (const CPtr<CBaseDo>& object : objects)
            object->Set3dEffectsEnabled(false);
    }
    m_positions.clear();
    CSelection moving(m_document);
    for (const CPtr<CBaseDo>& object : objects)
        moving.AddObjectOnSpread(object, spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &moving);
    for (const CPtr<CBaseDo>& object : objects)
        m_positions.push_back(RecordPlace(object));
    for (const CPtr<CBaseDo>& object : objects)
        takeOutOfPlace(object);
    for (const CPtr<CBaseDo>& object : objects)
        m_container->InsertChildAt(object, m_container->GetCount());
    m_container->RelinkChildren();
    m_container->ChildrenChanged();
    m_document->GetSelection()->RemoveAll();
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &moving);

    // The place of the first object, held within the list the removals left.
    const CPtr<CBaseDo> containerObject(m_container.get());
    if (parent) {
        const CPtr<CContainerDo> owner = parent->AsContainer();
        owner->InsertChildAt(containerObject, std::clamp(z, 0, owner->GetCount()));
        containerObject->SetOwners(parent->GetLayerLink(), parent.get());
        owner->ChildrenChanged();
    } else {
        layer->InsertObject(containerObject, std::clamp(z, 0, layer->GetObjectCount()), false);
    }
    CSelection* current = m_document->GetSelection();
    current->RemoveAll();
    current->AddObjectOnSpread(containerObject, spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}

void CCmdFillContainer::InnerUndo(CSelection&)
{
    if (!m_container || !m_document)
        return;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    m_document->GetSelection()->RemoveAll();
    const CPtr<CBaseDo> containerObject(m_container.get());
    CSelection leaving(m_document, containerObject);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
    takeOutOfPlace(containerObject);
    m_container->RemoveAll();
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &leaving);
    // Every position was taken before any object moved: put them back lowest index first.
    ObjectPositionList order = m_positions;
    std::stable_sort(order.begin(), order.end(), [](const CPtr<CObjectPosition>& a, const CPtr<CObjectPosition>& b) {
        return a->GetIndex() < b->GetIndex();
    });
    for (const CPtr<CObjectPosition>& position : order) {
        position->Restore(false);
        position->GetObject()->ApplyPosition(*position);
    }
    for (const CPtr<CObjectPosition>& position : m_positions)
        m_document->GetSelection()->Add(position->GetObject());
    m_document->BroadcastHint(Broadcast::ObjectsAdded);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}
