#include "NUX_ConsoleHeap_GameCube.h"

#include "NUX_PlatformSupport_GameCube.h"

#include "ConsoleLibrary.h"
#include "OS.h"

#include <cstdint>

namespace
{
constexpr OSHeapHandle c_consoleHeap = 0;  // the one heap that the start creates
constexpr int32_t c_coarseProbeStep = 1024;
constexpr int32_t c_fineProbeStep = 32;

/// Lowers `size` by `step` until a block of that size can be had, or to 0; gives the block back.
int32_t ProbeDown(int32_t size, int32_t step)
{
    while (size > 0)
    {
        if (void* block = OSAlloc(static_cast<uint32_t>(size)))
        {
            OSFree(block);
            return size;
        }
        size -= step;
    }
    return 0;
}
}  // namespace

extern "C" void* __sys_alloc(size_t size)
{
    if (IsHeapInitialized == 0)
    {
        nuxStartupPlatformEnvironment();
    }
    if (size > UINT32_MAX)
    {
        return nullptr;  // the console heap counts in 32 bits: a larger request would come out small
    }
    return OSAlloc(static_cast<uint32_t>(size));
}

extern "C" void __sys_free(void* block)
{
    OSFree(block);
}

extern "C" int32_t OSAllocGetLargestFree()
{
    const int32_t coarse = ProbeDown(OSCheckHeap(c_consoleHeap), c_coarseProbeStep);
    return ProbeDown(coarse + c_coarseProbeStep, c_fineProbeStep);
}

int32_t nuxInternal_FindHeapSizeInBytes()
{
    return static_cast<int32_t>(static_cast<unsigned char*>(nuxMemoryHeap_EndAddress) -
                                static_cast<unsigned char*>(nuxMemoryHeap_StartAddress));
}
