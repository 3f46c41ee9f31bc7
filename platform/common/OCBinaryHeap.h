#pragma once
// The open set of an A* search: OCAStarNode carries a node's search costs and its parent on the best path so
// far; OCBinaryHeap orders nodes by f (lowest first) and lowers a node's cost in place, since every node knows
// where it sits in the heap.
#include <vector>

class OCAStarNode {
public:
    // Costs: g from the start, h the estimate to the end, f = g + h.
    int g = 0;
    int h = 0;
    int f = 0;
    OCAStarNode* parent = nullptr;

    // Forgets the search: costs, parent and place in a heap.
    void ResetSearch()
    {
        g = h = f = 0;
        parent = nullptr;
        m_heapIndex = -1;
    }
    bool IsInHeap() const { return m_heapIndex >= 0; }

private:
    friend class OCBinaryHeap;
    int m_heapIndex = -1;
};

// The heap keeps each node's f beside it as it was when the node was added or lowered, so that sifting reads
// one array instead of every node it passes; a node's f changes in the heap only through Lower.
class OCBinaryHeap {
public:
    // Room for capacity nodes before the heap grows.
    explicit OCBinaryHeap(int capacity = 0);

    // Adds a node not yet in the heap (one already in it is a failed check).
    void Add(OCAStarNode* node)
    {
        if (!node || node->IsInHeap())
            return failedAdd();
        m_items.push_back({node->f, node});
        siftUp(GetSize() - 1);
    }
    // Takes out the node of the lowest f; null when empty. Of equal f, the one the heap holds first.
    OCAStarNode* PopLowest()
    {
        if (m_items.empty())
            return nullptr;
        OCAStarNode* lowest = m_items.front().node;
        const Item last = m_items.back();
        m_items.pop_back();
        lowest->m_heapIndex = -1;
        if (!m_items.empty()) {
            m_items.front() = last;
            siftDown(0);
        }
        return lowest;
    }
    // The node's f was lowered: it moves towards the front.
    void Lower(OCAStarNode* node);
    bool IsEmpty() const { return m_items.empty(); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Empties the heap; the nodes forget their places.
    void Clear();

private:
    struct Item {
        int f;
        OCAStarNode* node;
    };

    void failedAdd();
    void siftUp(int i)
    {
        const Item item = m_items[static_cast<size_t>(i)];
        while (i > 0) {
            const int parentIndex = (i - 1) / 2;
            const Item& above = m_items[static_cast<size_t>(parentIndex)];
            // Strictly lower only: an equal f never passes the node ahead of it.
            if (!(item.f < above.f))
                break;
            place(i, above);
            i = parentIndex;
        }
        place(i, item);
    }
    void siftDown(int i)
    {
        const Item item = m_items[static_cast<size_t>(i)];
        const int size = GetSize();
        for (;;) {
            int child = 2 * i + 1;
            if (child >= size)
                break;
            if (child + 1 < size && m_items[static_cast<size_t>(child + 1)].f < m_items[static_cast<size_t>(child)].f)
                ++child;
            if (!(m_items[static_cast<size_t>(child)].f < item.f))
                break;
            place(i, m_items[static_cast<size_t>(child)]);
            i = child;
        }
        place(i, item);
    }
    void place(int i, const Item& item)
    {
        m_items[static_cast<size_t>(i)] = item;
        item.node->m_heapIndex = i;
    }

    std::vector<Item> m_items;
};
