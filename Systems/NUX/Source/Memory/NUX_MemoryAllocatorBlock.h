#pragma once

#include "NUX_MemoryAllocator.h"

#include <cstdint>

/// Words 0 and 1 belong to the payload below, which may run into them.
struct nuxMemoryAllocator::BlockHeader
{
    uint32_t m_spare[2];
    uint32_t m_previous;  // offset of the previous block's header; the first block's is the end marker
    int32_t m_size;       // payload bytes: free when 0 or more, negated when in use
};

namespace nuxMemoryAllocatorLayout
{
constexpr uint32_t c_blockAlignment = 16;
constexpr uint32_t c_payloadSpill = 8;  // the next header's two spare words
constexpr uint32_t c_firstClassLimit = 32;

constexpr uint32_t RoundUp(uint32_t value, uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
}  // namespace nuxMemoryAllocatorLayout
