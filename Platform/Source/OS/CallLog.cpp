/*
 * Collects formatted call lines in one shared log while it is running. Starting clears old lines;
 * stopping keeps them until they are taken or logging starts again. Taking empties the log without
 * stopping it.
 */
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "PlatformControl.h"

namespace
{

// A run that logs and forgets to take the log keeps only the latest lines.
constexpr size_t c_maximumLines = 4096;

struct CallLog
{
    bool running = false;
    bool echo = false;
    std::vector<std::string> lines;
};

CallLog& Log()
{
    static CallLog* log = [] {
        platform::HostCodeScope host;
        return new CallLog();
    }();
    return *log;
}

}  // namespace

namespace platform
{

void StartCallLog(bool echoToStandardError)
{
    HostCodeScope host;
    Log().running = true;
    Log().echo = echoToStandardError;
    Log().lines.clear();
}

void StopCallLog()
{
    Log().running = false;
}

std::vector<std::string> TakeCallLog()
{
    HostCodeScope host;
    std::vector<std::string> lines;
    lines.swap(Log().lines);
    return lines;
}

void LogCall(const char* format, ...)
{
    CallLog& log = Log();
    if (!log.running)
    {
        return;
    }
    HostCodeScope host;
    // Longer lines are cut to 255 characters and the terminating null.
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (log.echo)
    {
        std::fprintf(stderr, "%s\n", line);
    }
    // A full log drops its oldest line first, so its size never passes c_maximumLines.
    if (log.lines.size() == c_maximumLines)
    {
        log.lines.erase(log.lines.begin());
    }
    log.lines.emplace_back(line);
}

}  // namespace platform
