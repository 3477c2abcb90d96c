#pragma once

#include <cstddef>
#include <cstdint>

/// The memory manager's switches and queries. Most of them act only in engine-heap mode (`bUseNUXMemory`), which
/// this system leaves off; they are kept so that callers written for that mode work unchanged.
class nuxMemoryManager
{
public:
    /// Engine-heap allocations come from the top of the heap while set (`g_allocateHigh`).
    static void SetAllocateHigh(bool high);
    static bool GetAllocateHigh();

    /// Always 16; setting it has no effect.
    static int GetAllocationPools() { return c_allocationPools; }
    static void SetAllocationPools(int) {}

    /// Allocations are not tracked, so the next id is always 1.
    static int GetCurrentID() { return 1; }

    /// Nothing is tracked, so these print nothing.
    static void TraceSummary() {}
    static void TraceDetailsForBlock(void*) {}

    static constexpr int c_allocationPools = 16;
};

/// Sets the allocation pools for its scope and puts the previous value back; in this system it changes nothing.
class nuxMemoryAllocationContext
{
public:
    explicit nuxMemoryAllocationContext(int pools) : m_savedPools(nuxMemoryManager::GetAllocationPools())
    {
        nuxMemoryManager::SetAllocationPools(pools);
    }
    ~nuxMemoryAllocationContext() { nuxMemoryManager::SetAllocationPools(m_savedPools); }

    nuxMemoryAllocationContext(const nuxMemoryAllocationContext&) = delete;
    nuxMemoryAllocationContext& operator=(const nuxMemoryAllocationContext&) = delete;

private:
    int m_savedPools = 0;
};

/// Size of the engine heap's real-time pool, which follows the heap (0x8000 at load; the start-up sets 0x10000).
extern constinit int32_t g_poolsizeRealTime;

/// Bytes of the console heap left to the console's own libraries in engine-heap mode.
extern constinit int32_t g_GCN_NintendoHeapSize;

/// The console heap's size, recorded when the engine heap starts.
extern constinit int32_t nuxGCNTotalMemory;

/// Engine-heap mode only: records the console heap's size and starts the memory manager.
void nuxInternal_InitialiseMemory();

/// Clears the ignore switch and builds the engine heap over the console heap, less the console's share and the
/// real-time pool; clears `g_allocateHigh` and the new-handler.
void nuxMemoryManager_Startup();

/// Forgets the engine heap, if there is one, and marks the manager stopped.
void nuxMemoryManager_Shutdown();
