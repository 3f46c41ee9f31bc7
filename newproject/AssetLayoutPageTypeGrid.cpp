/*
 * Lists the layouts of the matching packs as a grid of cells and fills in their pictures later.
 * Load starts one thread that merges the packs' category trees; OnTreeBuilt takes the result and
 * ShowPath turns a node of it into cells, for which StartPreviews runs a second thread. Neither
 * thread touches a cell: they work on copies and post their results to the grid's own thread.
 * Generation counters let that thread drop results meant for a listing or a set of cells that has
 * been replaced.
 */
#include "newproject/AssetLayoutPageTypeGrid.h"

#include "assetui/AssetMipMapPreviewWindow.h"
#include "assets/AssetGuidTree.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetPackSort.h"
#include "assets/AssetSearch.h"
#include "document/ImageManager.h"
#include "newproject/LayoutCellRenderers.h"
#include "platform/kernel/Verify.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr int kWholeListStyle = 8;
constexpr int kPictureCellStyle = 4;
constexpr AssetSearchFlags kPackMatch = AssetSearchFlag::Name | AssetSearchFlag::Tags | AssetSearchFlag::Date;

// Merges a pack's category tree into the result: keys appended, children matched by name.
void MergeTree(AssetGuidTree& result, const AssetGuidTree& pack)
{
    // The data must exist before the keys are appended below, as a node fresh from FindOrAddChild
    // may have none.
    if (!result.GetData())
        result.SetData(std::make_unique<AssetGuidTreeData>(QString(), QStringList()));
    if (const AssetGuidTreeData* data = pack.GetData(); data && !data->second.isEmpty())
        result.GetData()->second.append(data->second);
    // Packs that share a category name share its node: two keys under "Cards" in one pack and
    // three in another end up as five under one "Cards".
    for (const std::unique_ptr<AssetGuidTree>& child : pack.GetChildren())
        MergeTree(*result.FindOrAddChild(child->GetName()), *child);
}

// Sorts children and keys at every level. Keys compare as text, so "P|10" comes before "P|2".
void SortTree(AssetGuidTree& node)
{
    // Names are unique under one parent, so any sort keeps the same order.
    node.SortChildren();
    if (AssetGuidTreeData* data = node.GetData())
        data->second.sort();
    for (size_t i = 0; i < node.GetChildCount(); ++i)
        SortTree(*node.GetChild(i));
}

// A pack whose tables come from an archive may let them go again after a listing; one kept in memory may not.
bool CanDisposeTables(AssetPack& pack)
{
    return pack.GetSchema() == 0 && !pack.GetPath().isEmpty() && pack.CanReleaseTables();
}

// The layouts of one pack for the tree. An older pack listed without words gets cheap stand-ins by position,
// so that its layout table is not read just to list it.
std::unique_ptr<AssetGuidTree> PackLayoutTree(AssetPack& pack, const QString& words, int dateFilter,
                                              const CAssetLayoutPageTypeGrid::LayoutFilter& filter)
{
    // Owns the assets for the whole function. The plain pointers in layouts and the tree building
    // below rely on it staying alive.
    std::vector<CPtr<CAsset>> found;
    const bool standIns = pack.GetSchema() == 0 && words.isEmpty() && dateFilter == 0 && !pack.GetPath().isEmpty();
    if (!standIns) {
        found = AssetSearch().FindLayouts(pack, AssetType::Layout, words, dateFilter, AssetSearchFlag::Tags,
                                          filter ? AssetSearch::AssetPredicate(filter) : AssetSearch::AssetPredicate());
    } else {
        const unsigned count = pack.GetLayoutCount();
        for (unsigned k = 0; k < count; ++k) {
            CPtr<CAssetLayout> standIn = MakePtr<CAssetLayout>();
            // A pack named "Trips" with three layouts gives "Trips|0", "Trips|1" and "Trips|2",
            // the key form that LookupAssetByKey is later given to find the real layout.
            standIn->SetKey(QStringLiteral("%1|%2").arg(pack.GetName()).arg(k).trimmed());
            standIn->ResetDocModel();
            if (!filter || filter(pack, *standIn))
                found.emplace_back(standIn.get());
        }
    }
    std::vector<CAssetLayout*> layouts;
    for (const CPtr<CAsset>& asset : found)
        layouts.push_back(dynamic_cast<CAssetLayout*>(asset.get()));
    AssetSearch::RemoveDuplicateLayouts(layouts, ProjectKindPhotobooks);
    // The caller takes null as nothing to merge, so a pack without matches adds no empty
    // categories.
    if (layouts.empty())
        return nullptr;
    auto tree = std::make_unique<AssetGuidTree>();
    BuildAssetGuidTree(*tree, std::vector<CAsset*>(layouts.begin(), layouts.end()), false);
    if (!standIns && CanDisposeTables(pack))
        pack.Dispose();
    return tree;
}

} // namespace

