#pragma once

// The console's time base. The tick counter runs at a quarter of the bus clock and wraps after about 106 s;
// the time is 64 bits of the same ticks counted from the start of the year 2000.

#include <cstdint>

using OSTick = uint32_t;
using OSTime = int64_t;

inline constexpr uint32_t OSBusClock = 162'000'000;
inline constexpr uint32_t OSTimerClock = OSBusClock / 4;

/// A broken-down time. `mon` counts from 0 (January) and `wday` from 0 (Sunday); `yday` from 0.
struct OSCalendarTime
{
    int32_t sec = 0;   // 0 to 59
    int32_t min = 0;   // 0 to 59
    int32_t hour = 0;  // 0 to 23
    int32_t mday = 0;  // 1 to 31
    int32_t mon = 0;   // 0 to 11
    int32_t year = 0;  // e.g. 2001
    int32_t wday = 0;  // 0 to 6
    int32_t yday = 0;  // 0 to 365
    int32_t msec = 0;  // 0 to 999
    int32_t usec = 0;  // 0 to 999
};

extern "C"
{
    OSTick OSGetTick();
    OSTime OSGetTime();

    /// The calendar time of a time value (ticks since the start of 2000).
    void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* calendar);
}
