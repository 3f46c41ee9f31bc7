#pragma once
// CAssetBrushTable: the brush assets of a pack, which the brush pane searches by the id of their brush.
#include "assets/AssetBrush.h"
#include "assets/AssetTable.h"

class OCCryptoID;

class CAssetBrushTable : public CAssetTable<CAssetBrush> {
    OC_DECLARE_DYNCREATE()
public:
    // The position of the first asset whose brush has the id (brushes are built from the pack as needed);
    // assets without a brush are passed over. -1 when none has it.
    int FindBrushById(const OCCryptoID& id);
};
