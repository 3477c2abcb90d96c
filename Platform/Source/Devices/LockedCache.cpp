#include "LC.h"
#include "PlatformControl.h"

// The host has no locked cache to give back; the call is only logged.
void LCDisable()
{
    platform::LogCall("LCDisable()");
}
