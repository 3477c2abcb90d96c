/*
 * Hands out a fixed set of voices by priority and mixes the running ones into interleaved 16-bit
 * stereo, frame by frame. AXInit resets the voices and arms the first timer; RunFrame then arms
 * the next one for as long as started stays set. Callers steer the sound through the voice that
 * AXAcquireVoice returned, and the next frame reads its fields together with the gains found under
 * the voice's index. Acquiring and freeing voices hold interrupts off because a frame walks the
 * same array.
 */
#include <algorithm>
#include <array>

#include "AR.h"
#include "AX.h"
#include "AudioMixer.h"
#include "Clock.h"
#include "OS.h"
#include "OSTime.h"
#include "PlatformControl.h"

// The mixer's voices and its frame. A frame runs as a timer interrupt every 5 ms of the virtual clock: the
// frame callback, then each running voice resampled (linearly) into the dry and bus-A sums, then bus A's
// callback, then the streamed track, then the sum, clipped to 16 bits, goes out.

namespace
{

// Multiplying first keeps the integer division from losing the fraction of a second: 5 ms comes to
// 202500 ticks.
constexpr uint64_t c_frameTicks = uint64_t{OSTimerClock} * AXFrameSamples / AXSampleRate;
constexpr float c_sampleLimit = 32767.0f;

struct AXState
{
    bool started = false;
    uint64_t timer = 0;
    AXFrameCallback frameCallback = nullptr;
    AXAuxCallback auxACallback = nullptr;
    void* auxAContext = nullptr;
    std::array<AXVPB, AXVoiceCount> voices{};
    // Left and right sums stay in floating point, so loud voices may pass the 16-bit range and are
    // clipped once, at the end.
    std::array<std::array<float, AXFrameSamples>, 2> dry{};
    std::array<std::array<int32_t, AXFrameSamples>, 3> aux{};
    std::array<float, AXFrameSamples * 2> auxA{};
    std::array<int16_t, AXFrameSamples * 2> output{};
};
constinit AXState g_ax;

float ReadSample(uint32_t address)
{
    // Addresses count 16-bit samples, not bytes. The bytes are big-endian, so FF FE reads as -2,
    // and an address beyond audio memory reads as silence.
    const size_t byte = size_t{address} * 2;
    if (byte + 1 >= ARMemorySize)
    {
        return 0.0f;
    }
    const uint8_t* memory = platform::audio::AudioMemory();
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>((memory[byte] << 8) | memory[byte + 1])));
}

/// Plays one voice into the sums; a one-shot that reaches its end stops.
void MixVoice(AXVPB& voice, const platform::audio::ChannelGains& gains)
{
    const AXVoiceSource& source = voice.source;
    // The voice's position is a fractional sample count from source.start, so it is compared with
    // lengths, not addresses.
    const double length = static_cast<double>(source.end) - source.start;
    const double loopLength = static_cast<double>(source.end) - source.loopStart;
    for (uint32_t i = 0; i < AXFrameSamples; ++i)
    {
        if (voice.position >= length)
        {
            if (!source.looped || loopLength <= 0.0)
            {
                voice.state = AXVoiceState_Stopped;
                return;
            }
            // Takes off as many whole loops as bring the position back inside. With start 0, loop
            // start 60 and end 100, position 145 is 45 past the end, so two loops of 40 come off
            // and it resumes at 65. This holds even when one step spans several loops.
            voice.position -=
                loopLength * static_cast<double>(static_cast<uint64_t>((voice.position - length) / loopLength) + 1);
        }
        const auto whole = static_cast<uint32_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - whole);
        uint32_t next = source.start + whole + 1;
        if (next >= source.end)
        {
            // The last sample of a loop blends into the loop's first one, which avoids a jump at
            // the seam; a one-shot blends into 0 instead.
            next = source.looped ? source.loopStart : source.end;
        }
        const float first = ReadSample(source.start + whole);
        const float second = next < source.end ? ReadSample(next) : 0.0f;
        const float sample = first + (second - first) * fraction;
        g_ax.dry[0][i] += sample * gains.left;
        g_ax.dry[1][i] += sample * gains.right;
        g_ax.auxA[i * 2] += sample * gains.auxALeft;
        g_ax.auxA[i * 2 + 1] += sample * gains.auxARight;
        voice.position += voice.sourceRatio;
    }
}

