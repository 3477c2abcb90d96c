#pragma once

#include <cstdint>

/// Time spent in a fixed set of tasks, split by switching between them (one runs at a time) and turned into
/// statistics once per sampling period, typically a frame. Times are seconds of the console's time base.
class nuxProfiler
{
public:
    enum ProfileType
    {
        ProfileType_Last = 0,
        ProfileType_Minimum = 1,
        ProfileType_Maximum = 2,
        ProfileType_Average = 3,
        ProfileType_Recent = 4,
    };

    /// Called at the end of a period whose time exceeds the task's threshold.
    using Callback = void (*)(nuxProfiler* profiler, int task, float periodTime);

    struct Task
    {
        float m_last = 0.0f;
        float m_minimum = 0.0f;
        float m_maximum = 0.0f;
        float m_average = 0.0f;
        float m_recent = 0.0f;  // exponentially weighted average
        int m_periods = 0;
        float m_total = 0.0f;
        float m_start = 0.0f;
        float m_accumulator = 0.0f;  // time in the task during the current period
        Callback m_callback = nullptr;
        float m_threshold = 0.0f;
    };

    /// Up to four tasks are kept inside the object, more on the heap.
    explicit nuxProfiler(int taskCount);
    ~nuxProfiler();

    nuxProfiler(const nuxProfiler&) = delete;
    nuxProfiler& operator=(const nuxProfiler&) = delete;

    /// Clears every statistic and callback; minimum becomes FLT_MAX. Start times stay.
    void Reset();

    /// The console's tick counter in seconds.
    static float GetCurrentTime();

    /// Stops the running task, if any, and starts `task` unless it is -1.
    void SwitchToTask(int task);
    void StartTask(int task, float now);
    void StopTask(int task, float now);

    /// Ends the period: stops the running task and folds each task's time into its statistics.
    void StartSamplingPeriod();

    /// The statistic, in seconds (the period count for none of them); 0 for an unknown type.
    float GetTaskProfile(int task, ProfileType type) const;

    /// The recent average moves 1 - exp(-1 / periods) of the way towards each new period's time.
    void SetRecentProfileWeighting(float periods);

    int GetTaskCount() const { return m_taskCount; }
    int GetCurrentTask() const { return m_currentTask; }

    static constexpr int c_localTaskCount = 4;

private:
    Task* m_tasks = nullptr;
    int m_taskCount = 0;
    int m_currentTask = -1;
    float m_recentWeight = 0.0f;
    Task m_localTasks[c_localTaskCount];
};

/// A one-task profiler that makes itself known as `nuxTime::s_instance` while it lives.
class nuxTime : public nuxProfiler
{
public:
    nuxTime();
    ~nuxTime();

    static nuxTime* s_instance;
};

/// The processor's clock counter; 0 on this console.
class nuxProcessor
{
public:
    static int64_t GetClock() { return 0; }
};
