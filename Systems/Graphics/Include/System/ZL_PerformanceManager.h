#pragma once

#include "NUX_Profiler.h"

#include <cstdint>

/// The switches that turn features of the engine off, read directly by the parts they govern.
enum zlPerformanceSwitch : int32_t
{
    zlPerformanceSwitch_SceneDisplayRender = 0,
    zlPerformanceSwitch_DisplayListRender = 1,
    zlPerformanceSwitch_SceneNodeUnclippedRender = 2,
    zlPerformanceSwitch_SceneNodeClippedRender = 3,
    zlPerformanceSwitch_TriangleUnclippedRender = 4,
    zlPerformanceSwitch_TriangleClippedRender = 5,
    zlPerformanceSwitch_OptimisedUnclippedPipeline = 6,
    zlPerformanceSwitch_VertexPipelineExecute = 7,
    zlPerformanceSwitch_PushBufferExecute = 8,
    zlPerformanceSwitch_WaitForVerticalBlank = 9,
    zlPerformanceSwitch_TextureTransfer = 10,
    zlPerformanceSwitch_TextureGroupTransfer = 11,
    zlPerformanceSwitch_TextureRender = 12,
    zlPerformanceSwitch_StaticSceneNodeGroupEnable = 13,
    zlPerformanceSwitch_TimingTextRender = 14,
    zlPerformanceSwitch_TimingGraphRender = 15,
    zlPerformanceSwitch_WireframeSceneNodeAxes = 16,
    zlPerformanceSwitch_WireframeSceneNodeTree = 17,
    zlPerformanceSwitch_WireframeBoundingVolume = 18,
    zlPerformanceSwitch_WireframeBoundingVolumeTree = 19,
    zlPerformanceSwitch_Count = 20,
};

namespace zlPerformanceManagerInternal
{
inline constexpr int c_counterCount = 9;
inline constexpr int c_targetCount = 2;
using ClockFunction = int64_t (*)();

/// One byte a switch, non-zero on; all off until start-up.
extern uint8_t g_performanceSwitchArray[zlPerformanceSwitch_Count];
extern const char* g_performanceSwitchNameArray[zlPerformanceSwitch_Count];
extern float g_performanceCounterArray[c_counterCount];
extern float g_performanceTargetArray[c_targetCount];
extern int g_processorCounter;
extern ClockFunction g_performanceCounterFunctionPtr;
}  // namespace zlPerformanceManagerInternal

/// Named switches, counters, timing targets and the graphics profiler.
class zlPerformanceManager
{
public:
    /// Every switch on but the timing text and the four wireframe switches; counters 0, targets 30 and 0.
    static void Startup();
    static void Shutdown();

    static void SetSwitch(zlPerformanceSwitch performanceSwitch, bool on);
    static bool IsSwitchOn(zlPerformanceSwitch performanceSwitch)
    {
        return zlPerformanceManagerInternal::g_performanceSwitchArray[performanceSwitch] != 0;
    }
    static int GetProcessorCounter();

    /// The graphics profiler, made on first use. Tasks: 0 culling, 1 drawing, 2 the rest; the device starts a
    /// sampling period at every frame end.
    static nuxProfiler& GetProfiler();

    /// The profiler that GetProfiler makes; null until then. The graphics system's static initialiser makes it.
    static inline constinit nuxProfiler* s_profiler = nullptr;
};
