#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "ConsoleLibrary.h"
#include "PlatformControl.h"
#include "StandIn.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

// The console's thread is in console code only where nuxhost or a test says so.
constinit thread_local bool t_inConsoleCode = false;

struct RunState
{
    std::vector<void (*)()> endOfRunHooks;
    bool ending = false;
    int pendingStatus = 0;
};

RunState& State()
{
    static RunState* state = [] {
        platform::HostCodeScope host;
        return new RunState();
    }();
    return *state;
}

// What the address sanitizer ends a run with when its own check at exit finds lost blocks.
constexpr int c_leakStatus = 1;

// The power switch skips the exit handlers, the leak checker's among them: it looks now instead, while
// the game's blocks are still reachable from its stack, so that only lost blocks are reported.
bool BlocksWereLost()
{
#if defined(__SANITIZE_ADDRESS__)
    platform::HostCodeScope host;
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

// A run ended with `status`: what it then ends with, once the leak checker, when built in, has looked.
int CheckedStatus(int status)
{
    return BlocksWereLost() ? c_leakStatus : status;
}

void RunEndOfRunHooks()
{
    RunState& state = State();
    if (state.ending)
    {
        return;
    }
    state.ending = true;
    platform::HostCodeScope host;
    for (void (*hook)() : state.endOfRunHooks)
    {
        hook();
    }
}

}  // namespace

bool console::RunningConsoleCode()
{
    return t_inConsoleCode;
}

namespace platform
{

ConsoleCodeScope::ConsoleCodeScope() : m_previous(t_inConsoleCode)
{
    t_inConsoleCode = true;
}

ConsoleCodeScope::~ConsoleCodeScope()
{
    t_inConsoleCode = m_previous;
}

HostCodeScope::HostCodeScope() : m_previous(t_inConsoleCode)
{
    t_inConsoleCode = false;
}

HostCodeScope::~HostCodeScope()
{
    t_inConsoleCode = m_previous;
}

void EnterConsoleCode()
{
    t_inConsoleCode = true;
}

void AddEndOfRunHook(void (*hook)())
{
    HostCodeScope host;
    State().endOfRunHooks.push_back(hook);
}

void EndRun(int status, const char* message)
{
    RunEndOfRunHooks();
    if (message != nullptr)
    {
        std::fprintf(stderr, "%s\n", message);
    }
    std::fflush(nullptr);  // what the game wrote to host files is kept
    // A panic stops the program half-way: what it held then tells nothing.
    const int endStatus = status == 0 ? CheckedStatus(status) : status;
    // Like the console's power switch: nothing more of the program runs, static destructors included.
    _exit(endStatus);
}

void SetPendingExitStatus(int status)
{
    RunState& state = State();
    if (state.pendingStatus == 0)
    {
        std::atexit(FinishRun);  // nuxhost has one already; running it twice does no harm
    }
    state.pendingStatus = status;
}

void FinishRun()
{
    RunEndOfRunHooks();
    std::fflush(nullptr);
    if (State().pendingStatus != 0)
    {
        _exit(CheckedStatus(State().pendingStatus));  // past the leak checker's own exit handler
    }
}

}  // namespace platform
