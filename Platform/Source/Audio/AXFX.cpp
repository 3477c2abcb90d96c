/*
 * Filters the auxiliary bus in place, one mixer frame per callback, with state that lives in the
 * caller's reverb object. The hooks must be set before initialisation, because the delay lines'
 * memory comes from them. Initialisation checks the parameters, builds the lines and works out the
 * comb feedback; shutdown hands the memory back. The built flag links them: the callback touches
 * the lines only while it is set, and writes silence otherwise.
 */
#include <array>
#include <cmath>

#include "AXFX.h"
#include "OS.h"

// The standard reverb. Each side: a pre-delay, four damped combs in parallel whose feedback gives the reverb
// time (a fall of 60 dB), then two all-pass diffusers whose gain the coloration sets; the wet sum times the mix
// replaces the bus's data. Lines are sized in samples at the mixer's rate.

namespace
{

// The lengths within each group differ so that the echoes of the parallel combs do not fall
// together.
constexpr std::array<uint32_t, AXFXReverbCombs> c_combLengths = {1116, 1188, 1277, 1356};
constexpr std::array<uint32_t, AXFXReverbAllPasses> c_allPassLengths = {556, 341};
// Applied to combs and all-passes but not to the pre-delay, so the two sides' echoes drift apart
// while both start at the same moment.
constexpr uint32_t c_sideSpread = 23;  // the right side's lines are this much longer
constexpr float c_combScale = 0.25f;
constexpr float c_minimumTime = 0.01f;
constexpr float c_maximumTime = 10.0f;
constexpr float c_maximumPreDelay = 0.1f;
constexpr float c_minimumDiffusion = 0.3f;
constexpr float c_diffusionRange = 0.4f;
constexpr float c_decibels60 = -3.0f;  // log10 of a fall of 60 dB

constinit AXFXAllocHook g_alloc = nullptr;
constinit AXFXFreeHook g_free = nullptr;

bool InRange(float value, float low, float high)
{
    return value >= low && value <= high;
}

// Clears the line first, so a failed build leaves a null pointer that Release can take. A length
// of 0 needs no memory and counts as success; Delay passes its input straight through in that
// case. The samples are zeroed because the first pass round the ring reads them before anything
// has been written there.
bool Build(AXFXDelayLine& line, uint32_t length)
{
    line = AXFXDelayLine{};
    line.length = length;
    if (length == 0)
    {
        return true;
    }
    line.samples = g_alloc != nullptr ? static_cast<float*>(g_alloc(length * sizeof(float))) : nullptr;
    if (line.samples == nullptr)
    {
        return false;
    }
    for (uint32_t i = 0; i < length; ++i)
    {
        line.samples[i] = 0.0f;
    }
    return true;
}

void Release(AXFXDelayLine& line)
{
    if (line.samples != nullptr && g_free != nullptr)
    {
        g_free(line.samples);
    }
    line = AXFXDelayLine{};
}

template <typename Visit>
void ForEachLine(AXFXReverbStd& reverb, Visit visit)
{
    for (uint32_t side = 0; side < AXFXReverbSides; ++side)
    {
        visit(reverb.preDelayLine[side]);
        for (AXFXDelayLine& line : reverb.combs[side])
        {
            visit(line);
        }
        for (AXFXDelayLine& line : reverb.allPasses[side])
        {
            visit(line);
        }
    }
}

// A ring buffer with one position: the slot is read before it is overwritten, so a value comes
// back exactly length calls later. With length 3, inputs 5, 6, 7, 8 give 0, 0, 0, 5.
float Delay(AXFXDelayLine& line, float input)
{
    if (line.length == 0)
    {
        return input;
    }
    const float output = line.samples[line.position];
    line.samples[line.position] = input;
    line.position = line.position + 1 == line.length ? 0 : line.position + 1;
    return output;
}

// Returns the undamped delayed sample; only the part fed back goes through the one-pole low-pass,
// so high frequencies die away faster with each trip. With output 8, filtered 4 and damping 0.25,
// filtered becomes 6 + 1 = 7, and feedback 0.5 stores input + 3.5. The length must not be 0, which
// the fixed comb lengths ensure.
float Comb(AXFXDelayLine& line, float input, float feedback, float damping)
{
    const float output = line.samples[line.position];
    line.filtered = output * (1.0f - damping) + line.filtered * damping;
    line.samples[line.position] = input + line.filtered * feedback;
    line.position = line.position + 1 == line.length ? 0 : line.position + 1;
    return output;
}

// Feeds the delayed sample forward and back with the same gain, which smears an impulse in time
// but leaves the level of each frequency alone. With gain 0.5 an impulse of 1 gives -0.5 at once,
// then 0.75 one line length later, then 0.375.
float AllPass(AXFXDelayLine& line, float input, float gain)
{
    const float delayed = line.samples[line.position];
    const float stored = input + delayed * gain;
    line.samples[line.position] = stored;
    line.position = line.position + 1 == line.length ? 0 : line.position + 1;
    return delayed - stored * gain;
}

}  // namespace

