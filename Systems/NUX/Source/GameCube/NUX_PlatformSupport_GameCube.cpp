/*
 * Brings up the OS, disc, video and pad libraries once, picks a render mode from the TV format,
 * and divides the arena into one external frame buffer with one OS heap above it. The order is
 * fixed: __DEMOInitMem sizes the frame buffer from rmode, so the mode must be chosen first, and
 * nuxInternal_InitialiseMemory runs after the heap exists. Later code reads the results through
 * the globals or nuxGetPrestartOptions.
 */
#include "NUX_PlatformSupport_GameCube.h"

#include "NUX_DiscWatch.h"
#include "NUX_FatalError.h"
#include "NUX_Memory.h"
#include "NUX_MemoryManager.h"

#include "DVD.h"
#include "OS.h"
#include "PAD.h"
#include "VI.h"

namespace
{
constexpr uint16_t c_overscanLines = 16;  // taken from the top and from the bottom of the picture shown
constexpr uintptr_t c_bufferAlignment = 32;
constexpr uintptr_t c_frameBufferWidthMultiple = 16;
constexpr uintptr_t c_frameBufferPixelBytes = 2;  // the external frame buffer holds YUV 4:2:2
constexpr int32_t c_heapCount = 1;
constexpr int c_invalidTvFormatLine = 408;

// The division works for a multiple that is not a power of two as well; zero is not allowed.
// RoundUp(650, 16) is 665 / 16 * 16 = 656.
uintptr_t RoundUp(uintptr_t value, uintptr_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

void* RoundUp(void* address, uintptr_t multiple)
{
    return reinterpret_cast<void*>(RoundUp(reinterpret_cast<uintptr_t>(address), multiple));
}

void* RoundDown(void* address, uintptr_t multiple)
{
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(address) / multiple * multiple);
}

// Formats other than PAL and MPAL all fall to the NTSC mode, so the getters below need no check of
// their own.
const GXRenderModeObj& UnadjustedMode(uint32_t tvFormat)
{
    switch (tvFormat)
    {
    case VITvFormat_Pal:
        return Pal574IntDfScale;
    case VITvFormat_Mpal:
        return GXMpal480IntDf;
    default:
        return GXNtsc480IntDf;
    }
}
}  // namespace

constinit GXRenderModeObj* rmode = nullptr;
constinit GXRenderModeObj rmodeobj{};

// The 480 drawn lines are stretched to 574 when the picture is copied to the external frame
// buffer.
constinit GXRenderModeObj Pal574IntDfScale{
    VI_TVMODE_PAL_INT,
    640,  // frame-buffer width
    480,  // lines drawn
    574,  // lines shown
    40,   // video x origin
    0,    // video y origin
    640,  // video width
    574,  // video height
    VI_XFBMODE_DF,
    0,  // no field rendering
    0,  // no anti-aliasing
    {{6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}},
    {8, 8, 10, 12, 10, 8, 8},
};

// __DEMOInitMem points all three at the same memory, so there is a single external buffer and no
// flipping between two.
constinit void* DemoFrameBuffer1 = nullptr;
constinit void* DemoFrameBuffer2 = nullptr;
constinit void* DemoCurrentBuffer = nullptr;

constinit void* nuxMemoryHeap_StartAddress = nullptr;
constinit void* nuxMemoryHeap_EndAddress = nullptr;

constinit bool platformStarted = false;
constinit int IsHeapInitialized = 0;
constinit volatile int nux_initial_load = 0;

bool nuxStartupPlatformEnvironment()
{
    // A repeated call changes nothing until the shutdown clears the flag; a second pass would lay
    // out the arena again under live memory.
    if (platformStarted)
    {
        return true;
    }

    OSInit();
    DVDInit();
    VIInit();
    PADInit();
    __DEMOInitRenderMode(nullptr);
    __DEMOInitMem();
    if (bUseNUXMemory)
    {
        nuxInternal_InitialiseMemory();
    }
    DVDInitErrorChecking();
    platformStarted = true;
    return true;
}

