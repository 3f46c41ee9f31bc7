#pragma once
// CAssetLayoutTable: the layouts of a pack ("layouts").
#include "assets/AssetLayout.h"
#include "assets/AssetTable.h"

class CAssetLayoutTable : public CAssetTable<CAssetLayout> {
    OC_DECLARE_DYNCREATE()
};
