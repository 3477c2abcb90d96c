#pragma once

// The video interface. Retraces come at the television format's field rate (NTSC and MPAL 60 a second,
// PAL 50); the post-retrace callback runs after each, on the main thread while it waits.

#include <cstdint>

struct GXRenderModeObj;

/// Television formats, as VIGetTvFormat gives them.
inline constexpr uint32_t VITvFormat_Ntsc = 0;
inline constexpr uint32_t VITvFormat_Pal = 1;
inline constexpr uint32_t VITvFormat_Mpal = 2;

/// Fields, as VIGetNextField gives them.
inline constexpr uint32_t VIField_Lower = 0;
inline constexpr uint32_t VIField_Upper = 1;

/// Runs after a retrace with the retrace count.
using VIRetraceCallback = void (*)(uint32_t retraceCount);

extern "C"
{
    void VIInit();

    /// Sets the video mode. Takes effect at the next VIFlush.
    void VIConfigure(const GXRenderModeObj* mode);

    /// Makes the settings given since the last flush take effect at the next retrace.
    void VIFlush();

    /// Waits for the next retrace; time passes and due callbacks run.
    void VIWaitForRetrace();

    /// The external frame buffer shown from the next flushed retrace on.
    void VISetNextFrameBuffer(void* frameBuffer);

    /// While black, the picture is not shown.
    void VISetBlack(bool black);

    /// Installs the post-retrace callback (null for none) and returns the previous one.
    VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback);

    /// Retraces since power-on.
    uint32_t VIGetRetraceCount();

    /// The field that the next retrace shows (VIField_...).
    uint32_t VIGetNextField();

    /// The television format (VITvFormat_...).
    uint32_t VIGetTvFormat();
}
