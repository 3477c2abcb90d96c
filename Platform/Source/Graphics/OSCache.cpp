/*
 * Flush, store and invalidate all end in the same gx::ForgetTextures call, spanning address to
 * address + bytes; a null address or zero length does nothing.
 */
#include "OSCache.h"

#include "GXState.h"

namespace
{

void Forget(void* address, uint32_t bytes)
{
    if (address != nullptr && bytes > 0)
    {
        gx::ForgetTextures(address, static_cast<uint8_t*>(address) + bytes);
    }
}

}  // namespace

void DCFlushRange(void* address, uint32_t bytes)
{
    Forget(address, bytes);
}

void DCStoreRange(void* address, uint32_t bytes)
{
    Forget(address, bytes);
}

void DCInvalidateRange(void* address, uint32_t bytes)
{
    Forget(address, bytes);
}
