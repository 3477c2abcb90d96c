/*
 * Packs a stereo track of 16-bit samples into 32-byte ADPCM frames of 28 sample pairs. Write cuts
 * both sides into frames; for each side, EncodeFrame tries every predictor and shift through
 * EncodeWith and keeps the choice with the least squared error. Each side carries its own
 * SideState from one frame to the next, so frames must be encoded in order.
 */
#include "AU_Track.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace
{

constexpr size_t c_pairsPerFrame = 28;
constexpr size_t c_frameBytes = 32;
constexpr size_t c_codesOffset = 4;
constexpr int c_predictors = 4;
constexpr int c_largestShift = 12;
constexpr int c_smallestCode = -8;
constexpr int c_largestCode = 7;
constexpr int c_coefficientShift = 6;  // coefficients are in 64ths
constexpr int c_highNibble = 4;        // the predictor in a side's header, the left code in a pair's byte
constexpr int c_nibbleMask = 0x0F;

/// Predictor p predicts (a * last + b * before) / 64, rounded down, from the side's last two samples.
constexpr std::array<std::array<int32_t, 2>, c_predictors> c_coefficients = {{{0, 0}, {64, 0}, {128, -64}, {96, -32}}};

// Holds samples as decoded, not as given, so the encoder predicts from what a decoder will have
// and coding errors do not build up.
struct SideState
{
    int32_t last = 0;
    int32_t before = 0;
};

struct FrameChoice
{
    int predictor = 0;
    int shift = 0;
    std::array<int, c_pairsPerFrame> codes{};
    SideState end;
    int64_t error = std::numeric_limits<int64_t>::max();
};

/// One side's frame with one predictor and shift, as the decoder will play it back.
FrameChoice EncodeWith(const std::array<int32_t, c_pairsPerFrame>& input, SideState state, int predictor, int shift)
{
    FrameChoice choice;
    choice.predictor = predictor;
    choice.shift = shift;
    choice.error = 0;
    const auto [a, b] = c_coefficients[static_cast<size_t>(predictor)];
    const int32_t step = int32_t{1} << shift;
    for (size_t i = 0; i < c_pairsPerFrame; ++i)
    {
        // With predictor 2, last 100 and before 90 give (12800 - 5760) >> 6 = 110.
        const int32_t prediction = (a * state.last + b * state.before) >> c_coefficientShift;
        const int32_t wanted = input[i] - prediction;
        // To the nearest step, halves away from zero.
        const int32_t rounded = (wanted >= 0 ? wanted + step / 2 : wanted - step / 2) / step;
        // Codes saturate: at shift 0 a wanted 20 becomes 7, and the miss of 13 counts against this
        // shift.
        const int code = std::clamp(rounded, c_smallestCode, c_largestCode);
        const int32_t sample = std::clamp(prediction + code * step, int32_t{INT16_MIN}, int32_t{INT16_MAX});
        const int64_t miss = sample - input[i];
        choice.error += miss * miss;
        choice.codes[i] = code;
        state.before = state.last;
        state.last = sample;
    }
    choice.end = state;
    return choice;
}

FrameChoice EncodeFrame(const std::array<int32_t, c_pairsPerFrame>& input, const SideState& state)
{
    FrameChoice best;
    for (int predictor = 0; predictor < c_predictors; ++predictor)
    {
        for (int shift = 0; shift <= c_largestShift; ++shift)
        {
            FrameChoice candidate = EncodeWith(input, state, predictor, shift);
            // A tie keeps the earlier candidate, so the lower predictor and then the lower shift
            // win.
            if (candidate.error < best.error)
            {
                best = candidate;
            }
        }
    }
    return best;
}

std::array<int32_t, c_pairsPerFrame> FrameInput(const std::vector<int16_t>& side, size_t first)
{
    // Zeros fill the places past the side's end, so a shorter side is encoded as silence up to the
    // longer one's length.
    std::array<int32_t, c_pairsPerFrame> input{};
    for (size_t i = 0; i < c_pairsPerFrame && first + i < side.size(); ++i)
    {
        input[i] = side[first + i];
    }
    return input;
}

}  // namespace

std::vector<uint8_t> auTrack::Write() const
{
    const size_t pairs = std::max(left.size(), right.size());
    // Rounds up: 29 pairs take 2 frames, and an empty track takes none and returns no bytes.
    const size_t frames = (pairs + c_pairsPerFrame - 1) / c_pairsPerFrame;
    std::vector<uint8_t> bytes(frames * c_frameBytes, 0);
    SideState leftState;
    SideState rightState;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const FrameChoice l = EncodeFrame(FrameInput(left, frame * c_pairsPerFrame), leftState);
        const FrameChoice r = EncodeFrame(FrameInput(right, frame * c_pairsPerFrame), rightState);
        leftState = l.end;
        rightState = r.end;
        uint8_t* out = &bytes[frame * c_frameBytes];
        // Predictor 2 with shift 5 gives 0x25. Bytes 2 and 3 of the frame keep the vector's zero
        // fill.
        out[0] = static_cast<uint8_t>(l.predictor << c_highNibble | l.shift);
        out[1] = static_cast<uint8_t>(r.predictor << c_highNibble | r.shift);
        for (size_t i = 0; i < c_pairsPerFrame; ++i)
        {
            // The mask keeps the low four bits of a negative code: left -3 and right 5 pack to
            // 0xD5.
            out[c_codesOffset + i] =
                static_cast<uint8_t>((l.codes[i] & c_nibbleMask) << c_highNibble | (r.codes[i] & c_nibbleMask));
        }
    }
    return bytes;
}
