#pragma once
// Two small asset kinds for the tests of the base and the tables: a preview held in memory and a mip map
// built from a solid picture, counting how often it is built.
#include "assets/Asset.h"
#include "assets/AssetTable.h"
#include "platform/common/OCObject.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

class CTestAssetA : public CAsset {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr AssetType kAssetType = AssetType::Background;

    CTestAssetA() = default;
    explicit CTestAssetA(const QString& key) { SetKey(key); }
    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override { return m_preview; }
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap) override { m_preview = bitmap; }
    AssetType GetAssetType() const override { return AssetType::Background; }
    CAsset* Clone() const override { return new CTestAssetA(*this); }
    CPtr<OrvexGDI::MipMap> GetMipMap() override;

    // Whether GetMipMap finds content to build from.
    bool hasContent = false;
    int mipMapsBuilt = 0;

private:
    CPtr<OrvexGDI::CLtBitmap> m_preview;
};

class CTestAssetB : public CTestAssetA {
    OC_DECLARE_DYNCREATE()
public:
    using CTestAssetA::CTestAssetA;
    CAsset* Clone() const override { return new CTestAssetB(*this); }
};

class CTestAssetTable : public CAssetTable<CTestAssetA> {
    OC_DECLARE_DYNCREATE()
};
