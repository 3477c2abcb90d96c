/*
 * Holds the switches, counters and targets for performance work in global arrays, along with the
 * profiler. Startup puts them in their initial state, and SetSwitch changes single switches
 * afterwards.
 */
#include "ZL_PerformanceManager.h"

namespace zlPerformanceManagerInternal
{
// Until Startup runs, every switch reads as off and every name is null.
constinit uint8_t g_performanceSwitchArray[zlPerformanceSwitch_Count] = {};
constinit const char* g_performanceSwitchNameArray[zlPerformanceSwitch_Count] = {};
constinit float g_performanceCounterArray[c_counterCount] = {};
constinit float g_performanceTargetArray[c_targetCount] = {};
constinit int g_processorCounter = 0;
constinit ClockFunction g_performanceCounterFunctionPtr = nullptr;
}  // namespace zlPerformanceManagerInternal

using namespace zlPerformanceManagerInternal;

namespace
{
// Indexed by zlPerformanceSwitch, so the order must follow the enumeration; a missing string at
// the end would leave a null name without a compile error.
constexpr const char* c_switchNames[zlPerformanceSwitch_Count] = {
    "SceneDisplayRender",
    "DisplayListRender",
    "SceneNodeUnclippedRender",
    "SceneNodeClippedRender",
    "TriangleUnclippedRender",
    "TriangleClippedRender",
    "OptimisedUnclippedPipeline",
    "VertexPipelineExecute",
    "PushBufferExecute",
    "WaitForVerticalBlank",
    "TextureTransfer",
    "TextureGroupTransfer",
    "TextureRender",
    "StaticSceneNodeGroupEnable",
    "TimingTextRender",
    "TimingGraphRender",
    "WireframeSceneNodeAxes",
    "WireframeSceneNodeTree",
    "WireframeBoundingVolume",
    "WireframeBoundingVolumeTree",
};

/// What debugging aids start switched off.
constexpr zlPerformanceSwitch c_switchesOffAtStartup[] = {
    zlPerformanceSwitch_TimingTextRender,
    zlPerformanceSwitch_WireframeSceneNodeAxes,
    zlPerformanceSwitch_WireframeSceneNodeTree,
    zlPerformanceSwitch_WireframeBoundingVolume,
    zlPerformanceSwitch_WireframeBoundingVolumeTree,
};

constexpr float c_targetFrameRate = 30.0f;
constexpr int c_profilerTaskCount = 3;
}  // namespace

// Creates the profiler on first use, so it doesn't depend on Startup: the system code already asks
// for it during static initialisation.
nuxProfiler& zlPerformanceManager::GetProfiler()
{
    if (s_profiler == nullptr)
    {
        s_profiler = new nuxProfiler(c_profilerTaskCount);
    }
    return *s_profiler;
}

// Returns everything to its defaults, discarding earlier SetSwitch calls. All switches are turned
// on first and the debugging aids then turned off, so a new switch starts on unless it is listed
// among those.
void zlPerformanceManager::Startup()
{
    for (float& counter : g_performanceCounterArray)
    {
        counter = 0.0f;
    }
    g_performanceTargetArray[0] = c_targetFrameRate;
    g_performanceTargetArray[1] = 0.0f;
    for (int index = 0; index < zlPerformanceSwitch_Count; ++index)
    {
        g_performanceSwitchArray[index] = 1;
        g_performanceSwitchNameArray[index] = c_switchNames[index];
    }
    for (zlPerformanceSwitch off : c_switchesOffAtStartup)
    {
        g_performanceSwitchArray[off] = 0;
    }
    g_processorCounter = 1;
    g_performanceCounterFunctionPtr = &nuxProcessor::GetClock;
}

void zlPerformanceManager::Shutdown() {}

void zlPerformanceManager::SetSwitch(zlPerformanceSwitch performanceSwitch, bool on)
{
    // An out-of-range value is ignored, which keeps the write inside the array.
    if (performanceSwitch >= 0 && performanceSwitch < zlPerformanceSwitch_Count)
    {
        g_performanceSwitchArray[performanceSwitch] = on ? 1 : 0;
    }
}

int zlPerformanceManager::GetProcessorCounter()
{
    return g_processorCounter;
}
