#pragma once
// CAssetScrap: an embellishment, a piece of artwork made of draw objects that the user drags onto a page. It
// stores, previews and releases its objects as a background does; a copy shares the objects its source had
// loaded (counted) rather than duplicating them.
#include "assets/ObjectListAsset.h"

class CAssetScrap : public CObjectListAsset {
    OC_DECLARE_DYNCREATE()
public:
    CAssetScrap();
    CAssetScrap(const CAssetScrap& other);
    ~CAssetScrap() override;

    static constexpr AssetType kAssetType = AssetType::Scrap;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetScrap* Clone() const override { return new CAssetScrap(*this); }
};
