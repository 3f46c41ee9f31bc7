#pragma once
// The tables of the asset kinds that add nothing to the common table: each its own named class, as packs
// create and hand them out.
#include "assets/AssetBackground.h"
#include "assets/AssetEffect.h"
#include "assets/AssetFrame.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetPhoto.h"
#include "assets/AssetScrap.h"
#include "assets/AssetTable.h"

class CAssetPhotoTable : public CAssetTable<CAssetPhoto> {
    OC_DECLARE_DYNCREATE()
};

class CAssetScrapTable : public CAssetTable<CAssetScrap> {
    OC_DECLARE_DYNCREATE()
};

class CAssetBackgroundTable : public CAssetTable<CAssetBackground> {
    OC_DECLARE_DYNCREATE()
};

class CAssetFrameTable : public CAssetTable<CAssetFrame> {
    OC_DECLARE_DYNCREATE()
};

class CAssetMaterialTable : public CAssetTable<CAssetMaterial> {
    OC_DECLARE_DYNCREATE()
};

class CAssetEffectTable : public CAssetTable<CAssetEffect> {
    OC_DECLARE_DYNCREATE()
};
