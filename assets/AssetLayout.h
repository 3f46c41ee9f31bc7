#pragma once
// CAssetLayout: a layout asset: one or more ready-made spreads (pages with their layers of draw objects) and
// the page model they were designed for, whose "DocumentType" is the layout's project kind. Read from a pack,
// the spreads stay in the retained "Spreads" (or, in older packs, "Layers") tree until something asks for them;
// spreads built only to draw a mip map are let go again.
#include "assets/Asset.h"
#include "assets/ProjectKind.h"

#include <memory>
#include <vector>

class CSpread;
class CVnDocModel;

class CAssetLayout : public CAsset {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr AssetType kAssetType = AssetType::Layout;
    using SpreadList = std::vector<CPtr<CSpread>>;

    // No preview, no spreads, no page model.
    CAssetLayout();
    // Deep copies of the built spreads, a copy of the preview and a clone of the page model; retained trees
    // are shared, so a copy of a layout not yet built builds its own.
    CAssetLayout(const CAssetLayout& other);
    ~CAssetLayout() override;

    // Previews
    // The stored preview, else one drawn from the first spread. When none can be drawn the skin's loading
    // picture stands in; it is never kept, so the next request draws again.
    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override;
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap) override;
    // The first spread at 256 x 256 down to 64 x 64; spreads built for it are let go again.
    CPtr<OrvexGDI::MipMap> GetMipMap() override;

    AssetType GetAssetType() const override { return kAssetType; }
    // The pack prefix, then "Scrap Page" for kind 0, the kind's name for cards and photobooks, else the
    // layout's name (the kind's name when it has none). Only the prefix without a page model.
    QString GetTypeDescription(bool withPack) const override;

    // Page model and project kind (0 when there is no model)
    CVnDocModel* GetDocModel() const { return m_docModel.get(); }
    int GetProjectKind() const;
    void SetProjectKind(int kind);
    bool IsTavelleLayout() const { return GetProjectKind() == ProjectKindTavelle; }
    bool IsGreetingCardLayout() const { return GetProjectKind() == ProjectKindGreetingCards; }
    bool IsPhotobookLayout() const { return GetProjectKind() == ProjectKindPhotobooks; }
    // Shaped like a folded card though not a greeting card: a fixed four pages, facing, not of the normal type.
    bool IsCardLikeLayout() const;
    // A new 12 x 12 inch model of the normal type and kind 0.
    void ResetDocModel();

    // Spreads, built on first use
    bool HasBuiltSpreads() const { return !m_spreads.empty(); }
    const SpreadList& GetSpreads();
    // The spread at index; null outside the list.
    CPtr<CSpread> GetSpread(int index);
    int GetSpreadCount();
    int GetPageCount();
    // The layout holds copies of the spreads and of the model; previews are made again from them and a later
    // write stores them.
    void SetSpreads(const SpreadList& spreads, const CVnDocModel& model);
    // SetSpreads with one spread; null does nothing.
    void SetSpread(const CPtr<CSpread>& spread, const CVnDocModel& model);

    CAsset* Clone() const override { return new CAssetLayout(*this); }
    // Lets the built spreads and the preview go when the retained trees can give them back.
    void Dispose() override;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void BuildSpreads();
    void CopySpreads(const SpreadList& spreads);
    CPtr<OrvexGDI::CLtBitmap> EnsurePreview();
    CPtr<OrvexGDI::CLtBitmap> MakePreview(const SpreadList& spreads) const;
    CSize GetPageSize() const;

    CPtr<OrvexGDI::CLtBitmap> m_preview;
    SpreadList m_spreads;
    std::unique_ptr<CVnDocModel> m_docModel;
};
