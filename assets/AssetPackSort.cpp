/*
 * Works out an asset's category path, files asset keys in a tree by those paths, and groups
 * layouts by project kind. The tree builder gets each path from the path function, so the flat
 * flag only has to be obeyed there. The tree holds keys only, while the groups hold the caller's
 * raw pointers and are valid no longer than those assets.
 */
#include "assets/AssetPackSort.h"

#include "assets/Asset.h"
#include "assets/AssetGuidTree.h"
#include "assets/AssetLayout.h"
#include "assets/ProjectKind.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

namespace {

constexpr unsigned kIdsScrapPagesCategory = 50008;
constexpr int kGroupedProjectKinds = 7;

} // namespace

QString GetAssetCategoryPath(const CAsset& asset, bool flat)
{
    if (flat)
        return QString();
    if (!asset.GetCategoryPath().isEmpty())
        return asset.GetCategoryPath();
    const auto* layout = dynamic_cast<const CAssetLayout*>(&asset);
    if (!layout)
        return QString();
    const int kind = layout->GetProjectKind();
    return kind == ProjectKindTavelle ? LoadResString(kIdsScrapPagesCategory) : GetProjectKindName(kind);
}

void BuildAssetGuidTree(AssetGuidTree& tree, const std::vector<CAsset*>& assets, bool flat)
{
    tree.Clear();
    tree.SetData(std::make_unique<AssetGuidTreeData>(QString(), QStringList()));
    for (CAsset* asset : assets) {
        if (!asset)
            continue;
        const QString path = GetAssetCategoryPath(*asset, flat);
        // Only a flat tree files assets without a path on purpose.
        if (!flat)
            OC_VERIFY(!path.isEmpty());
        AssetGuidTree* node = &tree;
        for (const QString& part : path.split(QLatin1Char('\\'))) {
            const QString name = part.trimmed();
            if (!name.isEmpty())
                node = node->FindOrAddChild(name);
        }
        node->GetData()->second.append(asset->GetKey());
    }
}

std::map<int, std::vector<CAssetLayout*>> GroupLayoutsByProjectKind(const std::vector<CAsset*>& assets)
{
    std::map<int, std::vector<CAssetLayout*>> groups;
    // Indexing alone creates the empty entry for a kind without layouts.
    for (int kind = 0; kind < kGroupedProjectKinds; ++kind)
        groups[kind];
    for (CAsset* asset : assets) {
        if (auto* layout = dynamic_cast<CAssetLayout*>(asset))
            groups[layout->GetProjectKind()].push_back(layout);
    }
    return groups;
}
