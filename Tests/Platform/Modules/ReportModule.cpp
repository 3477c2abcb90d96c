// A game module that says it started, and how much of the console's heap is free, and returns.

#include "OS.h"

extern "C" void _prolog()
{
    OSReport("The report module starts with %d bytes free.\n", OSCheckHeap(0));
}
