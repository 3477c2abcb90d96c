#include "NUX_MemoryAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace
{
constexpr size_t c_regionSize = 49152;
constexpr int32_t c_freshFree = 49152 - 192;  // less the control record, one header and the end marker

/// A region on a 16-byte boundary with an allocator in it.
class Region
{
public:
    explicit Region(size_t size = c_regionSize, size_t misalignment = 0)
        : m_memory(size + 16 + misalignment),
          m_allocator(nuxMemoryAllocator::CreateInstance(Start() + misalignment, size))
    {
    }

    nuxMemoryAllocator& operator*() const { return *m_allocator; }
    nuxMemoryAllocator* operator->() const { return m_allocator; }

    bool Holds(const void* memory, size_t size) const
    {
        const auto* bytes = static_cast<const unsigned char*>(memory);
        return bytes >= m_memory.data() && bytes + size <= m_memory.data() + m_memory.size();
    }

private:
    unsigned char* Start()
    {
        const auto address = reinterpret_cast<uintptr_t>(m_memory.data());
        return m_memory.data() + (16 - address % 16) % 16;
    }

    std::vector<unsigned char> m_memory;
    nuxMemoryAllocator* m_allocator;
};

bool IsZero(const void* memory, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(memory);
    return std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte == 0; });
}
}  // namespace

TEST(MemoryAllocator, FreshRegionAndPayloadSizes)
{
    // Requests of up to 8 more bytes than a multiple of 16 borrow the next header's spare words.
    const std::pair<uint32_t, int32_t> cases[] = {{0, 16}, {1, 16}, {8, 16}, {24, 16}, {25, 32}, {40, 32}, {41, 48}};
    for (const auto& [request, payload] : cases)
    {
        Region region;
        EXPECT_EQ(region->GetPoolTotalFree(), c_freshFree);
        void* memory = region->Allocate(request);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 16, 0u);
        EXPECT_EQ(region->GetPoolTotalFree(), c_freshFree - payload - 16) << request;
    }
}

TEST(MemoryAllocator, TrimsAnUnalignedRegion)
{
    Region region(c_regionSize, 5);  // the start moves up by 11 bytes and the size drops to a multiple of 16
    EXPECT_EQ(region->GetPoolTotalFree(), static_cast<int32_t>((c_regionSize - 11) / 16 * 16 - 192));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&*region) % 16, 0u);
}

TEST(MemoryAllocator, HandsOutABlockWholeWhenTheRestCannotBeABlock)
{
    Region region;
    void* first = region->Allocate(72);  // 64-byte payload
    void* barrier = region->Allocate(8);
    region->Deallocate(first);
    const int32_t freeBefore = region->GetPoolTotalFree();

    void* reused = region->Allocate(56);  // 48 bytes: the 16 left over could hold no more than a header
    EXPECT_EQ(reused, first);
    EXPECT_EQ(region->GetPoolTotalFree(), freeBefore - 64);
    region->Deallocate(reused);
    region->Deallocate(barrier);
    EXPECT_EQ(region->GetPoolTotalFree(), c_freshFree);
}

TEST(MemoryAllocator, NeighboursMergeInEitherOrder)
{
    for (const bool lowerFirst : {true, false})
    {
        Region region;
        void* lower = region->Allocate(100);
        void* upper = region->Allocate(200);
        void* barrier = region->Allocate(8);
        region->Deallocate(lowerFirst ? lower : upper);
        region->Deallocate(lowerFirst ? upper : lower);

        // One block of both payloads and the header between them: a request of that size fits where lower was.
        void* merged = region->Allocate(96 + 16 + 192 + 8);
        EXPECT_EQ(merged, lower);
        region->Deallocate(merged);
        region->Deallocate(barrier);
        EXPECT_EQ(region->GetPoolTotalFree(), c_freshFree);
    }
}

TEST(MemoryAllocator, AllocateHighTakesTheTopOfTheHighestFittingBlock)
{
    Region region;
    void* low = region->Allocate(8);
    void* high = region->AllocateHigh(100);
    ASSERT_NE(high, nullptr);
    // The top of the region: its payload of 112 bytes ends at the end marker.
    EXPECT_EQ(static_cast<unsigned char*>(high) + 112 + 16, reinterpret_cast<unsigned char*>(&*region) + c_regionSize);
    EXPECT_EQ(region->GetPoolTotalFree(), c_freshFree - 32 - 128);

    // The lower part stays free where it was: a low allocation takes it next.
    void* next = region->Allocate(8);
    EXPECT_EQ(static_cast<unsigned char*>(next), static_cast<unsigned char*>(low) + 32);
}

TEST(MemoryAllocator, RefusesHugeRequestsAndReportsNothing)
{
    Region region;
    EXPECT_EQ(region->Allocate(0x8000001), nullptr);
    EXPECT_EQ(region->AllocateHigh(0x8000001), nullptr);
    EXPECT_EQ(region->Allocate(c_regionSize), nullptr);
    EXPECT_EQ(region->GetPoolTotalFree(), c_freshFree);
}

