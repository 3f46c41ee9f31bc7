#pragma once
// CAssetLayoutTable: the layouts of a pack ("layouts").
#include "assets/AssetLayout.h"
#include "assets/AssetTable.h"

#include <vector>

class CAssetLayoutTable : public CAssetTable<CAssetLayout> {
    OC_DECLARE_DYNCREATE()
public:
    // The photobook the layout belongs to: every photobook layout of the table named like it (letter case
    // ignored), in table order. A layout of another kind, or without a name, stands alone; one not in the
    // table gives nothing.
    std::vector<CPtr<CAssetLayout>> GetPhotobookSet(const CAssetLayout& member) const;
};
