#pragma once
// Objects that can be frozen in place: once frozen they are shared between holders (and threads) and compared
// by pointer, so every setter first asks CheckMutable, which reports a failed check on a frozen object.
#include "platform/kernel/Verify.h"

#include <atomic>

namespace Kernel {

class CIsImmutable {
public:
    CIsImmutable() = default;
    // A copy starts mutable whatever the original was.
    CIsImmutable(const CIsImmutable&) noexcept {}
    CIsImmutable& operator=(const CIsImmutable&) noexcept { return *this; }
    virtual ~CIsImmutable() = default;

    bool IsImmutable() const noexcept { return m_frozen.load(std::memory_order_acquire); }
    void MakeImmutable() noexcept { m_frozen.store(true, std::memory_order_release); }

protected:
    // True when the object may still change; a frozen one reports "Verify failed".
    bool CheckMutable() const { return OC_VERIFY(!IsImmutable()); }

private:
    std::atomic<bool> m_frozen{false};
};

} // namespace Kernel
