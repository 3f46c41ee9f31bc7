#include "view/ObjectRemoval.h"

#include "document/Layer.h"
#include "document/LayerBatch.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "document/Selection.h"

#include <algorithm>

namespace ObjectRemoval {

void SortForRemoval(CSelection& selection)
{
    selection.SortObjects(CSelection::SortDepth, false);
}

void RecordPositions(const CSelection& selection, ObjectPositionList& records)
{
    records.reserve(records.size() + selection.GetObjects().size());
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        // The objects keep their own fills while they are out: a place is all a removal needs to record.
        if (object)
            records.push_back(CObjectPosition::ForTransform(O2DLtGeneral(), object));
    }
}

void RestorePositions(const ObjectPositionList& records)
{
    // A restore into a layer does not renumber the objects above it; their cached indexes would go stale.
    std::vector<CLayer*> layers;
    std::vector<CContainerDo*> containers;
    for (const CPtr<CObjectPosition>& record : records) {
        record->Restore(false);
        if (const CPtr<CBaseDo>& parent = record->GetParent()) {
            if (auto* container = dynamic_cast<CContainerDo*>(parent.get()))
                containers.push_back(container);
        } else if (CLayer* layer = record->GetLayer()) {
            layers.push_back(layer);
        }
    }
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    for (CLayer* layer : layers)
        layer->RenumberObjects(0);
    std::sort(containers.begin(), containers.end());
    containers.erase(std::unique(containers.begin(), containers.end()), containers.end());
    for (CContainerDo* container : containers) {
        container->RenumberChildren(0);
        container->ChildrenChanged();
        container->InvalidateCachedGeometry();
    }
}

namespace {

// A container's child leaves it at once and the container is refreshed; true when the object had a parent.
bool takeOutOfParent(const CPtr<CBaseDo>& object)
{
    const CPtr<CBaseDo> parent = object->GetParent();
    if (!parent)
        return false;
    if (CPtr<CContainerDo> container = parent->AsContainer()) {
        container->Remove(object);
        container->ChildrenChanged();
        container->InvalidateCachedGeometry();
    }
    return true;
}

} // namespace

void TakeOut(const CPtr<CBaseDo>& object)
{
    if (takeOutOfParent(object))
        return;
    if (const CPtr<CLayer> layer = object->GetLayer()) {
        layer->RemoveObject(object);
        layer->DetachObject(object);
    }
}

void TakeOut(const CPtr<CBaseDo>& object, CLayerRemovalBatch& batch)
{
    if (takeOutOfParent(object))
        return;
    if (const CPtr<CLayer> layer = object->GetLayer())
        batch.Remove(*layer, object, true);
}

} // namespace ObjectRemoval
