/*
 * Keeps frame counters and timer names in two lists, reached through one static instance.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "NUX_String.h"

/// The library's frame timers: two counters and their names.
class olPerformanceManager
{
public:
    static void Startup();
    static void Shutdown();

    const std::vector<uint32_t>& Counters() const { return m_counters; }
    const std::vector<nuxString>& TimerNames() const { return m_timerNames; }

    // Constant-initialised, so its starting value is set before any static constructor runs.
    static constinit olPerformanceManager* s_instance;

private:
    std::vector<uint32_t> m_counters;
    std::vector<nuxString> m_timerNames;
};
