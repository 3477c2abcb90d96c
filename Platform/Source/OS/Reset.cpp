/*
 * Keeps the reset button as one flag that the control interface sets and clears and the program
 * polls, and turns a system reset into a normal end of the run.
 */
#include <cstdio>

#include "OS.h"
#include "PlatformControl.h"

namespace
{

constinit bool g_resetButtonHeld = false;

}  // namespace

bool OSGetResetButtonState()
{
    return g_resetButtonHeld;
}

void OSResetSystem(int32_t reset, uint32_t resetCode, bool forceMenu)
{
    platform::LogCall("OSResetSystem(%d, %u, %s)", reset, resetCode, forceMenu ? "true" : "false");
    const char* kind = reset == OSReset_HotReset ? "hot reset" : "restart";
    char message[64];
    std::snprintf(message, sizeof message, "The console was reset (%s%s).", kind, forceMenu ? ", to the menu" : "");
    // With status 0, EndRun still looks for lost blocks.
    platform::EndRun(0, message);
}

namespace platform
{

void PressResetButton()
{
    g_resetButtonHeld = true;
}

void ReleaseResetButton()
{
    g_resetButtonHeld = false;
}

}  // namespace platform
