/*
 * Starts the system once, on the first call that needs it, and passes the program's reports,
 * panics, interrupt switches and yields on to the host's output, EndRun and the clock.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Clock.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

namespace
{

// The longest a busy-wait turn lets pass when no interrupt falls due sooner: 1 ms.
constexpr uint64_t c_yieldLimit = OSTimerClock / 1000;

constinit bool g_osStarted = false;

}  // namespace

void OSInit()
{
    platform::EnsureStarted();
}

void OSReport(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}

void OSPanic(const char* file, int line, const char* format, ...)
{
    char message[1024];
    const int written = std::snprintf(message, sizeof message, "Panic in %s at line %d: ", file, line);
    // snprintf returns the length it wanted: a 2000-character prefix gives 1023 here, which leaves
    // vsnprintf one byte for the terminator.
    const size_t prefix = std::min(static_cast<size_t>(std::max(written, 0)), sizeof message - 1);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message + prefix, sizeof message - prefix, format, arguments);
    va_end(arguments);
    // The console's messages end in a line feed; EndRun ends the line itself.
    const size_t length = std::strlen(message);
    if (length > 0 && message[length - 1] == '\n')
    {
        message[length - 1] = '\0';
    }
    // EndRun writes the message to stderr before it flushes the rest, so earlier reports must go
    // out first.
    std::fflush(stdout);
    platform::EndRun(1, message);
}

bool OSDisableInterrupts()
{
    return platform::clock::SetInterruptsEnabled(false);
}

bool OSEnableInterrupts()
{
    return platform::clock::SetInterruptsEnabled(true);
}

bool OSRestoreInterrupts(bool enabled)
{
    return platform::clock::SetInterruptsEnabled(enabled);
}

void OSYieldThread()
{
    // Starting schedules the first retrace, so the clock has a timer to run to.
    platform::EnsureStarted();
    platform::clock::RunToNextTimer(c_yieldLimit);
}

uint8_t OSGetLanguage()
{
    return platform::GetOptions().language;
}

namespace platform
{

void EnsureStarted()
{
    if (g_osStarted)
    {
        return;
    }
    // Set before the starts, so a nested call returns at once.
    g_osStarted = true;
    StartArena();
    StartVideoTiming();
    StartPicture();
}

}  // namespace platform
