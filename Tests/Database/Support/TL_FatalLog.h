#pragma once

#include "NUX_FatalError.h"

#include <string>
#include <vector>

/// Collects the fatal errors reported while it lives, through the display hook.
class tlFatalLog
{
public:
    tlFatalLog()
    {
        Messages().clear();
        nuxDisplayFatalErrorSetCallback(Record);
    }
    ~tlFatalLog() { nuxDisplayFatalErrorSetCallback(nullptr); }

    tlFatalLog(const tlFatalLog&) = delete;
    tlFatalLog& operator=(const tlFatalLog&) = delete;

    /// The messages so far, which it then forgets.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(Messages());
        return taken;
    }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Record(const char* message) { Messages().emplace_back(message); }
};