void nuxShutdownPlatformEnvironment()
{
    if (!platformStarted)
    {
        nuxInternal::FatalErrorStream::s_instance
            << "nuxShutdownPlatformEnvironment() called, but platform NOT started\n";
    }
    platformStarted = false;
}

void __DEMOInitRenderMode(GXRenderModeObj* mode)
{
    if (mode != nullptr)
    {
        // The caller's mode is kept by pointer, not copied, so it must outlive every use of rmode.
        rmode = mode;
        return;
    }

    const uint32_t tvFormat = VIGetTvFormat();
    if (tvFormat != VITvFormat_Ntsc && tvFormat != VITvFormat_Pal && tvFormat != VITvFormat_Mpal)
    {
        OSPanic("NUX_PlatformSupport_GameCube", c_invalidTvFormatLine, "DEMOInit: invalid TV format\n");
    }
    // The trim lowers the external buffer's height too: 16 lines off each end turn the 574 PAL
    // lines into 542, and __DEMOInitMem allocates for that smaller picture.
    GXAdjustForOverscan(&UnadjustedMode(tvFormat), &rmodeobj, 0, c_overscanLines);
    rmode = &rmodeobj;
}

void __DEMOInitMem()
{
    // OSInitAlloc places its heap table at the low end of the range and returns the first address
    // past it. The second call below sets up the table again, above the frame buffer.
    void* arenaLo = OSInitAlloc(OSGetArenaLo(), OSGetArenaHi(), c_heapCount);
    void* arenaHi = OSGetArenaHi();

    void* frameBuffer = RoundUp(arenaLo, c_bufferAlignment);
    DemoFrameBuffer1 = frameBuffer;
    DemoFrameBuffer2 = frameBuffer;
    DemoCurrentBuffer = frameBuffer;

    // For a width of 640 and 542 lines this is 640 * 542 * 2 = 693,760 bytes.
    const uintptr_t frameBufferBytes =
        RoundUp(rmode->fbWidth, c_frameBufferWidthMultiple) * rmode->xfbHeight * c_frameBufferPixelBytes;
    arenaLo = RoundUp(static_cast<unsigned char*>(frameBuffer) + frameBufferBytes, c_bufferAlignment);
    OSSetArenaLo(arenaLo);

    arenaLo = OSInitAlloc(arenaLo, arenaHi, c_heapCount);
    OSSetArenaLo(arenaLo);

    void* heapStart = RoundUp(arenaLo, c_bufferAlignment);
    // The start is rounded up and the end down, so the heap never reaches outside the arena.
    void* heapEnd = RoundDown(arenaHi, c_bufferAlignment);
    nuxMemoryHeap_StartAddress = heapStart;
    nuxMemoryHeap_EndAddress = heapEnd;

    OSSetCurrentHeap(OSCreateHeap(heapStart, heapEnd));
    // The heap has taken the rest of the arena; fewer than 32 bytes stay above its low bound.
    OSSetArenaLo(heapEnd);
    IsHeapInitialized = 1;
}

// A null pointer skips that result. Asking for the mode needs rmode to be set already, as it is
// copied from there.
void nuxGetPrestartOptions(GXRenderModeObj* mode, void** current, void** buffer1, void** buffer2)
{
    if (mode != nullptr)
    {
        *mode = *rmode;
    }
    if (current != nullptr)
    {
        *current = DemoCurrentBuffer;
    }
    if (buffer1 != nullptr)
    {
        *buffer1 = DemoFrameBuffer1;
    }
    if (buffer2 != nullptr)
    {
        *buffer2 = DemoFrameBuffer2;
    }
}

uint16_t getfbWidth()
{
    return UnadjustedMode(VIGetTvFormat()).fbWidth;
}

// This is the height before the overscan trim, 480 for PAL, and so more than rmode->efbHeight
// holds after startup has trimmed it.
uint16_t getefbHeight()
{
    return UnadjustedMode(VIGetTvFormat()).efbHeight;
}
