// A game module that loses blocks of the console's heap and then shows frames, as WaitingModule does, until the
// run ends: with a leak checker built in, the end of the run reports them.

#include "NUX_DiscWatch.h"
#include "VI.h"

namespace
{
constexpr int c_lostBlocks = 4;
constexpr int c_lostBytes = 48;

/// Written through, so that each block is really made and its last pointer really dropped.
char* volatile s_block = nullptr;

/// Out of line, so that no register or stack slot of the start routine keeps a pointer to a block.
__attribute__((noinline)) void LoseBlocks()
{
    for (int block = 0; block < c_lostBlocks; ++block)
    {
        s_block = new char[c_lostBytes];
    }
    s_block = nullptr;
}
}  // namespace

extern "C" void _prolog()
{
    LoseBlocks();
    for (;;)
    {
        VIWaitForRetrace();
        nuxCheckAndReset();
    }
}
