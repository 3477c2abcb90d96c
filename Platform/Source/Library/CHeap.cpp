#include <cstring>

#include "ConsoleLibrary.h"
#include "OS.h"
#include "StandIn.h"

// The console C library's heap. Each block is one piece from __sys_alloc, that is one block of the
// OS heap, so a shrink gives its tail straight back to that heap and the block never moves.

// A program without hooks of its own gets these: the current OS heap, laid out over the whole arena
// on first use when the program has laid none out.
__attribute__((weak)) void* __sys_alloc(size_t size)
{
    if (platform::CurrentHeap() == OSHeap_Invalid)
    {
        void* const lo = OSInitAlloc(OSGetArenaLo(), OSGetArenaHi(), 1);
        OSSetArenaLo(lo);
        OSSetCurrentHeap(OSCreateHeap(lo, OSGetArenaHi()));
        OSSetArenaLo(OSGetArenaHi());
    }
    return size > UINT32_MAX ? nullptr : OSAlloc(static_cast<uint32_t>(size));
}

__attribute__((weak)) void __sys_free(void* block)
{
    OSFree(block);
}

namespace console
{

void* malloc(size_t size)
{
    return __sys_alloc(size);
}

void free(void* block)
{
    if (block != nullptr)
    {
        __sys_free(block);
    }
}

void* realloc(void* block, size_t size)
{
    if (block == nullptr)
    {
        return malloc(size);
    }
    if (size == 0)
    {
        free(block);
        return nullptr;
    }
    const uint32_t oldSize = platform::HeapBlockSize(block);
    if (size <= oldSize)
    {
        platform::ShrinkHeapBlock(block, static_cast<uint32_t>(size));
        return block;
    }
    void* const grown = malloc(size);
    if (grown != nullptr)
    {
        std::memcpy(grown, block, oldSize);
        free(block);
    }
    return grown;
}

}  // namespace console
