// Builds without a window (the PowerPC build) always run headless.

#include <cstdio>

#include "DesktopStart.h"
#include "PlatformControl.h"

void platform::StartDesktop()
{
    if (!GetOptions().headless)
    {
        std::fprintf(stderr, "nuxhost: this build has no window, running headless\n");
    }
}
