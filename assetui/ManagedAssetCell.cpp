#include "assetui/ManagedAssetCell.h"

#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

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
CManagedAssetCell::~CManagedAssetCell() { ForgetLoad(); }

QImage CManagedAssetCell::LoadBitmap()
{
    if (!m_pack || m_pack->IsRemote() || m_index < 0)
        return QImage();
    const AssetPackLock lock(m_pack);
    const CPtr<CAsset> asset = m_pack->GetAsset(static_cast<AssetType>(m_type), static_cast<size_t>(m_index), false);
    return asset ? ManagedAssetCellImage(asset->GetPreview()) : QImage();
}

QString CManagedAssetCell::OnlinePreviewPath(const QString& packName, int type, int index)
{
    if (!AssetPack::IsUsablePackName(packName))
        return QString();
    if (type < 0)
        return QStringLiteral("packs/%1/preview.wdp").arg(packName);
    return QStringLiteral("packs/%1/%2/%3.wdp").arg(packName, GetAssetTypeFixedName(static_cast<AssetType>(type))).arg(index);
}

QString CManagedAssetCell::OnlinePreviewAddress(const QString& site, const QString& packName, int type, int index)
{
    const QString path = OnlinePreviewPath(packName, type, index);
    if (path.isEmpty())
        return QString();
    QString base = site;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + path;
}

CManagedAssetPackCell::CManagedAssetPackCell(AssetPack* pack, OrvexUiGdi::CManagedBitmapCellController* controller)
    : CManagedAssetCell(pack, -1, -1, 0, controller, true)
{
    if (pack)
        SetText(pack->GetName());
}

QImage CManagedAssetPackCell::LoadBitmap()
{
    AssetPack* pack = GetPack();
    if (!pack || pack->IsRemote())
        return QImage();
    const AssetPackLock lock(pack);
    if (const CPtr<OrvexGDI::MipMap> mipMap = pack->GetMipMapPreview(true))
        return ManagedAssetCellImage(mipMap->GetBitmap(kPackPreviewSide, kPackPreviewSide));
    return ManagedAssetCellImage(pack->GetPackPreview());
}
