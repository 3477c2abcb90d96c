#pragma once

#include <cstdint>

/// The console C library's allocator takes its memory from the console heap through `__sys_alloc` and
/// `__sys_free` (declared with the console library), which this library defines: the first request starts the
/// console, whose start lays the heap out.

/// The largest block the console heap can give, found by trial allocations: slow, for start-up and diagnostics.
extern "C" int32_t OSAllocGetLargestFree();

/// The console heap's size in bytes.
int32_t nuxInternal_FindHeapSizeInBytes();
