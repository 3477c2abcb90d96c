#pragma once

#include <cstddef>

/// Every block from `operator new` starts with this header, so that `operator delete` gives it back where it came
/// from whoever frees it: console code is charged to the console's heap through the allocate callback, while
/// everything else (the stand-in, a window, a test framework, other threads) goes straight to the host.
namespace nuxInternal
{
/// Gives back all but the first `size` bytes of a block from `operator new`, in place.
void ShrinkNewBlock(void* memory, size_t size);
}  // namespace nuxInternal
