#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "ConsoleLibrary.h"
#include "OS.h"
#include "PlatformOptions.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace
{

// A heap of its own over a piece of the arena, so the tests see exact figures.
class HeapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The C heap's defaults lay out the arena's heap on first use; take that heap's figures.
        console::free(console::malloc(1));
        m_heap = OSSetCurrentHeap(OSHeap_Invalid);
        OSSetCurrentHeap(m_heap);
        m_free = OSCheckHeap(m_heap);
    }

    OSHeapHandle m_heap = OSHeap_Invalid;
    int32_t m_free = 0;
};

}  // namespace

TEST_F(HeapTest, BlocksCostTheirSizeRoundedTo32AndAHeader)
{
    const std::pair<uint32_t, int32_t> cases[] = {{0, 32}, {1, 64}, {32, 64}, {33, 96}, {1000, 1056}};
    for (const auto& [size, cost] : cases)
    {
        void* block = OSAllocFromHeap(m_heap, size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32, 0u);
        EXPECT_EQ(m_free - OSCheckHeap(m_heap), cost) << size;
        OSFreeToHeap(m_heap, block);
        EXPECT_EQ(OSCheckHeap(m_heap), m_free);
    }
}

TEST_F(HeapTest, EveryBlockIsAlignedAndItsEndsAreWatched)
{
    // Blocks of every size within two alignments, many at once so that the host places them both ways: each starts
    // on 32 bytes, can be written whole, and with the address sanitizer the bytes on either side of it are poisoned.
    std::vector<std::pair<unsigned char*, uint32_t>> blocks;
    for (int round = 0; round < 4; ++round)
    {
        for (uint32_t size = 0; size <= 64; ++size)
        {
            auto* block = static_cast<unsigned char*>(OSAllocFromHeap(m_heap, size));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32, 0u) << size;
            std::memset(block, 0x5A, size);
#if defined(__SANITIZE_ADDRESS__)
            EXPECT_TRUE(__asan_address_is_poisoned(block - 1)) << size;
            EXPECT_TRUE(__asan_address_is_poisoned(block + size)) << size;
#endif
            blocks.emplace_back(block, size);
        }
    }
    for (const auto& [block, size] : blocks)
    {
        EXPECT_EQ(std::count(block, block + size, 0x5A), static_cast<std::ptrdiff_t>(size));
        OSFreeToHeap(m_heap, block);
    }
    EXPECT_EQ(OSCheckHeap(m_heap), m_free);
}

TEST_F(HeapTest, TheBudgetRunsOutAndComesBack)
{
    std::vector<void*> blocks;
    constexpr uint32_t c_size = 1024 * 1024;
    for (void* block; (block = OSAllocFromHeap(m_heap, c_size)) != nullptr;)
    {
        blocks.push_back(block);
    }
    EXPECT_EQ(blocks.size(), static_cast<size_t>(m_free) / (c_size + 32));
    EXPECT_LT(OSCheckHeap(m_heap), static_cast<int32_t>(c_size + 32));
    for (void* block : blocks)
    {
        OSFreeToHeap(m_heap, block);
    }
    EXPECT_EQ(OSCheckHeap(m_heap), m_free);
    EXPECT_EQ(OSAllocFromHeap(m_heap, 0x7FFFFFFF), nullptr);
}

