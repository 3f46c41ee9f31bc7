/*
 * Takes objects out of their owner and puts others in their place; the owner is the parent
 * container if there is a parent, and the layer otherwise. ReplaceInPlace records the place with
 * fresh indexes, empties it, then inserts the new objects there.
 */
#include "commands/StackingIndex.h"

#include "document/Layer.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"

#include <algorithm>

void RefreshStackingIndexes(const CBaseDo& object)
{
    // With a parent that is no container nothing is renumbered; the layer is not tried.
    if (CBaseDo* parent = object.GetParentLink()) {
        if (const CPtr<CContainerDo> container = parent->AsContainer())
            container->RenumberChildren(0);
        return;
    }
    if (CLayer* layer = object.GetLayerLink())
        layer->RenumberObjects(0);
}

CPtr<CObjectPosition> RecordPlace(const CPtr<CBaseDo>& object)
{
    if (object)
        RefreshStackingIndexes(*object);
    return MakePtr<CObjectPosition>(object);
}

void TakeOutOfPlace(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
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

void ReplaceInPlace(const std::vector<CPtr<CBaseDo>>& leaving, const std::vector<CPtr<CBaseDo>>& coming)
{
    if (leaving.empty() || !leaving.front())
        return;
    // The place has to be recorded while the object still sits in its owner.
    const CPtr<CObjectPosition> place = RecordPlace(leaving.front());
    for (const CPtr<CBaseDo>& object : leaving)
        TakeOutOfPlace(object);
    int index = std::max(place->GetIndex(), 0);
    const CPtr<CBaseDo>& parent = place->GetParent();
    const CPtr<CContainerDo> container = parent ? parent->AsContainer() : nullptr;
    CLayer* layer = place->GetLayer();
    for (const CPtr<CBaseDo>& object : coming) {
        // The clamp covers an index beyond what the removals left. If object 5 of six leads the
        // list and object 0 leaves too, four remain: the first new object goes in at 4, and the
        // next, with index 6 and five present, at 5.
        if (container)
            container->InsertChildAt(object, std::min(index, container->GetCount()));
        else if (layer)
            layer->InsertObject(object, std::min(index, layer->GetObjectCount()), false);
        ++index;
    }
    if (container) {
        container->RelinkChildren();
        container->ChildrenChanged();
    } else if (layer) {
        layer->ReattachObjects();
    }
}
