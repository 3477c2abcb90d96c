/*
 * Brings the run-time and platform layers up and takes them down in the reverse order, with hooks
 * around each platform step. The trace mask is cleared and its channels tagged between the two
 * starts.
 */
#include "SH_Startup.h"

#include "SH_TraceMask.h"

#include "NUX_FontNameSwitch.h"
#include "NUX_MemoryManager.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "NUX_RunTime.h"
#include "NUX_Trace.h"

namespace
{
constexpr int32_t c_realTimePoolSize = 0x10000;
}

void SystemsStartup()
{
    g_poolsizeRealTime = c_realTimePoolSize;
    nuxStartupRunTimeEnvironment();
    nuxSetTraceMask(0);
    shAssignTraceMaskNames();
    shPlatformPreStartup();
    nuxStartupPlatformEnvironment();
    shPlatformPostStartup();
    // The switch is reached through a pointer that may be null; then nothing is set.
    if (g_nuxConvertFontsToLowercase != nullptr)
    {
        *g_nuxConvertFontsToLowercase = false;
    }
}

void SystemsShutdown()
{
    shPlatformPreShutdown();
    nuxShutdownPlatformEnvironment();
    shPlatformPostShutdown();
    nuxShutdownRunTimeEnvironment();
}

void shPlatformPreStartup()
{
    Startup_ExtraDebuggingFeature();
}

void shPlatformPostStartup() {}

void shPlatformPreShutdown() {}

void shPlatformPostShutdown() {}

void Startup_ExtraDebuggingFeature() {}
