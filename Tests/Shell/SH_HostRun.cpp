/*
 * Runs the host through a shell, drains its merged output and errors until the pipe closes, and
 * turns the wait status into an exit code.
 */
#include "SH_HostRun.h"

#include <cstdio>
#include <sys/wait.h>

HostRun RunHost(const std::string& discFolder, const std::string& options)
{
    const std::string command =
        std::string(NUX_HOST_COMMAND) + " --headless --frames 30 " + options + " --disc '" + discFolder + "' 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (size_t count = std::fread(buffer, 1, sizeof(buffer), pipe))
    {
        run.m_output.append(buffer, count);
    }
    const int status = pclose(pipe);
    // A host ended by a signal has no exit code and counts as -1.
    run.m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
