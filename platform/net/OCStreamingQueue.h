#pragma once
// The process-wide download queue of web data (pictures of online packs and the like), with a local cache.
//
// A caller asks the cache first (TryBlobFromCache); on a miss it registers the download with a blob holder and
// shows a placeholder. The download runs on the user-interface thread on one of a few sockets; its data is written
// to the cache under <cache>/<channel>/<path>, put into the holders, and every listener is told, on that thread.
// A download registered on another thread reaches the user-interface thread as a message to the notification
// window, whose handler hands the item back (AcceptPosted) and starts it.
//
// Locking: one lock guards the listeners, the notification hooks and the items; sockets and the network are
// touched only on the user-interface thread. Listeners are called without the lock.
#include "platform/common/OCPostedRecords.h"

#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class OCAsyncHttpSocket;
class OCBlob;
class OCStreamingItem;
class OCStreamingListener;
class QNetworkAccessManager;

class OCStreamingQueue {
public:
    // Downloads larger than this are refused.
    static constexpr qint64 kMaxBlobSize = qint64(64) * 1024 * 1024;
    static constexpr int kSocketCount = 4;

    // Posts ticket to the notification window (any thread); false when it could not.
    using Poster = std::function<bool(quintptr ticket)>;
    // Whether the notification window is gone for good (any thread).
    using WindowGone = std::function<bool()>;

    static OCStreamingQueue& GetInstance();

    OCStreamingQueue();
    ~OCStreamingQueue();
    OCStreamingQueue(const OCStreamingQueue&) = delete;
    OCStreamingQueue& operator=(const OCStreamingQueue&) = delete;

    void AttachListener(OCStreamingListener* listener);
    void DetachListener(OCStreamingListener* listener);

    // Where downloads are cached; by default the user's cache folder.
    void SetCacheLocation(const QString& folder);
    QString GetCacheLocation() const;
    // The bound on one download (kMaxBlobSize unless changed).
    void SetMaxBlobSize(qint64 bytes);

    // The window that starts downloads registered off the user-interface thread (empty hooks: none).
    void SetNotificationWindow(Poster post, WindowGone gone);

    // The cache file of path in channel, or nothing when either would leave the cache (a ".." step, a root, a
    // drive). Backslashes separate folders as slashes do; one leading separator names the channel's folder.
    std::optional<QString> CacheFileOf(const QString& channel, const QString& path) const;

    // Any thread: the cached bytes of path in channel, or null.
    std::shared_ptr<OCBlob> TryBlobFromCache(const QString& channel, const QString& path) const;
    // Any thread: downloads url into the cache and the holders, then tells the listeners. False when the path is
    // refused, the address is not http(s), or an item made off the user-interface thread cannot be posted.
    bool RegisterMissingBlob(const QString& channel, const QString& path, const QUrl& url,
                             std::shared_ptr<OCBlob> holder, std::shared_ptr<OCBlob> holder2 = nullptr);

    // The notification window's handler: the item posted under ticket, now owned by the queue; null when unknown.
    OCStreamingItem* AcceptPosted(quintptr ticket);
    // User-interface thread: a socket with no request, or null when all are busy.
    OCAsyncHttpSocket* GetNextSocket();

    // How many items are posted and not yet accepted (any thread).
    std::size_t PostedItems() const;
    // How many items are accepted and not done (downloading or waiting for a socket).
    std::size_t ActiveItems() const;

private:
    friend class OCStreamingItem;

    void start(OCStreamingItem& item, OCAsyncHttpSocket* socket);
    void finished(OCStreamingItem& item, bool ok, const QByteArray& body);
    void startWaiting();
    void notifyListeners(const std::shared_ptr<OCBlob>& blob);
    std::unique_ptr<OCStreamingItem> release(OCStreamingItem& item);
    void dropNetwork();

    mutable std::mutex m_lock;
    std::vector<OCStreamingListener*> m_listeners;        // guarded by m_lock
    QString m_cacheLocation;                              // guarded by m_lock
    qint64 m_maxBlobSize = kMaxBlobSize;                  // guarded by m_lock
    Poster m_post;                                        // guarded by m_lock
    WindowGone m_gone;                                    // guarded by m_lock
    std::vector<std::unique_ptr<OCStreamingItem>> m_items;   // user-interface thread
    std::deque<OCStreamingItem*> m_waiting;                  // user-interface thread
    std::unique_ptr<QNetworkAccessManager> m_network;        // user-interface thread
    std::vector<std::unique_ptr<OCAsyncHttpSocket>> m_sockets;   // user-interface thread
    OCPostedRecords m_posted;
};
