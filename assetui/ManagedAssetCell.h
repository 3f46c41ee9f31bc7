#pragma once
// Grid cells of the assets and packs of content packs, whose pictures load on demand: an installed pack's cell
// takes its picture from the pack under the pack's lock; an online pack's cell shows the placeholder and names
// the preview it would fetch from the shop's web server (OnlinePreviewPath, OnlinePreviewAddress).
#include "assets/AssetType.h"
#include "platform/ui/ManagedBitmapCell.h"

class AssetPack;

class CManagedAssetCell : public OrvexUiGdi::CManagedBitmapCell {
public:
    CManagedAssetCell(AssetPack* pack, int type, int index, int flag,
                      OrvexUiGdi::CManagedBitmapCellController* controller, bool showText = false);
    ~CManagedAssetCell() override;

    AssetPack* GetPack() const { return m_pack; }
    int GetAssetType() const { return m_type; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int GetFlag() const { return m_flag; }

    QImage LoadBitmap() override;

    // Where an online preview is kept below the download cache and where it is fetched from; a pack's own
    // preview for type -1. Empty for a pack name that cannot stand in a path.
    static QString OnlinePreviewPath(const QString& packName, int type, int index);
    static QString OnlinePreviewAddress(const QString& site, const QString& packName, int type, int index);

private:
    AssetPack* m_pack;
    int m_type;
    int m_index;
    int m_flag;
};

class CManagedAssetPackCell : public CManagedAssetCell {
public:
    CManagedAssetPackCell(AssetPack* pack, OrvexUiGdi::CManagedBitmapCellController* controller);
    QImage LoadBitmap() override;
};

class CManagedAssetCellController : public OrvexUiGdi::CManagedBitmapCellController {
public:
    explicit CManagedAssetCellController(int capacity = kDefaultCapacity) : CManagedBitmapCellController(capacity) {}
};
