#pragma once

// The console OS's heaps. Blocks are 32-byte aligned and cost their size rounded up to 32, plus 32 bytes.

#include <cstdint>

/// A heap's number; OSHeap_Invalid when there is none.
using OSHeapHandle = int32_t;
inline constexpr OSHeapHandle OSHeap_Invalid = -1;

extern "C"
{
    /// Prepares for up to `maxHeaps` heaps in [arenaStart, arenaEnd); their descriptors are laid at the start.
    /// Returns the address just past the descriptors, rounded up to 32.
    void* OSInitAlloc(void* arenaStart, void* arenaEnd, int32_t maxHeaps);

    /// A heap over [start, end), both inside the arena. OSHeap_Invalid when no descriptor is left.
    OSHeapHandle OSCreateHeap(void* start, void* end);

    /// Makes `heap` the current heap and returns the previous one.
    OSHeapHandle OSSetCurrentHeap(OSHeapHandle heap);

    /// Null when the heap has no room for `size` bytes.
    void* OSAllocFromHeap(OSHeapHandle heap, uint32_t size);

    /// Gives back a block of this heap; null does nothing. A block of another heap stops the console.
    void OSFreeToHeap(OSHeapHandle heap, void* block);

    /// Checks the heap: its free bytes, or -1 when the heap is not valid.
    int32_t OSCheckHeap(OSHeapHandle heap);

    /// OSAllocFromHeap and OSFreeToHeap on the current heap.
    void* OSAlloc(uint32_t size);
    void OSFree(void* block);
}
