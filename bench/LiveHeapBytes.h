#pragma once
// Live heap bytes asked for through operator new, so that what a step keeps can be measured. Each bench is its own
// program: include this in exactly one of its files, since it replaces the global operator new and delete.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_heap {
inline std::atomic<long long> gLiveBytes{0};
// The most bytes live at once since the last ResetPeak.
inline std::atomic<long long> gPeakBytes{0};
inline constexpr std::size_t kSizeHeader = alignof(std::max_align_t);
inline long long LiveBytes() { return gLiveBytes.load(); }
inline long long PeakBytes() { return gPeakBytes.load(); }
inline void ResetPeak() { gPeakBytes.store(gLiveBytes.load()); }
} // namespace bench_heap

void* operator new(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + bench_heap::kSizeHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const long long live = bench_heap::gLiveBytes += static_cast<long long>(size);
    long long peak = bench_heap::gPeakBytes.load(std::memory_order_relaxed);
    while (live > peak && !bench_heap::gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return block + bench_heap::kSizeHeader;
}

void operator delete(void* pointer) noexcept
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - bench_heap::kSizeHeader;
    bench_heap::gLiveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

// The nothrow forms too, or a block from another allocator (a sanitizer's, say) would reach the delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept { operator delete(pointer); }