TEST_F(HeapTest, BlocksFreedInAnyOrderEachGiveBackTheirOwnCost)
{
    // Enough blocks that the heap's record of them grows, with large ones far from the small ones, freed in a
    // shuffled order; half way, every block still held is still known by its own size.
    constexpr int c_blockCount = 3000;
    constexpr uint32_t c_largeSize = 200 * 1024;
    std::vector<std::pair<void*, uint32_t>> blocks;
    for (int index = 0; index < c_blockCount; ++index)
    {
        const uint32_t size = index % 100 == 0 ? c_largeSize : 1 + static_cast<uint32_t>(index % 97) * 3;
        void* block = OSAllocFromHeap(m_heap, size);
        ASSERT_NE(block, nullptr);
        blocks.emplace_back(block, size);
    }
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));

    int32_t expected = OSCheckHeap(m_heap);
    for (size_t index = 0; index < blocks.size(); ++index)
    {
        if (index == blocks.size() / 2)
        {
            for (size_t held = index; held < blocks.size(); ++held)
            {
                ASSERT_EQ(console::realloc(blocks[held].first, blocks[held].second), blocks[held].first);
            }
            EXPECT_EQ(OSCheckHeap(m_heap), expected);
        }
        OSFreeToHeap(m_heap, blocks[index].first);
        expected += static_cast<int32_t>((blocks[index].second + 31) / 32 * 32 + 32);
        ASSERT_EQ(OSCheckHeap(m_heap), expected) << index;
    }
    EXPECT_EQ(OSCheckHeap(m_heap), m_free);
}

TEST_F(HeapTest, ShrinkingGivesTheTailBackAndNeverMoves)
{
    auto* block = static_cast<unsigned char*>(console::malloc(4096));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xA5, 4096);
    const int32_t afterAllocation = OSCheckHeap(m_heap);
    EXPECT_EQ(console::realloc(block, 100), block);
    EXPECT_EQ(OSCheckHeap(m_heap) - afterAllocation, 4096 - 128);
    EXPECT_EQ(block[99], 0xA5);

    auto* grown = static_cast<unsigned char*>(console::realloc(block, 8192));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[0], 0xA5);
    EXPECT_EQ(grown[99], 0xA5);
    console::free(grown);
    EXPECT_EQ(OSCheckHeap(m_heap), m_free);
}

TEST_F(HeapTest, FreeingWhatTheHeapDidNotGiveStops)
{
    int notABlock = 0;
    EXPECT_EXIT(OSFreeToHeap(m_heap, &notABlock), testing::ExitedWithCode(1), "is not a block of heap");
    EXPECT_EXIT(
        {
            void* block = OSAllocFromHeap(m_heap, 16);
            OSFreeToHeap(m_heap, block);
            OSFreeToHeap(m_heap, block);
        },
        testing::ExitedWithCode(1), "is not a block of heap");
}

TEST_F(HeapTest, ArenaHoldsTheConsolesMemory)
{
    // The default heap took the whole arena; its budget is the memory less the heap's descriptor.
    EXPECT_EQ(OSGetArenaLo(), OSGetArenaHi());
    EXPECT_GT(m_free, static_cast<int32_t>(OSDefaultMemorySize - 4096));
    EXPECT_LE(m_free, static_cast<int32_t>(OSDefaultMemorySize));
}

TEST(Heap, TheConsoleStartsLayingOutOneHeapOverTheArena)
{
    EXPECT_EXIT(
        {
            // Earlier tests of this process may have laid the C heap out already: give the child the arena as the
            // console's start finds it, the whole memory below its top.
            auto* const hi = static_cast<unsigned char*>(OSGetArenaHi());
            OSSetArenaLo(hi - platform::GetOptions().memorySize);
            auto* const lo = static_cast<unsigned char*>(OSGetArenaLo());
            auto* const start = static_cast<unsigned char*>(OSInitAlloc(lo, hi, 1));
            const bool past = start > lo && start <= lo + 64 && reinterpret_cast<uintptr_t>(start) % 32 == 0;
            const OSHeapHandle heap = OSCreateHeap(start, hi);
            const bool full = OSCreateHeap(start, hi) == OSHeap_Invalid;  // one descriptor only
            OSSetCurrentHeap(heap);
            const bool budget = OSCheckHeap(heap) == static_cast<int32_t>(hi - start);
            void* block = OSAlloc(100);
            const bool charged = OSCheckHeap(heap) == static_cast<int32_t>(hi - start) - 160;
            OSFree(block);
            std::exit(past && heap == 0 && full && budget && charged && OSCheckHeap(1) == -1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