TEST(MemoryAllocator, AllocateHighWorksAgainAfterTheHeapWasFull)
{
    Region region;
    std::vector<void*> blocks;
    while (void* block = region->AllocateHigh(1000))
    {
        blocks.push_back(block);
    }
    while (void* block = region->Allocate(8))
    {
        blocks.push_back(block);
    }
    region->Deallocate(blocks[3]);
    EXPECT_EQ(region->AllocateHigh(1000), blocks[3]);
}

TEST(MemoryAllocator, AMergeTakesBackTheHintsOfTheHeadersItSwallows)
{
    Region region;
    // Everything but a 96-byte block at the bottom is in use; the size-class hints still rest on that block.
    ASSERT_NE(region->AllocateHigh(c_freshFree - 96 - 16), nullptr);

    // A 64-byte block splits a 16-byte block off above itself; the hints of its class and above move onto that.
    void* first = region->Allocate(72);
    region->Deallocate(first);  // merges with the 16-byte block and swallows its header

    // The whole 96 bytes again, from the top (which leaves the class hints alone); the swallowed header now lies
    // inside this block and holds what was written there.
    auto* live = static_cast<unsigned char*>(region->AllocateHigh(88));
    ASSERT_EQ(live, first);
    std::memset(live, 0x11, 88);
    const int32_t fakeSize = 256;
    std::memcpy(live + 64 + 12, &fakeSize, sizeof(fakeSize));

    // A request of a higher class must not start its search inside the live block.
    auto* other = static_cast<unsigned char*>(region->Allocate(136));
    EXPECT_TRUE(other == nullptr || other >= live + 88 || other + 136 <= live);
}

TEST(MemoryAllocator, ShrinkGivesTheTailBackInPlace)
{
    // A size between multiples of 16 keeps the next one up, and 0 keeps 16: a block in use of size 0 would read
    // as free, and a tail off the 16-byte grid would break the chain.
    const std::pair<size_t, uint32_t> cases[] = {{96, 96}, {90, 96}, {1, 16}, {0, 16}};
    for (const auto& [size, kept] : cases)
    {
        Region region;
        auto* block = static_cast<unsigned char*>(region->Allocate(1000));
        std::memset(block, 0xA5, 1000);
        region->ShrinkMem(block, size);
        EXPECT_EQ(region->GetPoolTotalFree(), c_freshFree - static_cast<int32_t>(kept) - 16) << size;
        EXPECT_TRUE(std::all_of(block, block + size, [](unsigned char byte) { return byte == 0xA5; }));

        // The tail merged with the free block above: the next block starts right after the kept bytes.
        EXPECT_EQ(region->Allocate(8), block + kept + 16) << size;
    }
}

TEST(MemoryAllocator, RandomRunsKeepEveryBlocksContents)
{
    enum Operation
    {
        Allocate,
        AllocateHigh,
        Shrink,
        Free,
    };

    struct Live
    {
        unsigned char* m_memory;
        size_t m_size;
        unsigned char m_pattern;
    };

    std::mt19937 random(20261229);
    Region region(1 << 16);
    std::vector<Live> live;
    auto fill = [](const Live& block) { std::memset(block.m_memory, block.m_pattern, block.m_size); };
    auto intact = [](const Live& block) {
        return std::all_of(block.m_memory, block.m_memory + block.m_size,
                           [&](unsigned char byte) { return byte == block.m_pattern; });
    };

    for (int step = 0; step < 4000; ++step)
    {
        const auto operation = static_cast<Operation>(random() % 4);
        const size_t size = random() % 8 == 0 ? random() % 4000 : random() % 200;
        if ((operation == Allocate || operation == AllocateHigh) || live.empty())
        {
            void* memory = operation == AllocateHigh ? region->AllocateHigh(size) : region->Allocate(size);
            if (memory != nullptr)
            {
                ASSERT_TRUE(region.Holds(memory, size));
                ASSERT_TRUE(IsZero(memory, size));
                live.push_back({static_cast<unsigned char*>(memory), size, static_cast<unsigned char>(step)});
                fill(live.back());
            }
        }
        else
        {
            const size_t index = random() % live.size();
            Live& block = live[index];
            if (operation == Shrink)
            {
                block.m_size = std::min(block.m_size, size) / 16 * 16;
                region->ShrinkMem(block.m_memory, block.m_size);
            }
            else
            {
                ASSERT_TRUE(intact(block)) << step;
                region->Deallocate(block.m_memory);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
        if (step % 64 == 0)
        {
            for (const Live& block : live)
            {
                ASSERT_TRUE(intact(block)) << step;
            }
        }
    }

    for (const Live& block : live)
    {
        ASSERT_TRUE(intact(block));
        region->Deallocate(block.m_memory);
    }
    EXPECT_EQ(region->GetPoolTotalFree(), static_cast<int32_t>((1 << 16) - 192));
}