int16_t Clip(float sample)
{
    // Clamping comes before the cast because converting an out-of-range float to int16_t is
    // undefined. 40000 becomes 32767.
    return static_cast<int16_t>(std::clamp(sample, -c_sampleLimit - 1.0f, c_sampleLimit));
}

void RunFrame(void*);

void ScheduleFrame(uint64_t due)
{
    g_ax.timer = platform::clock::Schedule(due, RunFrame, nullptr);
}

void RunFrame(void*)
{
    // Taken before the callbacks and the mixing, so that clock time passing during them does not
    // stretch the frame period.
    const uint64_t due = platform::clock::Now() + c_frameTicks;
    if (g_ax.frameCallback != nullptr)
    {
        // Runs ahead of the mixing, so changes it makes to voices are heard in this same frame.
        g_ax.frameCallback();
    }
    for (auto& side : g_ax.dry)
    {
        side.fill(0.0f);
    }
    g_ax.auxA.fill(0.0f);
    for (AXVPB& voice : g_ax.voices)
    {
        const platform::audio::ChannelGains* gains = platform::audio::GetChannelGains(voice.index);
        // A voice skipped here keeps its position and resumes from it later.
        if (voice.priority != AXPriority_Free && voice.state == AXVoiceState_Running && gains != nullptr)
        {
            MixVoice(voice, *gains);
        }
    }
    if (g_ax.auxACallback != nullptr)
    {
        for (uint32_t i = 0; i < AXFrameSamples; ++i)
        {
            // The callback gets clipped integers in separate buffers and changes them in place.
            // The third buffer starts at 0 and is not mixed back.
            g_ax.aux[0][i] = Clip(g_ax.auxA[i * 2]);
            g_ax.aux[1][i] = Clip(g_ax.auxA[i * 2 + 1]);
            g_ax.aux[2][i] = 0;
        }
        AXAuxBuffers buffers{g_ax.aux[0].data(), g_ax.aux[1].data(), g_ax.aux[2].data()};
        g_ax.auxACallback(&buffers, g_ax.auxAContext);
        for (uint32_t i = 0; i < AXFrameSamples; ++i)
        {
            g_ax.dry[0][i] += static_cast<float>(g_ax.aux[0][i]);
            g_ax.dry[1][i] += static_cast<float>(g_ax.aux[1][i]);
        }
    }
    platform::audio::MixTrack(g_ax.dry[0].data(), g_ax.dry[1].data());
    for (uint32_t i = 0; i < AXFrameSamples; ++i)
    {
        g_ax.output[i * 2] = Clip(g_ax.dry[0][i]);
        g_ax.output[i * 2 + 1] = Clip(g_ax.dry[1][i]);
    }
    platform::audio::Output(g_ax.output.data());
    // One of the callbacks may have called AXQuit, in which case no further frame may be armed.
    if (g_ax.started)
    {
        ScheduleFrame(due);
    }
}

void ResetVoice(AXVPB& voice, uint32_t index)
{
    // The index is passed by value, so it survives the assignment that returns every other field
    // to its default.
    voice = AXVPB{};
    voice.index = index;
}

}  // namespace

void AXInit()
{
    if (g_ax.started)
    {
        return;
    }
    g_ax.started = true;
    g_ax.frameCallback = nullptr;
    g_ax.auxACallback = nullptr;
    g_ax.auxAContext = nullptr;
    for (uint32_t i = 0; i < AXVoiceCount; ++i)
    {
        ResetVoice(g_ax.voices[i], i);
    }
    ScheduleFrame(platform::clock::Now() + c_frameTicks);
}

