/*
 * Answers the message posted for a queued streaming item by claiming that item from the queue and
 * starting it on the queue's next socket.
 */
#include "app/MivoMainFrame.h"

#include "platform/net/OCStreamingItem.h"
#include "platform/net/OCStreamingQueue.h"

BEGIN_MESSAGE_MAP(MivoMainFrame, CMainFrame)
    ON_MESSAGE(kStreamingItemMessage, &MivoMainFrame::OnStreamingItem)
END_MESSAGE_MAP()

MivoMainFrame::MivoMainFrame() = default;

MivoMainFrame::~MivoMainFrame() = default;

LRESULT MivoMainFrame::OnStreamingItem(WPARAM, LPARAM lParam)
{
    OCStreamingQueue& queue = OCStreamingQueue::GetInstance();
    // No socket is requested when the queue returns no item.
    OCStreamingItem* item = queue.AcceptPosted(quintptr(lParam));
    if (item)
        item->StartStreaming(queue.GetNextSocket());
    return 0;
}
