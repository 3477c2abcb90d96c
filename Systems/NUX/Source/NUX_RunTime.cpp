/*
 * Startup only reports success; shutdown closes the memory manager.
 */
#include "NUX_RunTime.h"

#include "NUX_MemoryManager.h"

bool nuxStartupRunTimeEnvironment()
{
    return true;
}

void nuxShutdownRunTimeEnvironment()
{
    nuxMemoryManager_Shutdown();
}
