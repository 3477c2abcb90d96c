#pragma once

// Writes disc tracks (".adp") as the drive streams them: 4-bit stereo ADPCM at 48 kHz in 32-byte frames of
// 28 sample pairs. Each frame and side takes the predictor and shift that keep its samples closest to the input.

#include <cstdint>
#include <vector>

struct auTrack
{
    static constexpr uint32_t c_sampleRate = 48'000;

    std::vector<int16_t> left;
    std::vector<int16_t> right;  // the shorter side goes on in silence, and the last frame is filled with it

    std::vector<uint8_t> Write() const;
};
