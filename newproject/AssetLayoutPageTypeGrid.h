#pragma once
// CAssetLayoutPageTypeGrid: every installed layout that passes the owner's filter, filed by the layouts'
// category paths, as picture cells. A tree builder walks the packs on a worker and hands the merged category
// tree to the grid; a preview loader then fetches the pictures of the cells shown. Card layouts are drawn as
// opened cards, Tavelle pages of newer packs on tilted sheets. Resting the pointer on a cell grows its preview.
//
// Threads: the workers touch no widget and no cell. The tree builder reads the packs under their locks and posts
// the tree and one progress value per pack; the preview loader posts each picture. The grid, its cells and its
// tree belong to the user-interface thread, which stops and joins a worker before it starts another.
#include "platform/ui/GridCategoryCtrl.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class AssetGuidTree;
class AssetPack;
class CAsset;

// The tree builder's progress: packs done (from 1) of maximum.
struct ProgressValue {
    int maximum = 0;
    int minimum = 1;
    int position = 0;
};

class CAssetLayoutPageTypeGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    static constexpr int kCellSide = 142;
    // Layout cells hold their key from the start: nothing ever swaps a cell's content while it is shown.
    class Cell : public OrvexUiGdi::CBitmapCell {
    public:
        explicit Cell(const QString& key) : CBitmapCell(QString(), true, true), m_key(key) {}
        const QString& GetKey() const { return m_key; }

    private:
        QString m_key;
    };
    // Called on the tree builder's thread: keep it to reading the pack and the asset.
    using LayoutFilter = std::function<bool(AssetPack&, CAsset&)>;

    explicit CAssetLayoutPageTypeGrid(QWidget* parent = nullptr);
    ~CAssetLayoutPageTypeGrid() override;

    void SetFilter(LayoutFilter filter) { m_filter = std::move(filter); }
    // Lists every layout again; Search with words and a last-use period (0 any).
    void LoadAll() { Load(QString(), 0); }
    void Search(const QString& words, int dateFilter) { Load(words, dateFilter); }
    // Shows the layouts of the loaded tree at a category path ("A\B"; empty for all): the deepest categories
    // first, each node's own layouts after those of its sub-categories. Nothing for an unknown path.
    void ShowPath(const QString& path);

    const std::vector<Cell*>& GetCells() const { return m_cells; }
    const AssetGuidTree* GetTree() const { return m_tree.get(); }
    // The selected cell's key; empty without one.
    QString GetSelectedKey() const;
    // A tree builder or a preview loader is at work.
    bool IsBuildingTree() const { return m_treeBuilder.joinable() && !m_treeDone; }
    bool IsLoadingPreviews() const { return m_previewLoader.joinable() && !m_previewsDone; }
    // Stops both workers and waits for them.
    void StopWorkers();

    // Progress of the tree builder: one value per pack, null before a new load.
    std::function<void(const ProgressValue*)> onProgress;
    // A new category tree was installed and shown.
    std::function<void()> onTreeLoaded;

private:
    void Load(const QString& words, int dateFilter);
    void StopTreeBuilder();
    void StopPreviewLoader();
    void StartPreviews();
    void OnTreeBuilt(std::shared_ptr<AssetGuidTree> tree);
    void OnProgress(ProgressValue value, bool last);
    void OnPreview(unsigned generation, size_t index, QImage picture, int look);
    void AddCells(OrvexUiGdi::CGridCategoryInfo* category, const QStringList& keys);
    void AddDescendantCells(OrvexUiGdi::CGridCategoryInfo* category, const AssetGuidTree& node);
    void OnHover(OrvexUiGdi::CGridCategoryCell* cell);

    LayoutFilter m_filter;
    std::unique_ptr<AssetGuidTree> m_tree;
    std::vector<Cell*> m_cells;   // the cells shown; the grid owns them
    QImage m_placeholder;
    std::thread m_treeBuilder;
    std::thread m_previewLoader;
    std::atomic<bool> m_stopTree{false};
    std::atomic<bool> m_stopPreviews{false};
    std::atomic<bool> m_treeDone{true};
    std::atomic<bool> m_previewsDone{true};
    // Numbers each listing of cells, so that a late picture of an earlier one is dropped.
    unsigned m_cellGeneration = 0;
    unsigned m_treeGeneration = 0;
};
