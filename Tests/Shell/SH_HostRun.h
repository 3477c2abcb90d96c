#pragma once

// Runs nuxhost as a separate program, the way a player starts it, and collects what it says.

#include <string>

struct HostRun
{
    int m_status = -1;
    std::string m_output;
};

/// Runs nuxhost on the disc folder, headless and for at most a few frames, and collects what it prints.
HostRun RunHost(const std::string& discFolder, const std::string& options = "");
