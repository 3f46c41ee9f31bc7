/*
 * Lowers a node's cost in place and empties the heap, keeping each node's stored index in step
 * with m_items.
 */
#include "platform/common/OCBinaryHeap.h"

#include "platform/kernel/Verify.h"

OCBinaryHeap::OCBinaryHeap(int capacity)
{
    if (capacity > 0)
        m_items.reserve(static_cast<size_t>(capacity));
}

void OCBinaryHeap::failedAdd()
{
    OC_VERIFY(false);
}

void OCBinaryHeap::Lower(OCAStarNode* node)
{
    if (!OC_VERIFY(node && node->IsInHeap() && node->m_heapIndex < GetSize()))
        return;
    // siftUp compares the stored copies of f, so the copy must be refreshed first.
    m_items[static_cast<size_t>(node->m_heapIndex)].f = node->f;
    siftUp(node->m_heapIndex);
}

void OCBinaryHeap::Clear()
{
    for (const Item& item : m_items)
        item.node->m_heapIndex = -1;
    m_items.clear();
}
