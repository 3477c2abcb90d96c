#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <vector>

#include "HeapBlocks.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define NUX_POISON(address, size) __asan_poison_memory_region(address, size)
#define NUX_UNPOISON(address, size) __asan_unpoison_memory_region(address, size)
#else
#define NUX_POISON(address, size) ((void)(address), (void)(size))
#define NUX_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

// The OS heaps are budgets: a heap owns the bytes of its range, but every block lies in a block of the
// host's allocator of its own, so that the host's checkers see each one. The host's block is a plain one
// with room to move up to the heaps' alignment: the host's aligned allocation splits every block it makes
// and leaves the pieces to be merged later, which made a load of many small blocks three times slower. The
// room on either side is poisoned for the address sanitizer, so that it still sees the block's exact ends.

namespace
{

constexpr uintptr_t c_alignment = 32;
/// What a block may have to move up from where the host's allocator puts it, which aligns for any type.
constexpr size_t c_alignmentRoom = c_alignment - alignof(std::max_align_t);
constexpr uint32_t c_blockHeaderSize = 32;     // what a block costs its heap beyond its rounded size
constexpr uint32_t c_heapDescriptorSize = 32;  // laid at the start of the arena by OSInitAlloc

struct Heap
{
    uint32_t budget = 0;
    uint32_t used = 0;
    bool valid = false;
};

struct HeapState
{
    unsigned char* arenaBase = nullptr;
    uint32_t arenaSize = 0;
    void* arenaLo = nullptr;
    void* arenaHi = nullptr;

    std::vector<Heap> heaps;
    int32_t maximumHeaps = 0;
    OSHeapHandle current = OSHeap_Invalid;
    platform::HeapBlocks blocks;
};

HeapState& State()
{
    static HeapState* state = [] {
        platform::HostCodeScope host;
        return new HeapState();
    }();
    return *state;
}

uintptr_t RoundUp(uintptr_t value)
{
    return (value + c_alignment - 1) & ~(c_alignment - 1);
}

uintptr_t RoundDown(uintptr_t value)
{
    return value & ~(c_alignment - 1);
}

uint32_t CostOf(uint32_t size)
{
    return static_cast<uint32_t>(RoundUp(size)) + c_blockHeaderSize;
}

Heap* FindHeap(OSHeapHandle handle)
{
    HeapState& state = State();
    if (handle < 0 || handle >= static_cast<OSHeapHandle>(state.heaps.size()) || !state.heaps[handle].valid)
    {
        return nullptr;
    }
    return &state.heaps[handle];
}

}  // namespace

