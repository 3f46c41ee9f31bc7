#pragma once
// A counted flag that asks a drawing to stop. The drawing thread polls it; any thread may set it.
#include "platform/kernel/RefCount.h"

#include <atomic>

namespace OrvexGDI {

class AbortFlag : public virtual Kernel::CRefCount {
public:
    AbortFlag() = default;
    void Set(bool abort = true) { m_abort.store(abort, std::memory_order_release); }
    void Reset() { Set(false); }
    bool IsSet() const { return m_abort.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_abort{false};
};

} // namespace OrvexGDI

using OrvexGDI::AbortFlag;
