/*
 * Downloads web data over a small pool of sockets, stores it in cache files and hands it to the
 * waiting blobs and listeners. RegisterMissingBlob starts an item directly on the user-interface
 * thread, or posts it from another thread until AcceptPosted takes it into m_items. start gives
 * the item a socket or puts it in m_waiting. When the socket completes, finished releases the
 * item, delivers the data and lets startWaiting use the freed socket. m_items owns the accepted
 * items, while m_waiting and the socket callbacks only refer to them, so an item must stay there
 * until it is done.
 */
#include "platform/net/OCStreamingQueue.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/net/OCAsyncHttpSocket.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingItem.h"
#include "platform/net/OCStreamingListener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

bool onStreamingUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool isHttpUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The folder steps of a path inside the cache, or nothing when the path could leave it.
std::optional<QStringList> cacheStepsOf(const QString& path, bool allowLeadingSeparator)
{
    QString relative = path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Checked after the backslashes are turned, so \\server\share is caught as well, and before
    // one leading separator is removed.
    if (relative.startsWith(QLatin1String("//")))
        return std::nullopt;   // a network share
    // Callers name cache files with a leading backslash, meaning the channel's folder; a slash is a root.
    if (allowLeadingSeparator && path.startsWith(QLatin1Char('\\')))
        relative.remove(0, 1);
    // A colon anywhere is refused, which covers drive forms such as C:pics that have no leading
    // slash.
    if (relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char(':')))
        return std::nullopt;
    QStringList steps;
    for (const QString& step : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A ".." step is refused even where the path would stay inside, as in a/../b; "." and
        // empty steps are just dropped, so a//./b gives a and b.
        if (step == QLatin1String("..") || step.contains(QChar(0)))
            return std::nullopt;
        if (step != QLatin1String("."))
            steps << step;
    }
    // A path such as "." names the folder itself and not something in it.
    if (steps.isEmpty())
        return std::nullopt;
    return steps;
}

} // namespace

OCStreamingQueue& OCStreamingQueue::GetInstance()
{
    static OCStreamingQueue queue;
    static const bool cleanupRegistered = [] {
        // The network objects must go while the application still stands.
        qAddPostRoutine([] { GetInstance().dropNetwork(); });
        return true;
    }();
    (void)cleanupRegistered;
    return queue;
}

OCStreamingQueue::OCStreamingQueue()
    : m_cacheLocation(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
{
}

OCStreamingQueue::~OCStreamingQueue()
{
    dropNetwork();
}

void OCStreamingQueue::dropNetwork()
{
    // The order matters: m_waiting points into m_items, the callbacks of running requests refer to
    // items, and the sockets use the network. Running it again, as the destructor does after the
    // application's cleanup, finds everything empty.
    m_waiting.clear();
    m_sockets.clear();   // aborts without calling back
    m_items.clear();
    m_network.reset();
}

void OCStreamingQueue::AttachListener(OCStreamingListener* listener)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void OCStreamingQueue::DetachListener(OCStreamingListener* listener)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void OCStreamingQueue::SetCacheLocation(const QString& folder)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_cacheLocation = folder;
}

QString OCStreamingQueue::GetCacheLocation() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_cacheLocation;
}

void OCStreamingQueue::SetMaxBlobSize(qint64 bytes)
{
    // The bound is copied to a socket in start, so a download already running keeps its old one.
    const std::lock_guard<std::mutex> guard(m_lock);
    m_maxBlobSize = bytes;
}

void OCStreamingQueue::SetNotificationWindow(Poster post, WindowGone gone)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_post = std::move(post);
    m_gone = std::move(gone);
}

std::optional<QString> OCStreamingQueue::CacheFileOf(const QString& channel, const QString& path) const
{
    const std::optional<QStringList> channelSteps = cacheStepsOf(channel, false);
    const std::optional<QStringList> pathSteps = cacheStepsOf(path, true);
    // The channel must be exactly one folder name; "packs/a" is refused.
    if (!channelSteps || channelSteps->size() != 1 || !pathSteps)
        return std::nullopt;
    // GetCacheLocation takes m_lock, which is not recursive, so this method must not be called
    // with the lock held.
    const QString root = GetCacheLocation();
    if (root.isEmpty())
        return std::nullopt;
    // With the root /c, channel "packs" and path "\pics\a.png" give /c/packs/pics/a.png.
    return QDir(root).filePath(channelSteps->front() + QLatin1Char('/') + pathSteps->join(QLatin1Char('/')));
}

std::shared_ptr<OCBlob> OCStreamingQueue::TryBlobFromCache(const QString& channel, const QString& path) const
{
    const std::optional<QString> file = CacheFileOf(channel, path);
    if (!file)
        return nullptr;
    QFile cached(*file);
    if (!cached.open(QIODevice::ReadOnly))
        return nullptr;
    // An empty cache file gives an empty blob, not null, so it counts as a hit.
    return std::make_shared<OCBlob>(cached.readAll());
}

