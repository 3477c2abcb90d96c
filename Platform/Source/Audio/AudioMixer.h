#pragma once

// What the audio stand-in's parts share: audio memory, the MIX channels the mixer reads, the streamed track and
// the output.

#include <cstdint>

#include "AX.h"

namespace platform::audio
{

/// Audio memory's bytes.
uint8_t* AudioMemory();

/// The gains the mixer plays a voice with, as of the last MIXUpdateSettings.
struct ChannelGains
{
    float left = 0.0f;
    float right = 0.0f;
    float auxALeft = 0.0f;
    float auxARight = 0.0f;
};

/// Null when the voice has no channel.
const ChannelGains* GetChannelGains(uint32_t voiceIndex);

/// Adds the track streaming from the disc to a frame's sums (AXFrameSamples a side), as the audio interface
/// would: at the stream's volume, resampled from the drive's rate. Nothing while no track plays.
void MixTrack(float* left, float* right);

/// Takes one mixed frame (AXFrameSamples stereo pairs).
void Output(const int16_t* frame);

}  // namespace platform::audio
