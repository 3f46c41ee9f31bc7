#pragma once
// CAssetBackground: draw objects that fill a page, which the background pane puts on the background layer of
// the current spread. A copy owns duplicates of the objects its source had loaded.
#include "assets/ObjectListAsset.h"

class CAssetBackground : public CObjectListAsset {
    OC_DECLARE_DYNCREATE()
public:
    CAssetBackground();
    CAssetBackground(const CAssetBackground& other);
    ~CAssetBackground() override;

    static constexpr AssetType kAssetType = AssetType::Background;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetBackground* Clone() const override { return new CAssetBackground(*this); }
};
