#pragma once

// The mixer's channels: one a hardware voice, with its input level, pan and send to auxiliary bus A.
// Levels are tenths of a decibel; MIXLevel_Silent and below are silence. A change is heard from the next
// MIXUpdateSettings, which the frame callback makes.

#include <cstdint>

struct AXVPB;

inline constexpr int32_t MIXLevel_Silent = -904;
inline constexpr int32_t MIXLevel_Full = 0;
inline constexpr int32_t MIXPan_Left = 0;
inline constexpr int32_t MIXPan_Centre = 64;
inline constexpr int32_t MIXPan_Right = 127;

/// Sound modes for MIXSetSoundMode.
inline constexpr uint32_t MIXSoundMode_Mono = 0;
inline constexpr uint32_t MIXSoundMode_Stereo = 1;

extern "C"
{
    /// All channels released; stereo.
    void MIXInit();
    void MIXQuit();

    /// Sets up the voice's channel. Auxiliary bus B and the span are kept but not heard.
    void MIXInitChannel(AXVPB* voice, uint32_t mode, int32_t input, int32_t auxA, int32_t auxB, int32_t pan,
                        int32_t span, int32_t fader);
    void MIXReleaseChannel(AXVPB* voice);

    void MIXSetInput(AXVPB* voice, int32_t level);
    void MIXSetAuxA(AXVPB* voice, int32_t level);
    /// 0 (left) to 127 (right), 64 in the centre.
    void MIXSetPan(AXVPB* voice, int32_t pan);

    void MIXSetSoundMode(uint32_t mode);
    uint32_t MIXGetSoundMode();

    /// Makes the changes since the last call heard.
    void MIXUpdateSettings();
}
