#pragma once
// Intrusive reference counting: the count lives in the object so that CPtr<T>(this) works in members.
#include <atomic>

class IClassProperty;

namespace Kernel {

// Inherit virtually. The count starts at 0 (also for copies); Release deletes the object when it reaches 0.
class CRefCount {
public:
    CRefCount() noexcept { LiveTally().fetch_add(1, std::memory_order_relaxed); }
    CRefCount(const CRefCount&) noexcept : CRefCount() {}
    CRefCount& operator=(const CRefCount&) noexcept { return *this; }
    virtual ~CRefCount() { LiveTally().fetch_sub(1, std::memory_order_relaxed); }

    // How many counted objects exist in the process right now, held or not; leak tests compare it.
    static long LiveCount() noexcept { return LiveTally().load(std::memory_order_acquire); }

    // Counting (any thread)
    long AddRef() const noexcept { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    long Release() const noexcept;
    // Takes a reference only while the object is still held by someone; false when its count already reached
    // 0 (it is being destroyed). For registries that find objects by plain pointer.
    bool TryAddRef() const noexcept;
    long GetRefCount() const noexcept { return m_refs.load(std::memory_order_acquire); }

    // Persistence hooks that counted classes call first, base class first; the count itself stores nothing.
    bool GetProperties(IClassProperty*) const { return true; }
    bool SetProperties(IClassProperty*) { return true; }
    virtual long long Measure() const { return 0; }

private:
    // One tally for the whole process, kept in the kernel library so that every module counts into it.
    static std::atomic<long>& LiveTally() noexcept;

    mutable std::atomic<long> m_refs{0};
};

inline bool CRefCount::TryAddRef() const noexcept
{
    long count = m_refs.load(std::memory_order_acquire);
    while (count > 0) {
        if (m_refs.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel))
            return true;
    }
    return false;
}

inline long CRefCount::Release() const noexcept
{
    const long left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

// Disposes of an object that was made for a caller who did not keep it, then nulls p: a counted object that
// something holds is theirs to release; anything else is deleted. The one place that decides this.
template <class T>
void DeleteIfUnshared(T*& p)
{
    const auto* counted = dynamic_cast<const CRefCount*>(p);
    if (p && !(counted && counted->GetRefCount() > 0))
        delete p;
    p = nullptr;
}

} // namespace Kernel
