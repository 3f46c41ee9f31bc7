#pragma once
// CAssetRetainedContent: an asset whose own content this program does not read yet (graphic styles):
// the item's tree is kept as read and written back unchanged around the common properties, with its stored
// preview and mip map served as they are.
#include "assets/Asset.h"

class CAssetRetainedContent : public CAsset {
public:
    CAssetRetainedContent();
    CAssetRetainedContent(const CAssetRetainedContent& other);
    ~CAssetRetainedContent() override;

    // The stored "Preview", read on first use, or one given since.
    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override;
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap) override;
    // Lets the decoded preview go; the retained tree stays, so the content is written back intact.
    void Dispose() override { m_preview = nullptr; }

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<OrvexGDI::CLtBitmap> m_preview;
};

// The graphic-style asset: its style stays in the retained tree.
class AssetGraphicStyle : public CAssetRetainedContent {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr AssetType kAssetType = AssetType::GraphicStyle;
    AssetType GetAssetType() const override { return kAssetType; }
    CAsset* Clone() const override { return new AssetGraphicStyle(*this); }
};
