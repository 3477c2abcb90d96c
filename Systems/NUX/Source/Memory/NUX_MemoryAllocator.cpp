#include "NUX_MemoryAllocator.h"

#include "NUX_ConsoleHeap_GameCube.h"
#include "NUX_Memory.h"
#include "NUX_PerformanceManager.h"

#include "OS.h"

#include <algorithm>
#include <cstring>
#include <new>

/// Words 0 and 1 belong to the payload below, which may run into them.
struct nuxMemoryAllocator::BlockHeader
{
    uint32_t m_spare[2];
    uint32_t m_previous;  // offset of the previous block's header; the first block's is the end marker
    int32_t m_size;       // payload bytes: free when 0 or more, negated when in use
};

static_assert(sizeof(uint32_t) * 4 == nuxMemoryAllocator::c_headerSize);

namespace
{
constexpr uint32_t c_blockAlignment = 16;
constexpr uint32_t c_payloadSpill = 8;  // the next header's two spare words
constexpr uint32_t c_firstClassLimit = 32;
constexpr OSHeapHandle c_consoleHeap = 0;  // the one heap that the console start creates

constinit nuxMemoryAllocator* s_mainAllocator = nullptr;
constinit bool s_anyAllocatorCreated = false;

constexpr uint32_t RoundUp(uint32_t value, uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
}  // namespace

nuxMemoryAllocator* nuxMemoryAllocator::CreateInstance(void* memory, size_t size)
{
    const auto address = reinterpret_cast<uintptr_t>(memory);
    const auto misalignment = static_cast<uint32_t>(address % c_blockAlignment);
    const uint32_t trim = misalignment == 0 ? 0 : c_blockAlignment - misalignment;
    const auto regionSize = static_cast<uint32_t>((size - trim) / c_blockAlignment * c_blockAlignment);
    auto* regionStart = static_cast<std::byte*>(memory) + trim;

    auto* allocator = new (regionStart) nuxMemoryAllocator(regionStart, regionSize);
    if (!s_anyAllocatorCreated)
    {
        s_anyAllocatorCreated = true;
        s_mainAllocator = allocator;
    }
    return allocator;
}

void nuxMemoryAllocator::DeleteInstance(nuxMemoryAllocator* allocator)
{
    if (allocator == s_mainAllocator)
    {
        s_mainAllocator = nullptr;
    }
}

nuxMemoryAllocator::nuxMemoryAllocator(std::byte* regionStart, uint32_t regionSize)
    : m_regionSize(regionSize), m_regionStart(regionStart), m_regionEnd(regionStart + regionSize)
{
    const uint32_t firstBlock = c_controlRecordSize;
    const uint32_t endMarker = regionSize - c_headerSize;
    m_initialFreeBytes = static_cast<int32_t>(endMarker - firstBlock - c_headerSize);
    m_freeBytes = m_initialFreeBytes;

    m_searchHints[0] = c_lowestHint;
    std::fill(m_searchHints + 1, m_searchHints + c_hintCount - 1, firstBlock);
    m_searchHints[c_hintCount - 1] = c_highestHint;
    m_highHint = firstBlock;

    BlockHeader* block = Header(firstBlock);
    *block = BlockHeader{{}, endMarker, m_initialFreeBytes};
    *Header(endMarker) = BlockHeader{{}, firstBlock, c_endMarkerSize};
}

int nuxMemoryAllocator::SizeClass(uint32_t size)
{
    uint64_t limit = c_firstClassLimit;
    int sizeClass = 1;
    while (size >= limit)
    {
        limit *= 2;
        ++sizeClass;
    }
    return sizeClass;
}

nuxMemoryAllocator::BlockHeader* nuxMemoryAllocator::Header(uint32_t offset) const
{
    return reinterpret_cast<BlockHeader*>(m_regionStart + offset);
}

uint32_t nuxMemoryAllocator::Offset(const BlockHeader* header) const
{
    return static_cast<uint32_t>(reinterpret_cast<const std::byte*>(header) - m_regionStart);
}

nuxMemoryAllocator::BlockHeader* nuxMemoryAllocator::EndMarker() const
{
    return Header(m_regionSize - c_headerSize);
}

nuxMemoryAllocator::BlockHeader* nuxMemoryAllocator::Next(const BlockHeader* header) const
{
    const auto magnitude = static_cast<uint32_t>(header->m_size < 0 ? -header->m_size : header->m_size);
    return Header(Offset(header) + c_headerSize + magnitude);
}

nuxMemoryAllocator::BlockHeader* nuxMemoryAllocator::Previous(const BlockHeader* header) const
{
    return Header(header->m_previous);
}

bool nuxMemoryAllocator::IsFree(const BlockHeader* header) const
{
    return header->m_size >= 0 && header != EndMarker();
}

void* nuxMemoryAllocator::Payload(BlockHeader* header)
{
    return header + 1;
}

nuxMemoryAllocator::BlockHeader* nuxMemoryAllocator::HeaderOf(void* payload)
{
    return static_cast<BlockHeader*>(payload) - 1;
}

nuxMemoryAllocator::BlockHeader* nuxMemoryAllocator::SplitOff(uint32_t offset, int32_t size, BlockHeader* previous)
{
    BlockHeader* block = Header(offset);
    block->m_previous = Offset(previous);
    block->m_size = size;
    Next(block)->m_previous = offset;
    return block;
}

void nuxMemoryAllocator::TakeWhole(BlockHeader* header)
{
    m_freeBytes -= header->m_size;
    header->m_size = -header->m_size;
}

void nuxMemoryAllocator::LowerHighHintPastUsedBlocks()
{
    while (Header(m_highHint)->m_size < 0)
    {
        m_highHint = Header(m_highHint)->m_previous;
    }
}

void* nuxMemoryAllocator::Allocate(size_t size)
{
    if (m_allocateHigh)
    {
        return AllocateHigh(size);
    }
    if (size > c_largestRequest)
    {
        return nullptr;
    }

    const uint32_t request = static_cast<uint32_t>(size);
    const uint32_t payloadSize =
        request <= c_payloadSpill ? c_blockAlignment : RoundUp(request - c_payloadSpill, c_blockAlignment);
    const int sizeClass = SizeClass(payloadSize);
    const BlockHeader* endMarker = EndMarker();
    BlockHeader* block = Header(m_searchHints[sizeClass]);
    while (block != endMarker && block->m_size < static_cast<int32_t>(payloadSize))
    {
        block = Next(block);
        nuxPrefetch(block != endMarker ? Next(block) : block);
    }
    if (block == endMarker)
    {
        return nullptr;
    }

    const int32_t rest = block->m_size - static_cast<int32_t>(payloadSize + c_headerSize);
    if (rest < static_cast<int32_t>(c_headerSize))
    {
        TakeWhole(block);
    }
    else
    {
        BlockHeader* upper = SplitOff(Offset(block) + c_headerSize + payloadSize, rest, block);
        if (m_highHint == Offset(block))
        {
            m_highHint = Offset(upper);
        }
        block->m_size = -static_cast<int32_t>(payloadSize);
        m_freeBytes -= static_cast<int32_t>(payloadSize + c_headerSize);
    }

    const uint32_t pastPayload = Offset(Next(block));
    for (int hint = sizeClass; m_searchHints[hint] < pastPayload; ++hint)
    {
        m_searchHints[hint] = pastPayload;
    }
    if (m_highHint == Offset(block))
    {
        LowerHighHintPastUsedBlocks();
    }

    void* memory = Payload(block);
    std::memset(memory, 0, size);
    return memory;
}

void* nuxMemoryAllocator::AllocateHigh(size_t size)
{
    if (size > c_largestRequest)
    {
        return nullptr;
    }

    const auto request = static_cast<uint32_t>(size);
    const uint32_t payloadSize = request == 0 ? c_blockAlignment : RoundUp(request, c_blockAlignment);
    const BlockHeader* endMarker = EndMarker();
    BlockHeader* block = Header(m_highHint);
    while (block != endMarker && block->m_size < static_cast<int32_t>(payloadSize))
    {
        block = Previous(block);
        nuxPrefetch(Previous(block));
    }
    if (block == endMarker)
    {
        return nullptr;
    }

    const int32_t rest = block->m_size - static_cast<int32_t>(payloadSize + c_headerSize);
    if (rest < static_cast<int32_t>(c_headerSize))
    {
        TakeWhole(block);
    }
    else
    {
        block->m_size = rest;
        block = SplitOff(Offset(block) + c_headerSize + static_cast<uint32_t>(rest), -static_cast<int32_t>(payloadSize),
                         block);
        m_freeBytes -= static_cast<int32_t>(payloadSize + c_headerSize);
    }
    LowerHighHintPastUsedBlocks();

    void* memory = Payload(block);
    std::memset(memory, 0, size);
    return memory;
}

void nuxMemoryAllocator::Deallocate(void* memory)
{
    if (memory != nullptr)
    {
        Release(HeaderOf(memory));
    }
}

void nuxMemoryAllocator::ShrinkMem(void* memory, size_t size)
{
    if (memory == nullptr)
    {
        return;
    }

    // A size between multiples of 16 would put the tail's header off the block grid, and a block in use of size 0
    // would read as free.
    BlockHeader* block = HeaderOf(memory);
    const auto current = static_cast<uint32_t>(-block->m_size);
    if (size + c_headerSize + c_headerSize > current)
    {
        return;
    }
    const uint32_t kept = std::max(RoundUp(static_cast<uint32_t>(size), c_blockAlignment), c_blockAlignment);
    const int32_t rest = static_cast<int32_t>(current) - static_cast<int32_t>(kept + c_headerSize);
    if (rest < static_cast<int32_t>(c_headerSize))
    {
        return;
    }

    BlockHeader* tail = SplitOff(Offset(block) + c_headerSize + kept, -rest, block);
    block->m_size = -static_cast<int32_t>(kept);
    if (m_highHint == Offset(block))
    {
        m_highHint = Offset(tail);
    }
    Release(tail);
}

void nuxMemoryAllocator::Release(BlockHeader* block)
{
    block->m_size = -block->m_size;
    m_freeBytes += block->m_size;

    BlockHeader* above = Next(block);
    if (IsFree(above))
    {
        Next(above)->m_previous = Offset(block);
        if (m_highHint == Offset(above))
        {
            m_highHint = Offset(block);
        }
        block->m_size += above->m_size + static_cast<int32_t>(c_headerSize);
        m_freeBytes += static_cast<int32_t>(c_headerSize);
    }

    BlockHeader* below = Previous(block);
    if (IsFree(below))
    {
        if (m_highHint == Offset(block))
        {
            m_highHint = Offset(below);
        }
        Next(block)->m_previous = Offset(below);
        below->m_size += block->m_size + static_cast<int32_t>(c_headerSize);
        m_freeBytes += static_cast<int32_t>(c_headerSize);
        block = below;
    }

    LowerHintsOnto(block);

    // Once the heap has been full the high hint rests on the end marker; the freed block is then the only free one.
    if (Offset(block) > m_highHint || m_highHint == Offset(EndMarker()))
    {
        m_highHint = Offset(block);
    }
}

void nuxMemoryAllocator::LowerHintsOnto(BlockHeader* merged)
{
    const uint32_t mergedOffset = Offset(merged);
    const int mergedClass = std::min(SizeClass(static_cast<uint32_t>(merged->m_size)), c_largestClass);
    for (int hint = mergedClass; m_searchHints[hint] > mergedOffset; --hint)
    {
        m_searchHints[hint] = mergedOffset;
    }

    // A merge swallows headers; a hint left on one would point into the payload that is handed out next.
    const uint32_t pastMerged = Offset(Next(merged));
    for (int hint = 1; hint <= c_largestClass; ++hint)
    {
        if (m_searchHints[hint] > mergedOffset && m_searchHints[hint] < pastMerged)
        {
            m_searchHints[hint] = mergedOffset;
        }
    }
}

int32_t nuxMemoryAllocator::FindLargestFree() const
{
    int32_t largest = 0;
    const BlockHeader* endMarker = EndMarker();
    for (const BlockHeader* block = Header(m_searchHints[1]); block != endMarker; block = Next(block))
    {
        nuxPrefetch(Next(block));
        largest = std::max(largest, block->m_size);
    }
    return largest;
}

int32_t nuxMemoryAllocator::GetTotalFree()
{
    if (bUseNUXMemory && s_mainAllocator != nullptr)
    {
        return s_mainAllocator->GetPoolTotalFree();
    }
    return OSCheckHeap(c_consoleHeap);
}

int32_t nuxMemoryAllocator::GetLargestFree()
{
    if (bUseNUXMemory && s_mainAllocator != nullptr)
    {
        nuxPerformanceManagerWarning("nuxMemoryAllocator::GetLargestFree() should never be called during real-time "
                                     "periods - it's very very slow!\n");
        return s_mainAllocator->FindLargestFree();
    }
    return OSAllocGetLargestFree();
}
