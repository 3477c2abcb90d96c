#pragma once

// The audio mixer's voices. Every audio frame (5 ms, 160 samples at 32 kHz) the mixer runs the frame
// callback, plays each running voice from audio memory at its sample-rate ratio through its MIX channel,
// hands auxiliary bus A to its callback and sends the result to the audio interface.

#include <cstdint>

inline constexpr uint32_t AXVoiceCount = 64;
inline constexpr uint32_t AXSampleRate = 32'000;
inline constexpr uint32_t AXFrameSamples = 160;

/// Priorities: a voice of a higher priority may take one of a lower priority.
inline constexpr uint32_t AXPriority_Free = 0;
inline constexpr uint32_t AXPriority_Lowest = 1;
inline constexpr uint32_t AXPriority_Highest = 31;

/// Play states.
inline constexpr uint32_t AXVoiceState_Stopped = 0;
inline constexpr uint32_t AXVoiceState_Running = 1;

/// Sample formats of a voice's source.
inline constexpr uint32_t AXFormat_PCM16 = 0;

/// Where a voice plays from: 16-bit big-endian samples in audio memory, addressed in samples.
struct AXVoiceSource
{
    uint32_t format = AXFormat_PCM16;
    uint32_t start = 0;      // first sample
    uint32_t end = 0;        // one past the last sample
    uint32_t loopStart = 0;  // where a looped voice goes on from
    bool looped = false;
};

/// One hardware voice. Its fields belong to the mixer; read them, change them through the calls below.
struct AXVPB
{
    uint32_t index = 0;
    uint32_t priority = AXPriority_Free;
    void (*dropCallback)(void* voice) = nullptr;
    void* userContext = nullptr;
    uint32_t state = AXVoiceState_Stopped;
    float sourceRatio = 1.0f;
    AXVoiceSource source;
    double position = 0.0;  // in samples, from source.start
};

using AXFrameCallback = void (*)();
using AXDropCallback = void (*)(void* voice);

/// Auxiliary bus data of one frame: left, right and surround, AXFrameSamples 32-bit samples each, changed in place.
struct AXAuxBuffers
{
    int32_t* left = nullptr;
    int32_t* right = nullptr;
    int32_t* surround = nullptr;
};
using AXAuxCallback = void (*)(AXAuxBuffers* buffers, void* context);

extern "C"
{
    /// Starts the mixer's frames; all voices free.
    void AXInit();
    /// Stops the frames and frees every voice, without drop callbacks.
    void AXQuit();

    /// Runs at the start of every audio frame; null removes it.
    void AXRegisterCallback(AXFrameCallback callback);
    /// Runs with bus A's data of every frame; the bus's output is what the callback leaves. Null removes it.
    void AXRegisterAuxACallback(AXAuxCallback callback, void* context);

    /// A free voice, or else the one of the lowest priority below `priority` (its drop callback runs first),
    /// or null. The voice starts stopped with ratio 1.
    AXVPB* AXAcquireVoice(uint32_t priority, AXDropCallback callback, void* userContext);
    void AXFreeVoice(AXVPB* voice);

    void AXSetVoicePriority(AXVPB* voice, uint32_t priority);
    void AXSetVoiceState(AXVPB* voice, uint32_t state);
    /// Source samples per output sample; 0 holds the voice where it is.
    void AXSetVoiceSrcRatio(AXVPB* voice, float ratio);
    /// Sets the source and starts it from its first sample.
    void AXSetVoiceSource(AXVPB* voice, const AXVoiceSource& source);
}
