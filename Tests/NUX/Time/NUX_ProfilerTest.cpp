#include "NUX_Profiler.h"

#include "OSTime.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(Profiler, StatisticsOverThreePeriods)
{
    nuxProfiler profiler(5);
    float now = 10.0f;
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
    EXPECT_EQ(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Minimum), FLT_MAX);
    EXPECT_EQ(profiler.GetTaskProfile(2, nuxProfiler::ProfileType_Average), 0.0f);
}

TEST(Profiler, RecentAverageMovesByTheWeighting)
{
    nuxProfiler profiler(1);
    profiler.StartTask(0, 0.0f);
    profiler.StopTask(0, 1.0f);
    profiler.StartSamplingPeriod();
    const double weight = 1.0 - std::exp(-1.0 / 20.0);
    EXPECT_NEAR(profiler.GetTaskProfile(0, nuxProfiler::ProfileType_Recent), weight, 1e-6);
    EXPECT_NEAR(weight, 0.0488, 1e-4);

    profiler.SetRecentProfileWeighting(1.0f);
    profiler.StartSamplingPeriod();  // a period of 0
    EXPECT_NEAR(profiler.GetTaskProfile(0, nuxProfiler::ProfileType_Recent), weight * std::exp(-1.0), 1e-6);
}

TEST(Profiler, ATaskAcrossTheTickCounterWrapCountsItsTrueTime)
{
    const float wrap = 4294967296.0f / OSTimerClock;
    nuxProfiler profiler(1);
    profiler.StartTask(0, wrap - 0.25f);
    profiler.StopTask(0, 0.5f);
    profiler.StartSamplingPeriod();
    EXPECT_NEAR(profiler.GetTaskProfile(0, nuxProfiler::ProfileType_Last), 0.75f, 1e-4f);
}
