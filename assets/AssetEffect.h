#pragma once
// CAssetEffect: one instant-effect preset of a pack. The preset is read at once from the asset's own node,
// where its properties follow the common asset properties; nothing is retained and nothing is let go.
#include "assets/Asset.h"

#include <memory>

class CInstantEffect;

class CAssetEffect : public CAsset {
    OC_DECLARE_DYNCREATE()
public:
    CAssetEffect();
    // A copy with its own copy of the preset; the key is taken trimmed.
    CAssetEffect(const CAssetEffect& other);
    ~CAssetEffect() override;

    static constexpr AssetType kAssetType = AssetType::Effect;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetEffect* Clone() const override { return new CAssetEffect(*this); }

    // Previews: the preset's own (made on first use); null without a preset. A given preview is ignored.
    CPtr<OrvexGDI::CLtBitmap> GetPreview() override { return GetEffectPreview(); }
    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override { return GetEffectPreview(); }
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>&) override {}
    // An effect has no mip map, stored or built.
    CPtr<OrvexGDI::MipMap> GetMipMapPreview(bool) override { return nullptr; }

    CInstantEffect* GetEffect() const { return m_effect.get(); }

    // Persist: the common properties, then (unless the pack's summary is written) the preset's in the same node.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<OrvexGDI::CLtBitmap> GetEffectPreview();

    std::unique_ptr<CInstantEffect> m_effect;
};
