/*
 * Loads the pictures of asset and pack cells and matches downloads to the cells that wait for
 * them. An installed pack is read under its lock; a remote one goes through LoadOnlinePreview,
 * which registers any pending download with the controller. When the queue reports a blob, the
 * controller finds the cell by the blob's address, decodes the data and sets the picture. The maps
 * are shared between threads, and a cell has to leave them before it is destroyed.
 */
#include "assetui/ManagedAssetCell.h"

#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "assets/OnlinePreviewSource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingQueue.h"

namespace {

constexpr int kPackPreviewSide = 128;

QImage ManagedAssetCellImage(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    return bitmap ? bitmap->ToImage() : QImage();
}

} // namespace

CManagedAssetCell::CManagedAssetCell(AssetPack* pack, int type, int index, int flag,
                                     OrvexUiGdi::CManagedBitmapCellController* controller, bool showText)
    : CManagedBitmapCell(controller, QString(), showText), m_pack(pack), m_type(type), m_index(index), m_flag(flag)
{
}

// A load under way reads this cell's pack and index: it ends before they go.
CManagedAssetCell::~CManagedAssetCell()
{
    // The order matters: a load under way may still call AwaitDownload, so it must have ended
    // before the cell's entries are erased, or a new entry would keep a pointer to a dead cell.
    ForgetLoad();
    if (auto* controller = dynamic_cast<CManagedAssetCellController*>(GetController()))
        controller->ForgetDownloads(this);
}

QImage CManagedAssetCell::LoadOnlinePreview(int type, int index)
{
    // The grids show the previews of the service's default size.
    const OnlinePreviewSource::Preview preview = OnlinePreviewSource().Fetch(m_pack->GetName(), type, index, nullptr);
    auto* controller = dynamic_cast<CManagedAssetCellController*>(GetController());
    // No download means the picture is final. With another kind of controller nobody waits for the
    // download and the cell keeps the bitmap returned here.
    if (preview.download && controller)
        controller->AwaitDownload(this, preview.download);
    return ManagedAssetCellImage(preview.bitmap);
}

QImage CManagedAssetCell::LoadBitmap()
{
    if (!m_pack || m_index < 0)
        return QImage();
    if (m_pack->IsRemote())
        return LoadOnlinePreview(m_type, m_index);
    // Held until the return, so the asset is fetched and its preview converted to an image under
    // the lock.
    const AssetPackLock lock(m_pack);
    const CPtr<CAsset> asset = m_pack->GetAsset(static_cast<AssetType>(m_type), static_cast<size_t>(m_index), false);
    return asset ? ManagedAssetCellImage(asset->GetPreview()) : QImage();
}

QString CManagedAssetCell::OnlinePreviewPath(const QString& packName, int type, int index)
{
    // Drops the first character to make the path relative; OnlinePreviewAddress puts a slash back
    // in front. An empty path stays empty.
    return OnlinePreviewSource::PreviewPath(packName, type, index, nullptr).mid(1);
}

QString CManagedAssetCell::OnlinePreviewAddress(const QString& site, const QString& packName, int type, int index)
{
    const QString path = OnlinePreviewPath(packName, type, index);
    if (path.isEmpty())
        return QString();
    QString base = site;
    // Strips all trailing slashes, so a site given with none, one or several leads to the same
    // address.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + path;
}

// Type and index are both -1, for the pack itself. CManagedAssetCell::LoadBitmap gives an empty
// image for a negative index, which is why this class has its own.
CManagedAssetPackCell::CManagedAssetPackCell(AssetPack* pack, OrvexUiGdi::CManagedBitmapCellController* controller)
    : CManagedAssetCell(pack, -1, -1, 0, controller, true)
{
    if (pack)
        SetText(pack->GetName());
}

QImage CManagedAssetPackCell::LoadBitmap()
{
    AssetPack* pack = GetPack();
    if (!pack)
        return QImage();
    if (pack->IsRemote())
        return LoadOnlinePreview(-1, 0);
    const AssetPackLock lock(pack);
    // The mip map is preferred and asked for at 128 x 128; the plain pack preview serves packs
    // without one.
    if (const CPtr<OrvexGDI::MipMap> mipMap = pack->GetMipMapPreview(true))
        return ManagedAssetCellImage(mipMap->GetBitmap(kPackPreviewSide, kPackPreviewSide));
    return ManagedAssetCellImage(pack->GetPackPreview());
}

