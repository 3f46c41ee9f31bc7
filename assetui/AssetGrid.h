#pragma once
// CAssetGrid: the thumbnail grid of the pack manager. It shows the assets of content packs, or the packs
// themselves, from the installed packs and the online catalogue, in categories by install date, designer, pack,
// last use or asset type, narrowed by asset type, search words and last use, and shows selected the assets the
// project's pack already holds. Every Show stops the running fill, clears the grid and starts the fill worker,
// which adds the categories and cells while the grid keeps painting; thumbnails load on demand.
//
// Lock order everywhere: a pack's lock, then the grid's lock, then the project pack's lock. A click is handed to
// the owner with the grid's lock released, so that the owner may lock packs; so is a press of a category's or a
// cell's button.
#include "platform/ui/GridCategoryCtrl.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class AssetPack;
class QTimer;
class CAssetGridThread;
class CManagedAssetCellController;

struct AssetGridQuery {
    int assetType = -1;
    int selectionMode = 0;
    int dateFilter = 0;
    int grouping = 2;
    bool letterByLetter = true;
};

enum AssetGridGrouping { kGroupByInstallDate = 0, kGroupByDesigner = 1, kGroupByPack = 2, kGroupByLastUse = 3,
                         kGroupByAssetType = 4 };

class CAssetGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    static constexpr int kAssetCellSide = 120;
    static constexpr int kPackCellSide = 160;
    static constexpr int kContentAssets = 0;
    static constexpr int kContentPacks = 1;
    // The ids of the buttons categories and cells of installed packs offer (GetLastButton after kNotifyButton).
    static constexpr int kButtonAdd = 1;
    static constexpr int kButtonAddAll = 2;
    static constexpr int kButtonRemove = 3;

    explicit CAssetGrid(QWidget* parent = nullptr);
    ~CAssetGrid() override;

    void ShowAssets(const AssetGridQuery& query, const QString& searchText, bool offerAdd, bool offerAddAll,
                    bool offerRemove, bool excludeFirstLayout, AssetPack* pack, AssetPack* documentPack);
    void ShowPacks(const AssetGridQuery& query, const QString& searchText, bool offerAdd, bool excludeFirstLayout);
    void StopAndClear();
    // Waits for the fill without stopping it, and holds the thumbnails back until ResumeThumbnails.
    void WaitForFill();
    void ResumeThumbnails();
    bool IsFilling() const;

    // Told on the user-interface thread when a fill has ended (true) or was stopped (false).
    using FillStateListener = std::function<void(bool completed)>;
    void AddFillStateListener(FillStateListener listener) { m_fillStateListeners.push_back(std::move(listener)); }

    // What the fill reads (written only while no fill runs).
    int GetAssetType() const { return m_assetType; }
    int GetSelectionMode() const { return m_selectionMode; }
    int GetDateFilter() const { return m_dateFilter; }
    int GetGrouping() const { return m_grouping; }
    bool GetExcludeFirstLayout() const { return m_excludeFirstLayout; }
    bool GetLetterByLetter() const { return m_letterByLetter; }
    const QString& GetSearchText() const { return m_searchText; }
    int GetContent() const { return m_content; }
    bool GetOfferAdd() const { return m_offerAdd; }
    bool GetOfferAddAll() const { return m_offerAddAll; }
    bool GetOfferRemove() const { return m_offerRemove; }
    AssetPack* GetPack() const { return m_pack; }
    AssetPack* GetDocumentPack() const { return m_documentPack; }
    CManagedAssetCellController& GetThumbnails() const { return *m_thumbnails; }
    const QImage& GetLoadingBitmap() const { return m_loading; }
    const QImage& GetTickBitmap() const { return m_tick; }
    const QImage& GetClearCategoryBitmap() const { return m_clearCategory; }

    // The fill worker: a fill has ended (any thread).
    void PostFillState(bool completed);
    // The cursor has rested on a cell (user-interface thread, grid lock not held).
    std::function<void(OrvexUiGdi::CGridCategoryCell*)> onCellHovered;
    static constexpr int kHoverRestMs = 400;

    // Editing (the pack creator): a click chooses one cell as in a list, cells show their buttons and are
    // reordered by dragging; otherwise a click turns one item's choice over.
    void SetEditing(bool on) { m_editing = on; }
    bool IsEditing() const { return m_editing; }

    // The fill worker selects a cell of an asset the project holds without telling the owner.
    void MarkSelected(OrvexUiGdi::CGridCategoryCell* cell);

    // A hit of the online search (user-interface thread): the online pack of that name, when the catalogue has
    // it, gets a cell for the item (type 1000: for the pack) unless the last-use filter hides online content.
    void AddOnlineAsset(const QString& packName, int type, int index);

protected:
    // A button is handed to the owner with the grid's lock released, as a click is.
    long SendNotify(int code, OrvexUiGdi::CGridCategoryCell* cell, const QPoint& clientPoint) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Restart(int content);
    void StopFill();
    void OnHoverRest();

    std::vector<FillStateListener> m_fillStateListeners;
    int m_assetType = -1;
    int m_selectionMode = 0;
    int m_dateFilter = 0;
    int m_grouping = kGroupByPack;
    bool m_excludeFirstLayout = false;
    bool m_letterByLetter = false;
    QString m_searchText;
    int m_content = kContentAssets;
    bool m_offerAdd = false;
    bool m_offerAddAll = false;
    bool m_offerRemove = false;
    bool m_editing = false;
    AssetPack* m_pack = nullptr;
    AssetPack* m_documentPack = nullptr;
    std::unique_ptr<CManagedAssetCellController> m_thumbnails;
    std::unique_ptr<CAssetGridThread> m_worker;
    QImage m_loading;
    QImage m_tick;
    QImage m_clearCategory;
    OrvexUiGdi::CGridCategoryCell* m_clicked = nullptr;
    OrvexUiGdi::CGridCategoryCell* m_resting = nullptr;
    QTimer* m_hoverTimer = nullptr;
    // Counts the fills, so that the end of a fill that was replaced is not reported as the new one's.
    int m_fillRun = 0;
};

// Holds a grid's lock (it is re-entrant) for a scope.
class AssetGridLock {
public:
    explicit AssetGridLock(OrvexUiGdi::CGridCategoryCtrl& grid) : m_grid(grid) { m_grid.Lock(); }
    ~AssetGridLock() { m_grid.Unlock(); }
    AssetGridLock(const AssetGridLock&) = delete;
    AssetGridLock& operator=(const AssetGridLock&) = delete;

private:
    OrvexUiGdi::CGridCategoryCtrl& m_grid;
};
