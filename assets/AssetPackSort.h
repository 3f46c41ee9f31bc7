#pragma once
// Sorting the assets of a pack: into a tree of their categories, and layouts into the project kinds.
#include <QString>

#include <map>
#include <vector>

class AssetGuidTree;
class CAsset;
class CAssetLayout;

// The path an asset is filed under: empty when flat; else its "CategoryPath", or for a layout without one the
// name of its project kind ("Scrap Pages" for kind 0).
QString GetAssetCategoryPath(const CAsset& asset, bool flat);

// Rebuilds tree (root: empty name, no keys) from the assets' paths, split at "\" with blanks trimmed from each
// part and empty parts skipped; each asset's key is filed at the node its path ends at (the root for an empty
// path). Null entries are skipped.
void BuildAssetGuidTree(AssetGuidTree& tree, const std::vector<CAsset*>& assets, bool flat);

// The layouts of the list by project kind, in list order; the kinds 0 to 6 are always present, others when met.
std::map<int, std::vector<CAssetLayout*>> GroupLayoutsByProjectKind(const std::vector<CAsset*>& assets);
