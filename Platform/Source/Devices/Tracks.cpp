#include <algorithm>
#include <vector>

#include "AI.h"
#include "AX.h"
#include "AudioMixer.h"
#include "Clock.h"
#include "DTK.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"
#include "TrackDecoder.h"

// The track player. A disc track streams at the drive's audio rate, 48 kHz, and ends by the clock; the
// mixer adds what it decodes to every audio frame at the audio interface's stream volume. Starting,
// pausing, stopping and changing a stream keep the drive busy for a moment, silent. A pause keeps the
// place in the track; a stop goes back to its start. The drive streams only while it can read: an open
// cover or a bad disc silences the track, which goes on from its place once the drive has spun up again.

namespace
{

using platform::audio::TrackDecoder;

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
    uint64_t soundStart = 0;  // the tick from which the current track sounds while playing
    uint32_t startPair = 0;   // the track's pair heard at soundStart
    bool shuttingDown = false;
    bool driveHeld = false;  // the drive cannot read the disc now
    void (*waitHook)() = nullptr;
    TrackDecoder decoder;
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

uint32_t TrackPairs(const DTKTrack& track)
{
    return TrackDecoder::PairCount(track.dvdFileInfo.length);
}

/// The pair of the current track heard at `tick`, counted in whole and part pairs, while it plays.
double PairAt(const TrackState& state, double tick)
{
    return state.startPair + (tick - static_cast<double>(state.soundStart)) * TrackDecoder::c_sampleRate / OSTimerClock;
}

/// Starts the current track sounding, from startPair, once the drive is ready, and sets its end.
void StartSounding(TrackState& state)
{
    StopEndTimer(state);
    const DTKTrack* track = Current(state);
    if (track == nullptr || state.state != DTKState_Playing || state.driveHeld)
    {
        return;
    }
    state.soundStart = std::max(platform::clock::Now(), state.busyUntil);
    const uint32_t left = TrackPairs(*track) - std::min(state.startPair, TrackPairs(*track));
    const uint64_t ticks = uint64_t{left} * OSTimerClock / TrackDecoder::c_sampleRate;
    state.endTimer = platform::clock::Schedule(state.soundStart + ticks, TrackEnded, nullptr);
}

/// Keeps the place reached, for a pause.
void HoldPlace(TrackState& state)
{
    const DTKTrack* track = Current(state);
    if (track != nullptr && !state.driveHeld && platform::clock::Now() > state.soundStart)
    {
        const auto reached = static_cast<uint64_t>(PairAt(state, static_cast<double>(platform::clock::Now())));
        state.startPair = static_cast<uint32_t>(std::min<uint64_t>(reached, TrackPairs(*track)));
    }
}

void TrackEnded(void*)
{
    TrackState& state = State();
    state.endTimer = 0;
    state.startPair = 0;
    ++state.current;
    if (state.current == state.list.size())
    {
        state.state = DTKState_Stopped;  // the list has been played once
        AISetStreamPlayState(AIStream_Stopped);
        return;
    }
    state.busyUntil = platform::clock::Now() + c_changeTicks;
    StartSounding(state);
}

void Flush(TrackState& state)
{
    for (DTKTrack* track : state.list)
    {
        DVDClose(&track->dvdFileInfo);
    }
    state.list.clear();
    state.current = 0;
    state.startPair = 0;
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
        state.startPair = 0;
        state.busyUntil = clock::Now() + c_changeTicks;
    }
}

bool IsTrackStreaming()
{
    const TrackState& state = State();
    return Current(state) != nullptr && state.state == DTKState_Playing;
}

void HoldTrackStream()
{
    TrackState& state = State();
    if (state.driveHeld)
    {
        return;
    }
    if (state.state == DTKState_Playing)
    {
        HoldPlace(state);
    }
    StopEndTimer(state);
    state.driveHeld = true;
}

void ResumeTrackStream(uint64_t readyTick)
{
    TrackState& state = State();
    if (!state.driveHeld)
    {
        return;
    }
    state.driveHeld = false;
    state.busyUntil = std::max(state.busyUntil, readyTick);
    StartSounding(state);
}

void audio::MixTrack(float* left, float* right)
{
    TrackState& state = State();
    DTKTrack* track = Current(state);
    if (track == nullptr || state.state != DTKState_Playing || state.driveHeld ||
        AIGetStreamPlayState() != AIStream_Playing)
    {
        return;
    }
    if (state.decoder.GetEntryNumber() != track->dvdFileInfo.entryNumber)
    {
        state.decoder.Open(track->dvdFileInfo.entryNumber, track->dvdFileInfo.length);
    }
    const float leftGain = static_cast<float>(AIGetStreamVolLeft()) / c_fullVolume;
    const float rightGain = static_cast<float>(AIGetStreamVolRight()) / c_fullVolume;
    constexpr double c_ticksPerOutputSample = static_cast<double>(OSTimerClock) / AXSampleRate;
    const auto frameStart = static_cast<double>(clock::Now());
    for (uint32_t i = 0; i < AXFrameSamples; ++i)
    {
        const double tick = frameStart + i * c_ticksPerOutputSample;
        if (tick < static_cast<double>(state.soundStart))
        {
            continue;
        }
        // Linear between the two pairs around the place heard: three pairs of the track make two output samples.
        const double place = PairAt(state, tick);
        const auto whole = static_cast<uint32_t>(place);
        const auto fraction = static_cast<float>(place - whole);
        const TrackDecoder::Pair first = state.decoder.Get(whole);
        const TrackDecoder::Pair second = state.decoder.Get(whole + 1);
        left[i] += leftGain * (first.left + (second.left - first.left) * fraction);
        right[i] += rightGain * (first.right + (second.right - first.right) * fraction);
    }
}

}  // namespace platform

void DTKInit()
{
    TrackState& state = State();
    StopEndTimer(state);
    const auto hook = state.waitHook;
    const bool driveHeld = state.driveHeld;  // the drive's, not the player's
    platform::HostCodeScope host;
    state = TrackState{};
    state.waitHook = hook;
    state.driveHeld = driveHeld;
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
    if (state.state == DTKState_Playing && newState == DTKState_Paused)
    {
        HoldPlace(state);
    }
    if (newState == DTKState_Stopped)
    {
        state.startPair = 0;
    }
    state.state = newState;
    state.busyUntil = platform::clock::Now() + c_changeTicks;
    if (newState == DTKState_Playing && Current(state) != nullptr)
    {
        ApplyVolume(state);
        AISetStreamPlayState(AIStream_Playing);
        StartSounding(state);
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
