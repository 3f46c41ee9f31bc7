#pragma once
// The tables of graphic styles ("GraphicStyles") and stencils ("Stencils").
#include "assets/AssetRetainedContent.h"
#include "assets/AssetStencil.h"
#include "assets/AssetTable.h"

class AssetGraphicStyleTable : public CAssetTable<AssetGraphicStyle> {
    OC_DECLARE_DYNCREATE()
};

class AssetStencilTable : public CAssetTable<AssetStencil> {
    OC_DECLARE_DYNCREATE()
};
