#pragma once

#include "DVD.h"
#include "PAD.h"

#include <cstdint>

/// The reset button and the drive status are sampled after every video retrace (`LCStatusRefresh`) into one
/// pending error; the main thread acts on it at the end of every frame, on every turn of every wait on the disc
/// and in the music stream's waits (`GCFrameService`). While the drive reports a problem the service stays in a
/// loop that has the disc-error screen draw one frame per retrace; a reset button released after a press resets
/// the console. `nuxDVDRead` is the blocking disc read that all disc reads go through.

/// The pending error, `g_currentDVDError`.
enum nuxDVDError
{
    nuxDVDError_None = 0,
    nuxDVDError_Reset = 1,      // the reset button was released after a press; stays until the reset
    nuxDVDError_CoverOpen = 2,  // drive status 5
    nuxDVDError_NoDisc = 3,     // drive status 4
    nuxDVDError_WrongDisc = 4,  // drive status 6
    nuxDVDError_Retry = 5,      // drive status 11: the disc cannot be read, the drive keeps trying
    nuxDVDError_Fatal = 6,      // drive status -1; never replaced
    nuxDVDError_Count = 7,
};

/// How a service call treats a pending reset (its second argument).
enum nuxResetMode
{
    nuxResetMode_OnlyWhileLoading = 0,  // the music stream's waits: leave it for the next frame unless loading
    nuxResetMode_Plain = 1,             // reset without touching the stream or the drawing
    nuxResetMode_EndOfFrame = 2,        // wait for the drawing, stop the stream
    nuxResetMode_DiscWait = 3,          // abort the frame, stop the stream
};

/// What `ExecuteReset` does with a frame being drawn.
enum nuxResetDraw
{
    nuxResetDraw_Leave = 0,
    nuxResetDraw_WaitForDrawing = 1,
    nuxResetDraw_AbortFrame = 2,
};

extern constinit volatile int g_currentDVDError;
extern constinit volatile bool doReset;  // the reset button has been seen pressed
extern constinit volatile int g_DVDDriveStatus;
extern constinit volatile int lc_refresh_count;
extern constinit volatile int checking_stream_status;
extern constinit volatile int dvd_cb_waiting;
extern constinit volatile int dvd_cb_result;
extern constinit uint32_t pad_command_array[PADChannelCount];  // all motors stop

/// Chooses the language of the disc-error messages (English on NTSC, else by the console's language) and
/// installs `LCStatusRefresh` as the post-retrace callback. Run once by the console start.
void DVDInitErrorChecking();

/// The post-retrace callback, at interrupt level.
void LCStatusRefresh(uint32_t retraceCount);

/// The pending error (nuxDVDError_...).
int LCGetError();

/// Serves the pending error: returns at once when there is none; otherwise stays while there is an error or the
/// drive is busy or waiting, drawing the disc-error screen each retrace, and resets as `resetMode` says.
void GCFrameService(int checkStream, int resetMode);

/// End of every rendered frame: (1, nuxResetMode_EndOfFrame).
void nuxCheckAndReset();
/// Each turn of a blocking wait on the disc or on audio memory: (0, nuxResetMode_DiscWait).
void GCCheckResetAndDVDError();
/// The music stream's waits for the track player: (0, nuxResetMode_OnlyWhileLoading).
void DVDStreamingCheckStatus();

/// Stops the pads, the streamed audio (when `stopStream`) and the drawing, blanks the video and resets (hot when
/// `hotReset`); during the initial load it restarts at once. Does not return.
[[noreturn]] void ExecuteReset(int drawMode, int stopStream, int hotReset);

/// Reads `length` bytes at `offset` of the file into `buffer` at priority 2, serving the watch while it waits.
/// Returns the bytes read, -1 when the read cannot be issued, or the drive's negative result. Buffer and length
/// must be multiples of 32, the offset of 4.
int32_t nuxDVDRead(DVDFileInfo* file, void* buffer, int32_t length, int32_t offset);

/// Completion callbacks of the blocking read and of the stream-status query.
void nux_dvd_cb(int32_t result, DVDFileInfo* file);
void stream_error_cb(int32_t result, DVDCommandBlock* block);
