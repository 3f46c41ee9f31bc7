#include "view/SelectionRemoval.h"

#include "commands/ObjectRemoval.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "view/ObjectKinds.h"

namespace SelectionRemoval {

bool CanTakeOut(const CBaseDo& object)
{
    const CPtr<CBaseDo> parent = object.GetParent();
    return !parent || parent->AsGroup() || ObjectKind::Is(parent.get(), ObjectKind::Porthole);
}

void TakeOut(CVantilDoc& document, const CPtr<CBaseDo>& object, int spreadIndex)
{
    if (!object || !CanTakeOut(*object))
        return;
    if (object->GetParent())
        ObjectRemoval::TakeOut(object);
    else
        document.RemoveObject(object, spreadIndex);
}

} // namespace SelectionRemoval
