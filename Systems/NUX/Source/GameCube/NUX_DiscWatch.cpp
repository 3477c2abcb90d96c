/*
 * Watches the disc drive and the reset button, and holds the game while a disc error lasts.
 * DVDInitErrorChecking installs LCStatusRefresh, which runs after each retrace and turns the
 * drive's status and the button into g_currentDVDError. GCFrameService reads that word and, on an
 * error, loops with the error screen up until the drive has settled or a reset is due. The
 * wrappers at the end differ in how they treat a reset and whether they check the streamed track.
 * The shared words are volatile because callbacks change them while loops here wait.
 */
#include "NUX_DiscWatch.h"

#include "NUX_DiscErrorScreen.h"
#include "NUX_PlatformSupport_GameCube.h"

#include "OS.h"
#include "PAD.h"
#include "VI.h"

namespace
{
constinit DVDCommandBlock s_streamStatusBlock{};

int ErrorFromDriveStatus(int status)
{
    switch (status)
    {
    case DVDStatus_CoverOpen:
        return nuxDVDError_CoverOpen;
    case DVDStatus_NoDisc:
        return nuxDVDError_NoDisc;
    case DVDStatus_WrongDisc:
        return nuxDVDError_WrongDisc;
    case DVDStatus_Retry:
        return nuxDVDError_Retry;
    case DVDStatus_Fatal:
        return nuxDVDError_Fatal;
    default:
        return nuxDVDError_None;
    }
}

bool DriveIsWorking()
{
    return g_DVDDriveStatus == DVDStatus_Busy || g_DVDDriveStatus == DVDStatus_Waiting;
}

bool ResetPending()
{
    return g_currentDVDError == nuxDVDError_Reset;
}

/// Asks for the streamed track's error status and waits for the answer while the drive is busy with it.
void CheckStreamStatus()
{
    // A request still under way is not issued twice. The flag goes up before the call, since the
    // answer may arrive at once, and comes down again if the request is refused, so that the loop
    // below does not wait for an answer that will not come.
    if (checking_stream_status == 0)
    {
        checking_stream_status = 1;
        if (!DVDGetStreamErrorStatusAsync(&s_streamStatusBlock, stream_error_cb))
        {
            checking_stream_status = 0;
        }
    }
    while (checking_stream_status != 0)
    {
        if (g_DVDDriveStatus != DVDStatus_Busy || ResetPending())
        {
            checking_stream_status = 0;
            break;
        }
        OSYieldThread();
    }
}

void WaitForNextRetrace()
{
    const int count = lc_refresh_count;
    while (lc_refresh_count == count && !ResetPending())
    {
        OSYieldThread();
    }
}
}  // namespace

constinit volatile int g_currentDVDError = nuxDVDError_None;
constinit volatile bool doReset = false;
constinit volatile int g_DVDDriveStatus = DVDStatus_Idle;
constinit volatile int lc_refresh_count = 0;
constinit volatile int checking_stream_status = 0;
constinit volatile int dvd_cb_waiting = 0;
constinit volatile int dvd_cb_result = 0;
constinit uint32_t pad_command_array[PADChannelCount] = {PADMotor_Stop, PADMotor_Stop, PADMotor_Stop, PADMotor_Stop};

void DVDInitErrorChecking()
{
    ErrorMessages = ErrorMessagesEnglish;
    // On NTSC consoles the language is not asked for; elsewhere a language without a case here
    // keeps English.
    if (VIGetTvFormat() != VITvFormat_Ntsc)
    {
        switch (OSGetLanguage())
        {
        case OSLanguage_German:
            ErrorMessages = ErrorMessagesGerman;
            break;
        case OSLanguage_French:
            ErrorMessages = ErrorMessagesFrench;
            break;
        case OSLanguage_Spanish:
            ErrorMessages = ErrorMessagesSpanish;
            break;
        case OSLanguage_Italian:
            ErrorMessages = ErrorMessagesItalian;
            break;
        default:
            break;
        }
    }
    VISetPostRetraceCallback(LCStatusRefresh);
}

