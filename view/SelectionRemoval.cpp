/*
 * Decides whether an object may leave its container, removes it by the matching route, and gathers
 * the spreads that need their text wrapped again. A caller adds an object's spread first, then
 * takes the object out, and updates the wrap when all are gone.
 */
#include "view/SelectionRemoval.h"

#include "view/ObjectRemoval.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "render/ObjectKinds.h"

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

void TouchedSpreads::Add(const CBaseDo& object)
{
    CSpread* spread = object.GetSpread();
    // An object on no spread has no text to reflow.
    if (!spread)
        return;
    for (const CPtr<CSpread>& known : m_spreads) {
        if (known.get() == spread)
            return;
    }
    m_spreads.emplace_back(spread);
}

void TouchedSpreads::UpdateTextWrap() const
{
    for (const CPtr<CSpread>& spread : m_spreads)
        spread->UpdateTextWrap(true, nullptr, true);
}

} // namespace SelectionRemoval
