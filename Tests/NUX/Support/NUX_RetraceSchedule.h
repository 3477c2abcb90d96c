#pragma once

#include <cstdint>

/// Runs actions (open the cover, press the reset button, ...) at chosen retraces while the code under test waits.
/// One retrace hook of the stand-in serves every schedule; it does nothing while no schedule lives.
class nuxRetraceSchedule
{
public:
    nuxRetraceSchedule();
    ~nuxRetraceSchedule();

    nuxRetraceSchedule(const nuxRetraceSchedule&) = delete;
    nuxRetraceSchedule& operator=(const nuxRetraceSchedule&) = delete;

    /// Runs `action` after the `retraces`-th retrace from now.
    void At(uint32_t retraces, void (*action)());
};
