#pragma once
// Grid cells of the assets and packs of content packs, whose pictures load on demand: an installed pack's cell
// takes its picture from the pack under the pack's lock; an online pack's cell shows the cached web preview, or a
// white placeholder that its controller replaces when the download arrives.
#include "assets/AssetType.h"
#include "platform/net/OCStreamingListener.h"
#include "platform/ui/ManagedBitmapCell.h"

#include <map>
#include <memory>

class AssetPack;
class CManagedAssetCellController;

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

protected:
    // The web preview of an online pack's item (type -1: the pack's own), asking the controller to watch for
    // its download.
    QImage LoadOnlinePreview(int type, int index);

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

// Also the streaming queue's listener for the web previews its cells wait for: an arrived download is decoded
// and handed to its cell, also when it comes before the cell's load has ended.
class CManagedAssetCellController : public OrvexUiGdi::CManagedBitmapCellController, public OCStreamingListener {
public:
    explicit CManagedAssetCellController(int capacity = kDefaultCapacity);
    ~CManagedAssetCellController() override;

    // Any thread: the cell waits for download.
    void AwaitDownload(CManagedAssetCell* cell, const std::shared_ptr<OCBlob>& download);
    // Any thread: a plain picture cell (a designer's logo) shows download's picture once it arrives.
    void AwaitPicture(OrvexUiGdi::CBitmapCell* cell, const std::shared_ptr<OCBlob>& download);
    // The cell is going: nothing arrives for it any more.
    void ForgetDownloads(const OrvexUiGdi::CGridCategoryCell* cell);

    // OCStreamingListener
    bool OnBlobReceived(const std::shared_ptr<OCBlob>& blob) override;

protected:
    QImage EndProcessing(OrvexUiGdi::CManagedBitmapCell* cell, const QImage& bitmap) override;

private:
    // A plain picture cell's download has arrived: false when blob is not one of theirs.
    bool ShowArrivedPicture(const std::shared_ptr<OCBlob>& blob);

    // Guarded by the controller's mutex.
    std::map<const OCBlob*, std::pair<CManagedAssetCell*, std::shared_ptr<OCBlob>>> m_downloads;
    std::map<const OCBlob*, std::pair<OrvexUiGdi::CBitmapCell*, std::shared_ptr<OCBlob>>> m_pictures;
    std::map<const OrvexUiGdi::CManagedBitmapCell*, QImage> m_received;
};
