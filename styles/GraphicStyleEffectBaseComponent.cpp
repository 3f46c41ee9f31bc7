/*
 * Carries one flag, whether effects scale, between a look, the component and the style's node.
 */
#include "styles/GraphicStyleEffectBaseComponent.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "styles/GraphicStyleTarget.h"

std::unique_ptr<CGraphicStyleComponent> CGraphicStyleEffectBaseComponent::Clone() const
{
    return std::unique_ptr<CGraphicStyleComponent>(new CGraphicStyleEffectBaseComponent(*this));
}

void CGraphicStyleEffectBaseComponent::ApplyTo(GraphicStyleTarget& target) const
{
    if (!IsInMask(kScaledId) || !target.look.Has(LookPart::LayerEffects))
        return;
    target.Effects();   // the set the look goes back with
    // The look keeps the choice as a number: 1 for scaled, 0 for not. Capture takes any non-zero
    // number as scaled.
    target.effectsScale = m_scaled ? 1 : 0;
    target.changed |= LookPart::LayerEffects;
}

void CGraphicStyleEffectBaseComponent::CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source)
{
    if (!IsInPropertyMask(kScaledId, set))
        return;
    // Read but not masked: a style made from an object sets it only through UpdateMaskFromEnable.
    m_scaled = !source.look.Has(LookPart::LayerEffects) || source.effectsScale != 0;
}

void CGraphicStyleEffectBaseComponent::UpdateMaskFromEnable()
{
    // A scaled component leaves the mask bit as it finds it; it does not clear it.
    if (!m_scaled)
        AddToMask(kScaledId);
}

void CGraphicStyleEffectBaseComponent::GetProperties(IClassProperty* node) const
{
    // A masked true is left out unless the node asks for defaults, and SetProperties reads that
    // gap under a masked id as true again.
    if (IsInMask(kScaledId) && (!m_scaled || node->WritesDefaults()))
        node->PutValue(GraphicStyleProperty::Name(kScaledId), CVariant(m_scaled));
}

void CGraphicStyleEffectBaseComponent::SetProperties(IClassProperty* node)
{
    CVariant value;
    bool on = false;
    if (node->GetValue(GraphicStyleProperty::Name(kScaledId), value)) {
        // A value that does not convert to a bool leaves m_scaled as it was.
        if (value.ToBool(on))
            m_scaled = on;
    } else if (IsInMask(kScaledId)) {
        // Left out as the default: effects scale with the object.
        m_scaled = true;
    } else if (node->ResetsMissing()) {
        m_scaled = false;
    }
}
