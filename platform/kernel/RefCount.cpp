/*
 * Creates the live-object tally on first use, so even static objects can count themselves.
 */
#include "platform/kernel/RefCount.h"

namespace Kernel {

std::atomic<long>& CRefCount::LiveTally() noexcept
{
    static std::atomic<long> tally{0};
    return tally;
}

} // namespace Kernel
