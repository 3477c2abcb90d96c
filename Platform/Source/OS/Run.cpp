#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "ConsoleLibrary.h"
#include "PlatformControl.h"
#include "StandIn.h"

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
    // Like the console's power switch: nothing more of the program runs, static destructors included.
    _exit(status);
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
        _exit(State().pendingStatus);
    }
}

}  // namespace platform
