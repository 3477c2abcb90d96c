/*
 * Measures how long tasks run, with at most one task current at a time. SwitchToTask adds the
 * outgoing task's time to its accumulator, and StartSamplingPeriod turns the accumulators into the
 * last, minimum, maximum, average and recent figures that GetTaskProfile returns. Those figures
 * therefore change only when a period is closed or Reset is called.
 */
#include "NUX_Profiler.h"

#include "OSTime.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr float c_defaultRecentPeriods = 20.0f;
constexpr float c_tickPeriodWrap = 4294967296.0f / OSTimerClock;  // seconds until the tick counter wraps

// The last weighting computed, shared by every profiler: most ask for the same one.
constinit float s_lastRecentPeriods = -1.0f;
// Belongs to s_lastRecentPeriods and must change with it.
constinit float s_lastRecentWeight = 0.0f;
}  // namespace

constinit nuxTime* nuxTime::s_instance = nullptr;

nuxProfiler::nuxProfiler(int taskCount)
    : m_tasks(taskCount > c_localTaskCount ? new Task[static_cast<size_t>(taskCount)] : m_localTasks),
      m_taskCount(taskCount)
{
    SetRecentProfileWeighting(c_defaultRecentPeriods);
    Reset();
}

nuxProfiler::~nuxProfiler()
{
    if (m_tasks != m_localTasks)
    {
        delete[] m_tasks;
    }
}

void nuxProfiler::Reset()
{
    for (int task = 0; task < m_taskCount; ++task)
    {
        Task& record = m_tasks[task];
        // The start time survives the clearing, so a task that is running during a Reset is still
        // measured from its real start. Callback and threshold are cleared with the rest.
        const float start = record.m_start;
        record = Task{};
        record.m_minimum = FLT_MAX;
        record.m_start = start;
    }
}

float nuxProfiler::GetCurrentTime()
{
    return static_cast<float>(OSGetTick()) / static_cast<float>(OSTimerClock);
}

void nuxProfiler::SwitchToTask(int task)
{
    // One reading ends the old task and starts the new, so no time is lost between them. A task of
    // -1 means none.
    const float now = GetCurrentTime();
    if (m_currentTask != -1)
    {
        StopTask(m_currentTask, now);
    }
    if (task != -1)
    {
        StartTask(task, now);
    }
    m_currentTask = task;
}

void nuxProfiler::StartTask(int task, float now)
{
    m_tasks[task].m_start = now;
}

void nuxProfiler::StopTask(int task, float now)
{
    Task& record = m_tasks[task];
    float elapsed = now - record.m_start;
    // With a wrap at W seconds, a start of W - 1 and a now of 2 give 3 - W, which the correction
    // turns into 3.
    if (now < record.m_start)
    {
        elapsed += c_tickPeriodWrap;  // the tick counter wrapped while the task ran
    }
    record.m_accumulator += elapsed;
}

void nuxProfiler::StartSamplingPeriod()
{
    // Banks the running task's time before the figures are taken. No task is current afterwards,
    // so the caller must switch to one again.
    if (m_currentTask != -1)
    {
        SwitchToTask(-1);
    }

    for (int task = 0; task < m_taskCount; ++task)
    {
        Task& record = m_tasks[task];
        record.m_last = record.m_accumulator;
        record.m_total += record.m_last;
        record.m_periods += 1;
        record.m_average = record.m_total / static_cast<float>(record.m_periods);
        // Moves a fraction of the way to the newest value: at a weight of 0.25, a recent value of
        // 4 and a last of 8 give 5.
        record.m_recent = record.m_recent + m_recentWeight * (record.m_last - record.m_recent);
        record.m_minimum = record.m_last < record.m_minimum ? record.m_last : record.m_minimum;
        record.m_maximum = record.m_last > record.m_maximum ? record.m_last : record.m_maximum;
        if (record.m_callback != nullptr && record.m_last > record.m_threshold)
        {
            record.m_callback(this, task, record.m_last);
        }
        record.m_accumulator = 0.0f;
    }
}

float nuxProfiler::GetTaskProfile(int task, ProfileType type) const
{
    const Task& record = m_tasks[task];
    switch (type)
    {
    case ProfileType_Last:
        return record.m_last;
    case ProfileType_Minimum:
        return record.m_minimum;
    case ProfileType_Maximum:
        return record.m_maximum;
    case ProfileType_Average:
        return record.m_average;
    case ProfileType_Recent:
        return record.m_recent;
    }
    return 0.0f;
}

void nuxProfiler::SetRecentProfileWeighting(float periods)
{
    if (periods != s_lastRecentPeriods)
    {
        s_lastRecentPeriods = periods;
        // 20 periods give a weight of about 0.049; more periods give a smaller weight and a
        // steadier figure.
        s_lastRecentWeight = 1.0f - std::exp(-1.0f / periods);
    }
    m_recentWeight = s_lastRecentWeight;
}

nuxTime::nuxTime() : nuxProfiler(1)
{
    s_instance = this;
}

nuxTime::~nuxTime()
{
    s_instance = nullptr;
}
