#pragma once

// The processor's data cache. Memory is always coherent here, so nothing is written back or dropped;
// but texels that the graphics processor decoded from a range that is flushed or stored are
// forgotten, so that memory written with new texels is read again.

#include <cstdint>

extern "C"
{
    void DCFlushRange(void* address, uint32_t bytes);
    void DCStoreRange(void* address, uint32_t bytes);
    void DCInvalidateRange(void* address, uint32_t bytes);
}
