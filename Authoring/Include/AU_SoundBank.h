#pragma once

// Writes a sound bank's sound table (".spt") and sample file (".spd") as the audio libraries read them:
// big-endian words and 16-bit samples, each sound's samples at a 32-byte aligned offset of the sample file.

#include <cstdint>
#include <vector>

struct auSound
{
    std::vector<int16_t> samples;
    uint32_t sampleRate = 32'000;
    bool looped = false;
    uint32_t loopStart = 0;  // sample
};

class auSoundBank
{
public:
    /// The sound's index in the table.
    uint32_t Add(const auSound& sound);

    std::vector<uint8_t> WriteTable() const;
    std::vector<uint8_t> WriteSamples() const;

private:
    std::vector<auSound> m_sounds;
};

/// `count` samples of a sine of `frequency` Hz at `sampleRate`, peak `amplitude`.
std::vector<int16_t> auSineTone(float frequency, uint32_t sampleRate, uint32_t count, float amplitude);
