/*
 * BaseDo copies the selection, captures one effect set per object, filters each into a second set
 * and ends in Redo. The two lists and the copied selection match by index. Undo and Redo both run
 * apply, which writes one list to the objects and then swaps the lists.
 */
#include "decor/RemoveLayerEffectsCommand.h"

#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/raster/LayerEffects.h"

#include <algorithm>

RemoveLayerEffectsCommand::RemoveLayerEffectsCommand(int mode) : m_mode(mode) {}

RemoveLayerEffectsCommand::RemoveLayerEffectsCommand(const RemoveLayerEffectsCommand& other)
    : Kernel::CRefCount(), OCCmd(other), m_toApply(other.m_toApply), m_other(other.m_other), m_mode(other.m_mode)
{
}

RemoveLayerEffectsCommand::~RemoveLayerEffectsCommand() = default;

// The outer bit is tested first and decides alone: mode 3 drops an effect that has only an inner
// part. Mode 0 keeps nothing.
bool RemoveLayerEffectsCommand::Keeps(int mode, bool hasInner, bool hasOuter)
{
    if (mode & kKeepOuter)
        return hasOuter;
    if (mode & kKeepInner)
        return hasInner;
    return false;
}

bool RemoveLayerEffectsCommand::BaseDo(IOCCmdTarget* target)
{
    auto* selection = dynamic_cast<CSelection*>(target);
    if (!selection)
        return false;
    m_selection = std::make_unique<CSelection>(*selection);
    for (const CPtr<CBaseDo>& object : m_selection->GetObjects()) {
        const CLayerEffects* own = object ? object->GetEffects().GetLayerEffects() : nullptr;
        // A null object or one without effects still gets an empty set, so later indexes stay in
        // step with the selection.
        m_other.push_back(own ? std::make_shared<const CLayerEffects>(*own) : std::make_shared<const CLayerEffects>());
    }
    for (const auto& captured : m_other) {
        // The filtered effects go into a new set because the captured one is needed unchanged for
        // undo.
        auto kept = std::make_shared<CLayerEffects>();
        for (int i = 0; i < CLayerEffects::kCount; ++i) {
            const CLayerEffect* effect = captured->GetEffect(i);
            if (effect && Keeps(m_mode, effect->HasInner(), effect->HasOuter()))
                kept->SetEffect(*effect);
        }
        m_toApply.push_back(std::move(kept));
    }
    return Redo();
}

bool RemoveLayerEffectsCommand::Undo()
{
    apply();
    return true;
}

bool RemoveLayerEffectsCommand::Redo()
{
    apply();
    return true;
}

CPtr<OCCmd> RemoveLayerEffectsCommand::Clone() const { return MakePtr<RemoveLayerEffectsCommand>(*this); }

void RemoveLayerEffectsCommand::apply()
{
    if (!m_selection)
        return;
    const auto& objects = m_selection->GetObjects();
    const size_t count = std::min({m_toApply.size(), m_other.size(), objects.size()});
    for (size_t i = 0; i < count; ++i) {
        if (!objects[i])
            continue;
        objects[i]->GetEffects().SetEffects(*m_toApply[i]);
        objects[i]->InvalidateCachedGeometry();
    }
    // The next call now writes the opposite state, so calls must alternate between undo and redo.
    std::swap(m_toApply, m_other);
}
