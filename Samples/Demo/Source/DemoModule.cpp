// The demo game. For now it greets through the engine's trace output and then runs a few seconds of frames with
// the console's reset and disc-drive watch at the end of each, so that a reset or a disc error can be tried on it.

#include "NUX_DiscWatch.h"
#include "NUX_FatalError.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_String.h"
#include "NUX_TimeMark.h"
#include "NUX_Trace.h"

#include "VI.h"

namespace
{
constexpr uint32_t c_plainTraceChannel = 0x1;
constexpr int c_demoFrames = 180;
constexpr int c_bytesInKilobyte = 1024;

const char* TvFormatName()
{
    switch (VIGetTvFormat())
    {
    case VITvFormat_Pal:
        return "PAL";
    case VITvFormat_Mpal:
        return "MPAL";
    default:
        return "NTSC";
    }
}
}  // namespace

extern "C" void _prolog()
{
    nuxSetTraceMask(nuxGetTraceMask() | c_plainTraceChannel);

    const nuxString greeting = nuxFormatString("NUX demo on a %s console", TvFormatName());
    nuxTraceOutput("%s, %d KB free\n", greeting.c_str(), nuxMemoryAllocator::GetTotalFree() / c_bytesInKilobyte);

    const nuxTimeMark start;
    for (int frame = 0; frame < c_demoFrames; ++frame)
    {
        VIWaitForRetrace();
        nuxCheckAndReset();
    }
    nuxTraceOutput("%d frames in %.2f s\n", c_demoFrames, static_cast<double>(start.SecondsPast()));
}
