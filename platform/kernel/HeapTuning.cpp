#include "platform/kernel/HeapTuning.h"

#include <malloc.h>

namespace Kernel {

void TuneHeapForDrawing()
{
    // Blocks up to 2 MB come from the heap and return to it; larger ones (whole pictures) are mapped and unmapped.
    mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
    // Up to 16 MB free at the top of a heap stays there for the next pass.
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
}

void ReturnFreedHeapMemory() { malloc_trim(0); }

} // namespace Kernel
