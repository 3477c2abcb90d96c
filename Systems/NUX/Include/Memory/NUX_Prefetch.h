#pragma once

#include <cstddef>
#include <cstdint>

/// The cache line that nuxPrefetchRange counts in.
inline constexpr size_t c_nuxCacheLineBytes = 64;

/// Asks for every cache line of the `bytes` bytes from `memory`, to be read soon, without waiting for them
/// (unlike nuxPrefetch, which reads). A hint: asking for too much or too little only costs time.
inline void nuxPrefetchRange(const void* memory, size_t bytes)
{
    if (memory == nullptr || bytes == 0)
    {
        return;
    }
    const uintptr_t first = reinterpret_cast<uintptr_t>(memory) / c_nuxCacheLineBytes;
    const uintptr_t last = (reinterpret_cast<uintptr_t>(memory) + bytes - 1) / c_nuxCacheLineBytes;
    for (uintptr_t line = first; line <= last; ++line)
    {
        __builtin_prefetch(reinterpret_cast<const void*>(line * c_nuxCacheLineBytes));
    }
}
