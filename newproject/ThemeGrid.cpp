/*
 * Fills a grid with either the list of packs or the layouts of one pack, and draws the cell
 * pictures on a worker thread. Each fill sets the location, clears the old cells, adds groups and
 * cells with a placeholder picture, then starts the loader. The loader works on copied jobs and
 * posts each picture back to the user-interface thread, where OnPreview finds the cell by its
 * index in m_cells. m_cellGeneration grows with each clearing, so pictures and clicks meant for
 * earlier cells are recognised and ignored.
 */
#include "newproject/ThemeGrid.h"

#include "assetui/AssetMipMapPreviewWindow.h"
#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetPackSort.h"
#include "assets/AssetSearch.h"
#include "assets/ProjectKind.h"
#include "document/ImageManager.h"
#include "newproject/LayoutCellRenderers.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr unsigned kIdsBlankPage = 2153;
constexpr int kThemeWholeListStyle = 8;
constexpr int kThemePictureCellStyle = 4;
// Packs are also matched by name, while ShowPack searches the layouts inside a pack by tags alone.
constexpr AssetSearchFlags kThemePackMatch = AssetSearchFlag::Name | AssetSearchFlag::Tags | AssetSearchFlag::Date;

// A pack holds layouts to show: more than the first when the first is left out.
bool HasShownLayouts(AssetPack& pack)
{
    const unsigned count = pack.GetLayoutCount();
    // With the first layout left out, a pack of one layout has nothing to show (1 > 1 fails) and a
    // pack of two still has one.
    return pack.GetExcludeFirstLayout() ? count > 1 : count > 0;
}

} // namespace

CThemeGrid::CThemeGrid(QWidget* parent)
    : CGridCategoryCtrl(parent), m_placeholder(ImageManager::Instance()->GetImage(QStringLiteral("Loading.png")))
{
    SetHoverHandler([this](CGridCategoryCell* cell) { OnHover(cell); });
}

CThemeGrid::~CThemeGrid()
{
    StopPreviews();
}

void CThemeGrid::StopPreviews()
{
    // The loader reads this flag between jobs, so the join waits for the picture in hand but not
    // for the rest. The flag is lowered again after the join, or the next loader would stop before
    // its first job. Pictures already posted still arrive later and are sorted out by generation.
    m_stopPreviews = true;
    if (m_previewLoader.joinable())
        m_previewLoader.join();
    m_stopPreviews = false;
    m_previewsDone = true;
}

void CThemeGrid::SetLocation(Location::Value location)
{
    if (m_location == location)
        return;
    m_location = location;
    if (onLocationChanged)
        onLocationChanged(m_location);
}

void CThemeGrid::ClearCells()
{
    // The order matters: the worker ends first, then the raw pointers in m_cells go before the
    // base grid clears its cells, and the new generation voids pictures still waiting in the event
    // queue.
    StopPreviews();
    m_cells.clear();
    ++m_cellGeneration;
    Clear();
}

