/*
 * Works its way from packs to types to assets and turns whatever passes the filters into grid
 * cells. Go picks the packs, FillPack chooses between one cell per pack and cells for its assets,
 * and FillType parts installed packs from online ones. Category lookups in m_index happen under
 * the grid's lock, because AddOnlineHit uses the same index from outside the run. For an installed
 * pack's assets the locks nest in a fixed order: the pack, the grid, then the document pack. The
 * abort flag is polled between packs, types and cells.
 */
#include "assetui/AssetGridThread.h"

#include "assets/Asset.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackDesigner.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetPalette.h"
#include "assets/OnlineAssetSearch.h"
#include "assets/OnlineCatalogue.h"
#include "assets/OnlinePreviewSource.h"
#include "assets/RecentAssets.h"
#include "assets/RemoteAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetGridBuckets.h"
#include "assetui/AssetPackManagerGridCell.h"
#include "assetui/DesignerCell.h"
#include "assetui/FillCell.h"
#include "assetui/ManagedAssetCell.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/Verify.h"

#include <QDateTime>

#include <algorithm>
#include <mutex>

using OrvexUiGdi::CGridCategoryInfo;

namespace {

// The types an installed pack lists when every type is shown, in the order they are shown.
constexpr int kAssetGridFillOrder[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
// These three types get special handling: a letter set can shrink to one cell, the first layout
// can be skipped, and a palette asset is loaded even without search words because its cell needs
// its fill.
constexpr int kLetterType = 5;
constexpr int kLayoutType = 6;
constexpr int kPaletteType = 9;


// False for any value outside the list, such as -1 or 7. FillPackByType then goes through the
// whole list, while AddOnlineHit drops the hit.
bool AssetGridHasFiller(int type)
{
    return std::find(std::begin(kAssetGridFillOrder), std::end(kAssetGridFillOrder), type) !=
           std::end(kAssetGridFillOrder);
}

} // namespace

CAssetGridThread::CAssetGridThread(CAssetGrid& grid) : m_grid(grid), m_index(grid) {}

// The run has to end here, while m_index still exists: members are destroyed after this body, and
// the worker uses them until it stops.
CAssetGridThread::~CAssetGridThread() { AbortAndWait(); }

bool CAssetGridThread::MatchesSearch(const QString& search, const QString& text)
{
    // The blank put in front lets the first word pass the same test as later ones: "oa" is found
    // in " red oak" as " oa", but "ak" is not. An empty search gives no words, and all_of over
    // none is true, so everything matches.
    const QString haystack = QLatin1Char(' ') + text.toLower();
    const QStringList words = search.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [&haystack](const QString& word) { return haystack.contains(QLatin1Char(' ') + word); });
}

void CAssetGridThread::Go()
{
    // The index holds plain pointers to the categories of the last run, so it is emptied before
    // this run asks for any.
    m_index.Clear();
    AssetPackManager& manager = AssetPackManager::GetInstance();
    if (AssetPack* chosen = m_grid.GetPack()) {
        FillPack(*chosen);
    } else {
        // The list's lock covers only the fetch of one pack, so the list is not blocked while that
        // pack's cells are made. The walk needs no count: the first null pack ends it.
        for (size_t i = 0; !IsAborting(); ++i) {
            AssetPack* pack = nullptr;
            {
                const std::lock_guard<OCCriticalSection> listLock(manager.GetLock());
                pack = manager.GetPackAt(i);
            }
            if (!pack)
                break;
            FillPack(*pack);
        }
        if (m_grid.GetAssetType() == -1 && !IsAborting())
            FillOnlinePacks();
    }
    // Also done after an abort, so that the scrollbar fits the cells already added. The flag tells
    // a complete fill (true) from a stopped one.
    m_grid.RecalcScrollbar();
    m_grid.PostFillState(!IsAborting());
}

void CAssetGridThread::FillOnlinePacks()
{
    const OnlineCatalogue& catalogue = OnlineCatalogue::GetInstance();
    // The run does not wait for a list that is not ready; it ends without online packs.
    if (!catalogue.IsPackListReady())
        return;
    for (const auto& designer : catalogue.GetDesigners()) {
        if (designer && designer->IsVisible() && m_grid.GetContent() == CAssetGrid::kContentPacks &&
            m_grid.GetGrouping() == kGroupByDesigner && m_grid.GetSearchText().isEmpty())
            AddDesignerCell(designer);
        for (const auto& pack : designer->GetPacks()) {
            if (IsAborting())
                return;
            if (pack)
                FillPack(*pack);
        }
    }
}

