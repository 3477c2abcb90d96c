#pragma once

// Effects for the auxiliary buses. The standard reverb is a pre-delay followed by damped comb filters and
// all-pass diffusers, one set a side; its delay lines come from the allocation hooks.

#include <cstdint>

#include "AX.h"

using AXFXAllocHook = void* (*)(uint32_t size);
using AXFXFreeHook = void (*)(void* block);

inline constexpr uint32_t AXFXReverbCombs = 4;
inline constexpr uint32_t AXFXReverbAllPasses = 2;
inline constexpr uint32_t AXFXReverbSides = 2;

/// One delay line.
struct AXFXDelayLine
{
    float* samples = nullptr;
    uint32_t length = 0;
    uint32_t position = 0;
    float filtered = 0.0f;  // the comb's damping filter
};

/// The standard reverb: working state, then its parameters. Change the parameters only while the reverb is shut down.
struct AXFXReverbStd
{
    AXFXDelayLine preDelayLine[AXFXReverbSides];
    AXFXDelayLine combs[AXFXReverbSides][AXFXReverbCombs];
    AXFXDelayLine allPasses[AXFXReverbSides][AXFXReverbAllPasses];
    float combFeedback[AXFXReverbCombs] = {};
    bool built = false;

    float coloration = 0.0f;  // 0 .. 1
    float mix = 0.0f;         // 0 .. 1
    float time = 0.0f;        // seconds, 0.01 .. 10
    float damping = 0.0f;     // 0 .. 1
    float preDelay = 0.0f;    // seconds, 0 .. 0.1
};

extern "C"
{
    void AXFXSetHooks(AXFXAllocHook alloc, AXFXFreeHook free);

    /// Builds the reverb from its parameters; false, leaving it unbuilt, when one is out of range or memory runs out.
    bool AXFXReverbStdInit(AXFXReverbStd* reverb);
    /// Releases what Init built.
    void AXFXReverbStdShutdown(AXFXReverbStd* reverb);
    /// The auxiliary-bus callback; `context` is the reverb.
    void AXFXReverbStdCallback(AXAuxBuffers* buffers, void* context);
}
