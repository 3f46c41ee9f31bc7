/*
 * Gathers an object's look and bounds for a style, and carries layer effects through a private
 * copy. Read fills the target, components change Effects(), and Finish puts the copy back.
 */
#include "styles/GraphicStyleTarget.h"

#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/raster/LayerEffects.h"

GraphicStyleTarget::GraphicStyleTarget() = default;
GraphicStyleTarget::~GraphicStyleTarget() = default;
GraphicStyleTarget::GraphicStyleTarget(GraphicStyleTarget&&) noexcept = default;

GraphicStyleTarget GraphicStyleTarget::Read(CBaseDo& object, LookMask parts)
{
    GraphicStyleTarget target;
    // Layer effects are requested whatever the parts, because the two flags below and Effects()
    // rely on them.
    target.look = object.GetLook(parts | LookPart::LayerEffects);
    target.object = &object;
    target.bounds = object.GetBounds();
    target.effectsScale = target.look.GetEffectsScaleWithObject();
    target.effectsToText = target.look.GetEffectsApplyToText();
    return target;
}

CLayerEffects& GraphicStyleTarget::Effects()
{
    // Copied on first use, since the look's own set is const; later calls return the same copy, so
    // changes add up.
    if (!m_effects) {
        const CLayerEffects* held = look.GetLayerEffects();
        m_effects = held ? std::make_unique<CLayerEffects>(*held) : NewLayerEffects();
    }
    return *m_effects;
}

const CLayerEffects& GraphicStyleTarget::Effects() const
{
    return const_cast<GraphicStyleTarget*>(this)->Effects();
}

void GraphicStyleTarget::Finish()
{
    if (!changed.testFlag(LookPart::LayerEffects))
        return;
    // Gives the copy away. A component that marks LayerEffects as changed must have called
    // Effects() before, or a null set is stored here.
    look.SetLayerEffects(std::shared_ptr<const CLayerEffects>(std::move(m_effects)), effectsScale, effectsToText);
}