CAssetLayoutPageTypeGrid::CAssetLayoutPageTypeGrid(QWidget* parent)
    : CGridCategoryCtrl(parent), m_placeholder(ImageManager::Instance()->GetImage(QStringLiteral("Loading.png")))
{
    SetHoverHandler([this](CGridCategoryCell* cell) { OnHover(cell); });
}

CAssetLayoutPageTypeGrid::~CAssetLayoutPageTypeGrid()
{
    // Both threads capture this, and destroying a std::thread that is still joinable ends the
    // program. Calls already queued for the grid are discarded by Qt along with it.
    StopWorkers();
}

// Raises the flag, waits, then lowers it so that the next thread doesn't stop at once. The thread
// looks at the flag only between steps, so the wait can last as long as the pack in hand. It can't
// deadlock on the grid's thread, because the worker only queues calls and never waits for them.
void CAssetLayoutPageTypeGrid::StopTreeBuilder()
{
    m_stopTree = true;
    if (m_treeBuilder.joinable())
        m_treeBuilder.join();
    m_stopTree = false;
    m_treeDone = true;
}

void CAssetLayoutPageTypeGrid::StopPreviewLoader()
{
    m_stopPreviews = true;
    if (m_previewLoader.joinable())
        m_previewLoader.join();
    m_stopPreviews = false;
    m_previewsDone = true;
}

void CAssetLayoutPageTypeGrid::StopWorkers()
{
    // Joining can take a noticeable time, hence the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StopTreeBuilder();
    StopPreviewLoader();
    QApplication::restoreOverrideCursor();
}

void CAssetLayoutPageTypeGrid::Load(const QString& words, int dateFilter)
{
    StopTreeBuilder();
    StopPreviewLoader();
    // These are plain pointers to cells the grid owns, so they go before Clear(). The new
    // generation makes previews still in the queue miss the cells that follow.
    m_cells.clear();
    ++m_cellGeneration;
    Clear();
    m_tree.reset();
    const unsigned build = ++m_treeGeneration;
    if (onProgress)
        onProgress(nullptr);
    // The pack list belongs to this thread: the worker gets its own copy of it.
    const std::vector<AssetPack*> packs =
        AssetSearch().FindPacks(AssetPackManager::GetInstance(), words, dateFilter, kPackMatch);
    // Set before the thread starts; afterwards it could overwrite the true the thread stores at
    // its end.
    m_treeDone = packs.empty();
    if (packs.empty())
        return;
    // Words, filter and pack list are captured by value, so later changes to the members don't
    // reach a running listing.
    m_treeBuilder = std::thread([this, packs, words, dateFilter, filter = m_filter, build] {
        const int n = static_cast<int>(packs.size());
        auto result = std::make_unique<AssetGuidTree>();
        for (int i = 0; i < n; ++i) {
            // After a stop the loop still runs through the remaining packs, but only to post their
            // progress.
            if (!m_stopTree) {
                AssetPackLock lock(packs[size_t(i)]);
                std::unique_ptr<AssetGuidTree> packTree = PackLayoutTree(*packs[size_t(i)], words, dateFilter, filter);
                // Asked again because listing a pack can take long enough for a stop to arrive
                // meanwhile.
                if (packTree && !m_stopTree)
                    MergeTree(*result, *packTree);
            }
            const bool last = i + 1 == n;
            if (last && !m_stopTree) {
                SortTree(*result);
                auto root = std::make_shared<AssetGuidTree>();
                root->SetData(std::make_unique<AssetGuidTreeData>(QString(), QStringList()));
                result->MoveChildrenTo(*root);
                if (const AssetGuidTreeData* own = result->GetData())
                    root->GetData()->second = own->second;
                // Queued before the last progress value, so OnTreeBuilt has filled the grid by the
                // time OnProgress recalculates the scrollbar.
                QMetaObject::invokeMethod(
                    this, [this, root, build] {
                        // A tree of a listing since replaced arrives too late to be shown.
                        if (build == m_treeGeneration)
                            OnTreeBuilt(root);
                    },
                    Qt::QueuedConnection);
            }
            // For the second of four packs this is {4, 1, 2}.
            const ProgressValue value{n, 1, i + 1};
            QMetaObject::invokeMethod(this, [this, value, last] { OnProgress(value, last); }, Qt::QueuedConnection);
        }
        m_treeDone = true;
    });
}

