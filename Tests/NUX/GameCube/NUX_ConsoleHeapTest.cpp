/*
 * Checks that the largest free block reported for the console heap is exact to 32 bytes, by
 * allocating that size and then one step more.
 */
#include "NUX_ConsoleHeap_GameCube.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_PlatformSupport_GameCube.h"

#include "OS.h"

#include <gtest/gtest.h>

namespace
{
constexpr OSHeapHandle c_consoleHeap = 0;
constexpr int32_t c_fineProbeStep = 32;
}  // namespace

TEST(ConsoleHeap, LargestFreeIsTheLargestBlockToThe32Bytes)
{
    nuxStartupPlatformEnvironment();
    void* held = OSAlloc(1000);  // so that the free total is no round figure

    const int32_t freeWhileHeld = OSCheckHeap(c_consoleHeap);
    const int32_t largest = OSAllocGetLargestFree();
    const int32_t queried = nuxMemoryAllocator::GetLargestFree();  // outside engine-heap mode, the same probe
    const int32_t totalFree = nuxMemoryAllocator::GetTotalFree();
    // This block is freed before the larger request, so both requests meet the same heap. If it
    // were still held, the second would fail whatever size had been reported.
    void* block = OSAlloc(static_cast<uint32_t>(largest));
    const bool largestFits = block != nullptr;
    OSFree(block);
    void* larger = OSAlloc(static_cast<uint32_t>(largest + c_fineProbeStep));
    OSFree(larger);
    OSFree(held);

    EXPECT_TRUE(largestFits) << largest;
    EXPECT_EQ(larger, nullptr) << largest;
    EXPECT_GT(largest, 0);
    EXPECT_EQ(queried, largest);
    EXPECT_EQ(totalFree, freeWhileHeld);
}
