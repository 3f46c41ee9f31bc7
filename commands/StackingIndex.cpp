#include "commands/StackingIndex.h"

#include "document/Layer.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"

void RefreshStackingIndexes(const CBaseDo& object)
{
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