void CAssetLayoutPageTypeGrid::OnTreeBuilt(std::shared_ptr<AssetGuidTree> tree)
{
    // Moves the children out of the shared tree into one the grid alone owns; only the root's data
    // is copied.
    auto installed = std::make_unique<AssetGuidTree>();
    installed->SetData(std::make_unique<AssetGuidTreeData>(*tree->GetData()));
    tree->MoveChildrenTo(*installed);
    m_tree = std::move(installed);
    // The cells are in place before onTreeLoaded runs, so its receiver may already call ShowPath
    // with another path.
    ShowPath(QString());
    if (onTreeLoaded)
        onTreeLoaded();
}

void CAssetLayoutPageTypeGrid::OnProgress(ProgressValue value, bool last)
{
    if (onProgress)
        onProgress(&value);
    if (last)
        RecalcScrollbar();
}

// Shows one node and everything below it, with path parts separated by backslashes. The old cells
// go first, so an unknown path or a missing tree leaves the grid empty.
void CAssetLayoutPageTypeGrid::ShowPath(const QString& path)
{
    StopPreviewLoader();
    m_cells.clear();
    ++m_cellGeneration;
    Clear();
    if (!m_tree)
        return;
    const AssetGuidTree* node = m_tree->FindPath(path, QLatin1Char('\\'));
    if (!node || !node->GetData())
        return;
    auto category = std::make_unique<CGridCategoryInfo>();
    category->AddCategoryStyle(kWholeListStyle, true);
    category->SetCellHeight(kCellSide);
    category->SetCellWidth(kCellSide);
    category->SetCellStyle(kPictureCellStyle);
    category->SetOpen(true);
    CGridCategoryInfo* shown = AddCategory(std::move(category));
    AddDescendantCells(shown, *node);
    AddCells(shown, node->GetData()->second);
    RecalcScrollbar();
    update();
    StartPreviews();
}

// Adds the deepest categories first: for A with a child A1, then B, the order is A1, A, B, and
// ShowPath puts the node's own keys last. A child without data is skipped together with all that
// is below it.
void CAssetLayoutPageTypeGrid::AddDescendantCells(CGridCategoryInfo* category, const AssetGuidTree& node)
{
    for (const std::unique_ptr<AssetGuidTree>& child : node.GetChildren()) {
        if (!child->GetData())
            continue;
        AddDescendantCells(category, *child);
        AddCells(category, child->GetData()->second);
    }
}

void CAssetLayoutPageTypeGrid::AddCells(CGridCategoryInfo* category, const QStringList& keys)
{
    for (const QString& key : keys) {
        auto cell = std::make_unique<Cell>(key);
        cell->SetBitmap(m_placeholder);
        // The grid takes ownership, and m_cells keeps the pointers in the order of adding. That
        // position is the index by which a preview finds its cell.
        m_cells.push_back(static_cast<Cell*>(AddCell(std::move(cell), category)));
    }
}