void AXQuit()
{
    if (!g_ax.started)
    {
        return;
    }
    // Cancelling stops a pending frame; the cleared flag stops a frame already running from arming
    // another.
    g_ax.started = false;
    platform::clock::Cancel(g_ax.timer);
    g_ax.timer = 0;
    for (uint32_t i = 0; i < AXVoiceCount; ++i)
    {
        ResetVoice(g_ax.voices[i], i);
    }
}

void AXRegisterCallback(AXFrameCallback callback)
{
    g_ax.frameCallback = callback;
}

void AXRegisterAuxACallback(AXAuxCallback callback, void* context)
{
    // Callback and context change together, so no frame calls the new function with the old
    // context.
    const bool enabled = OSDisableInterrupts();
    g_ax.auxACallback = callback;
    g_ax.auxAContext = context;
    OSRestoreInterrupts(enabled);
}

AXVPB* AXAcquireVoice(uint32_t priority, AXDropCallback callback, void* userContext)
{
    // A voice held at the free priority would look unused and be handed out again, so that request
    // is refused.
    if (!g_ax.started || priority == AXPriority_Free)
    {
        return nullptr;
    }
    priority = std::min(priority, AXPriority_Highest);
    const bool enabled = OSDisableInterrupts();
    AXVPB* chosen = nullptr;
    // The first free voice ends the search. Failing that, the lowest priority strictly below the
    // request loses its voice, the earliest on a tie: against voices at 4, 2 and 2, a request at 3
    // takes the second. Equal priorities are never displaced, and the result is null when none is
    // lower.
    for (AXVPB& voice : g_ax.voices)
    {
        if (voice.priority == AXPriority_Free)
        {
            chosen = &voice;
            break;
        }
        if (voice.priority < priority && (chosen == nullptr || voice.priority < chosen->priority))
        {
            chosen = &voice;
        }
    }
    if (chosen != nullptr)
    {
        if (chosen->priority != AXPriority_Free && chosen->dropCallback != nullptr)
        {
            // The old owner is told before the reset, while the voice still holds its fields and
            // user context. Interrupts are off during the call.
            chosen->dropCallback(chosen);
        }
        ResetVoice(*chosen, chosen->index);
        chosen->priority = priority;
        chosen->dropCallback = callback;
        chosen->userContext = userContext;
    }
    OSRestoreInterrupts(enabled);
    return chosen;
}

void AXFreeVoice(AXVPB* voice)
{
    const bool enabled = OSDisableInterrupts();
    ResetVoice(*voice, voice->index);
    OSRestoreInterrupts(enabled);
}

void AXSetVoicePriority(AXVPB* voice, uint32_t priority)
{
    voice->priority = std::clamp(priority, AXPriority_Lowest, AXPriority_Highest);
}

void AXSetVoiceState(AXVPB* voice, uint32_t state)
{
    // Stopping keeps the position, so running again resumes there. A one-shot that has ended stops
    // again in its next frame unless AXSetVoiceSource rewinds it.
    voice->state = state == AXVoiceState_Running ? AXVoiceState_Running : AXVoiceState_Stopped;
}

void AXSetVoiceSrcRatio(AXVPB* voice, float ratio)
{
    platform::LogCall("AXSetVoiceSrcRatio(%u, %g)", voice->index, static_cast<double>(ratio));
    // Negative ratios and NaN become 0, which holds the position still; a negative step could take
    // it below 0, where the conversion to an unsigned index fails.
    voice->sourceRatio = ratio > 0.0f ? ratio : 0.0f;
}

void AXSetVoiceSource(AXVPB* voice, const AXVoiceSource& source)
{
    voice->source = source;
    // The end is corrected first because the loop check below relies on it. Start 100 with end 50
    // gives end 100, an empty sound that stops in its first frame.
    if (voice->source.end < voice->source.start)
    {
        voice->source.end = voice->source.start;
    }
    if (voice->source.loopStart < voice->source.start || voice->source.loopStart >= voice->source.end)
    {
        // An unusable loop start falls back to looping the whole sound, so a sound that is not
        // empty has a loop length above 0.
        voice->source.loopStart = voice->source.start;
    }
    voice->position = 0.0;
}
