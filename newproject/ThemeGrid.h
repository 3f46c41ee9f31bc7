#pragma once
// CThemeGrid: layouts by content pack. At Packs it lists every installed pack that holds layouts, one cell per
// pack; a click opens the pack (Pack), whose layouts are grouped by project kind. Pictures come from a worker,
// and resting the pointer on a cell grows its preview. The add-new-page dialog shows it with blank-page cells.
//
// Threads: the preview worker only reads packs (under their locks) and posts pictures; the cells, which hold
// their pack or their layout and its key from the start, belong to the user-interface thread. Every new listing
// stops and joins the worker first.
#include "platform/kernel/Ptr.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class AssetPack;
class CAssetLayout;

class CThemeGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    struct Location {
        enum Value { Packs = 0, Pack = 1 };
    };
    static constexpr int kCellSide = 142;

    // A blank-page cell, a pack's cell or a layout's cell.
    class Cell : public OrvexUiGdi::CBitmapCell {
    public:
        Cell(const QString& text, bool placeholder) : CBitmapCell(text, true, placeholder) {}
        bool IsBlankPage = false;
        AssetPack* pack = nullptr;          // a pack's cell
        CPtr<CAssetLayout> layout;          // a layout's cell
        QString key;                        // a layout's key
    };

    explicit CThemeGrid(QWidget* parent = nullptr);
    ~CThemeGrid() override;

    // Set by the owner before showing.
    bool CollapsePhotobookDuplicates = true;
    std::array<bool, 2> ShowBlankPageCell{false, false};   // by location

    void ShowPacks(const QString& words, int dateFilter);
    void ShowPack(AssetPack* pack, const QString& words, int dateFilter);
    // Remembers the pack and shows all its layouts.
    void OpenPack(AssetPack* pack);
    // The installed pack of that id, or the pack list (forgetting the pack) when there is none.
    void ShowPackById(const QString& id);
    void Reset();
    // Inside the current pack, or in the pack list without one.
    void Search(const QString& words, int dateFilter);
    // Category paths belong to the layouts grid: a failed check, nothing changes.
    void ShowCategoryPath(const QString& path);

    Location::Value GetLocation() const { return m_location; }
    AssetPack* GetCurrentPack() const { return m_currentPack; }
    // The selected layout's key at Pack; empty otherwise.
    QString GetSelectedLayoutKey() const;
    bool IsBlankPageSelected() const;
    const std::vector<Cell*>& GetCells() const { return m_cells; }
    bool IsLoadingPreviews() const { return m_previewLoader.joinable() && !m_previewsDone; }
    void StopPreviews();

    // The location changed.
    std::function<void(Location::Value)> onLocationChanged;

protected:
    void OnItemChanged(OrvexUiGdi::CGridCategoryCell* cell) override;

private:
    void SetLocation(Location::Value location);
    void ClearCells();
    OrvexUiGdi::CGridCategoryInfo* AddGroup(const QString& title);
    void AddPackCell(AssetPack* pack, OrvexUiGdi::CGridCategoryInfo* group);
    void AddLayoutCell(CAssetLayout* layout, OrvexUiGdi::CGridCategoryInfo* group);
    void StartPreviews(AssetPack* pack);
    void OnPreview(unsigned generation, size_t index, const QImage& picture);
    void OnHover(OrvexUiGdi::CGridCategoryCell* cell);
    bool OnPreviewClicked(Cell* cell);

    Location::Value m_location = Location::Packs;
    AssetPack* m_currentPack = nullptr;
    QImage m_placeholder;
    std::vector<Cell*> m_cells;   // the cells shown; the grid owns them
    std::thread m_previewLoader;
    std::atomic<bool> m_stopPreviews{false};
    std::atomic<bool> m_previewsDone{true};
    unsigned m_cellGeneration = 0;
};
