#include "platform/common/OCSmallBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Held {
    unsigned char* block;
    std::size_t bytes;
};

// Every size up to the largest pooled one and beyond, each block filled with its own byte: none may overlap
// another live block, also after blocks were given back and taken again.
TEST(SmallBlockPool, LiveBlocksNeverOverlapAndKeepTheirBytes)
{
    std::vector<Held> held;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t bytes = 1; bytes <= OCSmallBlockPool::kLargestBlock + 40; bytes += 7) {
            auto* block = static_cast<unsigned char*>(OCSmallBlockPool::Allocate(bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, int(held.size() & 0xFF), bytes);
            held.push_back({block, bytes});
        }
        // Give every other block back, to be taken again by the next round.
        std::vector<Held> kept;
        for (size_t i = 0; i < held.size(); ++i) {
            const Held& h = held[i];
            const auto fill = static_cast<unsigned char>(i & 0xFF);
            ASSERT_TRUE(std::all_of(h.block, h.block + h.bytes, [fill](unsigned char c) { return c == fill; }))
                << "block " << i << " of " << h.bytes << " bytes was written over";
            if (i % 2)
                OCSmallBlockPool::Free(h.block, h.bytes);
            else
                kept.push_back(h);
        }
        // Renumber the kept blocks' fill to their new places.
        for (size_t i = 0; i < kept.size(); ++i)
            std::memset(kept[i].block, int(i & 0xFF), kept[i].bytes);
        held = std::move(kept);
    }
    for (const Held& h : held)
        OCSmallBlockPool::Free(h.block, h.bytes);
}

// Blocks given back on a thread other than the one that took them, and threads ending with blocks in their
// lists: each block goes back to the heap once (a double free or a lost list would show under the checkers).
TEST(SmallBlockPool, BlocksMayBeGivenBackOnAnyThread)
{
    std::vector<void*> fromWorker;
    std::thread worker([&fromWorker] {
        for (int i = 0; i < 1000; ++i)
            fromWorker.push_back(OCSmallBlockPool::Allocate(48));
        // Some stay in this thread's list when it ends.
        for (int i = 0; i < 100; ++i) {
            OCSmallBlockPool::Free(fromWorker.back(), 48);
            fromWorker.pop_back();
        }
    });
    worker.join();
    for (void* block : fromWorker)
        OCSmallBlockPool::Free(block, 48);
    std::thread other([] {
        void* block = OCSmallBlockPool::Allocate(48);
        std::memset(block, 1, 48);
        OCSmallBlockPool::Free(block, 48);
    });
    other.join();
    void* again = OCSmallBlockPool::Allocate(48);
    std::memset(again, 2, 48);
    OCSmallBlockPool::Free(again, 48);
}

} // namespace
