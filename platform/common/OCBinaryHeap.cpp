#include "platform/common/OCBinaryHeap.h"

#include "platform/kernel/Verify.h"

void OCAStarNode::ResetSearch()
{
    g = h = f = 0;
    parent = nullptr;
    m_heapIndex = -1;
}

OCBinaryHeap::OCBinaryHeap(int capacity)
{
    if (capacity > 0)
        m_items.reserve(static_cast<size_t>(capacity));
}

void OCBinaryHeap::place(int i, OCAStarNode* node)
{
    m_items[static_cast<size_t>(i)] = node;
    node->m_heapIndex = i;
}

void OCBinaryHeap::Add(OCAStarNode* node)
{
    if (!OC_VERIFY(node && !node->IsInHeap()))
        return;
    m_items.push_back(node);
    node->m_heapIndex = GetSize() - 1;
    siftUp(node->m_heapIndex);
}

OCAStarNode* OCBinaryHeap::PopLowest()
{
    if (m_items.empty())
        return nullptr;
    OCAStarNode* lowest = m_items.front();
    OCAStarNode* last = m_items.back();
    m_items.pop_back();
    lowest->m_heapIndex = -1;
    if (!m_items.empty()) {
        place(0, last);
        siftDown(0);
    }
    return lowest;
}

void OCBinaryHeap::Lower(OCAStarNode* node)
{
    if (OC_VERIFY(node && node->IsInHeap() && node->m_heapIndex < GetSize()))
        siftUp(node->m_heapIndex);
}

void OCBinaryHeap::Clear()
{
    for (OCAStarNode* node : m_items)
        node->m_heapIndex = -1;
    m_items.clear();
}

void OCBinaryHeap::siftUp(int i)
{
    OCAStarNode* node = m_items[static_cast<size_t>(i)];
    while (i > 0) {
        const int parentIndex = (i - 1) / 2;
        OCAStarNode* above = m_items[static_cast<size_t>(parentIndex)];
        // Strictly lower only: an equal f never passes the node ahead of it.
        if (!(node->f < above->f))
            break;
        place(i, above);
        i = parentIndex;
    }
    place(i, node);
}

void OCBinaryHeap::siftDown(int i)
{
    OCAStarNode* node = m_items[static_cast<size_t>(i)];
    const int size = GetSize();
    for (;;) {
        int child = 2 * i + 1;
        if (child >= size)
            break;
        if (child + 1 < size && m_items[static_cast<size_t>(child + 1)]->f < m_items[static_cast<size_t>(child)]->f)
            ++child;
        if (!(m_items[static_cast<size_t>(child)]->f < node->f))
            break;
        place(i, m_items[static_cast<size_t>(child)]);
        i = child;
    }
    place(i, node);
}
