#pragma once
// CAssetPalette: a swatch a pack offers: one fill (solid when made from a colour). Swatches have no preview of
// their own (the galleries draw the fill) and are the same as another swatch of an equal fill, whatever their
// keys, so a colour added to a document's palette matches an installed swatch of that colour.
#include "assets/Asset.h"

#include <memory>

namespace OrvexGDI {
class CColour;
class CFill;
}

class CAssetPalette : public CAsset {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr AssetType kAssetType = AssetType::Palette;

    CAssetPalette();
    // Holds a clone of the fill.
    explicit CAssetPalette(const OrvexGDI::CFill& fill);
    // Holds a new solid fill of the colour.
    explicit CAssetPalette(const OrvexGDI::CColour& colour);
    // Clones the fill; the copied key loses its surrounding blanks.
    CAssetPalette(const CAssetPalette& other);
    ~CAssetPalette() override;

    // The swatch; may be null.
    OrvexGDI::CFill* GetFill() const { return m_fill.get(); }
    void SetFill(std::unique_ptr<OrvexGDI::CFill> fill);
    // The colour of a solid fill; null otherwise.
    const OrvexGDI::CColour* GetSolidColour() const;

    CPtr<OrvexGDI::CLtBitmap> GetPreview() override { return nullptr; }
    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override { return nullptr; }
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>&) override {}
    CPtr<OrvexGDI::MipMap> GetMipMapPreview(bool) override { return nullptr; }
    AssetType GetAssetType() const override { return kAssetType; }
    // Another swatch whose fill compares equal, or both without a fill.
    bool IsSameAsset(const CAsset& other) const override;
    CAsset* Clone() const override { return new CAssetPalette(*this); }

    // The common properties, and the fill written into the same node under its class name.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::unique_ptr<OrvexGDI::CFill> m_fill;
};
