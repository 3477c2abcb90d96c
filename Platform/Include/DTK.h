#pragma once

// The track player: a list of disc tracks streamed to the audio interface one after another.

#include <cstdint>

#include "DVD.h"

/// Player states, as DTKGetState gives them.
inline constexpr uint32_t DTKState_Stopped = 0;
inline constexpr uint32_t DTKState_Playing = 1;
inline constexpr uint32_t DTKState_Paused = 2;
inline constexpr uint32_t DTKState_Busy = 3;  // the drive prepares, changes or stops a stream

struct DTKTrack;
using DTKCallback = void (*)(uint32_t eventMask);

/// One track of the play list. The caller owns it and keeps it alive while it is queued.
struct DTKTrack
{
    DTKTrack* prev = nullptr;
    DTKTrack* next = nullptr;
    const char* fileName = nullptr;
    uint32_t eventMask = 0;
    DTKCallback callback = nullptr;
    DVDFileInfo dvdFileInfo;
};

extern "C"
{
    /// Empty list, no current track, stopped, volume 255 on both sides. The list is played once.
    void DTKInit();

    /// Stops streaming and empties the list; waits (calling the wait hook each turn) until the drive is done.
    void DTKShutdown();

    /// Opens the disc file and puts the track at the end of the list; non-zero when it cannot be opened.
    uint32_t DTKQueueTrack(const char* fileName, DTKTrack* track, uint32_t eventMask, DTKCallback callback);

    /// The track being played or prepared; null while the list is empty.
    DTKTrack* DTKGetCurrentTrack();

    /// DTKState_...; DTKSetState takes DTKState_Stopped, _Playing or _Paused.
    uint32_t DTKGetState();
    void DTKSetState(uint32_t state);

    /// Left volume in bits 8 to 15, right in 0 to 7.
    uint16_t DTKGetVolume();
    void DTKSetVolume(uint8_t left, uint8_t right);

    /// What DTKShutdown calls on each turn of its wait for the drive, so that the caller's watch runs.
    void DTKSetWaitHook(void (*hook)());
}
