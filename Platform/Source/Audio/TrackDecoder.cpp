/*
 * Turns an index into a frame and a place within it, and decodes forward until that frame is held.
 * Each sample is predicted from the two before it in its channel, so frames must be decoded in
 * order from the first. Get drives this, DecodeNextFrame refills the byte buffer from the disc
 * when it runs out, and DecodeSample carries the channel history along.
 */
#include "TrackDecoder.h"

#include <algorithm>

#include "Drive.h"
#include "PlatformControl.h"

namespace
{

constexpr uint32_t c_headerBytes = 4;  // left header, right header, two bytes of zeroes
constexpr uint32_t c_shiftMask = 0x0F;
constexpr uint32_t c_largestShift = 12;
constexpr uint32_t c_predictorShift = 4;
constexpr uint32_t c_predictorMask = 0x03;
constexpr uint32_t c_codeBits = 4;
constexpr uint32_t c_codeMask = 0x0F;
constexpr int32_t c_codeSignBit = 0x08;
constexpr int c_coefficientShift = 6;  // coefficients are in 64ths

/// The prediction from the last sample and the one before it, per predictor.
struct Coefficients
{
    int32_t last;
    int32_t before;
};
constexpr Coefficients c_predictors[] = {{0, 0}, {64, 0}, {128, -64}, {96, -32}};

}  // namespace

namespace platform::audio
{

void TrackDecoder::Open(int32_t entryNumber, uint32_t length)
{
    m_entryNumber = entryNumber;
    // A negative entry gets no frames, so Get returns silence without touching the disc.
    m_frameCount = entryNumber < 0 ? 0 : length / c_frameBytes;
    Rewind();
}

void TrackDecoder::Rewind()
{
    m_nextFrame = 0;
    m_channels = {};
    m_pairs = {};
    // Emptying the byte window matters after Open: the buffer may still hold the same frame
    // numbers of another file.
    m_bytesFirstFrame = 0;
    m_bytesFrames = 0;
}

TrackDecoder::Pair TrackDecoder::Get(uint32_t index)
{
    const uint32_t frame = index / c_pairsPerFrame;
    if (frame >= m_frameCount)
    {
        return Pair{};
    }
    // The frames held are m_nextFrame - 1 and m_nextFrame - 2. With m_nextFrame at 5, frames 3 and
    // 4 can be served, while frame 2 starts again from the top. A jump ahead decodes everything in
    // between.
    if (frame + 2 < m_nextFrame)
    {
        Rewind();
    }
    while (m_nextFrame <= frame)
    {
        DecodeNextFrame();
    }
    return m_pairs[frame % 2][index % c_pairsPerFrame];
}

void TrackDecoder::DecodeNextFrame()
{
    if (m_nextFrame < m_bytesFirstFrame || m_nextFrame >= m_bytesFirstFrame + m_bytesFrames)
    {
        m_bytesFirstFrame = m_nextFrame;
        // A read is up to 32 frames, 1024 bytes, and shorter at the track's end.
        m_bytesFrames = std::min(c_framesPerRead, m_frameCount - m_nextFrame);
        // The mixer runs from the retrace, inside whatever console code waits for it; the disc's host work is
        // the stand-in's own and is charged to nobody's heap.
        const platform::HostCodeScope host;
        if (!drive::GetDisc().Read(m_entryNumber, m_nextFrame * c_frameBytes, m_bytes.data(),
                                   m_bytesFrames * c_frameBytes))
        {
            // Zero bytes select predictor 0, which ignores the history, and a difference of 0, so
            // the whole run decodes to silence. It still counts as held, so the read is not tried
            // again for each frame.
            m_bytes.fill(0);
        }
    }
    const unsigned char* bytes = &m_bytes[(m_nextFrame - m_bytesFirstFrame) * c_frameBytes];
    // Even and odd frames alternate between two slots, so a new frame replaces the older of the
    // two.
    std::array<Pair, c_pairsPerFrame>& pairs = m_pairs[m_nextFrame % 2];
    for (uint32_t i = 0; i < c_pairsPerFrame; ++i)
    {
        const uint32_t codes = bytes[c_headerBytes + i];
        // Each code byte holds one pair, the left sample in the high four bits and the right in
        // the low four.
        pairs[i].left = DecodeSample(m_channels[0], bytes[0], codes >> c_codeBits);
        pairs[i].right = DecodeSample(m_channels[1], bytes[1], codes & c_codeMask);
    }
    ++m_nextFrame;
}

int16_t TrackDecoder::DecodeSample(Channel& channel, uint32_t header, uint32_t code)
{
    const Coefficients& predictor = c_predictors[(header >> c_predictorShift) & c_predictorMask];
    const uint32_t shift = std::min(header & c_shiftMask, c_largestShift);
    // Sign-extends the 4-bit code: 7 stays 7, 8 becomes -8 and 15 becomes -1.
    const int32_t difference = (static_cast<int32_t>(code & c_codeMask) ^ c_codeSignBit) - c_codeSignBit;
    const int32_t prediction =
        (predictor.last * channel.last + predictor.before * channel.before) >> c_coefficientShift;
    // Header 0x23 means predictor 2 and shift 3. With last 100 and before 90 the prediction is
    // (12800 - 5760) / 64 = 110, and code 15 adds -1 * 8, giving 102. The clamped value goes into
    // the history, so later predictions start from what was actually output.
    const int32_t sample = std::clamp(prediction + difference * (1 << shift), int32_t{INT16_MIN}, int32_t{INT16_MAX});
    channel.before = channel.last;
    channel.last = sample;
    return static_cast<int16_t>(sample);
}

}  // namespace platform::audio
