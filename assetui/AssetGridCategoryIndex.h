#pragma once
// AssetGridCategoryIndex: the categories one fill of the asset grid has made, by pack, install age, last use or
// asset type, so that each cell finds its category. Categories are made and found under the grid's lock; a
// category of an installed pack gets the grid's Add and Remove buttons, one of an online pack none.
#include <QString>

#include <map>

class AssetPack;
class CAssetGrid;
namespace OrvexUiGdi {
class CGridCategoryInfo;
}

class AssetGridCategoryIndex {
public:
    explicit AssetGridCategoryIndex(CAssetGrid& grid) : m_grid(grid) {}

    void Clear();
    OrvexUiGdi::CGridCategoryInfo* CategoryForPack(AssetPack& pack);
    // lastUseBucket is the asset's own bucket (grouping by last use).
    OrvexUiGdi::CGridCategoryInfo* CategoryForAsset(AssetPack& pack, int type, int lastUseBucket);
    OrvexUiGdi::CGridCategoryInfo* CategoryForOnlineAsset(AssetPack& pack, int type);
    // The category of a designer's online packs (grouping by designer).
    OrvexUiGdi::CGridCategoryInfo* CategoryForDesigner(const QString& name);

    // The category title of a pack grouped by pack.
    static QString PackCategoryTitle(AssetPack& pack);

private:
    OrvexUiGdi::CGridCategoryInfo* Find(std::map<int, OrvexUiGdi::CGridCategoryInfo*>& map, int key,
                                        const QString& title, bool buttons);
    OrvexUiGdi::CGridCategoryInfo* InstallAgeCategory(AssetPack& pack);
    OrvexUiGdi::CGridCategoryInfo* DesignerCategory(AssetPack& pack);
    OrvexUiGdi::CGridCategoryInfo* MakeCategory(const QString& title, bool buttons, int position = -1);
    // The buttons the grid offers: Remove on the category and its cells, or Add on the cells and Add all items
    // on the category.
    void AddButtons(OrvexUiGdi::CGridCategoryInfo& category) const;

    CAssetGrid& m_grid;
    std::map<const AssetPack*, OrvexUiGdi::CGridCategoryInfo*> m_packs;
    std::map<int, OrvexUiGdi::CGridCategoryInfo*> m_installAges;
    std::map<int, OrvexUiGdi::CGridCategoryInfo*> m_lastUses;
    std::map<int, OrvexUiGdi::CGridCategoryInfo*> m_types;
};
