// A game module large enough that reading it takes several retraces, so that a script can open the
// cover or press reset while it loads. It says at which retrace and tick it started.

#include "OS.h"
#include "VI.h"

namespace
{

// A megabyte of data on the disc: a third of a second, 20 retraces, to read at the drive's speed.
constexpr unsigned c_ballastSize = 1024 * 1024;
const volatile unsigned char g_ballast[c_ballastSize] = {1};

}  // namespace

extern "C" void _prolog()
{
    OSReport("The big module starts at retrace %u with %u, at tick %u.\n", VIGetRetraceCount(),
             static_cast<unsigned>(g_ballast[0] + g_ballast[c_ballastSize - 1]), static_cast<unsigned>(OSGetTick()));
}