void CAssetLayoutPageTypeGrid::StartPreviews()
{
    StopPreviewLoader();
    if (m_cells.empty())
        return;
    // The thread gets the keys, not the cells, since cells belong to the grid's thread and may be
    // replaced.
    std::vector<QString> keys;
    keys.reserve(m_cells.size());
    for (const Cell* cell : m_cells)
        keys.push_back(cell->GetKey());
    const unsigned generation = m_cellGeneration;
    // StopPreviewLoader above has just set this to true, so it is lowered only now, before the
    // thread starts.
    m_previewsDone = false;
    m_previewLoader = std::thread([this, keys = std::move(keys), generation] {
        for (size_t i = 0; i < keys.size() && !m_stopPreviews; ++i) {
            if (keys[i].isEmpty())
                continue;
            AssetLookupResult found = LookupAssetByKey(keys[i], AssetType::Layout, true, false);
            auto* layout = dynamic_cast<CAssetLayout*>(found.get());
            AssetPack* pack = found.GetPack();
            // A key that leads to no layout is passed over, and its cell keeps the placeholder
            // picture.
            if (!layout || !pack)
                continue;
            const unsigned schema = pack->GetSchema();
            // The slow part is done here, on a QImage, which unlike a QPixmap may be painted
            // outside the GUI thread.
            QImage picture = GridPreviewPicture(*layout, schema);
            const int look = static_cast<int>(LayoutCellLookOf(*layout, schema));
            QMetaObject::invokeMethod(
                this, [this, generation, i, picture = std::move(picture), look] { OnPreview(generation, i, picture, look); },
                Qt::QueuedConnection);
            // An older pack lets its tables go after its last layout's picture.
            const std::optional<int> index = layout->GetIndex();
            // In a pack of 12 layouts this holds for index 11.
            if (index && CanDisposeTables(*pack) && unsigned(*index + 1) == pack->GetLayoutCount())
                pack->Dispose();
        }
        // Goes through the same queue as the pictures, so previews count as done only once every
        // earlier OnPreview has run.
        QMetaObject::invokeMethod(
            this, [this, generation] {
                if (generation == m_cellGeneration)
                    m_previewsDone = true;
            },
            Qt::QueuedConnection);
    });
}

void CAssetLayoutPageTypeGrid::OnPreview(unsigned generation, size_t index, QImage picture, int look)
{
    // A picture for an earlier set of cells is dropped, as the same index now belongs to another
    // layout.
    if (generation != m_cellGeneration || index >= m_cells.size())
        return;
    Cell* cell = m_cells[index];
    cell->SetBitmap(picture);
    cell->SetPlaceholder(false);
    cell->SetCustomRenderer(MakeLayoutCellRenderer(picture, static_cast<LayoutCellLook>(look)));
    InvalidateCell(cell);
}

QString CAssetLayoutPageTypeGrid::GetSelectedKey() const
{
    // With nothing selected the cast gives null and the key is empty.
    const auto* cell = dynamic_cast<const Cell*>(GetCurSel());
    return cell ? cell->GetKey() : QString();
}

void CAssetLayoutPageTypeGrid::OnHover(CGridCategoryCell* hovered)
{
    auto* cell = dynamic_cast<Cell*>(hovered);
    if (!OC_VERIFY(cell && !cell->GetKey().isEmpty()))
        return;
    AssetPack* pack = AssetPackManager::GetInstance().FindPackForKey(cell->GetKey());
    // Split at the last bar: "Trips|7" gives index 7. Without a bar the position is -1, so the
    // whole key is read as a number and normally fails the test below.
    const int bar = cell->GetKey().lastIndexOf(QLatin1Char('|'));
    bool numeric = false;
    const int index = cell->GetKey().mid(bar + 1).toInt(&numeric);
    if (!pack || !numeric)
        return;
    const QRect content = cell->GetContentHitRect(GetRowRect(cell));
    // The preview is placed in screen coordinates, so the cell's rectangle is mapped from the
    // grid's own.
    const QRect screen(mapToGlobal(content.topLeft()), content.size());
    const unsigned generation = m_cellGeneration;
    // The callback may run after the grid is gone, which the QPointer shows. The plain cell
    // pointer is covered by the generation, which changes whenever the cells are replaced, so both
    // tests must come before cell is used.
    QPointer<CAssetLayoutPageTypeGrid> grid(this);
    AssetMipMapPreviewWindow::ShowPackTypePreview(
        static_cast<int>(AssetType::Layout), index, pack, screen, this, [grid, cell, generation] {
            // A click on the preview toggles the cell's selection, while the cell is still shown.
            if (!grid || generation != grid->m_cellGeneration)
                return true;
            if (cell->IsSelected())
                grid->Deselect(cell, true);
            else
                grid->SetCurSel(cell, true, false, false);
            return true;
        });
}
