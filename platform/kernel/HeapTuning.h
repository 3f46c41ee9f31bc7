#pragma once
// How the process heap keeps freed memory. Drawing passes allocate and free scratch pictures and planes of a few
// hundred kilobytes to a few megabytes each time; with the allocator's defaults the heap's top is handed back to
// the system after each pass and faulted in again, page by page, on the next.

namespace Kernel {

// Call once, early in main(), before threads start.
void TuneHeapForDrawing();

// Hands the heap's free memory back to the system, in every thread's heap. For after rare, large passes (an effect
// raster made): the scratch they freed would otherwise stay resident in the heaps of the threads that drew.
void ReturnFreedHeapMemory();

} // namespace Kernel
