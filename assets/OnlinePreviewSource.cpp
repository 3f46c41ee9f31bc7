#include "assets/OnlinePreviewSource.h"

#include "assets/AssetPack.h"
#include "assets/AssetType.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingQueue.h"

#include <QImage>

namespace {

CPtr<OrvexGDI::CLtBitmap> WhitePlaceholder(const QSize& size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::white);
    return OrvexGDI::CLtBitmap::FromImage(image);
}

} // namespace

OnlinePreviewSource::OnlinePreviewSource(const OnlineContentAccess& access)
    : OnlinePreviewSource(access, OCStreamingQueue::GetInstance())
{
}

OnlinePreviewSource::OnlinePreviewSource(const OnlineContentAccess& access, OCStreamingQueue& queue)
    : m_access(access), m_queue(queue)
{
}

QString OnlinePreviewSource::PreviewPath(const QString& packName, int type, int number, const QSize* size)
{
    if (!AssetPack::IsUsablePackName(packName))
        return QString();
    const QString suffix = size ? QStringLiteral("_%1x%2").arg(size->width()).arg(size->height()) : QString();
    if (type < 0)
        return QStringLiteral("/packs/%1/preview%2.wdp").arg(packName, suffix);
    const QString typeName = GetAssetTypeFixedName(static_cast<AssetType>(type));
    if (typeName.isEmpty())
        return QString();
    return QStringLiteral("/packs/%1/%2/%3%4.wdp").arg(packName, typeName).arg(number).arg(suffix);
}

CPtr<OrvexGDI::CLtBitmap> OnlinePreviewSource::Decode(const QByteArray& bytes)
{
    return OrvexGDI::DecodeEncodedBitmap(bytes, kMaxSide);
}

OnlinePreviewSource::Preview OnlinePreviewSource::Fetch(const QString& packName, int type, int number,
                                                        const QSize* size) const
{
    const QSize side = size ? *size : QSize(kDefaultSide, kDefaultSide);
    const QString path = PreviewPath(packName, type, number, size);
    const bool known = !path.isEmpty() && m_access.IsAllowed();
    return FetchAddress(path, known ? BuildWebUrl(m_access.GetWebBase(), path, {}) : QUrl(), side);
}

OnlinePreviewSource::Preview OnlinePreviewSource::FetchLogo(const QString& designerName, const QString& logoUrl) const
{
    const QString path =
        AssetPack::IsUsablePackName(designerName) ? QStringLiteral("/designers/%1/logo").arg(designerName) : QString();
    const QUrl address(logoUrl, QUrl::StrictMode);
    const bool usable = address.isValid() && IsAllowedWebAddress(address) && m_access.IsAllowed();
    return FetchAddress(path, usable ? address : QUrl(), QSize(kDefaultSide, kDefaultSide));
}

OnlinePreviewSource::Preview OnlinePreviewSource::FetchAddress(const QString& path, const QUrl& address,
                                                               const QSize& side) const
{
    Preview preview;
    const QString channel = QString::fromLatin1(OnlineContentAccess::kCacheChannel);
    // The download cache names its files from the channel's folder, with a leading backslash.
    const QString cachePath = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!path.isEmpty()) {
        if (const std::shared_ptr<OCBlob> cached = m_queue.TryBlobFromCache(channel, cachePath)) {
            preview.bitmap = Decode(cached->GetData());
            preview.fromCache = preview.bitmap != nullptr;
        }
    }
    if (preview.bitmap)
        return preview;
    // A cached file that does not decode is asked for again: the server may have mended it.
    preview.bitmap = WhitePlaceholder(side);
    if (path.isEmpty())
        return preview;
    auto download = std::make_shared<OCBlob>();
    if (address.isValid() && m_queue.RegisterMissingBlob(channel, cachePath, address, download))
        preview.download = std::move(download);
    return preview;
}
