/*
 * Makes an asynchronous disc read blocking: nuxDVDRead starts it, then serves disc errors and
 * resets until nux_dvd_cb stores the result and lowers the flag.
 */
#include "NUX_DiscWatch.h"
#include "NUX_FatalError.h"

#include "DVD.h"
#include "OS.h"

int32_t nuxDVDRead(DVDFileInfo* file, void* buffer, int32_t length, int32_t offset)
{
    if (dvd_cb_waiting != 0)
    {
        nuxInternal::FatalErrorStream::s_instance << "nuxDVDRead called with dvd_cb_waiting != 0";
    }

    // Raised before the read starts, since the callback may run before the call returns.
    dvd_cb_waiting = 1;
    if (!DVDReadAsyncPrio(file, buffer, length, offset, nux_dvd_cb, DVDPriority_Normal))
    {
        dvd_cb_waiting = 0;
        return -1;
    }
    while (dvd_cb_waiting != 0)
    {
        GCFrameService(0, nuxResetMode_DiscWait);
        OSYieldThread();
    }
    return dvd_cb_result;
}

void nux_dvd_cb(int32_t result, DVDFileInfo*)
{
    // Stored before the flag drops, because the waiting loop returns it straight after.
    dvd_cb_result = result;
    dvd_cb_waiting = 0;
}
