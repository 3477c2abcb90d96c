/*
 * Takes one large block from the OS heap at startup and runs the engine's pool inside it. The heap
 * has to be measured first, because the block's size is worked out from nuxGCNTotalMemory. Once
 * the pool pointer is set, the default memory callbacks use the pool.
 */
#include "NUX_MemoryManager.h"

#include "NUX_ConsoleHeap_GameCube.h"
#include "NUX_Memory.h"
#include "NUX_MemoryAllocator.h"

#include "OS.h"

constinit int32_t g_poolsizeRealTime = 0x8000;
constinit int32_t g_GCN_NintendoHeapSize = 0x20000;
constinit int32_t nuxGCNTotalMemory = 0;

namespace
{
constinit bool s_memoryManagerStarted = false;
constinit void* s_engineHeapBlock = nullptr;
}  // namespace

void nuxMemoryManager::SetAllocateHigh(bool high)
{
    g_allocateHigh = high;
}

bool nuxMemoryManager::GetAllocateHigh()
{
    return g_allocateHigh;
}

void nuxInternal_InitialiseMemory()
{
    nuxGCNTotalMemory = nuxInternal_FindHeapSizeInBytes();
    nuxMemoryManager_Startup();
}

void nuxMemoryManager_Startup()
{
    g_nuxMemoryManager_ignoreOutOfMemoryErrors = false;

    // The reserve stays with the OS heap: a total of 0x1000000 gives a block of 0xFE0000, of which
    // the pool gets 0xFD8000. A total no larger than the reserve allocates nothing.
    const int32_t blockSize = nuxGCNTotalMemory - g_GCN_NintendoHeapSize;
    s_engineHeapBlock = blockSize > 0 ? OSAlloc(static_cast<uint32_t>(blockSize)) : nullptr;
    if (s_engineHeapBlock != nullptr)
    {
        // The real-time pool follows the engine heap inside the block.
        const int32_t heapSize = blockSize - g_poolsizeRealTime;
        g_nuxMemoryPool = heapSize > 0
                              ? nuxMemoryAllocator::CreateInstance(s_engineHeapBlock, static_cast<size_t>(heapSize))
                              : nullptr;
    }

    g_allocateHigh = false;
    g_memoryNewHandler = nullptr;
    s_memoryManagerStarted = true;
}

void nuxMemoryManager_Shutdown()
{
    if (g_nuxMemoryPool != nullptr)
    {
        nuxMemoryAllocator::DeleteInstance(g_nuxMemoryPool);
        // From here on the default callbacks use the console library's heap.
        g_nuxMemoryPool = nullptr;
    }
    s_memoryManagerStarted = false;
}
