/*
 * Walks the listed containers depth first and takes out of the tree those with fewer children than
 * their minimum, moving a lone child into the container's place where two were needed. Each move
 * is preceded by a record of the object's position, and undo plays these records backwards. The
 * hints sent around each step tell the document's listeners what is leaving and what has arrived.
 */
#include "commands/CmdCheckInvalidContainers.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

CPtr<CObjectPosition> positionOf(const CPtr<CBaseDo>& object)
{
    return MakePtr<CObjectPosition>(object);
}

// Takes a child out of its container's list and unlinks it.
void takeOutOfContainer(CContainerDo& container, const CPtr<CBaseDo>& child)
{
    container.Remove(child);
    container.Detach(child);
}

} // namespace

CCmdCheckInvalidContainers::CCmdCheckInvalidContainers(CVantilDoc* document, const CBaseDo* exempt)
    : m_document(document), m_exempt(exempt)
{
}

CCmdCheckInvalidContainers::~CCmdCheckInvalidContainers() = default;

// With useParent, an object that has no parent is itself the candidate. Null objects and
// candidates that are not containers are ignored, and a container is listed once however many of
// its children are passed in.
void CCmdCheckInvalidContainers::AddContainer(const CPtr<CBaseDo>& object, bool useParent)
{
    if (!object)
        return;
    CPtr<CBaseDo> candidate = object;
    if (useParent) {
        if (CPtr<CBaseDo> parent = object->GetParent())
            candidate = parent;
    }
    if (!dynamic_cast<CContainerDo*>(candidate.get()))
        return;
    if (std::find(m_containers.begin(), m_containers.end(), candidate) == m_containers.end())
        m_containers.push_back(candidate);
}

void CCmdCheckInvalidContainers::AddContainers(const std::vector<CPtr<CBaseDo>>& objects, bool useParent)
{
    for (const CPtr<CBaseDo>& object : objects)
        AddContainer(object, useParent);
}

QString CCmdCheckInvalidContainers::GetDescription(int) const { return {}; }
bool CCmdCheckInvalidContainers::IsEdit() const { return true; }
bool CCmdCheckInvalidContainers::IsSelectOnly() const { return false; }
bool CCmdCheckInvalidContainers::CanMerge(const OCCmd*) const { return false; }
bool CCmdCheckInvalidContainers::CanClone() const { return false; }

bool CCmdCheckInvalidContainers::Merge(OCCmd*)
{
    OC_VERIFY(!"CmdCheckInvalidContainers cannot merge");
    return false;
}

CPtr<OCCmd> CCmdCheckInvalidContainers::Clone() const
{
    OC_VERIFY(!"CmdCheckInvalidContainers cannot be cloned");
    return nullptr;
}

bool CCmdCheckInvalidContainers::BaseDo(IOCCmdTarget*)
{
    // A copy: dissolving a container must not disturb the walk.
    const std::vector<CPtr<CBaseDo>> containers = m_containers;
    for (const CPtr<CBaseDo>& container : containers)
        check(container);
    return true;
}

