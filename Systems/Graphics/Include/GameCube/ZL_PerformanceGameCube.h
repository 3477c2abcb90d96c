#pragma once

#include "OSTime.h"
#include "ZL_RenderDeviceTypes.h"

#include <cstdint>

class zlRenderDevice_GameCube;
class zlRenderDeviceExtension;

/// The console device's frame timer: milliseconds spent in each of eleven tasks, and the graphics processor's
/// metrics, drawn as bars under the picture. Tasks: 0 frame body, 1 between frames, 2 wait for drawing, 3 buffer
/// switch and copy, 4 geometry sets, 5 vertex and face sets, 6 primitives, 7 culling, 8 the graph; 9 and 10 are
/// free for the game.
class zlPerformanceGameCube
{
public:
    static constexpr int c_taskCount = 11;
    static constexpr int c_metricCount = 3;

    explicit zlPerformanceGameCube(zlRenderDevice_GameCube* device);

    void Start(int task);
    void Stop(int task);
    void GraphicsStart();
    void GraphicsStop();
    void DrawGraph();

    float GetTaskMilliseconds(int task) const;

private:
    static bool IsTask(int task) { return task >= 0 && task < c_taskCount; }

    OSTick m_startTick[c_taskCount] = {};
    float m_milliseconds[c_taskCount] = {};
    uint32_t m_metricResults[c_metricCount] = {};
    uint32_t m_secondCounter = 0;
    int32_t m_metricIndex = 0;
    bool m_metricsValid = false;
    zlRenderDevice_GameCube* m_device = nullptr;
    zlRenderDeviceExtension* m_consoleText = nullptr;
    zlDisplayModeInfo m_displayMode;
    float m_millisecondsPerField = 0.0f;
    float m_pixelsPerField = 0.0f;
    uint32_t m_metricSelection = 0;
};

/// The device's timer, null while there is no device.
extern zlPerformanceGameCube* g_perfCounter;
