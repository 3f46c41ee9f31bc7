#include "platform/common/OCSmallBlockPool.h"

#include <cstdint>

namespace {

// Sanitizer builds take every block from the heap, so that a use after free is still found.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = OCSmallBlockPool::kLargestBlock / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that it stays usable while the thread's other objects are destroyed; the closer
// below gives its blocks back to the heap when the thread ends and leaves it closed.
struct BlockLists {
    FreeBlock* heads[kClasses];
    std::size_t heldBytes;
    bool registered;
    bool closed;
};
thread_local BlockLists t_blocks{};

struct BlockListsCloser {
    ~BlockListsCloser()
    {
        for (FreeBlock*& head : t_blocks.heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        t_blocks.heldBytes = 0;
        t_blocks.closed = true;
    }
};
thread_local BlockListsCloser t_blocksCloser;

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

} // namespace

void* OCSmallBlockPool::Allocate(std::size_t bytes)
{
    if (!kPooled || bytes == 0 || bytes > kLargestBlock)
        return ::operator new(bytes == 0 ? 1 : bytes);
    const std::size_t index = ClassOf(bytes);
    BlockLists& lists = t_blocks;
    if (FreeBlock* block = lists.heads[index]) {
        lists.heads[index] = block->next;
        lists.heldBytes -= (index + 1) * kGrain;
        return block;
    }
    if (!lists.registered && !lists.closed) {
        lists.registered = true;
        static_cast<void>(&t_blocksCloser);   // its first use makes the thread close the lists when it ends
    }
    return ::operator new((index + 1) * kGrain);
}

void OCSmallBlockPool::Free(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (!kPooled || bytes == 0 || bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = ClassOf(bytes);
    const std::size_t size = (index + 1) * kGrain;
    BlockLists& lists = t_blocks;
    if (lists.closed || !lists.registered || lists.heldBytes + size > kHeldBytes) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[index];
    lists.heads[index] = free;
    lists.heldBytes += size;
}
