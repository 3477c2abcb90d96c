#pragma once

// The stand-in's other face: what tests, tools and the desktop window use to drive the console and to
// see what it does. Engine code never includes this.

#include <cstdint>
#include <string>
#include <vector>

#include "PlatformOptions.h"
#include "PlatformScript.h"

struct GXRenderModeObj;

namespace platform
{

/// Marks the calling thread as running console code for the scope's life (console::RunningConsoleCode).
/// nuxhost's main thread is in console code from the start; test programs enter it around engine calls
/// whose memory is to be charged to the console.
class ConsoleCodeScope
{
public:
    ConsoleCodeScope();
    ~ConsoleCodeScope();
    ConsoleCodeScope(const ConsoleCodeScope&) = delete;
    ConsoleCodeScope& operator=(const ConsoleCodeScope&) = delete;

private:
    bool m_previous = false;
};

/// The opposite: host code (the stand-in, a window, a sound device) running on the console's thread.
class HostCodeScope
{
public:
    HostCodeScope();
    ~HostCodeScope();
    HostCodeScope(const HostCodeScope&) = delete;
    HostCodeScope& operator=(const HostCodeScope&) = delete;

private:
    bool m_previous = false;
};

// ---- Time. The clock is virtual and counts timer ticks (OSTimerClock a second) from power-on.

uint64_t GetTicks();
/// Lets `ticks` pass as a wait would, running the interrupt callbacks that fall due.
void AdvanceTime(uint64_t ticks);
/// Waits for `count` retraces.
void AdvanceRetraces(uint32_t count);
/// With a window, retraces keep to real time and ticks between waits follow the host's clock.
void SetRealTimePacing(bool paced);

// ---- The disc drive.

/// Puts the disc held in `folder` into the drive. False, with `error` saying why, for a folder that cannot
/// be a disc (missing, unreadable, or with two names that differ only in case).
bool InsertDisc(const std::string& folder, std::string* error);
void OpenCover();
void CloseCover();

/// What the drive finds when it reads. Anything but Good holds commands until it is put right.
enum class DiscCondition
{
    Good,
    Missing,     // no disc
    Wrong,       // another game's disc
    Unreadable,  // the drive keeps retrying
    Fatal,       // the drive has failed; stays until the run ends
};
void SetDiscCondition(DiscCondition condition);

/// The next read completes with `result` (a DVDResult_...) instead of its data.
void FailNextRead(int32_t result);

/// Bytes that reads have taken from the disc.
uint64_t GetBytesRead();

// ---- The reset button.

void PressResetButton();
void ReleaseResetButton();

// ---- The picture side's view of the video interface.

/// The external frame buffer shown now (VISetNextFrameBuffer, as of the last flushed retrace).
void* GetShownFrameBuffer();
/// The mode given to VIConfigure, null before.
const GXRenderModeObj* GetRenderMode();
/// Bytes of the shown frame buffer by that mode (two a pixel, lines of a multiple of 16 pixels); 0 without one.
uint32_t GetShownFrameBufferSize();
bool IsBlack();

/// Runs after every retrace, before the console's post-retrace callback, in the order added.
void AddRetraceHook(void (*hook)(uint32_t retraceCount));
/// Runs once when the run ends (`--frames`, a reset, a panic or the end of main), in the order added.
void AddEndOfRunHook(void (*hook)());
/// Asked to save the picture to a file (the script's screenshot events).
void SetScreenshotHandler(void (*handler)(const char* file));

// ---- The pads, beyond the events of PostPadEvent.

/// The next read of the port's pad fails with `error`, a transient PADError_..., after which it answers again.
void FailNextPadRead(int32_t port, int8_t error);
/// The motor command (PADMotor_...) last given to the port.
uint32_t GetPadMotor(int32_t port);
/// Back to power-on: a pad in port 0 only, at rest and found, motors stopped, no events waiting.
void ResetPads();

// ---- The call log: the console calls that a reset makes, in order, as text such as "PADRecalibrate(0xF0000000)".

void StartCallLog(bool echoToStandardError);
void StopCallLog();
std::vector<std::string> TakeCallLog();
/// Adds a line while the log runs; for the stand-in's own modules.
void LogCall(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Sound. The mixer makes stereo 16-bit samples at 32 kHz, left first, one audio frame at a time.

/// While kept, the samples made pile up for TakeSound; starting or stopping drops those not taken.
void KeepSound(bool keep);
std::vector<int16_t> TakeSound();
/// Gets every mixed frame as it is made (`pairs` left-right pairs), on the console's thread; null removes it.
void SetSoundOutput(void (*output)(const int16_t* samples, uint32_t pairs));

// ---- The run.

/// Ends the run with `status` after the end-of-run hooks; `message`, when not null, is printed first.
[[noreturn]] void EndRun(int status, const char* message);

}  // namespace platform
