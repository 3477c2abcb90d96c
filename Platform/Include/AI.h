#pragma once

// The audio interface: its start and the volume and play state of a track streamed from the disc.

#include <cstdint>

/// Stream play states.
inline constexpr uint32_t AIStream_Stopped = 0;
inline constexpr uint32_t AIStream_Playing = 1;

extern "C"
{
    /// Starts the audio interface; `stack` may be null.
    void AIInit(uint8_t* stack);

    /// Whether AIInit has run.
    bool AICheckInit();

    /// Streamed-track volumes, 0 to 255.
    void AISetStreamVolLeft(uint8_t volume);
    void AISetStreamVolRight(uint8_t volume);
    uint8_t AIGetStreamVolLeft();
    uint8_t AIGetStreamVolRight();

    /// AIStream_Stopped or AIStream_Playing.
    void AISetStreamPlayState(uint32_t state);
    uint32_t AIGetStreamPlayState();
}
