#include "platform/kernel/System.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

// The count follows the processors the process may use, not those the machine has: under a one-processor
// affinity mask tiled rendering must be off even on a machine with many.
TEST(SystemTest, ProcessorCountFollowsTheAffinityMask)
{
    std::thread worker([] {
        cpu_set_t all;
        CPU_ZERO(&all);
        ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
        EXPECT_EQ(Kernel::GetNumberOfCPUsWithAffinity(), CPU_COUNT(&all));
        int first = 0;
        while (!CPU_ISSET(first, &all))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
        EXPECT_EQ(Kernel::GetNumberOfCPUsWithAffinity(), 1);
        Kernel::OverrideNumberOfCPUs(6);
        EXPECT_EQ(Kernel::GetNumberOfCPUsWithAffinity(), 6) << "a test may play another machine";
        Kernel::OverrideNumberOfCPUs(0);
        EXPECT_EQ(Kernel::GetNumberOfCPUsWithAffinity(), 1);
    });
    worker.join();
}
