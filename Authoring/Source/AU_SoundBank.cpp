/*
 * Collects sounds and serialises them as two blocks: a table of big-endian words and the 16-bit
 * samples it points into. Both writers walk the sounds in the order they were added and must pad
 * alike, or the table's offsets miss their samples.
 */
#include "AU_SoundBank.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr uint32_t c_alignment = 32;
constexpr uint32_t c_loopedType = 1;

void PutWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        bytes.push_back(static_cast<uint8_t>(word >> shift));
    }
}

// Size including padding: 20 samples take 40 bytes and occupy 64.
uint32_t AlignedBytes(const auSound& sound)
{
    const auto bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    return (bytes + c_alignment - 1) / c_alignment * c_alignment;
}

}  // namespace

// The index returned is also the sound's position in the table.
uint32_t auSoundBank::Add(const auSound& sound)
{
    m_sounds.push_back(sound);
    return static_cast<uint32_t>(m_sounds.size() - 1);
}

std::vector<uint8_t> auSoundBank::WriteTable() const
{
    std::vector<uint8_t> bytes;
    PutWord(bytes, static_cast<uint32_t>(m_sounds.size()));
    uint32_t offset = 0;
    for (const auSound& sound : m_sounds)
    {
        PutWord(bytes, sound.looped ? c_loopedType : 0);
        PutWord(bytes, sound.sampleRate);
        // Counted in bytes from the start of the WriteSamples block, not from the table.
        PutWord(bytes, offset);
        PutWord(bytes, static_cast<uint32_t>(sound.samples.size()));
        PutWord(bytes, sound.loopStart);
        offset += AlignedBytes(sound);
    }
    return bytes;
}

std::vector<uint8_t> auSoundBank::WriteSamples() const
{
    std::vector<uint8_t> bytes;
    for (const auSound& sound : m_sounds)
    {
        for (const int16_t sample : sound.samples)
        {
            bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
            bytes.push_back(static_cast<uint8_t>(sample));
        }
        // Each sound starts on a multiple of 32, so rounding the running total adds the same
        // padding as AlignedBytes.
        bytes.resize((bytes.size() + c_alignment - 1) / c_alignment * c_alignment, 0);
    }
    return bytes;
}

// The amplitude is in sample units and must not exceed 32767. At 1000 Hz and a rate of 4000, the
// samples run 0, amplitude, 0, -amplitude.
std::vector<int16_t> auSineTone(float frequency, uint32_t sampleRate, uint32_t count, float amplitude)
{
    std::vector<int16_t> samples(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const double phase = 2.0 * std::numbers::pi * frequency * i / sampleRate;
        samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(phase)));
    }
    return samples;
}
