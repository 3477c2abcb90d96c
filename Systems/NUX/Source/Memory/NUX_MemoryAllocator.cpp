/*
 * Lays a heap over a region that the caller supplies, and holds the block arithmetic that
 * allocation and release build on. The region starts with the allocator object, followed by a
 * chain of 16-byte headers, each with its payload behind it, and closes with an end marker. A step
 * up is worked out from a block's size, while a step down follows a stored offset. The first
 * allocator created also answers the static free-space queries.
 */
#include "NUX_MemoryAllocator.h"

#include "NUX_ConsoleHeap_GameCube.h"
#include "NUX_Memory.h"
#include "NUX_MemoryAllocatorBlock.h"
#include "NUX_PerformanceManager.h"

#include "OS.h"

#include <algorithm>
#include <new>

namespace
{
constexpr OSHeapHandle c_consoleHeap = 0;  // the one heap that the console start creates

constinit nuxMemoryAllocator* s_mainAllocator = nullptr;
// Stays true after the main allocator is deleted, so a later allocator does not take its place.
constinit bool s_anyAllocatorCreated = false;
}  // namespace

using namespace nuxMemoryAllocatorLayout;

nuxMemoryAllocator* nuxMemoryAllocator::CreateInstance(void* memory, size_t size)
{
    const auto address = reinterpret_cast<uintptr_t>(memory);
    // Bytes before the first multiple of 16 and after the last are given up: 1004 bytes at an
    // address 8 past a multiple lose 8 in front, and the remaining 996 round down to 992.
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

// The allocator lives inside the caller's region, so there is nothing to free here; the region
// stays with its owner.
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
    static_assert(sizeof(BlockHeader) == c_headerSize);
    const uint32_t firstBlock = c_controlRecordSize;
    const uint32_t endMarker = regionSize - c_headerSize;
    // Free bytes count payload only, so the first block's header is taken off as well.
    m_initialFreeBytes = static_cast<int32_t>(endMarker - firstBlock - c_headerSize);
    m_freeBytes = m_initialFreeBytes;

    // The outer two hints are sentinels: the loops that raise or lower hints check no index and
    // stop on these values.
    m_searchHints[0] = c_lowestHint;
    std::fill(m_searchHints + 1, m_searchHints + c_hintCount - 1, firstBlock);
    m_searchHints[c_hintCount - 1] = c_highestHint;
    m_highHint = firstBlock;

    // One free block spans the region. It and the end marker name each other as previous, so a
    // downward walk from the first block arrives at the marker.
    BlockHeader* block = Header(firstBlock);
    *block = BlockHeader{{}, endMarker, m_initialFreeBytes};
    *Header(endMarker) = BlockHeader{{}, firstBlock, c_endMarkerSize};
}

// Class 1 is below 32 bytes and each further class doubles the limit: 100 passes 32 and 64, stops
// at 128 and gives class 3. The limit has 64 bits because in 32 bits it would wrap to 0 for sizes
// from 2^31 and the loop would not end. The result is not capped at c_largestClass.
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
    // A block in use stores its size negated: a header at offset 256 with size -48 is followed by
    // one at 256 + 16 + 48 = 320. Nothing follows the end marker, so callers test for it first.
    const auto magnitude = static_cast<uint32_t>(header->m_size < 0 ? -header->m_size : header->m_size);
    return Header(Offset(header) + c_headerSize + magnitude);
}

nuxMemoryAllocator::BlockHeader* nuxMemoryAllocator::Previous(const BlockHeader* header) const
{
    return Header(header->m_previous);
}

bool nuxMemoryAllocator::IsFree(const BlockHeader* header) const
{
    // The end marker is ruled out by address, or a release next to it, or of the first block,
    // whose previous link leads to it, could merge with it.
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

int32_t nuxMemoryAllocator::FindLargestFree() const
{
    int32_t largest = 0;
    const BlockHeader* endMarker = EndMarker();
    // No free block lies below the hint of the smallest class. Blocks in use have negative sizes
    // and never beat the starting 0, so a full heap gives 0.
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
    // OSCheckHeap walks the OS heap and returns its free bytes, or -1 if it finds the heap
    // inconsistent.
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
