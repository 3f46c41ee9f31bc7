/*
 * Fetches the online list of asset packs and keeps a copy of the last good answer on disk. A
 * request carries the time of that copy, so the server can answer 304 and the list is then read
 * from the disk. Either way the bytes go through Parse, and listeners get the result as a
 * Received, Failed or StatusError event. A request that did not succeed may be repeated while the
 * shared RequestRepeats allows it.
 */
#include "assets/AssetPackService.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/net/OCAsyncHttpSocket.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace Web {

namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusNotModified = 304;

// The C locale keeps day and month names English whatever the user's language, as HTTP requires.
// The time is turned to UTC first: 14:05 at UTC+2 is sent as 12:05:00 GMT.
QByteArray HttpDate(const QDateTime& time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

} // namespace

RequestRepeats& RequestRepeats::Process()
{
    static RequestRepeats repeats;
    return repeats;
}

CAssetPackService::CAssetPackService(const OnlineContentAccess& access, RequestRepeats& repeats)
    : m_request(access), m_repeats(repeats)
{
}

CAssetPackService::~CAssetPackService() = default;

QString CAssetPackService::CacheFileName()
{
    return QStringLiteral("AssetPacks.xml");
}

// Empty both when there is no cache folder and when the file does not exist yet; RequestPackList
// then sends no date and asks for the full list.
QString CAssetPackService::GetCachePath() const
{
    const QString folder = m_request.GetAccess().GetCacheFolder();
    if (folder.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(CacheFileName());
    return QFileInfo(path).isFile() ? path : QString();
}

bool CAssetPackService::RequestPackList()
{
    QList<QPair<QByteArray, QByteArray>> headers;
    const QString cache = GetCachePath();
    if (!cache.isEmpty())
        headers.append({QByteArrayLiteral("If-Modified-Since"), HttpDate(QFileInfo(cache).lastModified())});
    return m_request.Begin(QStringLiteral("/ws/packs.sha"), headers,
                           [this](const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body) {
                               onRequestFinished(socket, answered, body);
                           });
}

void CAssetPackService::onRequestFinished(const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body)
{
    bool success = false;
    const int status = socket.GetStatusCode();
    if (!answered) {
        OnFailed(quint32(socket.GetErrorCode()));
    } else if (status == kStatusNotModified) {
        // A 304 answer has no body: the cache holds it.
        OnNotModified();
        success = true;
    } else if (status != kStatusOk) {
        OnStatusError(quint32(status));
    } else if (body.isEmpty()) {
        OnFailed(0);
    } else {
        success = Parse(body);
        // Only an answer that parsed replaces the cache, so a damaged one cannot displace the last
        // good list.
        if (success)
            writeCache(body);
    }
    m_request.Release();
    // The failure event has already been fired by now, so a listener may hear Failed and later
    // Received for the repeat.
    if (!success && m_repeats.Take())
        m_request.Post([this] { RequestPackList(); });
}

void CAssetPackService::OnFailed(quint32 code)
{
    FireValueEvent(Failed, this, code);
}

// The cache file is not rewritten here, so its time, and with it the date sent next, stays the
// same.
void CAssetPackService::OnNotModified()
{
    const std::optional<QByteArray> cached =
        ReadWholeFile(GetCachePath(), OnlineCatalogueRequest::kMaxAnswerBytes);
    if (cached)
        Parse(*cached);
    else
        OnStatusError(kNoCacheStatus);
}

void CAssetPackService::OnReceived(IClassProperty* root)
{
    FireEvent(Received, this, root);
}

bool CAssetPackService::Parse(const QByteArray& bytes)
{
    const std::optional<CatalogueTree> tree = ReadCatalogue(bytes);
    if (!tree) {
        OnFailed(0);
        return false;
    }
    OnReceived(tree->root);
    return true;
}

void CAssetPackService::OnStatusError(quint32 status)
{
    FireValueEvent(StatusError, this, status);
}

void CAssetPackService::writeCache(const QByteArray& bytes) const
{
    const QString folder = m_request.GetAccess().GetCacheFolder();
    if (folder.isEmpty())
        return;
    // A cache that cannot be written is only a slower next start.
    OCReplaceFile::Replace(QDir(folder).filePath(CacheFileName()), bytes);
}

} // namespace Web
