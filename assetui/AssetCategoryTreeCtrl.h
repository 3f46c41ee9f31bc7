#pragma once
// CAssetCategoryTreeCtrl: the category paths of the assets of every installed pack as one merged tree of names
// (Seasons, Winter, Snow), filled for one asset type through a filter of the caller's. The selected item reads
// back as a path ("Seasons\Winter\Snow") with which the caller narrows its search. Holds names only, no asset.
#include "platform/ui/TreeCtrl.h"

#include <functional>
#include <memory>
#include <vector>

class AssetGuidTree;
class AssetPack;
class CAsset;

class CAssetCategoryTreeCtrl : public CTreeCtrl {
public:
    // Whether an asset of a pack counts; an empty filter takes every asset.
    using Filter = std::function<bool(AssetPack&, CAsset&)>;

    // Rebuilds the tree from the installed packs.
    void Fill(int assetType, const Filter& filter);
    // The selected item's text after those of its ancestors, joined with "\"; empty with nothing selected.
    QString GetSelectedPath() const;

    // The merged, sorted tree of the packs' assets of the type (root: no name).
    static std::unique_ptr<AssetGuidTree> BuildMergedTree(const std::vector<AssetPack*>& packs, int assetType,
                                                          const Filter& filter);
    // Replaces the items with the tree's named nodes, each expanded.
    void InsertTree(const AssetGuidTree& tree);
};