void AXFXSetHooks(AXFXAllocHook alloc, AXFXFreeHook free)
{
    g_alloc = alloc;
    g_free = free;
}

bool AXFXReverbStdInit(AXFXReverbStd* reverb)
{
    reverb->built = false;
    // Written as a test for being inside the range, so a NaN fails too. The lower limit on time
    // also keeps the later division away from zero.
    if (!InRange(reverb->coloration, 0.0f, 1.0f) || !InRange(reverb->mix, 0.0f, 1.0f) ||
        !InRange(reverb->time, c_minimumTime, c_maximumTime) || !InRange(reverb->damping, 0.0f, 1.0f) ||
        !InRange(reverb->preDelay, 0.0f, c_maximumPreDelay))
    {
        return false;
    }
    const bool enabled = OSDisableInterrupts();
    // Truncates to whole samples, so a very short pre-delay can become 0 and is then passed
    // through without a line.
    const auto preDelay = static_cast<uint32_t>(reverb->preDelay * static_cast<float>(AXSampleRate));
    bool built = true;
    for (uint32_t side = 0; side < AXFXReverbSides; ++side)
    {
        const uint32_t spread = side * c_sideSpread;
        // Build stands before the && so that it runs even after an earlier failure. Each line is
        // thereby reset, and the shutdown after a failed build finds only null or freshly
        // allocated pointers.
        built = Build(reverb->preDelayLine[side], preDelay) && built;
        for (uint32_t i = 0; i < AXFXReverbCombs; ++i)
        {
            built = Build(reverb->combs[side][i], c_combLengths[i] + spread) && built;
        }
        for (uint32_t i = 0; i < AXFXReverbAllPasses; ++i)
        {
            built = Build(reverb->allPasses[side][i], c_allPassLengths[i] + spread) && built;
        }
    }
    for (uint32_t i = 0; i < AXFXReverbCombs; ++i)
    {
        const float seconds = static_cast<float>(c_combLengths[i]) / static_cast<float>(AXSampleRate);
        // Feedback per trip so that the trips made in the reverb time multiply to 0.001, which is
        // -60 dB. A 0.03 s comb with a time of 3 s gets 10^(-0.03), about 0.933, and after 100
        // trips 0.001 is left. Both sides use the value worked out from the left side's lengths.
        reverb->combFeedback[i] = std::pow(10.0f, c_decibels60 * seconds / reverb->time);
    }
    reverb->built = built;
    OSRestoreInterrupts(enabled);
    if (!built)
    {
        // The flag is already false here, so a callback arriving after interrupts come back on
        // sees an unbuilt reverb while the partly built lines are released.
        AXFXReverbStdShutdown(reverb);
    }
    return built;
}

void AXFXReverbStdShutdown(AXFXReverbStd* reverb)
{
    const bool enabled = OSDisableInterrupts();
    reverb->built = false;
    ForEachLine(*reverb, Release);
    OSRestoreInterrupts(enabled);
}

void AXFXReverbStdCallback(AXAuxBuffers* buffers, void* context)
{
    auto* reverb = static_cast<AXFXReverbStd*>(context);
    int32_t* sides[AXFXReverbSides] = {buffers->left, buffers->right};
    if (reverb == nullptr || !reverb->built)
    {
        for (int32_t* side : sides)
        {
            for (uint32_t i = 0; i < AXFrameSamples; ++i)
            {
                side[i] = 0;
            }
        }
        return;
    }
    // Coloration 0 to 1 maps to a gain of 0.3 to 0.7, below 1 so the all-pass feedback dies out.
    // Coloration, damping and mix are read at every callback, whereas time and pre-delay take
    // effect only at initialisation.
    const float diffusion = c_minimumDiffusion + c_diffusionRange * reverb->coloration;
    for (uint32_t side = 0; side < AXFXReverbSides; ++side)
    {
        for (uint32_t i = 0; i < AXFrameSamples; ++i)
        {
            const float input = Delay(reverb->preDelayLine[side], static_cast<float>(sides[side][i]));
            float wet = 0.0f;
            for (uint32_t c = 0; c < AXFXReverbCombs; ++c)
            {
                wet += Comb(reverb->combs[side][c], input, reverb->combFeedback[c], reverb->damping);
            }
            // Averages the four combs, so their sum does not grow with their number.
            wet *= c_combScale;
            for (AXFXDelayLine& line : reverb->allPasses[side])
            {
                wet = AllPass(line, wet, diffusion);
            }
            sides[side][i] = static_cast<int32_t>(std::lround(wet * reverb->mix));
        }
    }
}
