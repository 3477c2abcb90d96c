#pragma once

// The controller ports. Channels are numbered 0 to 3; masks have channel n at bit 31 - n.

#include <cstdint>

inline constexpr int32_t PADChannelCount = 4;
inline constexpr uint32_t PADChannel0Bit = 0x80000000;

/// The mask bit of a channel.
constexpr uint32_t PADChannelBit(int32_t channel)
{
    return PADChannel0Bit >> channel;
}

inline constexpr uint32_t PADAllChannels = 0xF0000000;

/// Motor commands.
inline constexpr uint32_t PADMotor_Stop = 0;
inline constexpr uint32_t PADMotor_Rumble = 1;
inline constexpr uint32_t PADMotor_StopHard = 2;

extern "C"
{
    bool PADInit();

    /// Restarts the channels in the mask, so that a controller plugged in later is found.
    bool PADReset(uint32_t mask);

    /// Recalibrates the controllers of the channels in the mask.
    bool PADRecalibrate(uint32_t mask);

    /// One motor command (PADMotor_...) for each of the four channels.
    void PADControlAllMotors(const uint32_t* commands);
}