bool OCStreamingQueue::RegisterMissingBlob(const QString& channel, const QString& path, const QUrl& url,
                                           std::shared_ptr<OCBlob> holder, std::shared_ptr<OCBlob> holder2)
{
    const std::optional<QString> file = CacheFileOf(channel, path);
    if (!file || !isHttpUrl(url))
        return false;
    auto item = std::make_unique<OCStreamingItem>(*this, *file, url, std::move(holder), std::move(holder2));
    if (onStreamingUiThread()) {
        // The reference is taken before the move; the item itself stays at its address when
        // m_items grows.
        OCStreamingItem& started = *item;
        m_items.push_back(std::move(item));
        started.StartStreaming(GetNextSocket());
        return true;
    }
    // The hooks are copied so that they are called without m_lock held.
    Poster post;
    WindowGone gone;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        post = m_post;
        gone = m_gone;
    }
    if (!post)
        return false;
    // Calling an empty std::function throws, so a missing hook is replaced by one that reports the
    // window as still there.
    return m_posted.Post(std::move(item), post, gone ? gone : WindowGone([] { return false; }));
}

OCStreamingItem* OCStreamingQueue::AcceptPosted(quintptr ticket)
{
    std::unique_ptr<OCPostedRecords::Record> record = m_posted.Take(ticket);
    auto* item = dynamic_cast<OCStreamingItem*>(record.get());
    if (!item)
        return nullptr;
    // Ownership passes from the base-class pointer to m_items only once the type is known. The
    // item is not started here; the caller does that with StartStreaming.
    record.release();
    m_items.emplace_back(item);
    return item;
}

OCAsyncHttpSocket* OCStreamingQueue::GetNextSocket()
{
    if (!onStreamingUiThread())
        return nullptr;
    // An idle socket is reused before a new one is made, so the pool grows only under load and
    // stops at kSocketCount.
    for (const auto& socket : m_sockets) {
        if (!socket->IsBusy())
            return socket.get();
    }
    if (m_sockets.size() >= std::size_t(kSocketCount))
        return nullptr;
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    m_sockets.push_back(std::make_unique<OCAsyncHttpSocket>(*m_network, kMaxBlobSize));
    return m_sockets.back().get();
}

std::size_t OCStreamingQueue::PostedItems() const
{
    return m_posted.Waiting();
}

std::size_t OCStreamingQueue::ActiveItems() const
{
    return m_items.size();
}

void OCStreamingQueue::start(OCStreamingItem& item, OCAsyncHttpSocket* socket)
{
    if (socket) {
        const std::lock_guard<std::mutex> guard(m_lock);
        socket->SetMaxBodySize(m_maxBlobSize);
    }
    // The callback holds the item by reference. That is sound because m_items keeps the item until
    // finished releases it, and dropNetwork destroys the sockets before the items.
    const bool began = socket && socket->BeginRequest(QStringLiteral("GET"), item.GetUrl(), -1,
                                                      [this, &item](bool ok, const QByteArray& body) {
                                                          finished(item, ok, body);
                                                      });
    // Reached with no free socket or when the request was refused; startWaiting relies on the item
    // being put at the back.
    if (!began)
        m_waiting.push_back(&item);
}

void OCStreamingQueue::finished(OCStreamingItem& item, bool ok, const QByteArray& body)
{
    // Keeps the item alive to the end of this method, since item refers to the object just removed
    // from m_items.
    const std::unique_ptr<OCStreamingItem> done = release(item);
    // On failure the holders stay as they were and no listener is told; the item is simply
    // dropped.
    if (ok) {
        const QFileInfo info(item.GetCacheFile());
        // The file is written before the listeners are told, so one that asks the cache again can
        // find it.
        const bool written = QDir().mkpath(info.path()) && SUCCEEDED(OCReplaceFile::Replace(info.filePath(), body));
        (void)written;   // an unwritable cache still delivers this once
        if (item.GetHolder())
            item.GetHolder()->SetData(body);
        if (item.GetHolder2())
            item.GetHolder2()->SetData(body);
        notifyListeners(item.GetHolder());
    }
    // The socket became idle before its completion was called, so it can already serve the next
    // item.
    startWaiting();
}

std::unique_ptr<OCStreamingItem> OCStreamingQueue::release(OCStreamingItem& item)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), &item), m_waiting.end());
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&item](const auto& p) { return p.get() == &item; });
    if (found == m_items.end())
        return nullptr;
    std::unique_ptr<OCStreamingItem> owned = std::move(*found);
    m_items.erase(found);
    return owned;
}

void OCStreamingQueue::startWaiting()
{
    while (!m_waiting.empty()) {
        OCAsyncHttpSocket* socket = GetNextSocket();
        if (!socket)
            return;
        OCStreamingItem* next = m_waiting.front();
        // Removed before starting, because start appends the item again if it cannot begin.
        m_waiting.pop_front();
        next->StartStreaming(socket);
        if (!m_waiting.empty() && m_waiting.back() == next)
            return;   // it could not begin; keep it for later rather than spin
    }
}

void OCStreamingQueue::notifyListeners(const std::shared_ptr<OCBlob>& blob)
{
    std::vector<OCStreamingListener*> listeners;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        // Iterating over a copy lets a listener attach or detach others during its call. One
        // attached meanwhile is not told of this blob.
        listeners = m_listeners;
    }
    for (OCStreamingListener* listener : listeners) {
        // A listener may detach another while it is told.
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
                continue;
        }
        listener->OnBlobReceived(blob);
    }
}
