// A game module that says it started and returns.

#include "OS.h"

extern "C" void _prolog()
{
    OSReport("The report module starts.\n");
}
