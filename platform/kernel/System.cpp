/*
 * Counts the processors in the affinity mask, unless a positive override kept in an atomic answers
 * instead.
 */
#include "platform/kernel/System.h"

#include <sched.h>

#include <algorithm>
#include <atomic>

namespace Kernel {

namespace {
std::atomic<int> g_cpuOverride{0};
} // namespace

int GetNumberOfCPUsWithAffinity()
{
    if (const int forced = g_cpuOverride.load(std::memory_order_relaxed); forced > 0)
        return forced;
    cpu_set_t set;
    CPU_ZERO(&set);
    // A mask that cannot be read counts as one processor.
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

void OverrideNumberOfCPUs(int count)
{
    // Negative counts become 0, which means no override.
    g_cpuOverride.store(std::max(0, count), std::memory_order_relaxed);
}

} // namespace Kernel
