#pragma once

#include <cstddef>
#include <cstdint>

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

/// Reads one byte at `address` so that its cache line is loaded before a walk reaches it. A read: it waits for the
/// line, and `address` must be valid.
inline void nuxPrefetch(const void* address)
{
    static_cast<void>(*static_cast<const volatile unsigned char*>(address));
}

/// The cache line that nuxPrefetchHintRange counts in: the host's.
inline constexpr size_t c_nuxCacheLineBytes = 64;

/// Asks for the cache line of `address`, to be read soon, without waiting for it and without reading: any address
/// will do, a stale one included. Asking for too much or too little only costs time.
inline void nuxPrefetchHint(const void* address)
{
    __builtin_prefetch(address);
}

/// nuxPrefetchHint for every cache line of the `bytes` bytes from `memory`.
inline void nuxPrefetchHintRange(const void* memory, size_t bytes)
{
    if (memory == nullptr || bytes == 0)
    {
        return;
    }
    const uintptr_t first = reinterpret_cast<uintptr_t>(memory) / c_nuxCacheLineBytes;
    const uintptr_t last = (reinterpret_cast<uintptr_t>(memory) + bytes - 1) / c_nuxCacheLineBytes;
    for (uintptr_t line = first; line <= last; ++line)
    {
        nuxPrefetchHint(reinterpret_cast<const void*>(line * c_nuxCacheLineBytes));
    }
}