void CAssetGridThread::AddDesignerCell(const std::shared_ptr<AssetPackDesigner>& designer)
{
    // The logo is fetched and the cell built before the grid's lock is taken, which keeps the lock
    // short. A logo not in the cache is replaced by the loading bitmap for now.
    const OnlinePreviewSource::Preview logo =
        OnlinePreviewSource().FetchLogo(designer->GetName(), designer->GetLogoUrl());
    const QImage picture = logo.fromCache ? logo.bitmap->ToImage() : m_grid.GetLoadingBitmap();
    auto cell = std::make_unique<DesignerCell>(designer, picture, &m_grid.GetThumbnails());
    // This must come before the cell is moved into the grid, since cell.get() is null afterwards.
    if (logo.download)
        m_grid.GetThumbnails().AwaitPicture(cell.get(), logo.download);
    const AssetGridLock lock(m_grid);
    if (CGridCategoryInfo* category = m_index.CategoryForDesigner(designer->GetName()); OC_VERIFY(category))
        m_grid.AddCell(std::move(cell), category);
}

void CAssetGridThread::FillPack(AssetPack& pack)
{
    const int filter = m_grid.GetDateFilter();
    // An online pack passes only without search words and with filter 0 (no filter) or kNeverUsed.
    if (pack.IsRemote() && (!m_grid.GetSearchText().isEmpty() || (filter != 0 && filter != AssetGridBuckets::kNeverUsed)))
        return;
    if (m_grid.GetContent() == CAssetGrid::kContentPacks)
        AddPackCell(pack, false);
    else
        FillPackByType(pack);
}

void CAssetGridThread::FillPackByType(AssetPack& pack)
{
    const int type = m_grid.GetAssetType();
    if (AssetGridHasFiller(type)) {
        FillType(pack, type);
        return;
    }
    for (const int each : kAssetGridFillOrder)
        FillType(pack, each);
}

void CAssetGridThread::FillType(AssetPack& pack, int type)
{
    if (IsAborting())
        return;
    if (pack.IsRemote()) {
        FillOnlineType(pack, type);
        return;
    }
    // Held over the count and the reading of the assets, so both see the same state of the pack.
    const AssetPackLock lock(&pack);
    AddInstalledAssets(pack, type);
}

void CAssetGridThread::FillOnlineType(AssetPack& pack, int type)
{
    // The plain cast relies on FillType having tested IsRemote.
    const auto& remote = static_cast<CRemoteAssetPack&>(pack);
    int count = static_cast<int>(remote.GetCatalogueCount(static_cast<AssetType>(type)));
    // An online letter set shows as one cell.
    if (type == kLetterType)
        count = std::min(count, 1);
    if (count <= 0)
        return;
    const AssetGridLock lock(m_grid);
    // Asked for only once the count is known to be above 0, so an empty type leaves no empty
    // category behind. One lookup serves all cells, as pack and type stay the same.
    CGridCategoryInfo* category = m_index.CategoryForOnlineAsset(pack, type);
    for (int i = 0; i < count && !IsAborting(); ++i) {
        m_grid.AddCell(std::make_unique<CAssetPackManagerGridCell>(&pack, type, i, !m_grid.GetLetterByLetter(),
                                                                   &m_grid.GetThumbnails(), m_grid.GetSelectionMode(),
                                                                   m_grid.GetTickBitmap()),
                       category);
    }
}

void CAssetGridThread::AddOnlineHit(AssetPack& pack, int type, int index)
{
    auto* remote = dynamic_cast<CRemoteAssetPack*>(&pack);
    if (!remote)
        return;
    // Forced, because PackMatches turns away every online pack while there are search words.
    if (type == OnlineAssetSearch::kPackHit) {
        AddPackCell(pack, true);
        return;
    }
    // With a count of 5, index 4 gets a cell and index 5 none.
    if (!AssetGridHasFiller(type) || index < 0 ||
        static_cast<quint32>(index) >= remote->GetCatalogueCount(static_cast<AssetType>(type)))
        return;
    const AssetGridLock lock(m_grid);
    CGridCategoryInfo* category = m_index.CategoryForOnlineAsset(pack, type);
    m_grid.AddCell(std::make_unique<CAssetPackManagerGridCell>(&pack, type, index, !m_grid.GetLetterByLetter(),
                                                               &m_grid.GetThumbnails(), m_grid.GetSelectionMode(),
                                                               m_grid.GetTickBitmap()),
                   category);
}