CGridCategoryInfo* CThemeGrid::AddGroup(const QString& title)
{
    auto category = std::make_unique<CGridCategoryInfo>(title);
    category->SetCellHeight(kCellSide);
    category->SetCellWidth(kCellSide);
    category->SetCellStyle(kThemePictureCellStyle);
    category->SetOpen(true);
    CGridCategoryInfo* group = AddCategory(std::move(category));
    // The choice depends on m_location, so a fill must set the location before it adds groups. The
    // blank cell goes into m_cells like the others and takes up an index there.
    if (ShowBlankPageCell[size_t(m_location)]) {
        auto blank = std::make_unique<Cell>(LoadResString(kIdsBlankPage), false);
        blank->IsBlankPage = true;
        blank->SetBitmap(ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Panes/Page/Add Blank.png")));
        m_cells.push_back(static_cast<Cell*>(AddCell(std::move(blank), group)));
    }
    return group;
}

void CThemeGrid::AddPackCell(AssetPack* pack, CGridCategoryInfo* group)
{
    if (!pack || !HasShownLayouts(*pack))
        return;
    auto cell = std::make_unique<Cell>(pack->GetName(), true);
    cell->pack = pack;
    cell->SetBitmap(m_placeholder);
    m_cells.push_back(static_cast<Cell*>(AddCell(std::move(cell), group)));
}

void CThemeGrid::AddLayoutCell(CAssetLayout* layout, CGridCategoryInfo* group)
{
    auto cell = std::make_unique<Cell>(QString(), true);
    // The raw pointer comes from a list local to ShowPack, so the cell holds a CPtr of its own.
    cell->layout = CPtr<CAssetLayout>(layout);
    cell->key = layout->GetKey();
    cell->SetBitmap(m_placeholder);
    m_cells.push_back(static_cast<Cell*>(AddCell(std::move(cell), group)));
}

void CThemeGrid::ShowPacks(const QString& words, int dateFilter)
{
    // The location listener runs here, while the cells of the previous view are still in place.
    SetLocation(Location::Packs);
    ClearCells();
    const std::vector<AssetPack*> packs =
        AssetSearch().FindPacks(AssetPackManager::GetInstance(), words, dateFilter, kThemePackMatch);
    CGridCategoryInfo* group = AddGroup(QStringLiteral("Packs"));
    group->AddCategoryStyle(kThemeWholeListStyle, true);
    for (AssetPack* pack : packs) {
        AssetPackLock lock(pack);
        AddPackCell(pack, group);
    }
    RecalcScrollbar();
    update();
    StartPreviews(nullptr);
}

void CThemeGrid::ShowPack(AssetPack* pack, const QString& words, int dateFilter)
{
    SetLocation(Location::Pack);
    ClearCells();
    // A null pack leaves an empty grid with the location already at Pack and no loader running.
    if (!pack)
        return;
    std::vector<CPtr<CAsset>> found;
    {
        AssetPackLock lock(pack);
        found = AssetSearch().FindLayouts(*pack, AssetType::Layout, words, dateFilter, AssetSearchFlag::Tags);
    }
    std::vector<CAssetLayout*> layouts;
    // The cast gives null for an asset that is not a CAssetLayout. Nulls must not reach
    // AddLayoutCell, which dereferences its argument; without duplicate removal the erase below
    // takes them out.
    for (const CPtr<CAsset>& asset : found)
        layouts.push_back(dynamic_cast<CAssetLayout*>(asset.get()));
    if (CollapsePhotobookDuplicates)
        AssetSearch::RemoveDuplicateLayouts(layouts, ProjectKindPhotobooks);
    else
        std::erase(layouts, nullptr);
    bool added = false;
    for (const auto& [kind, group] : GroupLayoutsByProjectKind(std::vector<CAsset*>(layouts.begin(), layouts.end()))) {
        if (group.empty())
            continue;
        CGridCategoryInfo* category = AddGroup(GetProjectKindName(kind));
        for (CAssetLayout* layout : group)
            AddLayoutCell(layout, category);
        added = true;
    }
    // A search without hits still gets one group, titled with the pack's name, so the blank page
    // cell has a place if this location shows one.
    if (!added)
        AddGroup(pack->GetName())->AddCategoryStyle(kThemeWholeListStyle, true);
    RecalcScrollbar();
    update();
    StartPreviews(pack);
}

void CThemeGrid::OpenPack(AssetPack* pack)
{
    // Search chooses between pack and list by this pointer, so it is set before ShowPack, whose
    // location callback may already lead back here.
    m_currentPack = pack;
    ShowPack(pack, QString(), 0);
}

void CThemeGrid::ShowPackById(const QString& id)
{
    AssetPack* pack = id.isEmpty() ? nullptr : AssetPackManager::GetInstance().FindPack(id);
    // An empty or unknown id falls back to the full pack list.
    if (!pack) {
        Reset();
        return;
    }
    OpenPack(pack);
}

void CThemeGrid::Reset()
{
    m_currentPack = nullptr;
    ShowPacks(QString(), 0);
}

void CThemeGrid::Search(const QString& words, int dateFilter)
{
    // The search runs afresh over the whole pack or all packs, not over the cells left by the
    // previous search.
    if (m_currentPack)
        ShowPack(m_currentPack, words, dateFilter);
    else
        ShowPacks(words, dateFilter);
}

void CThemeGrid::ShowCategoryPath(const QString&)
{
    OC_VERIFY(!"category paths are not shown by pack");
}

QString CThemeGrid::GetSelectedLayoutKey() const
{
    if (m_location != Location::Pack)
        return {};
    const auto* cell = dynamic_cast<const Cell*>(GetCurSel());
    return cell && !cell->IsBlankPage ? cell->key : QString();
}

bool CThemeGrid::IsBlankPageSelected() const
{
    const auto* cell = dynamic_cast<const Cell*>(GetCurSel());
    return cell && cell->IsBlankPage;
}

void CThemeGrid::OnItemChanged(CGridCategoryCell* changed)
{
    const auto* cell = dynamic_cast<const Cell*>(changed);
    if (m_location == Location::Packs && cell && cell->pack && cell->IsSelected()) {
        // Opening replaces every cell: it waits until the grid has finished with this one.
        const QString id = cell->pack->GetName();
        QMetaObject::invokeMethod(
            this, [this, id] {
                // The pack is looked up again because it may have gone while the call was queued.
                // The location check makes a second queued call do nothing once the first has
                // opened a pack.
                if (AssetPack* pack = AssetPackManager::GetInstance().FindPack(id); pack && m_location == Location::Packs)
                    OpenPack(pack);
            },
            Qt::QueuedConnection);
    }
    CGridCategoryCtrl::OnItemChanged(changed);
}

void CThemeGrid::StartPreviews(AssetPack* pack)
{
    // Assigning to a std::thread that is still joinable would terminate the program, so the old
    // loader is joined first.
    StopPreviews();
    struct Job {
        AssetPack* pack;
        CPtr<CAssetLayout> layout;
    };
    std::vector<Job> jobs;
    // Every cell gets a job, the blank page an empty one, to keep job and cell indices equal. With
    // a blank cell at 0 and layouts at 1 and 2, job 0 is skipped and pictures are posted for 1 and
    // 2.
    for (const Cell* cell : m_cells)
        jobs.push_back({cell->IsBlankPage ? nullptr : cell->pack, cell->IsBlankPage ? CPtr<CAssetLayout>() : cell->layout});
    if (jobs.empty())
        return;
    const unsigned generation = m_cellGeneration;
    m_previewsDone = false;
    m_previewLoader = std::thread([this, jobs = std::move(jobs), pack, generation] {
        // Inside a pack this one lock covers the whole run; for the pack list the pointer is null
        // and each pack is locked only while its picture is drawn.
        AssetPackLock whole(pack);
        for (size_t i = 0; i < jobs.size() && !m_stopPreviews; ++i) {
            QImage picture;
            if (jobs[i].layout && pack) {
                picture = GridPreviewPicture(*jobs[i].layout, pack->GetSchema());
            } else if (jobs[i].pack) {
                AssetPackLock lock(jobs[i].pack);
                picture = GridPackPicture(*jobs[i].pack);
            } else {
                continue;
            }
            QMetaObject::invokeMethod(
                this, [this, generation, i, picture = std::move(picture)] { OnPreview(generation, i, picture); },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this, [this, generation] {
                // The completion of an earlier loader can arrive after a new fill has begun and
                // must not mark that one as done.
                if (generation == m_cellGeneration)
                    m_previewsDone = true;
            },
            Qt::QueuedConnection);
    });
}

void CThemeGrid::OnPreview(unsigned generation, size_t index, const QImage& picture)
{
    if (generation != m_cellGeneration || index >= m_cells.size())
        return;
    Cell* cell = m_cells[index];
    cell->SetBitmap(picture);
    cell->SetPlaceholder(false);
    InvalidateCell(cell);
}

void CThemeGrid::OnHover(CGridCategoryCell* hovered)
{
    auto* cell = dynamic_cast<Cell*>(hovered);
    if (!cell || cell->IsBlankPage)
        return;
    const QRect content = cell->GetContentHitRect(GetRowRect(cell));
    const QRect screen(mapToGlobal(content.topLeft()), content.size());
    const unsigned generation = m_cellGeneration;
    QPointer<CThemeGrid> grid(this);
    // The preview window may call this after the grid or the cell has gone. The tests run from
    // left to right, so the cell pointer is used only while the grid lives and its generation is
    // unchanged; otherwise the click just returns true.
    auto clicked = [grid, cell, generation] {
        return !grid || generation != grid->m_cellGeneration || grid->OnPreviewClicked(cell);
    };
    if (m_location == Location::Pack) {
        if (!OC_VERIFY(!cell->key.isEmpty() && m_currentPack))
            return;
        // A layout without an index gets no preview window.
        const std::optional<int> index = cell->layout ? cell->layout->GetIndex() : std::nullopt;
        if (index)
            AssetMipMapPreviewWindow::ShowPackTypePreview(static_cast<int>(AssetType::Layout), *index, m_currentPack,
                                                          screen, this, clicked);
        return;
    }
    if (!OC_VERIFY(cell->pack))
        return;
    AssetMipMapPreviewWindow::ShowPackPreview(cell->pack, screen, this, clicked);
}

bool CThemeGrid::OnPreviewClicked(Cell* cell)
{
    // Inside a pack a click toggles the selection. In the pack list it opens the pack at once,
    // which clears all cells, so the cell must not be used after OpenPack.
    if (m_location == Location::Pack) {
        if (cell->IsSelected())
            Deselect(cell, true);
        else
            SetCurSel(cell, true, false, false);
    } else if (cell->pack) {
        OpenPack(cell->pack);
    }
    return true;
}
