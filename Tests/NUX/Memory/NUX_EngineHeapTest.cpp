#include "NUX_CapturedOutput.h"
#include "NUX_ConsoleHeap_GameCube.h"
#include "NUX_Memory.h"
#include "NUX_MemoryAlignedBlock.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_MemoryManager.h"
#include "NUX_PerformanceManager.h"
#include "NUX_PlatformSupport_GameCube.h"

#include "PlatformControl.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr int32_t c_engineHeapSize = 4 * 1024 * 1024;

/// Runs in a child: with the engine heap on, operator new serves from it, from the top while asked, and every
/// block goes back to it. Exits 0 when all holds.
[[noreturn]] void ExerciseEngineHeap()
{
    nuxStartupPlatformEnvironment();
    platform::ConsoleCodeScope console;
    g_GCN_NintendoHeapSize = nuxInternal_FindHeapSizeInBytes() - c_engineHeapSize;  // the rest stays in use
    bUseNUXMemory = true;
    nuxInternal_InitialiseMemory();
    if (g_nuxMemoryPool == nullptr)
    {
        std::exit(2);
    }
    const int32_t freeAtStart = g_nuxMemoryPool->GetPoolTotalFree();

    // In this mode the queries walk the main allocator (the first one created, which here is the string pool's:
    // this process turned the mode on late), and the slow walk warns that it does not belong in a frame.
    nuxPerformanceManagerSetMode(nuxPerformanceMode_Warn);
    nuxCapturedOutput warning;
    const int32_t largest = nuxMemoryAllocator::GetLargestFree();
    const bool warned = warning.Take() == "[Perform] nuxMemoryAllocator::GetLargestFree() should never be called "
                                          "during real-time periods - it's very very slow!\n";
    nuxPerformanceManagerSetMode(nuxPerformanceMode_Silent);
    const bool queriedTheMainAllocator = warned && largest > 0 && largest <= nuxMemoryAllocator::GetTotalFree();

    auto* low = new unsigned char[1000];
    nuxMemoryManager::SetAllocateHigh(true);
    auto* high = new unsigned char[1000];
    nuxMemoryManager::SetAllocateHigh(false);
    const bool fromBothEnds = high - low > c_engineHeapSize / 2;

    nuxMemoryAlignedBlock block;
    block.Allocate(64 * 1024, 32);
    const int32_t beforeShrink = g_nuxMemoryPool->GetPoolTotalFree();
    block.ShrinkMem(1024);
    const bool shrunk = g_nuxMemoryPool->GetPoolTotalFree() > beforeShrink + 60 * 1024;

    delete[] low;
    delete[] high;
    block.Deallocate();
    const bool allBack = g_nuxMemoryPool->GetPoolTotalFree() == freeAtStart;

    nuxMemoryManager_Shutdown();
    std::exit(queriedTheMainAllocator && fromBothEnds && shrunk && allBack && g_nuxMemoryPool == nullptr ? 0 : 1);
}
}  // namespace

TEST(EngineHeap, ServesOperatorNewAndTakesEveryBlockBack)
{
    EXPECT_EXIT(ExerciseEngineHeap(), testing::ExitedWithCode(0), "");
}
