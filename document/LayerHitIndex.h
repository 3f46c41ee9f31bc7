#pragma once
// CLayerHitIndex: an R-tree of the bounds of a layer's top-level objects, so that a point asks only the objects
// whose bounds lie near it. Containers and objects with text go round the tree: what they hit can reach past
// their bounds (a child, a text column), so they are always asked. The index is a cache: MarkStale (any
// thread) makes the next query check every object's bounds and list place again, and a list whose length
// changed is indexed afresh.
// Locks: m_queryLock guards the tree and the mirrored list; it is taken before any object's lock (reading
// bounds may compute them). MarkStale takes no lock.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CBaseDo;

class CLayerHitIndex {
public:
    CLayerHitIndex();
    ~CLayerHitIndex();
    CLayerHitIndex(const CLayerHitIndex&) = delete;
    CLayerHitIndex& operator=(const CLayerHitIndex&) = delete;

    // The objects' bounds or their order may have changed.
    void MarkStale() { m_stale.store(true, std::memory_order_release); }

    // Indexes into objects of those that may hold a point of area, topmost (highest index) first. objects is
    // the layer's list, the same list on every call.
    std::vector<int> ObjectsNear(const std::vector<CPtr<CBaseDo>>& objects, const CRect& area);

private:
    struct Tree;
    struct Entry {
        const CBaseDo* object = nullptr;
        CRect box;
        bool always = false;   // asked wherever the point is
    };

    static Entry EntryFor(CBaseDo* object);
    void rebuild(const std::vector<CPtr<CBaseDo>>& objects);
    // False when an object changed its place, which asks for a rebuild.
    bool refresh(const std::vector<CPtr<CBaseDo>>& objects);

    std::atomic<bool> m_stale{true};
    std::mutex m_queryLock;
    std::unique_ptr<Tree> m_tree;
    std::vector<Entry> m_entries;   // m_entries[i] mirrors objects[i]
    std::vector<int> m_always;      // ascending
};
