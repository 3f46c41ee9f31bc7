/*
 * Finds or makes the grid category that a pack or asset belongs under, by the grid's grouping. The
 * lookups take the grid's lock and search a map kept for the grouping, or the grid's own titles
 * for designers; what is missing is made by MakeCategory. The categories belong to the grid and
 * the maps only point at them, so Clear has to be called when the grid drops its categories. The
 * grid's lock comes after a pack's lock, so a caller that needs both takes the pack's first.
 */
#include "assetui/AssetGridCategoryIndex.h"

#include "assets/AssetPack.h"
#include "assets/AssetPackDesigner.h"
#include "assets/RecentAssets.h"
#include "assets/RemoteAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetGridBuckets.h"
#include "platform/gdi/MipMap.h"
#include "platform/common/OCResString.h"

#include <mutex>

using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr unsigned kMyPacksText = 547;
constexpr unsigned kShopPacksText = 2175;
constexpr unsigned kFreePacksText = 2176;
constexpr unsigned kAddText = 1026;
constexpr unsigned kAddAllText = 2173;
constexpr unsigned kRemoveText = 2739;
// Framed cells of the grid's own kind.
constexpr int kFramedCellStyle = 3;


} // namespace

void AssetGridCategoryIndex::Clear()
{
    m_packs.clear();
    m_installAges.clear();
    m_lastUses.clear();
    m_types.clear();
}

QString AssetGridCategoryIndex::PackCategoryTitle(AssetPack& pack)
{
    if (!pack.IsRemote())
        return pack.GetName();
    // The cast relies on IsRemote being true only for a CRemoteAssetPack.
    const auto& remote = static_cast<const CRemoteAssetPack&>(pack);
    // The two-argument form of arg fills both places in one pass, so a pack name that itself
    // contains %2 is left as it is.
    return QStringLiteral("%1 (%2)").arg(pack.GetName(), LoadResString(remote.IsFree() ? kFreePacksText : kShopPacksText));
}

CGridCategoryInfo* AssetGridCategoryIndex::MakeCategory(const QString& title, bool buttons, int position)
{
    auto category = std::make_unique<CGridCategoryInfo>(title);
    category->SetOpen(true);
    category->SetCellStyle(kFramedCellStyle);
    const bool packs = m_grid.GetContent() == CAssetGrid::kContentPacks;
    // Cells are square, 160 a side for packs and 120 for assets, so one fill never mixes the two
    // sizes.
    const int side = packs ? CAssetGrid::kPackCellSide : CAssetGrid::kAssetCellSide;
    category->SetCellWidth(side);
    category->SetCellHeight(side);
    // The category's data says whether its cells may be added or removed with its buttons.
    category->SetData(buttons ? 1 : 0);
    if (buttons)
        AddButtons(*category);
    // A place at or past the end is turned into -1, the value that also stands for no given place.
    const int count = m_grid.GetTopLevelCount();
    return m_grid.AddCategory(std::move(category), position >= count ? -1 : position);
}

void AssetGridCategoryIndex::AddButtons(CGridCategoryInfo& category) const
{
    // Removing excludes adding: once the remove offer is set, the two add offers are not looked
    // at. Remove goes on both the category and its cells, while Add is for cells and Add All for
    // the category.
    if (m_grid.GetOfferRemove()) {
        const QString remove = LoadResString(kRemoveText);
        category.AddButton(m_grid.GetClearCategoryBitmap(), remove, CAssetGrid::kButtonRemove);
        category.AddCellButton(m_grid.GetClearCategoryBitmap(), remove, CAssetGrid::kButtonRemove);
        return;
    }
    if (m_grid.GetOfferAdd())
        category.AddCellButton(m_grid.GetTickBitmap(), LoadResString(kAddText), CAssetGrid::kButtonAdd);
    if (m_grid.GetOfferAddAll())
        category.AddButton(m_grid.GetTickBitmap(), LoadResString(kAddAllText), CAssetGrid::kButtonAddAll);
}

CGridCategoryInfo* AssetGridCategoryIndex::Find(std::map<int, CGridCategoryInfo*>& map, int key, const QString& title,
                                                bool buttons)
{
    // Title and buttons count only when the category is made. A later caller with the same key
    // gets it as it stands.
    const auto found = map.find(key);
    if (found != map.end())
        return found->second;
    return map[key] = MakeCategory(title, buttons);
}

