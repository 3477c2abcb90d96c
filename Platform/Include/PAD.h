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

/// Bits of PADStatus::buttons.
inline constexpr uint16_t PADButton_Left = 0x0001;
inline constexpr uint16_t PADButton_Right = 0x0002;
inline constexpr uint16_t PADButton_Down = 0x0004;
inline constexpr uint16_t PADButton_Up = 0x0008;
inline constexpr uint16_t PADButton_Z = 0x0010;
inline constexpr uint16_t PADButton_R = 0x0020;
inline constexpr uint16_t PADButton_L = 0x0040;
inline constexpr uint16_t PADButton_A = 0x0100;
inline constexpr uint16_t PADButton_B = 0x0200;
inline constexpr uint16_t PADButton_X = 0x0400;
inline constexpr uint16_t PADButton_Y = 0x0800;
inline constexpr uint16_t PADButton_Start = 0x1000;

/// PADStatus::error. Codes below PADError_NoController are transient: the read failed, the pad is still there.
inline constexpr int8_t PADError_None = 0;
inline constexpr int8_t PADError_NoController = -1;
inline constexpr int8_t PADError_NotReady = -2;
inline constexpr int8_t PADError_Transfer = -3;

/// The ranges that PADClamp leaves: the main stick within +-PADStickLimit on each axis, the C stick within
/// +-PADCStickLimit, the triggers 0 to PADTriggerLimit. The analog A and B values are not clamped.
inline constexpr int8_t PADStickLimit = 40;
inline constexpr int8_t PADCStickLimit = 31;
inline constexpr uint8_t PADTriggerLimit = 150;

/// One controller's state. Stick y is positive up. Without a controller (or on a failed read) every value
/// is 0 and `error` says why.
struct PADStatus
{
    uint16_t buttons = 0;  // PADButton_...
    int8_t stickX = 0;
    int8_t stickY = 0;
    int8_t cStickX = 0;
    int8_t cStickY = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    uint8_t analogA = 0;
    uint8_t analogB = 0;
    int8_t error = PADError_None;
};

extern "C"
{
    bool PADInit();

    /// Fills `status[PADChannelCount]` and returns the mask of the channels whose controller has a motor.
    /// A controller plugged in after PADInit answers only once its channel has been reset (PADReset).
    uint32_t PADRead(PADStatus* status);

    /// Clamps the sticks and triggers of `status[PADChannelCount]` in place to the ranges above.
    void PADClamp(PADStatus* status);

    /// Restarts the channels in the mask, so that a controller plugged in later is found.
    bool PADReset(uint32_t mask);

    /// Recalibrates the controllers of the channels in the mask.
    bool PADRecalibrate(uint32_t mask);

    /// A motor command (PADMotor_...) for one channel.
    void PADControlMotor(int32_t channel, uint32_t command);

    /// One motor command (PADMotor_...) for each of the four channels.
    void PADControlAllMotors(const uint32_t* commands);
}
