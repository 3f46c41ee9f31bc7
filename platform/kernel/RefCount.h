#pragma once
// Intrusive reference counting: the count lives in the object so that CPtr<T>(this) works in members.
#include <atomic>

class IClassProperty;

namespace Kernel {

// Inherit virtually. The count starts at 0 (also for copies); Release deletes the object when it reaches 0.
class CRefCount {
public:
    CRefCount() = default;
    CRefCount(const CRefCount&) noexcept : m_refs(0) {}
    CRefCount& operator=(const CRefCount&) noexcept { return *this; }
    virtual ~CRefCount() = default;

    // Counting (any thread)
    long AddRef() const noexcept { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    long Release() const noexcept;
    long GetRefCount() const noexcept { return m_refs.load(std::memory_order_acquire); }

    // Persistence hooks that counted classes call first, base class first; the count itself stores nothing.
    bool GetProperties(IClassProperty*) const { return true; }
    bool SetProperties(IClassProperty*) { return true; }
    virtual long long Measure() const { return 0; }

private:
    mutable std::atomic<long> m_refs{0};
};

inline long CRefCount::Release() const noexcept
{
    const long left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

// Deletes p when nothing holds a reference to it, then nulls it.
template <class T>
void DeleteIfUnshared(T*& p)
{
    if (p && p->GetRefCount() == 0)
        delete p;
    p = nullptr;
}

} // namespace Kernel
