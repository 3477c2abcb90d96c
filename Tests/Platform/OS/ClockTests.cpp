/*
 * Checks the simulated clock: the retrace rate, the callback, yielding, the calendar and pacing
 * against real time. Time here moves when a test waits, yields or advances it, which is why tick
 * differences can be compared exactly. Clock, options, callback and interrupt state are shared by
 * the whole process, so tests that change options, callback or pacing put them back, and many
 * first wait for a retrace to start from a known point.
 */
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

#include "OS.h"
#include "PlatformControl.h"
#include "VI.h"

namespace
{

uint32_t g_callbackRetrace = 0;
int g_callbackCount = 0;

void CountRetrace(uint32_t retraceCount)
{
    g_callbackRetrace = retraceCount;
    ++g_callbackCount;
}

}  // namespace

TEST(Clock, RetracesComeSixtyTimesASecondAndOnlyWhileWaiting)
{
    VIInit();
    // Lands on a retrace, so that the next wait spans one whole period.
    VIWaitForRetrace();
    const OSTick start = OSGetTick();
    const uint32_t retraces = VIGetRetraceCount();
    VIWaitForRetrace();
    EXPECT_EQ(OSGetTick() - start, OSTimerClock / 60);
    EXPECT_EQ(VIGetRetraceCount(), retraces + 1);

    // Nothing moves between waits.
    EXPECT_EQ(OSGetTick(), OSGetTick());
    EXPECT_EQ(VIGetRetraceCount(), retraces + 1);
}

TEST(Clock, PalRetracesComeFiftyTimesASecond)
{
    platform::Options options = platform::GetOptions();
    const platform::Options saved = options;
    options.tvFormat = VITvFormat_Pal;
    platform::SetOptions(options);
    // Two waits are needed, as the period already under way still has the old length.
    VIWaitForRetrace();  // the retrace after this one is the first at the PAL rate
    VIWaitForRetrace();
    const OSTick start = OSGetTick();
    VIWaitForRetrace();
    EXPECT_EQ(OSGetTick() - start, OSTimerClock / 50);
    EXPECT_EQ(VIGetTvFormat(), VITvFormat_Pal);
    platform::SetOptions(saved);
    VIWaitForRetrace();
}

TEST(Clock, PostRetraceCallbackGetsTheCountButNeverWhileInterruptsAreDisabled)
{
    VIInit();
    // The earlier callback is kept and put back at the end, so later tests do not count into these
    // globals.
    const VIRetraceCallback previous = VISetPostRetraceCallback(CountRetrace);
    VIWaitForRetrace();
    EXPECT_EQ(g_callbackRetrace, VIGetRetraceCount());

    // The wait above already ran the callback, so the count starts again from zero.
    g_callbackCount = 0;
    const bool enabled = OSDisableInterrupts();
    EXPECT_TRUE(enabled);
    // A tenth of a second at 60 retraces a second makes 6 fall due; they are held back, not lost,
    // while interrupts are disabled.
    platform::AdvanceTime(OSTimerClock / 10);  // six retraces' time
    OSYieldThread();
    EXPECT_EQ(g_callbackCount, 0);
    OSRestoreInterrupts(enabled);
    OSYieldThread();  // the retraces that fell due run now
    EXPECT_EQ(g_callbackCount, 6);
    VISetPostRetraceCallback(previous);
}

TEST(Clock, WaitingForARetraceWithInterruptsDisabledStops)
{
    // Run in a child process, as the wait is expected to end the program with code 1.
    EXPECT_EXIT(
        {
            OSDisableInterrupts();
            VIWaitForRetrace();
        },
        testing::ExitedWithCode(1), "interrupts are disabled");
}

TEST(Clock, YieldLetsTimePassUpToTheNextInterrupt)
{
    VIWaitForRetrace();
    const uint32_t retraces = VIGetRetraceCount();
    int turns = 0;
    while (VIGetRetraceCount() == retraces)
    {
        OSYieldThread();
        ++turns;
    }
    // A turn is at most a millisecond, and a retrace 16.7 ms away.
    EXPECT_EQ(turns, 17);
}

TEST(Clock, CalendarAgreesWithTheHostCalendar)
{
    // Seconds from 2000-01-01 to some times the host converts too.
    const int64_t cases[] = {0, 59, 86'399, 86'400 * 59, 86'400 * 60, 86'400 * 366, 123'456'789, 1'000'000'000};
    // Unix time of 2000-01-01 00:00 UTC, which moves the console's count onto the host's. Among
    // the cases, day 59 is 29 February 2000, day 60 is 1 March and day 366 is 1 January 2001.
    constexpr time_t c_year2000 = 946'684'800;
    for (const int64_t seconds : cases)
    {
        OSCalendarTime calendar;
        // 123 ms and 46 us: 4,981,500 and 1,863 ticks.
        OSTicksToCalendarTime(seconds * OSTimerClock + 4'981'500 + 1'863, &calendar);
        const time_t hostTime = c_year2000 + static_cast<time_t>(seconds);
        std::tm host{};
        gmtime_r(&hostTime, &host);
        EXPECT_EQ(calendar.year, host.tm_year + 1900) << seconds;
        EXPECT_EQ(calendar.mon, host.tm_mon) << seconds;
        EXPECT_EQ(calendar.mday, host.tm_mday) << seconds;
        EXPECT_EQ(calendar.hour, host.tm_hour) << seconds;
        EXPECT_EQ(calendar.min, host.tm_min) << seconds;
        EXPECT_EQ(calendar.sec, host.tm_sec) << seconds;
        EXPECT_EQ(calendar.wday, host.tm_wday) << seconds;
        EXPECT_EQ(calendar.yday, host.tm_yday) << seconds;
        EXPECT_EQ(calendar.msec, 123);
        EXPECT_EQ(calendar.usec, 46);
    }
}

TEST(Clock, TimeStartsOnTheFirstOfJanuary2002AndFollowsTheTicks)
{
    OSCalendarTime calendar;
    // Taking off the ticks run so far gives the time at tick zero, whatever tests ran before.
    OSTicksToCalendarTime(OSGetTime() - static_cast<OSTime>(platform::GetTicks()), &calendar);
    EXPECT_EQ(calendar.year, 2002);
    EXPECT_EQ(calendar.mon, 0);
    EXPECT_EQ(calendar.mday, 1);

    const OSTime time = OSGetTime();
    const OSTick tick = OSGetTick();
    VIWaitForRetrace();
    EXPECT_EQ(OSGetTime() - time, static_cast<OSTime>(OSGetTick() - tick));
}

TEST(Clock, PacedRetracesKeepToRealTime)
{
    // Waits before pacing is turned on, so the three timed retraces are whole periods.
    VIWaitForRetrace();
    platform::SetRealTimePacing(true);
    const auto start = std::chrono::steady_clock::now();
    platform::AdvanceRetraces(3);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    platform::SetRealTimePacing(false);
    EXPECT_GE(elapsed, std::chrono::milliseconds(49));  // three sixtieths of a second, less rounding
}