void LCStatusRefresh(uint32_t)
{
    // Counted ahead of the early return, so that WaitForNextRetrace still sees retraces go by
    // during a fatal drive error.
    lc_refresh_count = lc_refresh_count + 1;
    if (g_currentDVDError == nuxDVDError_Fatal)
    {
        return;  // only switching the console off or a reset ends a fatal drive error
    }

    if (OSGetResetButtonState())
    {
        doReset = true;
    }
    else if (doReset)
    {
        g_currentDVDError = nuxDVDError_Reset;  // the button acts when it is let go
    }

    // Once a reset is pending the drive's status no longer overwrites it, so it stays until
    // GCFrameService gets to it.
    if (!ResetPending())
    {
        g_DVDDriveStatus = DVDGetDriveStatus();
        g_currentDVDError = ErrorFromDriveStatus(g_DVDDriveStatus);
    }
}

int LCGetError()
{
    return g_currentDVDError;
}

void GCFrameService(int checkStream, int resetMode)
{
    int error = g_currentDVDError;
    // A working drive alone does not bring the screen up: it is busy during any ordinary read, and
    // nuxDVDRead calls this on every turn of its wait.
    if (error == nuxDVDError_None)
    {
        return;
    }

    int shown = nuxDVDError_None;
    // After an error clears, the drive may still be busy or waiting. The loop goes on until that
    // ends too, so the screen does not vanish and return between the two.
    while (error != nuxDVDError_None || DriveIsWorking())
    {
        if (error == nuxDVDError_Reset)
        {
            int hotReset = 0;
            // If an error was on the screen, it is taken down first and the reset is marked as
            // hot.
            if (shown != nuxDVDError_None)
            {
                DisplayDVDError(0);
                hotReset = 1;
            }
            switch (resetMode)
            {
            case nuxResetMode_DiscWait:
                ExecuteReset(nuxResetDraw_AbortFrame, 1, hotReset);
            case nuxResetMode_EndOfFrame:
                ExecuteReset(nuxResetDraw_WaitForDrawing, 1, hotReset);
            case nuxResetMode_Plain:
                ExecuteReset(nuxResetDraw_Leave, 0, hotReset);
            default:
                // Reached on the first turn only, as later turns use nuxResetMode_Plain. Here the
                // reset is carried out at once only during the initial load.
                if (nux_initial_load != 0)
                {
                    ExecuteReset(nuxResetDraw_Leave, 0, hotReset);
                }
                return;  // the next end of frame carries it out
            }
        }

        // Every pad is sent a stop, as the game cannot end a rumble while it is held here.
        PADControlAllMotors(pad_command_array);
        DisplayDVDError(1);
        // Keeps the last real error, because error is already None on turns that only wait for the
        // drive. It tells the code after the loop, and the reset above, that there is a screen to
        // take down.
        if (error != nuxDVDError_None)
        {
            shown = error;
        }
        nux_initial_load = 0;
        resetMode = nuxResetMode_Plain;  // a reset pressed while the screen is up is carried out in any case

        if (checkStream != 0)
        {
            CheckStreamStatus();
        }
        WaitForNextRetrace();
        error = g_currentDVDError;
    }

    if (shown != nuxDVDError_None)
    {
        DisplayDVDError(0);
    }
}

void nuxCheckAndReset()
{
    GCFrameService(1, nuxResetMode_EndOfFrame);
}

void GCCheckResetAndDVDError()
{
    GCFrameService(0, nuxResetMode_DiscWait);
}

void DVDStreamingCheckStatus()
{
    GCFrameService(0, nuxResetMode_OnlyWhileLoading);
}

void stream_error_cb(int32_t, DVDCommandBlock*)
{
    // Only the arrival of the answer counts: it ends the wait in CheckStreamStatus, and the status
    // itself is not used.
    checking_stream_status = 0;
}
