/*
 * Passes performance warnings on to the trace output while the mode is nuxPerformanceMode_Warn,
 * and drops them otherwise, as it does from load.
 */
#include "NUX_PerformanceManager.h"

#include "NUX_Trace.h"

namespace
{
// Bit 13, which selects entry 13 of the trace tags, "[Perform] ".
constexpr uint32_t c_performanceChannel = 0x2000;
}

constinit nuxPerformanceMode g_nuxPerformanceMode = nuxPerformanceMode_Silent;

void nuxPerformanceManagerWarning(const char* format, ...)
{
    if (g_nuxPerformanceMode != nuxPerformanceMode_Warn)
    {
        return;
    }

    va_list arguments;
    va_start(arguments, format);
    nuxTraceOutputWithMask(c_performanceChannel, format, arguments);
    va_end(arguments);
}

void nuxPerformanceManagerSetMode(nuxPerformanceMode mode)
{
    g_nuxPerformanceMode = mode;
}

nuxPerformanceMode nuxPerformanceManagerGetMode()
{
    return g_nuxPerformanceMode;
}
