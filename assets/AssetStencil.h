#pragma once
// AssetStencil: a stencil (or punch) kept in a pack: one stored stencil entry. Read from a pack it holds only the
// retained "Preview" and "Stencil" trees and parses the entry on first use; previews and mip maps parse it for
// that moment only, so a long table costs entries only for what is placed. An asset made in memory keeps its
// entry. The entry itself belongs to the decor floor, reached through AssetStencilContent.
#include "assets/PreviewAsset.h"

#include <memory>

class CBaseDo;
class Stencil;

class AssetStencil : public CPreviewAsset {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr AssetType kAssetType = AssetType::Stencil;

    AssetStencil();
    explicit AssetStencil(std::shared_ptr<Stencil> entry);
    // The same preview and a new entry sharing the source's stencil object.
    AssetStencil(const AssetStencil& other);
    ~AssetStencil() override;

    AssetType GetAssetType() const override { return kAssetType; }
    CAsset* Clone() const override { return new AssetStencil(*this); }

    // The entry, parsed from the retained tree when none is held; null when there is none to parse.
    std::shared_ptr<Stencil> GetStencil();
    // The entry becomes the content and the preview is made again from it; the retained one is forgotten.
    void SetStencil(std::shared_ptr<Stencil> entry);
    // A new entry converted from a page object (a stencil object made of its curves).
    bool SetStencilFromObject(const CPtr<CBaseDo>& object);
    bool HasLoadedStencil() const { return m_entry != nullptr; }
    void EnsureStencil();
    // Lets the entry go when the retained tree can give it back.
    void UnloadStencil();

    // The entry's stencil drawn at 256 x 256 and each smaller level down to 64 x 64; null without an entry.
    CPtr<OrvexGDI::MipMap> CreateMipMapPreview();
    CPtr<OrvexGDI::MipMap> GetMipMap() override;

    // Lets the preview and the entry go where the retained trees give them back; what was made in memory stays.
    void Dispose() override;

    // The common properties, "Preview" and, unless the pack's summary is written, "Stencil".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    CPtr<OrvexGDI::CLtBitmap> DrawPreview() override;

private:
    std::shared_ptr<Stencil> m_entry;
};
