#pragma once
// One download of the streaming queue: where it comes from, where it is cached and the blobs waiting for it.
// Made on any thread; started on the user-interface thread on a socket of the queue.
#include "platform/common/OCPostedRecords.h"

#include <QString>
#include <QUrl>

#include <memory>

class OCAsyncHttpSocket;
class OCBlob;
class OCStreamingQueue;

class OCStreamingItem : public OCPostedRecords::Record {
public:
    OCStreamingItem(OCStreamingQueue& queue, QString cacheFile, QUrl url, std::shared_ptr<OCBlob> holder,
                    std::shared_ptr<OCBlob> holder2);

    // User-interface thread, the item owned by its queue: downloads on socket, or waits for the next free one
    // when socket is null. When it ends the queue caches the data, fills the holders and tells its listeners.
    void StartStreaming(OCAsyncHttpSocket* socket);

    const QString& GetCacheFile() const { return m_cacheFile; }
    const QUrl& GetUrl() const { return m_url; }
    const std::shared_ptr<OCBlob>& GetHolder() const { return m_holder; }
    const std::shared_ptr<OCBlob>& GetHolder2() const { return m_holder2; }

private:
    OCStreamingQueue& m_queue;
    const QString m_cacheFile;
    const QUrl m_url;
    const std::shared_ptr<OCBlob> m_holder;
    const std::shared_ptr<OCBlob> m_holder2;
};