namespace platform
{

void StartArena()
{
    HeapState& state = State();
    state.arenaSize = static_cast<uint32_t>(RoundUp(GetOptions().memorySize));
    void* memory = mmap(nullptr, state.arenaSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
    {
        EndRun(1, "The console's memory could not be had from the host.");
    }
    state.arenaBase = static_cast<unsigned char*>(memory);
    state.arenaLo = state.arenaBase;
    state.arenaHi = state.arenaBase + state.arenaSize;
}

bool FindHeapBlock(const void* address, const unsigned char** start, uint32_t* size)
{
    uintptr_t first = 0;
    const HeapBlock* block = nullptr;
    if (!State().blocks.FindContaining(reinterpret_cast<uintptr_t>(address), &first, &block))
    {
        return false;
    }
    *start = reinterpret_cast<const unsigned char*>(first);
    *size = block->size;
    return true;
}

uint32_t HeapBlockSize(const void* block)
{
    const HeapBlock* found = State().blocks.Find(reinterpret_cast<uintptr_t>(block));
    return found == nullptr ? 0 : found->size;
}

bool ShrinkHeapBlock(void* block, uint32_t size)
{
    HeapState& state = State();
    HeapBlock* found = state.blocks.Find(reinterpret_cast<uintptr_t>(block));
    if (found == nullptr)
    {
        return false;
    }
    HeapBlock& entry = *found;
    if (size >= entry.size)
    {
        return true;
    }
    NUX_POISON(static_cast<unsigned char*>(block) + size, entry.size - size);
    if (entry.heap != OSHeap_Invalid)
    {
        state.heaps[entry.heap].used -= CostOf(entry.size) - CostOf(size);
    }
    entry.size = size;
    return true;
}

int32_t CurrentHeap()
{
    return State().current;
}

}  // namespace platform

void* OSGetArenaLo()
{
    platform::EnsureStarted();
    return State().arenaLo;
}

void* OSGetArenaHi()
{
    platform::EnsureStarted();
    return State().arenaHi;
}

void OSSetArenaLo(void* address)
{
    platform::EnsureStarted();
    State().arenaLo = address;
}

void OSSetArenaHi(void* address)
{
    platform::EnsureStarted();
    State().arenaHi = address;
}

void* OSInitAlloc(void* arenaStart, void* arenaEnd, int32_t maxHeaps)
{
    platform::HostCodeScope host;
    HeapState& state = State();
    const uintptr_t start = reinterpret_cast<uintptr_t>(arenaStart);
    const uintptr_t descriptorsEnd = RoundUp(start + static_cast<uintptr_t>(maxHeaps) * c_heapDescriptorSize);
    if (maxHeaps <= 0 || descriptorsEnd > reinterpret_cast<uintptr_t>(arenaEnd))
    {
        OSPanic("OSAlloc", __LINE__, "OSInitAlloc(): %d heaps do not fit in the arena\n", maxHeaps);
    }
    // Blocks of the heaps before stay valid and can still be freed; they count against no heap now.
    state.blocks.ForEach([](platform::HeapBlock& block) { block.heap = OSHeap_Invalid; });
    state.heaps.clear();
    state.maximumHeaps = maxHeaps;
    state.current = OSHeap_Invalid;
    return reinterpret_cast<void*>(descriptorsEnd);
}

OSHeapHandle OSCreateHeap(void* start, void* end)
{
    platform::HostCodeScope host;
    HeapState& state = State();
    if (state.maximumHeaps == 0)
    {
        OSPanic("OSAlloc", __LINE__, "OSCreateHeap(): OSInitAlloc() has not run\n");
    }
    const uintptr_t first = RoundUp(reinterpret_cast<uintptr_t>(start));
    const uintptr_t last = RoundDown(reinterpret_cast<uintptr_t>(end));
    if (last <= first)
    {
        OSPanic("OSAlloc", __LINE__, "OSCreateHeap(): the heap has no room\n");
    }
    if (static_cast<int32_t>(state.heaps.size()) == state.maximumHeaps)
    {
        return OSHeap_Invalid;
    }
    state.heaps.push_back({static_cast<uint32_t>(last - first), 0, true});
    return static_cast<OSHeapHandle>(state.heaps.size() - 1);
}

OSHeapHandle OSSetCurrentHeap(OSHeapHandle heap)
{
    HeapState& state = State();
    const OSHeapHandle previous = state.current;
    state.current = heap;
    return previous;
}

void* OSAllocFromHeap(OSHeapHandle handle, uint32_t size)
{
    Heap* heap = FindHeap(handle);
    if (heap == nullptr)
    {
        OSPanic("OSAlloc", __LINE__, "OSAllocFromHeap(): heap %d is not a heap\n", handle);
    }
    const uint32_t cost = CostOf(size);
    if (size > heap->budget || cost > heap->budget - heap->used)
    {
        return nullptr;
    }

    platform::HostCodeScope host;
    // A block of no bytes still takes one, so that its address is its own.
    const size_t allocated = std::max<size_t>(size, 1) + c_alignmentRoom;
    auto* const hostBlock = static_cast<unsigned char*>(std::malloc(allocated));
    if (hostBlock == nullptr)
    {
        return nullptr;
    }
    const uintptr_t hostStart = reinterpret_cast<uintptr_t>(hostBlock);
    const auto hostOffset = static_cast<uint32_t>(RoundUp(hostStart) - hostStart);
    unsigned char* const block = hostBlock + hostOffset;
    NUX_POISON(hostBlock, hostOffset);
    NUX_POISON(block + size, allocated - hostOffset - size);
    heap->used += cost;
    State().blocks.Insert(reinterpret_cast<uintptr_t>(block),
                          {size, static_cast<uint32_t>(allocated), hostOffset, handle});
    return block;
}

void OSFreeToHeap(OSHeapHandle handle, void* block)
{
    if (block == nullptr)
    {
        return;
    }
    platform::HostCodeScope host;
    HeapState& state = State();
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    const platform::HeapBlock* found = state.blocks.Find(address);
    const bool retired = found != nullptr && found->heap == OSHeap_Invalid;
    if (found == nullptr || (!retired && (found->heap != handle || FindHeap(handle) == nullptr)))
    {
        OSPanic("OSAlloc", __LINE__, "OSFreeToHeap(): %p is not a block of heap %d\n", block, handle);
    }
    if (!retired)
    {
        state.heaps[handle].used -= CostOf(found->size);
    }
    // The room around the block and a shrunk block's tail are poisoned; the host's free wants it whole.
    unsigned char* const hostBlock = static_cast<unsigned char*>(block) - found->hostOffset;
    NUX_UNPOISON(hostBlock, found->allocated);
    state.blocks.Erase(address);
    std::free(hostBlock);
}

int32_t OSCheckHeap(OSHeapHandle handle)
{
    const Heap* heap = FindHeap(handle);
    return heap == nullptr ? -1 : static_cast<int32_t>(heap->budget - heap->used);
}

void* OSAlloc(uint32_t size)
{
    return OSAllocFromHeap(State().current, size);
}

void OSFree(void* block)
{
    OSFreeToHeap(State().current, block);
}