CManagedAssetCellController::CManagedAssetCellController(int capacity) : CManagedBitmapCellController(capacity)
{
    OCStreamingQueue::GetInstance().AttachListener(this);
}

// Detached in the destructor's body, while the maps that OnBlobReceived uses still exist.
CManagedAssetCellController::~CManagedAssetCellController() { OCStreamingQueue::GetInstance().DetachListener(this); }

void CManagedAssetCellController::AwaitDownload(CManagedAssetCell* cell, const std::shared_ptr<OCBlob>& download)
{
    const std::lock_guard lock(GetMutex());
    // The key is the blob's bare address. The shared pointer beside it keeps the blob alive, so
    // the address cannot pass to another blob while the entry stands.
    m_downloads[download.get()] = {cell, download};
}

void CManagedAssetCellController::AwaitPicture(OrvexUiGdi::CBitmapCell* cell, const std::shared_ptr<OCBlob>& download)
{
    const std::lock_guard lock(GetMutex());
    m_pictures[download.get()] = {cell, download};
}

void CManagedAssetCellController::ForgetDownloads(const OrvexUiGdi::CGridCategoryCell* cell)
{
    const std::lock_guard lock(GetMutex());
    // This map has the cell as its key, the other two have it in the value. The cast brings both
    // pointers to the common base type for the comparison.
    std::erase_if(m_received, [cell](const auto& entry) {
        return static_cast<const OrvexUiGdi::CGridCategoryCell*>(entry.first) == cell;
    });
    std::erase_if(m_downloads, [cell](const auto& entry) { return entry.second.first == cell; });
    std::erase_if(m_pictures, [cell](const auto& entry) { return entry.second.first == cell; });
}

bool CManagedAssetCellController::ShowArrivedPicture(const std::shared_ptr<OCBlob>& blob)
{
    OrvexUiGdi::CBitmapCell* cell = nullptr;
    {
        const std::lock_guard lock(GetMutex());
        const auto found = m_pictures.find(blob.get());
        if (found == m_pictures.end())
            return false;
        cell = found->second.first;
        m_pictures.erase(found);
    }
    const QImage image = ManagedAssetCellImage(OnlinePreviewSource::Decode(blob->GetData()));
    // Data that does not decode leaves the cell as it was. The blob still counts as handled, since
    // its entry is gone.
    if (!image.isNull()) {
        cell->SetBitmap(image);
        NotifyArrived();
    }
    return true;
}

bool CManagedAssetCellController::OnBlobReceived(const std::shared_ptr<OCBlob>& blob)
{
    // Plain picture cells are looked up first. False is returned just for a blob that neither map
    // knows.
    if (ShowArrivedPicture(blob))
        return true;
    CManagedAssetCell* cell = nullptr;
    {
        const std::lock_guard lock(GetMutex());
        const auto found = m_downloads.find(blob.get());
        if (found == m_downloads.end())
            return false;
        cell = found->second.first;
        m_downloads.erase(found);
    }
    const QImage image = ManagedAssetCellImage(OnlinePreviewSource::Decode(blob->GetData()));
    if (image.isNull())
        return true;   // what is not a picture leaves the placeholder
    {
        const std::lock_guard lock(GetMutex());
        // Stored before the cell is updated: if the cell's own load is still running,
        // EndProcessing finds the image here and returns it in place of the placeholder.
        m_received[cell] = image;
    }
    SetCellBitmap(cell, image);
    return true;
}

QImage CManagedAssetCellController::EndProcessing(OrvexUiGdi::CManagedBitmapCell* cell, const QImage& bitmap)
{
    // A download that came before its cell's load ended is not overwritten by the placeholder.
    const auto found = m_received.find(cell);
    // The entry stays until ForgetDownloads, so a later load of the same cell also ends with the
    // arrived picture.
    return found != m_received.end() ? found->second : bitmap;
}
