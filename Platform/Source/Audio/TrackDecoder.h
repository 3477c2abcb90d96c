#pragma once

// A disc track's sound: 4-bit stereo ADPCM at 48 kHz, in 32-byte frames of 28 sample pairs (layout in
// Docs/SoundFiles.md). The decoder reads the file from the disc a run of frames at a time and hands out pairs
// by their index in the track; it decodes forward only, so it starts again from the top when asked for a pair
// behind the frames it holds.

#include <array>
#include <cstdint>

namespace platform::audio
{

class TrackDecoder
{
public:
    static constexpr uint32_t c_frameBytes = 32;
    static constexpr uint32_t c_pairsPerFrame = 28;
    static constexpr uint32_t c_sampleRate = 48'000;

    struct Pair
    {
        int16_t left = 0;
        int16_t right = 0;
    };

    /// Pairs in a track of `bytes`; a last frame that is not whole is no sound.
    static uint32_t PairCount(uint32_t bytes) { return bytes / c_frameBytes * c_pairsPerFrame; }

    /// Starts on the disc file (an entry number); -1 decodes silence.
    void Open(int32_t entryNumber, uint32_t length);
    int32_t GetEntryNumber() const { return m_entryNumber; }

    /// Pair `index` of the track; silence past its end or where the disc cannot be read.
    Pair Get(uint32_t index);

private:
    static constexpr uint32_t c_framesPerRead = 32;

    struct Channel
    {
        int32_t last = 0;    // the sample decoded last
        int32_t before = 0;  // the one before it
    };

    void Rewind();
    void DecodeNextFrame();
    static int16_t DecodeSample(Channel& channel, uint32_t header, uint32_t code);

    int32_t m_entryNumber = -1;
    uint32_t m_frameCount = 0;
    uint32_t m_nextFrame = 0;  // frames decoded so far
    std::array<Channel, 2> m_channels{};
    // The last two frames decoded: a pair and the one after it may lie on either side of a frame's end.
    std::array<std::array<Pair, c_pairsPerFrame>, 2> m_pairs{};
    std::array<unsigned char, c_frameBytes * c_framesPerRead> m_bytes{};
    uint32_t m_bytesFirstFrame = 0;  // the frame that m_bytes starts with
    uint32_t m_bytesFrames = 0;      // frames that m_bytes holds
};

}  // namespace platform::audio
