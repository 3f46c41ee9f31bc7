#pragma once
// CAssetBrush: one stroke brush of a pack; the brush pane finds an asset again by its brush's id. The brush is
// stored in the asset's own node after the common properties and is built from it on first use. Copies share
// the brush and the preview.
#include "assets/Asset.h"

namespace OrvexGDI {
class CStroke_Brush;
}

class CAssetBrush : public CAsset {
    OC_DECLARE_DYNCREATE()
public:
    explicit CAssetBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush = nullptr);
    CAssetBrush(const CAssetBrush& other);
    ~CAssetBrush() override;

    static constexpr AssetType kAssetType = AssetType::Brush;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetBrush* Clone() const override { return new CAssetBrush(*this); }

    // The brush's preview: the one handed out before, the brush's own, the stored one, or the preview of the
    // brush built from the pack, the first that exists.
    CPtr<OrvexGDI::CLtBitmap> GetPreview() override;
    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override { return nullptr; }
    // Gives the bitmap to the brush and forgets the stored preview; an asset without a brush shows the bitmap
    // itself.
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap) override;
    // A brush has no mip map, stored or built.
    CPtr<OrvexGDI::MipMap> GetMipMapPreview(bool) override { return nullptr; }

    // The brush, built from the asset's stored node on first use; null when that holds no stroke brush.
    CPtr<OrvexGDI::CStroke_Brush> GetBrush();
    // The brush from now on; the stored one is forgotten.
    void SetBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush);

    // Lets the brush, the preview and what is retained go.
    void Dispose() override;

    // Persist: a summary holds the common properties and "Preview"; a full write the brush itself, in this node.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<OrvexGDI::CStroke_Brush> m_brush;
    CPtr<OrvexGDI::CLtBitmap> m_preview;
};
