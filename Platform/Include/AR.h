#pragma once

// Audio memory: 16 MB beside main memory, given out as a stack of blocks.

#include <cstdint>

inline constexpr uint32_t ARMemorySize = 16u * 1024u * 1024u;
/// The bottom of audio memory that the audio libraries keep for themselves.
inline constexpr uint32_t ARReservedSize = 0x4000;

extern "C"
{
    /// Starts audio memory; `blocks` (room for `count` addresses) keeps the addresses given out.
    void ARInit(uint32_t* blocks, uint32_t count);
    bool ARCheckInit();

    /// A block of `size` bytes (rounded up to 32) on top of the others; 0 when it does not fit.
    uint32_t ARAlloc(uint32_t size);
    /// Frees the top block and returns its address; its size goes to `size` when that is not null.
    uint32_t ARFree(uint32_t* size);

    uint32_t ARGetSize();
}
