/*
 * Carries the data of one download and passes itself to its queue to be started; it holds the
 * queue by reference, so the queue must outlive it.
 */
#include "platform/net/OCStreamingItem.h"

#include "platform/net/OCStreamingQueue.h"

OCStreamingItem::OCStreamingItem(OCStreamingQueue& queue, QString cacheFile, QUrl url, std::shared_ptr<OCBlob> holder,
                                 std::shared_ptr<OCBlob> holder2)
    : m_queue(queue), m_cacheFile(std::move(cacheFile)), m_url(std::move(url)), m_holder(std::move(holder)),
      m_holder2(std::move(holder2))
{
}

void OCStreamingItem::StartStreaming(OCAsyncHttpSocket* socket)
{
    m_queue.start(*this, socket);
}
