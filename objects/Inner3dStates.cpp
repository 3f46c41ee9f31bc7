/*
 * Notes the 3D state of a container's children depth first, each before its own children, and
 * writes the states back in that order. Setting a parent may switch its children too, so each
 * child's entry has to come after its parent's.
 */
#include "objects/Inner3dStates.h"

#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/Do3dBaseEffects.h"

#include <utility>

CInner3dStates::CInner3dStates(CBaseDo& object) { record(object); }

void CInner3dStates::record(CBaseDo& object)
{
    const CPtr<CContainerDo> container = object.AsContainer();
    if (!container)
        return;
    for (int i = 0; i < container->GetCount(); ++i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        const CDo3dBaseEffects* effect = child ? std::as_const(*child).Get3dEffects() : nullptr;
        // An object without effects also ends the descent beneath it.
        if (!effect)
            continue;
        m_entries.push_back({child, effect->IsEnabled(), effect->GetParameters()});
        record(*child);
    }
}

void CInner3dStates::Restore() const
{
    for (const Entry& entry : m_entries) {
        CDo3dBaseEffects* effect = entry.object ? entry.object->Get3dEffects() : nullptr;
        if (!effect)
            continue;
        effect->SetParameters(entry.parameters);
        entry.object->Set3dEffectsEnabled(entry.enabled);
    }
}
