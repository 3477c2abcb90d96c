#include <algorithm>
#include <vector>

#include "AI.h"
#include "Clock.h"
#include "DTK.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

// The track player. A disc track streams at the drive's audio rate: 32-byte frames of 28 stereo
// samples at 48 kHz. Starting, stopping and changing a stream keep the drive busy for a moment.

namespace
{

constexpr uint64_t c_streamBytesPerSecond = 48'000 * 32 / 28;
constexpr uint64_t c_changeTicks = OSTimerClock / 20;  // 50 ms
constexpr uint8_t c_fullVolume = 255;

struct TrackState
{
    std::vector<DTKTrack*> list;
    size_t current = 0;  // into the list; the list's size when there is none
    uint32_t state = DTKState_Stopped;
    uint8_t volumeLeft = c_fullVolume;
    uint8_t volumeRight = c_fullVolume;
    uint64_t busyUntil = 0;
    uint64_t endTimer = 0;
    bool shuttingDown = false;
    void (*waitHook)() = nullptr;
};

TrackState& State()
{
    static TrackState* state = [] {
        platform::HostCodeScope host;
        return new TrackState();
    }();
    return *state;
}

DTKTrack* Current(const TrackState& state)
{
    return state.current < state.list.size() ? state.list[state.current] : nullptr;
}

void StopEndTimer(TrackState& state)
{
    if (state.endTimer != 0)
    {
        platform::clock::Cancel(state.endTimer);
        state.endTimer = 0;
    }
}

void TrackEnded(void*);

void StartEndTimer(TrackState& state)
{
    StopEndTimer(state);
    const DTKTrack* track = Current(state);
    if (track == nullptr || state.state != DTKState_Playing)
    {
        return;
    }
    const uint64_t ticks = track->dvdFileInfo.length * uint64_t{OSTimerClock} / c_streamBytesPerSecond;
    const uint64_t start = std::max(platform::clock::Now(), state.busyUntil);
    state.endTimer = platform::clock::Schedule(start + ticks, TrackEnded, nullptr);
}

void TrackEnded(void*)
{
    TrackState& state = State();
    state.endTimer = 0;
    ++state.current;
    if (state.current == state.list.size())
    {
        state.state = DTKState_Stopped;  // the list has been played once
        AISetStreamPlayState(AIStream_Stopped);
        return;
    }
    state.busyUntil = platform::clock::Now() + c_changeTicks;
    StartEndTimer(state);
}

void Flush(TrackState& state)
{
    for (DTKTrack* track : state.list)
    {
        DVDClose(&track->dvdFileInfo);
    }
    state.list.clear();
    state.current = 0;
    state.state = DTKState_Stopped;
    state.busyUntil = 0;
    state.shuttingDown = false;
}

void CancelDone(int32_t, DVDCommandBlock*)
{
    Flush(State());
}

void ApplyVolume(const TrackState& state)
{
    AISetStreamVolLeft(state.volumeLeft);
    AISetStreamVolRight(state.volumeRight);
}

constinit DVDCommandBlock g_cancelBlock;

}  // namespace

namespace platform
{

void StopTrackStreaming()
{
    TrackState& state = State();
    StopEndTimer(state);
    if (state.state != DTKState_Stopped)
    {
        state.state = DTKState_Stopped;
        state.busyUntil = clock::Now() + c_changeTicks;
    }
}

}  // namespace platform

void DTKInit()
{
    TrackState& state = State();
    StopEndTimer(state);
    const auto hook = state.waitHook;
    platform::HostCodeScope host;
    state = TrackState{};
    state.waitHook = hook;
}

void DTKShutdown()
{
    TrackState& state = State();
    AISetStreamVolLeft(0);
    AISetStreamVolRight(0);
    AISetStreamPlayState(AIStream_Stopped);
    state.shuttingDown = true;
    if (state.state == DTKState_Playing)
    {
        DVDCancelStreamAsync(&g_cancelBlock, CancelDone);
    }
    else
    {
        Flush(state);
    }
    while (state.shuttingDown)
    {
        if (state.waitHook != nullptr)
        {
            state.waitHook();
        }
        OSYieldThread();
    }
}

uint32_t DTKQueueTrack(const char* fileName, DTKTrack* track, uint32_t eventMask, DTKCallback callback)
{
    TrackState& state = State();
    if (!DVDOpen(fileName, &track->dvdFileInfo))
    {
        return 1;
    }
    platform::HostCodeScope host;
    track->fileName = fileName;
    track->eventMask = eventMask;
    track->callback = callback;
    DTKTrack* const current = Current(state);
    const auto queued = std::find(state.list.begin(), state.list.end(), track);
    if (queued != state.list.end())
    {
        state.list.erase(queued);
    }
    state.list.push_back(track);
    if (current == nullptr)
    {
        state.current = state.list.size() - 1;
    }
    else
    {
        state.current =
            static_cast<size_t>(std::find(state.list.begin(), state.list.end(), current) - state.list.begin());
        if (state.current == state.list.size())
        {
            state.current = state.list.size() - 1;  // the current track was queued again: it stays current
        }
    }
    return 0;
}

DTKTrack* DTKGetCurrentTrack()
{
    return Current(State());
}

uint32_t DTKGetState()
{
    const TrackState& state = State();
    return platform::clock::Now() < state.busyUntil ? DTKState_Busy : state.state;
}

void DTKSetState(uint32_t newState)
{
    TrackState& state = State();
    if (newState == state.state)
    {
        return;
    }
    state.state = newState;
    state.busyUntil = platform::clock::Now() + c_changeTicks;
    if (newState == DTKState_Playing && Current(state) != nullptr)
    {
        ApplyVolume(state);
        AISetStreamPlayState(AIStream_Playing);
        StartEndTimer(state);
    }
    else
    {
        AISetStreamPlayState(AIStream_Stopped);
        StopEndTimer(state);
    }
}

uint16_t DTKGetVolume()
{
    const TrackState& state = State();
    return static_cast<uint16_t>(state.volumeLeft << 8 | state.volumeRight);
}

void DTKSetVolume(uint8_t left, uint8_t right)
{
    TrackState& state = State();
    state.volumeLeft = left;
    state.volumeRight = right;
    if (state.state == DTKState_Playing)
    {
        ApplyVolume(state);
    }
}

void DTKSetWaitHook(void (*hook)())
{
    State().waitHook = hook;
}
