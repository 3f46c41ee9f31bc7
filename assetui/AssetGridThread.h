#pragma once
// CAssetGridThread: the worker that fills a CAssetGrid. Each run walks the installed packs and, when every asset
// type is shown, the packs of the online catalogue; it filters packs and assets by the grid's words, last-use
// filter and options, finds or makes each cell's category and adds the cells under the grid's lock. Without
// search words an installed pack's cells are made from its counts alone, so that no asset table is read.
#include "assetui/AssetGridCategoryIndex.h"
#include "platform/common/OCWorkerThread.h"

#include <QString>

#include <memory>

class AssetPackDesigner;

class AssetPack;
class CAsset;
class CAssetGrid;

class CAssetGridThread : public OCWorkerThread {
public:
    explicit CAssetGridThread(CAssetGrid& grid);
    ~CAssetGridThread() override;

    // Words at the starts of words: every blank-separated word of search (lower case) begins a word of text.
    static bool MatchesSearch(const QString& search, const QString& text);

    // A hit of the online search (user-interface thread): the pack's cell (type 1000), or its item's cell in the
    // category this fill gives it. An item the catalogue does not count for the pack is not added.
    void AddOnlineHit(AssetPack& pack, int type, int index);

protected:
    void Go() override;

private:
    void FillPack(AssetPack& pack);
    void FillPackByType(AssetPack& pack);
    void FillType(AssetPack& pack, int type);
    void FillOnlineType(AssetPack& pack, int type);
    void AddInstalledAssets(AssetPack& pack, int type);
    void AddAssetCell(AssetPack& pack, CAsset* asset, int type, int index);
    void AddPackCell(AssetPack& pack, bool force);
    void FillOnlinePacks();
    void AddDesignerCell(const std::shared_ptr<AssetPackDesigner>& designer);
    bool PackMatches(AssetPack& pack) const;
    bool AssetMatches(AssetPack& pack, CAsset* asset) const;

    CAssetGrid& m_grid;
    AssetGridCategoryIndex m_index;
};
