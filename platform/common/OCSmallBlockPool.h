#pragma once
// Small blocks kept for reuse by the thread that gave them back. Property trees make and free many small nodes
// and arrays at a time; taking them from a list of blocks of their size costs a fraction of the heap's own work
// and keeps the next tree in the memory the last one used. Each thread keeps at most kHeldBytes; a block may be
// given back on any thread. Blocks larger than kLargestBlock go to the heap.
#include <cstddef>
#include <new>

namespace OCSmallBlockPool {

constexpr std::size_t kLargestBlock = 1024;
constexpr std::size_t kHeldBytes = std::size_t(4) << 20;

// A block of at least bytes, aligned for any scalar; never null (throws std::bad_alloc as new does).
void* Allocate(std::size_t bytes);
// Gives back a block that Allocate gave for the same number of bytes.
void Free(void* block, std::size_t bytes) noexcept;

} // namespace OCSmallBlockPool

// An allocator for containers of the pool's blocks.
template <class T>
struct OCPoolAllocator {
    using value_type = T;
    OCPoolAllocator() = default;
    template <class U>
    OCPoolAllocator(const OCPoolAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count) { return static_cast<T*>(OCSmallBlockPool::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { OCSmallBlockPool::Free(block, count * sizeof(T)); }
    template <class U>
    friend bool operator==(const OCPoolAllocator&, const OCPoolAllocator<U>&) noexcept
    {
        return true;
    }
};
