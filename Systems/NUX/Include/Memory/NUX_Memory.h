#pragma once

#include <cstddef>

class nuxMemoryAllocator;

/// The global `operator new` and `operator delete` of the engine (all their forms) allocate through these
/// callbacks, which the game may replace. Memory from them is zero-filled and a request of 0 bytes is served
/// as 1 byte. Running out of memory reports through the fatal-error stream, calls the new-handler and then holds
/// the program, unless `g_nuxMemoryManager_ignoreOutOfMemoryErrors` is set: then the request yields null.
using nuxMemoryAllocateFunction = void* (*)(size_t size);
using nuxMemoryDeallocateFunction = void (*)(void* memory);
using nuxNewHandler = void (*)();

extern constinit nuxMemoryAllocateFunction nuxMemoryAllocateCallback;      // nuxInternal_LowLevelMalloc at load
extern constinit nuxMemoryDeallocateFunction nuxMemoryDeallocateCallback;  // nuxInternal_LowLevelFree at load
extern constinit nuxNewHandler g_memoryNewHandler;
extern constinit bool g_nuxMemoryManager_ignoreOutOfMemoryErrors;

/// Engine-heap mode: the general heap is a `nuxMemoryAllocator` over the console heap. Chosen at the console
/// start; off in this system, which serves the general heap from the console C library's allocator.
extern constinit bool bUseNUXMemory;
extern constinit nuxMemoryAllocator* g_nuxMemoryPool;  // the engine heap; null while the mode is off
extern constinit bool g_allocateHigh;                  // engine-heap allocations come from the top

/// The engine heap when there is one (from its top while `g_allocateHigh` is set), else the console C heap.
/// A result is zero-filled for `size` bytes; running out of memory is handled as above before null comes back.
void* nuxInternal_LowLevelMalloc(size_t size);
void nuxInternal_LowLevelFree(void* memory);

/// Report, new-handler and hold for a failed request of `size` bytes; returns at once while errors are ignored.
void nuxInternal_HandleOutOfMemoryError(size_t size);

/// The allocate and deallocate callbacks, called directly (a request of 0 bytes is passed on as it is).
void* nuxMallocRelease(size_t size);
void nuxFreeRelease(void* memory);

/// Installs the out-of-memory handler and returns the previous one.
nuxNewHandler nuxSetNewHandler(nuxNewHandler handler);

/// Deletes the object and leaves the pointer null.
template <typename T>
void nuxDelete(T*& object)
{
    delete object;
    object = nullptr;
}

/// Deletes the array and leaves the pointer null.
template <typename T>
void nuxDeleteArray(T*& array)
{
    delete[] array;
    array = nullptr;
}

/// Reads one byte at `address` so that its cache line is loaded before a walk reaches it.
inline void nuxPrefetch(const void* address)
{
    static_cast<void>(*static_cast<const volatile unsigned char*>(address));
}
