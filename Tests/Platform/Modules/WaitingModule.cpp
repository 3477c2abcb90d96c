// A game module that shows frames for ever, as a game does, until the run ends: each frame ends with
// the engine's reset and disc check.

#include "NUX_DiscWatch.h"
#include "VI.h"

extern "C" void _prolog()
{
    for (;;)
    {
        VIWaitForRetrace();
        nuxCheckAndReset();
    }
}
