#pragma once
// The drawing-only mark: the document's drawing passes skip a marked object while a tool shows a live copy of
// it in its place (a crop pan drags a copy of the crop group). The mark lives outside the object's state, so it
// is never written to files, copied or undone: a save in the middle of a drag keeps the object as visible as it
// was. Marks are set and cleared on the user-interface thread and read by render threads. Whoever marks an
// object keeps it alive until it clears the mark.
#include <atomic>
#include <mutex>
#include <unordered_set>

class CBaseDo;

namespace DrawingHidden {

namespace detail {
struct MarkedSet {
    std::mutex lock;
    std::unordered_set<const CBaseDo*> objects;   // lock
    std::atomic<int> count{0};                    // lets every draw skip the lock while nothing is marked
};
inline MarkedSet& Marked()
{
    static MarkedSet set;
    return set;
}
} // namespace detail

inline void Set(const CBaseDo* object, bool hidden)
{
    if (!object)
        return;
    detail::MarkedSet& set = detail::Marked();
    const std::lock_guard guard(set.lock);
    if (hidden)
        set.objects.insert(object);
    else
        set.objects.erase(object);
    set.count.store(static_cast<int>(set.objects.size()), std::memory_order_release);
}

inline bool Is(const CBaseDo* object)
{
    detail::MarkedSet& set = detail::Marked();
    if (!object || set.count.load(std::memory_order_acquire) == 0)
        return false;
    const std::lock_guard guard(set.lock);
    return set.objects.count(object) != 0;
}

} // namespace DrawingHidden
