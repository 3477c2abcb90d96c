#include "NUX_MemoryAllocator.h"
#include "NUX_MemoryAllocatorBlock.h"

#include <algorithm>

using namespace nuxMemoryAllocatorLayout;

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
