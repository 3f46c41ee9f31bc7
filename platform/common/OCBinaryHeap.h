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
    void ResetSearch();
    bool IsInHeap() const { return m_heapIndex >= 0; }

private:
    friend class OCBinaryHeap;
    int m_heapIndex = -1;
};

class OCBinaryHeap {
public:
    // Room for capacity nodes before the heap grows.
    explicit OCBinaryHeap(int capacity = 0);

    // Adds a node not yet in the heap (one already in it is a failed check).
    void Add(OCAStarNode* node);
    // Takes out the node of the lowest f; null when empty. Of equal f, the one the heap holds first.
    OCAStarNode* PopLowest();
    // The node's f was lowered: it moves towards the front.
    void Lower(OCAStarNode* node);
    bool IsEmpty() const { return m_items.empty(); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Empties the heap; the nodes forget their places.
    void Clear();

private:
    void siftUp(int i);
    void siftDown(int i);
    void place(int i, OCAStarNode* node);

    std::vector<OCAStarNode*> m_items;
};
