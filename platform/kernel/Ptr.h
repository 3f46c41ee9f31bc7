#pragma once
// CPtr: the shared pointer over intrusively counted objects (Kernel::CRefCount).
#include <atomic>
#include <cstddef>
#include <utility>

namespace Kernel {

template <class T>
class CPtr {
public:
    // Create
    CPtr() noexcept = default;
    CPtr(std::nullptr_t) noexcept {}
    CPtr(T* p) noexcept : m_p(p) { if (p) p->AddRef(); }
    CPtr(const CPtr& other) noexcept : CPtr(other.get()) {}
    CPtr(CPtr&& other) noexcept : m_p(other.m_p.exchange(nullptr)) {}
    template <class U>
    CPtr(const CPtr<U>& other) noexcept : CPtr(static_cast<T*>(other.get())) {}
    ~CPtr() { reset(); }

    // Assign: the stored pointer is exchanged atomically, then the old one released.
    CPtr& operator=(const CPtr& other) noexcept { return assign(other.get()); }
    CPtr& operator=(CPtr&& other) noexcept
    {
        if (this != &other)
            releaseOld(m_p.exchange(other.m_p.exchange(nullptr)));
        return *this;
    }
    CPtr& operator=(T* p) noexcept { return assign(p); }
    CPtr& operator=(std::nullptr_t) noexcept { reset(); return *this; }
    void reset() noexcept { releaseOld(m_p.exchange(nullptr)); }

    // Adopt a pointer whose reference the caller already holds; give the reference up without releasing.
    void Attach(T* p) noexcept { releaseOld(m_p.exchange(p)); }
    T* Detach() noexcept { return m_p.exchange(nullptr); }

    // Inspect
    T* get() const noexcept { return m_p.load(std::memory_order_acquire); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    operator T*() const noexcept { return get(); }

    // Convert: a counted copy of the same object seen as U, null when it is no U.
    template <class U>
    CPtr<U> Cast() const noexcept { return CPtr<U>(dynamic_cast<U*>(get())); }

private:
    CPtr& assign(T* p) noexcept
    {
        if (p)
            p->AddRef();
        releaseOld(m_p.exchange(p));
        return *this;
    }
    static void releaseOld(T* old) noexcept { if (old) old->Release(); }

    std::atomic<T*> m_p{nullptr};
};

template <class T, class U>
bool operator==(const CPtr<T>& a, const CPtr<U>& b) noexcept { return a.get() == b.get(); }
template <class T>
bool operator==(const CPtr<T>& a, std::nullptr_t) noexcept { return a.get() == nullptr; }
template <class T>
bool operator==(const CPtr<T>& a, const T* b) noexcept { return a.get() == b; }
// An exact match for a plain pointer, so that the comparison is not ambiguous with the built-in one reached
// through the conversion to T*.
template <class T>
bool operator==(const CPtr<T>& a, T* b) noexcept { return a.get() == b; }

// A new counted object held at once.
template <class T, class... Args>
CPtr<T> MakePtr(Args&&... args) { return CPtr<T>(new T(std::forward<Args>(args)...)); }

} // namespace Kernel

using Kernel::CPtr;
using Kernel::MakePtr;