void CAssetGridThread::AddInstalledAssets(AssetPack& pack, int type)
{
    const auto assetType = static_cast<AssetType>(type);
    int count = static_cast<int>(pack.GetAssetCount(assetType));
    // A letter set shows as its first letter unless its letters are shown one by one.
    if (type == kLetterType && !m_grid.GetLetterByLetter())
        count = std::min(count, 1);
    if (count <= 0)
        return;
    const AssetGridLock lock(m_grid);
    // Without words to match only the key matters: a stub carries it, and no table is read.
    const bool stubs = type != kPaletteType && m_grid.GetSearchText().isEmpty();
    // Both the grid and the pack must ask for it. A pack whose only layout is skipped adds
    // nothing.
    const bool skipFirst = type == kLayoutType && m_grid.GetExcludeFirstLayout() && pack.GetExcludeFirstLayout();
    for (int i = skipFirst ? 1 : 0; i < count && !IsAborting(); ++i) {
        CPtr<CAsset> asset;
        if (stubs) {
            asset = CreateAsset(assetType);
            // The key is the pack's name, a bar and the index, such as "Basics|3".
            if (asset)
                asset->SetKey(QStringLiteral("%1|%2").arg(pack.GetName()).arg(i).trimmed());
        } else {
            asset = pack.GetAsset(assetType, static_cast<size_t>(i), false);
        }
        AddAssetCell(pack, asset.get(), type, i);
    }
}

// The caller holds the grid's lock, as none is taken here. A null asset is matched by its pack's
// name, counts as never used and is never marked as selected.
void CAssetGridThread::AddAssetCell(AssetPack& pack, CAsset* asset, int type, int index)
{
    if (!AssetMatches(pack, asset))
        return;
    const int bucket = asset ? AssetGridBuckets::LastUseBucket(RecentAssets::GetInstance().GetLastUsed(*asset),
                                                               QDateTime::currentDateTimeUtc())
                             : AssetGridBuckets::kNeverUsed;
    // Comes after the filter, so a rejected asset does not bring a category into being.
    CGridCategoryInfo* category = m_index.CategoryForAsset(pack, type, bucket);
    std::unique_ptr<OrvexUiGdi::CGridCategoryCell> made;
    // A swatch shows its own fill.
    if (const auto* palette = dynamic_cast<const CAssetPalette*>(asset); palette && palette->GetFill())
        made = std::make_unique<FillCell>(*palette->GetFill());
    else
        made = std::make_unique<CAssetPackManagerGridCell>(&pack, type, index, !m_grid.GetLetterByLetter(),
                                                           &m_grid.GetThumbnails(), m_grid.GetSelectionMode(),
                                                           m_grid.GetTickBitmap());
    auto* cell = m_grid.AddCell(std::move(made), category);
    AssetPack* documentPack = m_grid.GetDocumentPack();
    if (!documentPack || !asset)
        return;
    bool held = false;
    {
        // Taken only for the lookup and released before the cell is marked.
        const AssetPackLock lock(documentPack);
        held = documentPack->FindSameAsset(static_cast<AssetType>(type), *asset).has_value();
    }
    if (held)
        m_grid.MarkSelected(cell);
}

void CAssetGridThread::AddPackCell(AssetPack& pack, bool force)
{
    if (!force && !PackMatches(pack))
        return;
    auto cell = std::make_unique<CManagedAssetPackCell>(&pack, &m_grid.GetThumbnails());
    const AssetGridLock lock(m_grid);
    if (CGridCategoryInfo* category = m_index.CategoryForPack(pack))
        m_grid.AddCell(std::move(cell), category);
}

bool CAssetGridThread::PackMatches(AssetPack& pack) const
{
    if (pack.GetSchema() > AssetPack::kHighestSchema)
        return false;
    if (!m_grid.GetSearchText().isEmpty() && pack.IsRemote())
        return false;
    // Name and tags are searched as one text, so the words may be spread over both: "oak wood"
    // finds a pack named "Oak" with the tag "wood".
    if (!MatchesSearch(m_grid.GetSearchText(), pack.GetName() + QLatin1Char(' ') + pack.GetTagsString(QStringLiteral(" "))))
        return false;
    const int filter = m_grid.GetDateFilter();
    // The filter is itself a bucket number, so a pack matches when its last use falls in exactly
    // that bucket.
    return filter == 0 || filter == AssetGridBuckets::LastUseBucket(RecentAssets::GetInstance().GetLastUsedOfPack(pack),
                                                                    QDateTime::currentDateTimeUtc());
}

bool CAssetGridThread::AssetMatches(AssetPack& pack, CAsset* asset) const
{
    if (pack.GetSchema() > AssetPack::kHighestSchema)
        return false;
    // Words may match the pack's name as well as the asset's tags, so a search for the pack's name
    // brings up all its assets.
    const QString tags = asset ? asset->GetTagsString(QStringLiteral(" ")) : QString();
    if (!MatchesSearch(m_grid.GetSearchText(), pack.GetName() + QLatin1Char(' ') + tags))
        return false;
    const int filter = m_grid.GetDateFilter();
    if (filter == 0)
        return true;
    const std::int64_t used = asset ? RecentAssets::GetInstance().GetLastUsed(*asset) : -1;
    return filter == AssetGridBuckets::LastUseBucket(used, QDateTime::currentDateTimeUtc());
}
