/*
 * Feeds the profiler start and stop times in seconds, or moves the platform clock by ticks, and
 * checks the statistics it derives per sampling period. A measurement counts once
 * StartSamplingPeriod has closed its period, so the expectations follow that call. The time mark
 * is checked against the same clock.
 */
#include "NUX_Profiler.h"

#include "NUX_TimeMark.h"

#include "OSTime.h"
#include "PlatformControl.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(Profiler, StatisticsOverThreePeriods)
{
    nuxProfiler profiler(5);
    float now = 10.0f;
    // Task 2 runs for 1, 2 and 3 ms in successive periods: the last and the maximum are 3 ms, the
    // minimum 1 ms and the average 6 / 3 = 2 ms.
    for (const float milliseconds : {1.0f, 2.0f, 3.0f})
    {
        profiler.StartTask(2, now);
        profiler.StopTask(2, now + milliseconds / 1000.0f);
        now += 1.0f;
        profiler.StartSamplingPeriod();
    }

    EXPECT_NEAR(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Last), 0.003f, 1e-6f);
    EXPECT_NEAR(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Minimum), 0.001f, 1e-6f);
    EXPECT_NEAR(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Maximum), 0.003f, 1e-6f);
    EXPECT_NEAR(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Average), 0.002f, 1e-6f);
    EXPECT_EQ(profiler.GetTaskProfile(2, static_cast<nuxProfiler::ProfileType>(7)), 0.0f);

    // A task that never ran: periods of 0.
    EXPECT_EQ(profiler.GetTaskProfile(4, nuxProfiler::ProfileType_Minimum), 0.0f);

    profiler.Reset();
    // FLT_MAX is where a running minimum starts, so that a first period can lie below it. The
    // average over no periods is 0, not a division by zero.
    EXPECT_EQ(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Minimum), FLT_MAX);
    EXPECT_EQ(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Average), 0.0f);
}

TEST(Profiler, RecentAverageMovesByTheWeighting)
{
    nuxProfiler profiler(1);
    profiler.StartTask(0, 0.0f);
    profiler.StopTask(0, 1.0f);
    profiler.StartSamplingPeriod();
    // The recent average starts at 0 and keeps exp(-1/20) of its old value, so a period of 1 s
    // brings it to about 0.0488.
    const double weight = 1.0 - std::exp(-1.0 / 20.0);
    EXPECT_NEAR(profiler.GetTaskProfile(0, nuxProfiler::ProfileType_Recent), weight, 1e-6);
    EXPECT_NEAR(weight, 0.0488, 1e-4);

    profiler.SetRecentProfileWeighting(1.0f);
    profiler.StartSamplingPeriod();  // a period of 0
    // At a weighting of 1 the old value keeps exp(-1), about 0.368, and the empty period adds
    // nothing: 0.0488 falls to about 0.018.
    EXPECT_NEAR(profiler.GetTaskProfile(0, nuxProfiler::ProfileType_Recent), weight * std::exp(-1.0), 1e-6);
}

TEST(Profiler, ATaskAcrossTheTickCounterWrapCountsItsTrueTime)
{
    // The time in seconds at which a 32-bit tick count returns to 0. Starting 0.25 s before it and
    // stopping 0.5 s after it makes 0.75 s, although the stop time is the smaller number.
    const float wrap = 4294967296.0f / OSTimerClock;
    nuxProfiler profiler(1);
    profiler.StartTask(0, wrap - 0.25f);
    profiler.StopTask(0, 0.5f);
    profiler.StartSamplingPeriod();
    EXPECT_NEAR(profiler.GetTaskProfile(0, nuxProfiler::ProfileType_Last), 0.75f, 1e-4f);
}

TEST(Profiler, ARunningTaskStopsWithThePeriod)
{
    nuxProfiler profiler(2);
    profiler.SwitchToTask(1);
    platform::AdvanceTime(OSTimerClock / 4);
    // No StopTask is called: the new period itself ends task 1 after its quarter second and leaves
    // no task current, so the following quarter second counts for nothing.
    profiler.StartSamplingPeriod();
    EXPECT_EQ(profiler.GetCurrentTask(), -1);
    EXPECT_NEAR(profiler.GetTaskProfile(1, nuxProfiler::ProfileType_Last), 0.25f, 1e-3f);

    platform::AdvanceTime(OSTimerClock / 4);
    profiler.StartSamplingPeriod();
    EXPECT_EQ(profiler.GetTaskProfile(1, nuxProfiler::ProfileType_Last), 0.0f);
}

TEST(TimeMark, MicrosecondsAreExactBelowTheWrap)
{
    const nuxTimeMark mark;
    platform::AdvanceTime(uint64_t{OSTimerClock} * 100);  // the product with 8 needs more than 32 bits
    EXPECT_EQ(mark.MicrosPast(), 100'000'000u);
    EXPECT_FLOAT_EQ(mark.SecondsPast(), 100.0f);

    nuxTimeMark restamped;
    platform::AdvanceTime(OSTimerClock / 1000 * 3);
    // Set moves the mark to now, so the 3 ms that have already passed drop out of the result.
    restamped.Set();
    platform::AdvanceTime(324);  // 8 microseconds of ticks
    EXPECT_EQ(restamped.MicrosPast(), 8u);
}
