// A game module for the linker's tests: its routines call back into the program that links it.

#include "OS.h"

extern "C" void ModuleTestRecord(int value);

extern "C" void _prolog()
{
    OSReport("The test module starts.\n");
    ModuleTestRecord(1);
}

extern "C" void _epilog()
{
    ModuleTestRecord(2);
}
