/*
 * Measures CPU tasks and graphics processor counters and draws them as horizontal bars. Start
 * stamps a tick and Stop adds the elapsed time to the task's total, which DrawGraph turns into a
 * bar width and then clears. GraphicsStart and GraphicsStop bracket the graphics work and step
 * through three hardware metrics, one per pair of calls. Both kinds of bar share one scale, the
 * pixels that stand for one display field.
 */
#include "ZL_PerformanceGameCube.h"

#include "GX.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_RenderDeviceExtension.h"
#include "ZL_RenderDevice_GameCube.h"

#include <algorithm>

constinit zlPerformanceGameCube* g_perfCounter = nullptr;

namespace
{

constexpr float s_GPClocksPerMilliSecond = 162000.0f;
constexpr float c_microsecondsPerSecond = 1000000.0f;
constexpr float c_microsecondsPerMillisecond = 1000.0f;
constexpr int c_graphLeft = 20;
constexpr int c_graphTop = 380;
constexpr int c_rowSpacing = 8;
constexpr int c_barHeight = 5;
constexpr float c_minimumBarWidth = 4.0f;
constexpr int c_markerWidth = 2;
constexpr int c_rowCount = 8;
constexpr uint32_t c_noMetric = GX_PERF0_NONE;
constexpr uint32_t c_metricSelections[zlPerformanceGameCube::c_metricCount] = {3, 4, 5};

// Packs as alpha, red, green, blue from the top byte down: c_Red becomes 0xFFFF0000.
uint32_t Packed(const GXColor& colour)
{
    return (static_cast<uint32_t>(colour.a) << 24) | (static_cast<uint32_t>(colour.r) << 16) |
           (static_cast<uint32_t>(colour.g) << 8) | colour.b;
}

constexpr GXColor c_Red{0xFF, 0x00, 0x00, 0xFF};
constexpr GXColor c_Transparent{0x00, 0x00, 0x00, 0x00};
constexpr GXColor c_taskColours[zlPerformanceGameCube::c_taskCount] = {
    c_Red, c_Blue, c_Yellow, c_Green, c_Red, c_Blue, c_Yellow, c_Magenta, c_Green, c_Transparent, c_Transparent};
constexpr int c_taskRows[zlPerformanceGameCube::c_taskCount] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 0, 0};

}  // namespace

zlPerformanceGameCube::zlPerformanceGameCube(zlRenderDevice_GameCube* device)
    : m_device(device), m_metricSelection(c_noMetric)
{
    m_consoleText = device->CreateExtension(zlRenderDeviceExtensionID_ConsoleText);
    m_displayMode = device->GetDisplayModeInfo(0);
    // At 60 Hz a field lasts 16.67 ms; on a 640-pixel screen it is drawn 213.3 pixels wide, so
    // three fields span the width.
    m_millisecondsPerField = 1000.0f / m_displayMode.refreshRate;
    m_pixelsPerField = static_cast<float>(m_displayMode.width) / 3.0f;
}

void zlPerformanceGameCube::Start(int task)
{
    if (IsTask(task))
    {
        m_startTick[task] = OSGetTick();
    }
}

void zlPerformanceGameCube::Stop(int task)
{
    if (!IsTask(task))
    {
        return;
    }
    const OSTick ticks = OSGetTick() - m_startTick[task];
    const float microseconds = static_cast<float>(ticks) * c_microsecondsPerSecond / static_cast<float>(OSTimerClock);
    // Adds rather than assigns, so a task run several times between two graphs shows its sum.
    m_milliseconds[task] += microseconds / c_microsecondsPerMillisecond;
}

float zlPerformanceGameCube::GetTaskMilliseconds(int task) const
{
    return IsTask(task) ? m_milliseconds[task] : 0.0f;
}

void zlPerformanceGameCube::GraphicsStart()
{
    GXSetGPMetric(static_cast<GXPerf0>(m_metricSelection), GX_PERF1_NONE);
    GXClearGPMetric();
}

void zlPerformanceGameCube::GraphicsStop()
{
    // The count read belongs to the metric chosen by the previous call, so results land one slot
    // late: selection 3 in slot 1, 4 in slot 2 and 5 in slot 0. DrawGraph's order of slots 0, 2, 1
    // therefore shows selections 5, 4, 3.
    GXReadGPMetric(&m_metricResults[m_metricIndex], &m_secondCounter);
    m_metricSelection = c_metricSelections[m_metricIndex];
    m_metricIndex = (m_metricIndex + 1) % c_metricCount;
    m_metricsValid = true;
}

void zlPerformanceGameCube::DrawGraph()
{
    const float fieldWidth = m_pixelsPerField;
    const float fieldTime = m_millisecondsPerField;
    int rowStart[c_rowCount];
    // Each row keeps its own pen position, so bars on one row are laid end to end.
    std::fill(std::begin(rowStart), std::end(rowStart), c_graphLeft);
    const int screenBottom = m_displayMode.height;
    for (int marker = 1; marker <= 2; ++marker)
    {
        m_device->RenderPerformanceBars(c_graphLeft + static_cast<int>(fieldWidth) * marker, c_graphTop, c_markerWidth,
                                        screenBottom - c_graphTop, Packed(c_Magenta));
    }
    int rowOffset = 0;
    if (m_metricsValid)
    {
        m_metricsValid = false;
        constexpr int c_metricOrder[c_metricCount] = {0, 2, 1};
        constexpr GXColor c_metricColours[c_metricCount] = {c_Green, c_Red, c_White};
        for (int bar = 0; bar < c_metricCount; ++bar)
        {
            // A count of 1,620,000 is 10 ms, which at 16.67 ms and 213.3 pixels per field gives a
            // bar 128 pixels wide.
            const float milliseconds =
                static_cast<float>(m_metricResults[c_metricOrder[bar]]) / s_GPClocksPerMilliSecond;
            const int width = static_cast<int>(std::max(c_minimumBarWidth, fieldWidth * (milliseconds / fieldTime)));
            m_device->RenderPerformanceBars(rowStart[0], c_graphTop, width, c_barHeight, Packed(c_metricColours[bar]));
            rowStart[0] += width;
        }
        // The metric bars take row 0, so the task rows move down by one; the highest is then 3 + 1
        // = 4, within the eight rows.
        rowOffset = 1;
    }
    for (int task = 0; task < c_taskCount; ++task)
    {
        if (m_milliseconds[task] <= 0.0f)
        {
            continue;
        }
        const int row = c_taskRows[task] + rowOffset;
        const int width = static_cast<int>(std::max(c_minimumBarWidth, fieldWidth * m_milliseconds[task] / fieldTime));
        m_device->RenderPerformanceBars(rowStart[row], c_graphTop + row * c_rowSpacing, width, c_barHeight,
                                        Packed(c_taskColours[task]));
        rowStart[row] += width;
        // Cleared only once drawn, so while the graph is off the totals keep growing and the first
        // graph shows all of it.
        m_milliseconds[task] = 0.0f;
    }
}
