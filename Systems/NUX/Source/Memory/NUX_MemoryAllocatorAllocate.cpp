/*
 * Serves requests from both ends of the heap: Allocate takes the first fit going up from its size
 * class's hint, and AllocateHigh goes down from the highest free block. Either one takes the block
 * whole or splits it, then brings the free count and its hints up to date and clears the requested
 * bytes. As sizes are negative while in use, one comparison passes over both used blocks and free
 * ones that are too small.
 */
#include "NUX_Memory.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_MemoryAllocatorBlock.h"

#include <cstring>

using namespace nuxMemoryAllocatorLayout;

// Writes a header inside an existing block and relinks the block above to it. The size must lead
// exactly to that next header and is negative for a block in use; the caller shortens the lower
// block itself.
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
    // With no free block left below, the links lead round to the end marker, and the hint rests
    // there.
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
    // The payload may run 8 bytes into the next header's spare words, so 24 bytes need only 16 and
    // 40 need 32, while 41 need 48.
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
    // A split needs room for a header and 16 bytes of payload. For a payload of 48, a block of 64
    // leaves 0 and is taken whole; one of 80 leaves 16 and is split.
    if (rest < static_cast<int32_t>(c_headerSize))
    {
        TakeWhole(block);
    }
    else
    {
        BlockHeader* upper = SplitOff(Offset(block) + c_headerSize + payloadSize, rest, block);
        // The remainder lies above the block, so it becomes the highest free block if this one
        // was.
        if (m_highHint == Offset(block))
        {
            m_highHint = Offset(upper);
        }
        block->m_size = -static_cast<int32_t>(payloadSize);
        m_freeBytes -= static_cast<int32_t>(payloadSize + c_headerSize);
    }

    const uint32_t pastPayload = Offset(Next(block));
    // Hints never decrease from one class to the next, so the loop can stop at the first one
    // already past this block. Smaller classes keep theirs, as smaller free blocks may still lie
    // below.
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
    // The spare words of the next header are not used here: 24 bytes take 32, against 16 in
    // Allocate.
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
        // The lower part keeps its header and stays free, so hints that point at it remain valid.
        // An 80-byte block at offset 256 asked for 48 keeps 16, and the new header goes to 256 +
        // 16 + 16 = 288.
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
