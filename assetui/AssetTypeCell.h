#pragma once
// CAssetTypeCell: one kind of item in the pack manager's column of asset types: the type's picture above its
// plural name.
#include "platform/ui/GridCategoryCtrl.h"

class CAssetTypeCell : public OrvexUiGdi::CBitmapCell {
public:
    explicit CAssetTypeCell(int assetType);

    int GetAssetType() const { return m_assetType; }
    // The skin's picture of a type ("Assets/Scrap.png" for embellishments); empty for a type without one.
    static QString PictureName(int assetType);

private:
    int m_assetType;
};
