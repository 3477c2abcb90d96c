/*
 * Drives the retraces from a clock timer that sets itself again each time it fires. A retrace
 * counts up, takes over flushed settings, then runs the script, the hooks and the program's
 * callback, in that order. Setters write the pending settings and getters read the shown ones.
 * Waiting runs the clock until the count moves, so it needs interrupts enabled.
 */
#include <vector>

#include "Clock.h"
#include "GX.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"
#include "VI.h"

// The video interface's timing. Settings given between flushes take effect together at the retrace
// after the flush, as on the console.

namespace
{

constexpr uint32_t c_fieldsPerSecondNtsc = 60;
constexpr uint32_t c_fieldsPerSecondPal = 50;

struct Settings
{
    void* frameBuffer = nullptr;
    bool black = true;  // the console starts with the picture off
    // Only the pointer is kept, so the mode object must outlive its use here.
    const GXRenderModeObj* mode = nullptr;
};

// The time from one retrace to the next, by the television format now set.
uint64_t RetracePeriod()
{
    const bool pal = platform::GetOptions().tvFormat == VITvFormat_Pal;
    return OSTimerClock / (pal ? c_fieldsPerSecondPal : c_fieldsPerSecondNtsc);
}

struct VideoState
{
    uint64_t nextRetrace = 0;
    uint32_t retraceCount = 0;
    VIRetraceCallback postRetrace = nullptr;
    Settings pending;
    Settings shown;
    bool flushed = false;
    std::vector<void (*)(uint32_t)> hooks;
};

// Made on first use and never freed, so it stays valid while the program shuts down.
VideoState& State()
{
    static VideoState* state = [] {
        platform::HostCodeScope host;
        return new VideoState();
    }();
    return *state;
}

void Retrace(void*)
{
    VideoState& state = State();
    // Counted from the last due time, not from now, so a retrace handled late does not delay the
    // ones after it.
    state.nextRetrace += RetracePeriod();
    platform::clock::Schedule(state.nextRetrace, Retrace, nullptr);

    ++state.retraceCount;
    if (state.flushed)
    {
        // A copy: pending keeps its values, so a later flush that changes one setting carries the
        // others along.
        state.shown = state.pending;
        state.flushed = false;
    }
    // Runs after the settings change, so the script finds the new frame buffer shown.
    platform::RunScriptAt(state.retraceCount);
    for (void (*hook)(uint32_t) : state.hooks)
    {
        // The scope ends with each hook, so the callback below runs in the mode the retrace came
        // in.
        platform::HostCodeScope host;
        hook(state.retraceCount);
    }
    if (state.postRetrace != nullptr)
    {
        state.postRetrace(state.retraceCount);
    }
    const auto& frames = platform::GetOptions().frames;
    // With a limit of 3, the run ends at the third retrace, after its callback.
    if (frames && state.retraceCount >= *frames)
    {
        platform::EndRun(0, nullptr);
    }
}

}  // namespace

namespace platform
{

void StartVideoTiming()
{
    VideoState& state = State();
    state.nextRetrace = clock::Now() + RetracePeriod();
    clock::Schedule(state.nextRetrace, Retrace, nullptr);
}

void AdvanceRetraces(uint32_t count)
{
    for (uint32_t retrace = 0; retrace < count; ++retrace)
    {
        VIWaitForRetrace();
    }
}

void* GetShownFrameBuffer()
{
    return State().shown.frameBuffer;
}

const GXRenderModeObj* GetRenderMode()
{
    return State().shown.mode;
}

// The size is 0 until a mode has been configured and flushed and a retrace has passed.
uint32_t GetShownFrameBufferSize()
{
    const GXRenderModeObj* mode = State().shown.mode;
    if (mode == nullptr)
    {
        return 0;
    }
    constexpr uint32_t pixelBytes = 2;
    constexpr uint32_t lineAlignment = 16;
    // Rounds up to whole groups of 16 pixels: 640 stays 640, 650 becomes 656.
    const uint32_t width = (mode->fbWidth + lineAlignment - 1) / lineAlignment * lineAlignment;
    return width * mode->xfbHeight * pixelBytes;
}

bool IsBlack()
{
    return State().shown.black;
}

void AddRetraceHook(void (*hook)(uint32_t retraceCount))
{
    HostCodeScope host;
    State().hooks.push_back(hook);
}

}  // namespace platform

void VIInit()
{
    platform::EnsureStarted();
}

void VIConfigure(const GXRenderModeObj* mode)
{
    platform::LogCall("VIConfigure()");
    State().pending.mode = mode;
}

void VIFlush()
{
    platform::LogCall("VIFlush()");
    State().flushed = true;
}

void VIWaitForRetrace()
{
    platform::LogCall("VIWaitForRetrace()");
    platform::EnsureStarted();
    if (!platform::clock::InterruptsEnabled())
    {
        OSPanic("VI", __LINE__, "VIWaitForRetrace(): interrupts are disabled, so no retrace can come\n");
    }
    VideoState& state = State();
    const uint32_t count = state.retraceCount;
    // Another timer may fall due first, so one turn need not bring the retrace.
    while (state.retraceCount == count)
    {
        platform::clock::RunToNextTimer(RetracePeriod());
    }
}

void VISetNextFrameBuffer(void* frameBuffer)
{
    platform::LogCall("VISetNextFrameBuffer()");
    State().pending.frameBuffer = frameBuffer;
}

void VISetBlack(bool black)
{
    platform::LogCall("VISetBlack(%s)", black ? "true" : "false");
    State().pending.black = black;
}

VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback)
{
    platform::LogCall("VISetPostRetraceCallback(%s)", callback == nullptr ? "null" : "callback");
    VideoState& state = State();
    const VIRetraceCallback previous = state.postRetrace;
    state.postRetrace = callback;
    return previous;
}

uint32_t VIGetRetraceCount()
{
    platform::EnsureStarted();
    return State().retraceCount;
}

uint32_t VIGetNextField()
{
    // The parity is that of the coming retrace: at count 0 it is 1, the upper field; at count 1 it
    // is 2, the lower.
    return (State().retraceCount + 1) % 2 == 0 ? VIField_Lower : VIField_Upper;
}

uint32_t VIGetTvFormat()
{
    return platform::GetOptions().tvFormat;
}
