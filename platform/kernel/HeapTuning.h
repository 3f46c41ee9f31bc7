#pragma once
// How the process heap keeps freed memory. Drawing passes allocate and free scratch pictures and planes of a few
// hundred kilobytes to a few megabytes each time; with the allocator's defaults the heap's top is handed back to
// the system after each pass and faulted in again, page by page, on the next.

namespace Kernel {

// Call once, early in main(), before threads start.
void TuneHeapForDrawing();

} // namespace Kernel
