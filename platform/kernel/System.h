#pragma once
// Facts about the machine the program runs on.

namespace Kernel {

// Processors this process may run on (its affinity mask), at least 1. Any thread.
int GetNumberOfCPUsWithAffinity();

// Makes GetNumberOfCPUsWithAffinity answer count (at least 1) so that tests can play a one-processor machine;
// 0 removes the override. Any thread.
void OverrideNumberOfCPUs(int count);

} // namespace Kernel
