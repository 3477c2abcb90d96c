/*
 * Quiets the audio stream, lets the graphics pipe finish or abort its frame, blanks the picture
 * and then calls OSResetSystem. While nux_initial_load is nonzero, it asks for a plain restart
 * ahead of all that teardown.
 */
#include "NUX_DiscWatch.h"
#include "NUX_PlatformSupport_GameCube.h"

#include "AI.h"
#include "DVD.h"
#include "GX.h"
#include "LC.h"
#include "OS.h"
#include "PAD.h"
#include "VI.h"

namespace
{
constexpr int c_retracesBeforeReset = 3;

constinit DVDCommandBlock s_streamCancelBlock{};
}  // namespace

void ExecuteReset(int drawMode, int stopStream, int hotReset)
{
    if (nux_initial_load != 0)
    {
        OSResetSystem(OSReset_Restart, 0, false);
    }

    LCDisable();
    PADRecalibrate(PADAllChannels);
    if (stopStream != 0 && AICheckInit())
    {
        AISetStreamVolLeft(0);
        AISetStreamVolRight(0);
        AISetStreamPlayState(AIStream_Stopped);
        DVDCancelStreamAsync(&s_streamCancelBlock, nullptr);
    }

    if (drawMode == nuxResetDraw_WaitForDrawing)
    {
        GXWaitDrawDone();
    }
    else if (drawMode == nuxResetDraw_AbortFrame)
    {
        GXAbortFrame();
        GXWaitDrawDone();
    }

    VISetBlack(true);
    VISetPostRetraceCallback(LCStatusRefresh);
    VIFlush();
    // VISetBlack and the callback only register at a retrace after VIFlush, so the wait puts the
    // black picture on screen before the reset.
    for (int retrace = 0; retrace < c_retracesBeforeReset; ++retrace)
    {
        VIWaitForRetrace();
    }
    OSResetSystem(hotReset != 0 ? OSReset_HotReset : OSReset_Restart, 0, false);
}