CGridCategoryInfo* AssetGridCategoryIndex::InstallAgeCategory(AssetPack& pack)
{
    const int bucket = AssetGridBuckets::InstallAgeBucket(pack.GetFileTime(), QDateTime::currentDateTimeUtc());
    if (const auto found = m_installAges.find(bucket); found != m_installAges.end())
        return found->second;
    // Buckets stand in their own order: a new one goes before the first of a later bucket.
    int position = -1;
    // With buckets 0, 2 and 5 present, a new 3 finds 5 and takes its index; a new 6 finds none and
    // keeps -1.
    if (const auto later = m_installAges.upper_bound(bucket); later != m_installAges.end())
        position = m_grid.GetRoot().IndexOf(later->second);
    return m_installAges[bucket] = MakeCategory(AssetGridBuckets::InstallAgeName(bucket), !pack.IsRemote(), position);
}

CGridCategoryInfo* AssetGridCategoryIndex::DesignerCategory(AssetPack& pack)
{
    // Installed packs share this one title, whoever designed them; remote packs go by their
    // designer's name.
    QString title = LoadResString(kMyPacksText);
    if (pack.IsRemote()) {
        const AssetPackDesigner* designer = static_cast<const CRemoteAssetPack&>(pack).GetDesigner();
        title = designer ? designer->GetName() : QString();
    }
    // The title itself is the key here, with no map, so a category made by CategoryForDesigner is
    // found again for that designer's packs, and the other way round.
    if (CGridCategoryInfo* found = m_grid.FindCategory(title))
        return found;
    return MakeCategory(title, !pack.IsRemote());
}

CGridCategoryInfo* AssetGridCategoryIndex::CategoryForDesigner(const QString& name)
{
    const AssetGridLock lock(m_grid);
    if (CGridCategoryInfo* found = m_grid.FindCategory(name))
        return found;
    return MakeCategory(name, false);
}

CGridCategoryInfo* AssetGridCategoryIndex::CategoryForPack(AssetPack& pack)
{
    // The lock spans both the search and the adding, so two threads cannot each miss a category
    // and add it twice. It is taken again when CategoryForAsset or CategoryForOnlineAsset calls
    // this, which works because it is re-entrant.
    const AssetGridLock lock(m_grid);
    switch (m_grid.GetGrouping()) {
    case kGroupByInstallDate:
        return InstallAgeCategory(pack);
    case kGroupByDesigner:
        return DesignerCategory(pack);
    case kGroupByLastUse: {
        // The pack is filed as a whole by its own last use, whereas CategoryForAsset is given the
        // bucket of the single asset.
        const int bucket = AssetGridBuckets::LastUseBucket(RecentAssets::GetInstance().GetLastUsedOfPack(pack),
                                                           QDateTime::currentDateTimeUtc());
        return Find(m_lastUses, bucket, AssetGridBuckets::LastUseName(bucket), !pack.IsRemote());
    }
    case kGroupByAssetType:
        // A pack has no single asset type, so a caller must be ready for null under this grouping.
        return nullptr;
    default:
        break;
    }
    // Grouping by pack ends here, as does any value not listed above. The key is the pack's
    // address, so two packs of the same name get a category each.
    if (const auto found = m_packs.find(&pack); found != m_packs.end())
        return found->second;
    return m_packs[&pack] = MakeCategory(PackCategoryTitle(pack), !pack.IsRemote());
}

CGridCategoryInfo* AssetGridCategoryIndex::CategoryForAsset(AssetPack& pack, int type, int lastUseBucket)
{
    const AssetGridLock lock(m_grid);
    if (m_grid.GetGrouping() == kGroupByLastUse)
        return Find(m_lastUses, lastUseBucket, AssetGridBuckets::LastUseName(lastUseBucket), true);
    if (m_grid.GetGrouping() == kGroupByAssetType)
        return Find(m_types, type, GetAssetTypePluralName(static_cast<AssetType>(type)), true);
    // The remaining groupings depend on the pack alone, not on the asset.
    return CategoryForPack(pack);
}

CGridCategoryInfo* AssetGridCategoryIndex::CategoryForOnlineAsset(AssetPack& pack, int type)
{
    const AssetGridLock lock(m_grid);
    // An online asset is filed as never used without a look at the recent assets, and a category
    // made for it gets no buttons.
    if (m_grid.GetGrouping() == kGroupByLastUse)
        return Find(m_lastUses, AssetGridBuckets::kNeverUsed,
                    AssetGridBuckets::LastUseName(AssetGridBuckets::kNeverUsed), false);
    if (m_grid.GetGrouping() == kGroupByAssetType)
        return Find(m_types, type, GetAssetTypePluralName(static_cast<AssetType>(type)), false);
    return CategoryForPack(pack);
}
