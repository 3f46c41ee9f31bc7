/*
 * Builds one tree of category names out of the layouts of many packs and shows it as expanded
 * items. Fill gathers the installed packs under the manager's lock and hands them to
 * BuildMergedTree, which sorts each pack's counted assets into a tree of its own, merges that into
 * the common one and sorts the result. InsertTree then replaces the shown items. GetSelectedPath
 * runs the other way, from the selected item up to the top level.
 */
#include "assetui/AssetCategoryTreeCtrl.h"

#include "assets/Asset.h"
#include "assets/AssetGuidTree.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetPackSort.h"
#include "assets/AssetType.h"
#include "platform/common/OCRecursiveLock.h"
#include "platform/kernel/Verify.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kCategoryTreeLayoutType = 6;

// The assets of the pack that count. A pack of the oldest schema lists its layouts as stubs that carry only
// their key, so that filling the tree never reads its layout table.
std::vector<CPtr<CAsset>> CollectCategoryAssets(AssetPack& pack, int assetType,
                                                const CAssetCategoryTreeCtrl::Filter& filter)
{
    std::vector<CPtr<CAsset>> kept;
    const auto type = static_cast<AssetType>(assetType);
    const auto counts = [&](CAsset& asset) { return !filter || filter(pack, asset); };
    if (pack.GetSchema() == 0 && assetType == kCategoryTreeLayoutType) {
        const unsigned count = pack.GetAssetCount(type);
        for (unsigned k = 0; k < count; ++k) {
            // If one stub cannot be created, the loop ends with what it has, since the type is the
            // same for the rest.
            CPtr<CAsset> stub = CreateAsset(type);
            if (!stub)
                break;
            // The key is the pack's name and the index, so the third layout of a pack named Winter
            // gets Winter|2. The filter sees a stub on which this loop has set nothing else.
            stub->SetKey(QStringLiteral("%1|%2").arg(pack.GetName()).arg(k).trimmed());
            if (counts(*stub))
                kept.push_back(stub);
        }
        return kept;
    }
    OC_VERIFY(pack.GetSchema() != 0);
    // Only layouts are filed by category; other types give no tree.
    if (assetType != kCategoryTreeLayoutType)
        return kept;
    const unsigned count = pack.GetAssetCount(type);
    // With the first layout excluded, a count of 5 visits indexes 1 to 4, and a count of 0 or 1
    // visits none.
    for (unsigned k = pack.GetExcludeFirstLayout() ? 1 : 0; k < count; ++k) {
        CPtr<CAsset> asset = pack.GetAsset(type, k, false);
        if (asset && counts(*asset))
            kept.push_back(asset);
    }
    return kept;
}

// Appends from's keys to into's and merges their children by exact name.
void MergeCategoryNodes(AssetGuidTree& into, const AssetGuidTree& from)
{
    if (from.GetData() && into.GetData())
        into.GetData()->second += from.GetData()->second;
    // A child missing from the target is added by name first, so Seasons\Winter from one pack and
    // Seasons\Autumn from another end up under a single Seasons.
    for (const std::unique_ptr<AssetGuidTree>& child : from.GetChildren())
        MergeCategoryNodes(*into.FindOrAddChild(child->GetName()), *child);
}

void SortCategoryNodes(AssetGuidTree& node)
{
    node.SortChildren();
    if (AssetGuidTreeData* data = node.GetData()) {
        // Case-sensitive comparison by character code puts capitals before small letters, whatever
        // the system's language.
        std::stable_sort(data->second.begin(), data->second.end(), [](const QString& a, const QString& b) {
            return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
        });
    }
    for (const std::unique_ptr<AssetGuidTree>& child : node.GetChildren())
        SortCategoryNodes(*child);
}

void InsertCategoryNodes(CTreeCtrl& tree, const AssetGuidTree& node, HTREEITEM parent)
{
    for (const std::unique_ptr<AssetGuidTree>& child : node.GetChildren()) {
        // A nameless node gets no item: its children hang from the parent it was given, and as
        // item then equals parent, nothing is expanded for it.
        HTREEITEM item = parent;
        if (!child->GetName().isEmpty())
            item = tree.InsertItem(child->GetName(), parent);
        InsertCategoryNodes(tree, *child, item);
        if (item != parent)
            tree.Expand(item);
    }
}

} // namespace

std::unique_ptr<AssetGuidTree> CAssetCategoryTreeCtrl::BuildMergedTree(const std::vector<AssetPack*>& packs,
                                                                       int assetType, const Filter& filter)
{
    auto merged = std::make_unique<AssetGuidTree>();
    // The root needs data of its own, because MergeCategoryNodes appends keys only where both
    // nodes have some.
    merged->SetData(std::make_unique<AssetGuidTreeData>(QString(), QStringList()));
    for (AssetPack* pack : packs) {
        if (!OC_VERIFY(pack))
            continue;
        const AssetPackLock lock(pack);
        const std::vector<CPtr<CAsset>> assets = CollectCategoryAssets(*pack, assetType, filter);
        if (assets.empty())
            continue;
        // These pointers are borrowed from assets, which must stay in scope until the pack's tree
        // is built.
        std::vector<CAsset*> raw;
        raw.reserve(assets.size());
        for (const CPtr<CAsset>& asset : assets)
            raw.push_back(asset.get());
        AssetGuidTree packTree;
        BuildAssetGuidTree(packTree, raw, false);
        MergeCategoryNodes(*merged, packTree);
    }
    // Sorting waits until the last pack is merged, as each merge may add names and keys at any
    // level.
    SortCategoryNodes(*merged);
    return merged;
}

void CAssetCategoryTreeCtrl::Fill(int assetType, const Filter& filter)
{
    AssetPackManager& manager = AssetPackManager::GetInstance();
    std::unique_ptr<AssetGuidTree> merged;
    {
        // The manager's lock covers both the listing and the merge, so the collected pack pointers
        // are used only while it is held. The items are inserted after its release, from the
        // merged tree alone.
        const OCRecursiveLock guard(manager.GetLock());
        std::vector<AssetPack*> packs;
        for (size_t i = 0; i < manager.GetPackCount(); ++i)
            packs.push_back(manager.GetPackAt(i));
        merged = BuildMergedTree(packs, assetType, filter);
    }
    InsertTree(*merged);
}

void CAssetCategoryTreeCtrl::InsertTree(const AssetGuidTree& tree)
{
    DeleteAllItems();
    InsertCategoryNodes(*this, tree, TVI_ROOT);
}

QString CAssetCategoryTreeCtrl::GetSelectedPath() const
{
    QStringList parts;
    // Climbing from Snow over Winter to Seasons, each text goes in front of the earlier ones,
    // which gives Seasons\Winter\Snow.
    for (HTREEITEM item = GetSelectedItem(); item; item = GetParentItem(item))
        parts.prepend(GetItemText(item));
    return parts.join(QLatin1Char('\\'));
}
