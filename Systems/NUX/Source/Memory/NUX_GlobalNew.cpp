#include "NUX_Memory.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_NewBlock.h"

#include "ConsoleLibrary.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
enum class BlockOrigin : uint32_t
{
    Console = 0x4E55584D,  // "NUXM"
    Host = 0x484F5354,     // "HOST"
};

/// Sits right before the memory handed out; 16 bytes keep that memory as aligned as the block.
struct alignas(16) NewBlockHeader
{
    BlockOrigin m_origin = BlockOrigin::Console;
    uint32_t m_offset = 0;  // from the start of the underlying block to the memory handed out
};

constexpr size_t c_headerSize = sizeof(NewBlockHeader);
static_assert(c_headerSize == 16);

/// Host blocks up to this size come from malloc and are cleared here: the host's calloc passes by its per-thread
/// cache of small blocks, and each large request after it first sweeps the blocks that the cache could not take.
/// A larger block is left to calloc, which knows the fresh pages that need no clearing.
constexpr size_t c_largestClearedHostBlock = 64 * 1024;

void* AllocateHost(size_t blockSize)
{
    return blockSize > c_largestClearedHostBlock ? std::calloc(1, blockSize) : std::malloc(blockSize);
}

NewBlockHeader* HeaderOf(void* memory)
{
    return static_cast<NewBlockHeader*>(memory) - 1;
}

void* Allocate(size_t size, size_t alignment)
{
    if (size == 0)
    {
        size = 1;
    }
    const size_t slack = alignment > c_headerSize ? alignment - 1 : 0;
    const bool fits = size <= SIZE_MAX - c_headerSize - slack;  // else the block's size would wrap round
    const size_t blockSize = size + c_headerSize + slack;

    const bool console = console::RunningConsoleCode();
    void* block = nullptr;
    if (fits)
    {
        block = console ? nuxMemoryAllocateCallback(blockSize) : AllocateHost(blockSize);
    }
    if (block == nullptr)
    {
        if (console)
        {
            nuxInternal_HandleOutOfMemoryError(size);
        }
        return nullptr;
    }

    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t memory = (start + c_headerSize + slack) / (slack + 1) * (slack + 1);
    auto* header = reinterpret_cast<NewBlockHeader*>(memory) - 1;
    header->m_origin = console ? BlockOrigin::Console : BlockOrigin::Host;
    header->m_offset = static_cast<uint32_t>(memory - start);
    if (!console && blockSize <= c_largestClearedHostBlock)
    {
        std::memset(reinterpret_cast<void*>(memory), 0, size);
    }
    return reinterpret_cast<void*>(memory);
}

void Deallocate(void* memory)
{
    if (memory == nullptr)
    {
        nuxMemoryDeallocateCallback(nullptr);  // a game's callback sees every release, null ones too
        return;
    }

    const NewBlockHeader* header = HeaderOf(memory);
    void* block = static_cast<unsigned char*>(memory) - header->m_offset;
    if (header->m_origin == BlockOrigin::Host)
    {
        std::free(block);
    }
    else
    {
        nuxMemoryDeallocateCallback(block);
    }
}
}  // namespace

void nuxInternal::ShrinkNewBlock(void* memory, size_t size)
{
    const NewBlockHeader* header = HeaderOf(memory);
    if (header->m_origin == BlockOrigin::Host)
    {
        return;  // nothing of it is charged to the console
    }

    void* block = static_cast<unsigned char*>(memory) - header->m_offset;
    const size_t kept = size + header->m_offset;
    if (g_nuxMemoryPool != nullptr)
    {
        g_nuxMemoryPool->ShrinkMem(block, kept);
    }
    else
    {
        console::realloc(block, kept);  // a shrink never moves the block
    }
}

void* operator new(size_t size)
{
    return Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new[](size_t size)
{
    return Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new(size_t size, std::align_val_t alignment)
{
    return Allocate(size, static_cast<size_t>(alignment));
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return Allocate(size, static_cast<size_t>(alignment));
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<size_t>(alignment));
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<size_t>(alignment));
}

void operator delete(void* memory) noexcept
{
    Deallocate(memory);
}

void operator delete[](void* memory) noexcept
{
    Deallocate(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    Deallocate(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
    Deallocate(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    Deallocate(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    Deallocate(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    Deallocate(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    Deallocate(memory);
}

void operator delete(void* memory, size_t, std::align_val_t) noexcept
{
    Deallocate(memory);
}

void operator delete[](void* memory, size_t, std::align_val_t) noexcept
{
    Deallocate(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    Deallocate(memory);
}

void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    Deallocate(memory);
}
