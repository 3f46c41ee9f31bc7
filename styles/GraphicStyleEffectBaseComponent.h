#pragma once
// The graphic style's "EffectScaled" (kind 4): whether the object's layer effects grow and shrink with it.
// Capture reads it but never masks it; a style made from an object sets it only when the effects do not scale.
#include "styles/GraphicStyleComponent.h"

class CGraphicStyleEffectBaseComponent : public CGraphicStyleComponent {
public:
    static constexpr int kScaledId = 25;

    explicit CGraphicStyleEffectBaseComponent(CGraphicStyle* owner) : CGraphicStyleComponent(owner) {}

    std::unique_ptr<CGraphicStyleComponent> Clone() const override;
    int GetKind() const override { return 4; }
    LookMask GetLookParts() const override { return LookPart::LayerEffects; }
    void ApplyTo(GraphicStyleTarget& target) const override;
    void CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source) override;
    void UpdateMaskFromEnable() override;
    void GetProperties(IClassProperty* node) const override;
    void SetProperties(IClassProperty* node) override;

    bool IsScaled() const { return m_scaled; }
    void SetScaled(bool on) { m_scaled = on; }

protected:
    CGraphicStyleEffectBaseComponent(const CGraphicStyleEffectBaseComponent&) = default;

private:
    bool m_scaled = true;
};