// Children come first because dissolving one may leave this container short as well. The count is
// therefore read after the loop.
void CCmdCheckInvalidContainers::check(const CPtr<CBaseDo>& object)
{
    CPtr<CContainerDo> container(dynamic_cast<CContainerDo*>(object.get()));
    if (!container)
        return;
    // A child that went leaves its next sibling at the same index, which is checked in its turn.
    for (int i = 0; i < container->GetCount();) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        check(child);
        // The index moves on only if the same child is still there. When a dissolved child was
        // replaced by its own survivor, that survivor now sits at this index and is looked at
        // next.
        if (i < container->GetCount() && container->GetChild(i) == child)
            ++i;
    }
    // Tested after the loop, so containers inside the exempt one are still dissolved.
    if (object.get() == m_exempt)
        return;
    const int count = container->GetCount();
    const int minimum = container->GetContainerClass();
    if (count >= minimum)
        return;

    const CPtr<CLayer> layer = object->GetLayer();
    const CPtr<CBaseDo> parent = object->GetParent();
    CPtr<CContainerDo> parentContainer = parent ? parent->AsContainer() : nullptr;
    // A container outside the tree, or in an owner that is no container, stays as it is: taking its child out
    // first would leave that child nowhere.
    if (parent ? !parentContainer : !layer)
        return;

    CPtr<CBaseDo> survivor;
    // With a minimum of 2 and one child left, the child survives and moves up. With none left
    // there is no survivor and the container just goes.
    if (count == 1 && minimum == 2) {
        survivor = container->GetChild(0);
        broadcastWith(Broadcast::ObjectsRemoving, survivor);
        // The survivor's position is recorded while it is still inside the container, and before
        // the container's own record. Undo runs in reverse, so the container is back in place
        // before the child returns to it.
        m_records.push_back(positionOf(survivor));
        takeOutOfContainer(*container, survivor);
        container->ChildrenChanged();
        broadcast(Broadcast::ObjectsRemoved);
    }

    // Read before the container is taken out, as the survivor is to take over this index.
    const int z = object->GetZOrder();
    m_records.push_back(positionOf(object));
    broadcastWith(Broadcast::ObjectsRemoving, object);
    if (parentContainer) {
        takeOutOfContainer(*parentContainer, object);
        if (survivor)
            parentContainer->InsertAt(survivor, z, true);
        parentContainer->ChildrenChanged();
    } else {
        layer->RemoveObject(object);
        layer->DetachObject(object);
        // With the container gone from index 3, inserting the survivor at 3 puts it between the
        // same neighbours. The clamp keeps the index within the layer's current count.
        if (survivor)
            layer->InsertObject(survivor, std::clamp(z, 0, layer->GetObjectCount()), true);
        layer->ReattachObjects();
    }
    broadcast(Broadcast::ObjectsRemoved);
    if (survivor)
        broadcastWith(Broadcast::ObjectsAdded, survivor);
}

bool CCmdCheckInvalidContainers::Undo()
{
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        undoRecord(**it);
    return true;
}

void CCmdCheckInvalidContainers::undoRecord(CObjectPosition& record)
{
    const CPtr<CBaseDo> object = record.GetObject();
    if (!object)
        return;
    // A survivor is still in the tree at the place it took over and has to leave it before it is
    // restored, or it would be listed twice. An object without a layer skips this and is restored
    // directly.
    if (const CPtr<CLayer> layer = object->GetLayer()) {
        const CPtr<CBaseDo> parent = object->GetParent();
        CPtr<CContainerDo> parentContainer = parent ? parent->AsContainer() : nullptr;
        if (parent && !parentContainer)
            return;
        broadcastWith(Broadcast::ObjectsRemoving, object);
        if (parentContainer) {
            takeOutOfContainer(*parentContainer, object);
            parentContainer->ChildrenChanged();
        } else {
            layer->RemoveObject(object);
            layer->DetachObject(object);
            layer->ReattachObjects();
        }
        broadcast(Broadcast::ObjectsRemoved);
    }
    record.Restore(true);
    broadcastWith(Broadcast::ObjectsAdded, object);
}

bool CCmdCheckInvalidContainers::Redo()
{
    // The check records every position afresh, so records from the earlier run would be undone a
    // second time if they stayed.
    m_records.clear();
    return BaseDo(nullptr);
}

void CCmdCheckInvalidContainers::broadcastWith(int code, const CPtr<CBaseDo>& object)
{
    if (!m_document)
        return;
    // A temporary selection carries the object with the hint, which leaves the document's own
    // selection alone. It lives only until the broadcast returns.
    CSelection scratch(m_document);
    scratch.SelectOnly(object);
    m_document->BroadcastHint(code, &scratch);
}

void CCmdCheckInvalidContainers::broadcast(int code)
{
    if (m_document)
        m_document->BroadcastHint(code);
}
