/*
 * Binds each of these table classes to its run-time class name; adding, lookup and reading all
 * come from the common table template.
 */
#include "assets/ContentAssetTables.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CAssetPhotoTable, "CAssetPhotoTable")
OC_IMPLEMENT_DYNCREATE(CAssetScrapTable, "CAssetScrapTable")
OC_IMPLEMENT_DYNCREATE(CAssetBackgroundTable, "CAssetBackgroundTable")
OC_IMPLEMENT_DYNCREATE(CAssetFrameTable, "CAssetFrameTable")
OC_IMPLEMENT_DYNCREATE(CAssetMaterialTable, "CAssetMaterialTable")
OC_IMPLEMENT_DYNCREATE(CAssetEffectTable, "CAssetEffectTable")
