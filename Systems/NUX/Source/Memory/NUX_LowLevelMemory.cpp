/*
 * Sends allocations through two replaceable callbacks; the defaults use g_nuxMemoryPool when it is
 * set and the console library's heap otherwise. A failed allocation ends in the out-of-memory
 * handler, which writes a message, calls the new-handler if there is one and then holds the thread
 * in nux_spin. If the handler returns, the caller gets null.
 */
#include "NUX_FatalError.h"
#include "NUX_Memory.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_OutOfMemoryHold.h"

#include "ConsoleLibrary.h"
#include "OS.h"

#include <cstring>

constinit nuxMemoryAllocateFunction nuxMemoryAllocateCallback = nuxInternal_LowLevelMalloc;
constinit nuxMemoryDeallocateFunction nuxMemoryDeallocateCallback = nuxInternal_LowLevelFree;
constinit nuxNewHandler g_memoryNewHandler = nullptr;
constinit bool g_nuxMemoryManager_ignoreOutOfMemoryErrors = false;

constinit bool bUseNUXMemory = false;
constinit nuxMemoryAllocator* g_nuxMemoryPool = nullptr;
constinit bool g_allocateHigh = false;

constinit volatile int g_nuxSpinContinue = nuxSpin_Hold;

void* nuxInternal_LowLevelMalloc(size_t size)
{
    void* memory = nullptr;
    if (g_nuxMemoryPool != nullptr)
    {
        memory = g_allocateHigh ? g_nuxMemoryPool->AllocateHigh(size) : g_nuxMemoryPool->Allocate(size);
    }
    else
    {
        memory = console::malloc(size);
    }

    if (memory == nullptr)
    {
        nuxInternal_HandleOutOfMemoryError(size);
        return nullptr;
    }
    // Callers get zeroed memory whichever heap served them.
    std::memset(memory, 0, size);
    return memory;
}

void nuxInternal_LowLevelFree(void* memory)
{
    // The heap is chosen by the pool pointer's value at this moment, so a block has to be freed
    // under the same pool setting that it was allocated under.
    if (g_nuxMemoryPool != nullptr)
    {
        g_nuxMemoryPool->Deallocate(memory);
    }
    else
    {
        console::free(memory);
    }
}

void nux_spin()
{
    while (g_nuxSpinContinue == nuxSpin_Hold)
    {
        OSYieldThread();  // lets the run end (its frame limit, a closed window) while the program is held
    }
    // Any value but nuxSpin_PassAlways is used up by one pass, so the next call holds again.
    if (g_nuxSpinContinue != nuxSpin_PassAlways)
    {
        g_nuxSpinContinue = nuxSpin_Hold;
    }
}

void nuxInternal_HandleOutOfMemoryError(size_t)
{
    if (g_nuxMemoryManager_ignoreOutOfMemoryErrors)
    {
        return;
    }

    nuxInternal::FatalErrorStream::s_instance << "MEMORY ALLOCATION FAILURE.\n";
    if (g_memoryNewHandler != nullptr)
    {
        // The handler is not told the size, and the allocation is not tried again after it
        // returns.
        g_memoryNewHandler();
    }
    nux_spin();
}

void* nuxMallocRelease(size_t size)
{
    return nuxMemoryAllocateCallback(size);
}

void nuxFreeRelease(void* memory)
{
    nuxMemoryDeallocateCallback(memory);
}

nuxNewHandler nuxSetNewHandler(nuxNewHandler handler)
{
    const nuxNewHandler previous = g_memoryNewHandler;
    g_memoryNewHandler = handler;
    return previous;
}
