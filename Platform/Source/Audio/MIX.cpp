/*
 * Keeps one channel of levels per voice, indexed by the voice's own index, beside the linear gains
 * the mixer reads. The setters change only the levels; MIXUpdateSettings turns the levels of the
 * active channels into gains in one go, so a change is heard after the next update. Releasing a
 * channel works at once, since GetChannelGains then returns null. MIXInit and MIXQuit reset
 * everything, the sound mode included.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "AX.h"
#include "AudioMixer.h"
#include "MIX.h"
#include "OS.h"
#include "PlatformControl.h"

// The channels. Levels in tenths of a decibel become gains at MIXUpdateSettings; the pan keeps the power of
// the two sides constant, and mono plays both sides' sum in the centre.

namespace
{

struct Channel
{
    bool active = false;
    int32_t input = MIXLevel_Silent;
    int32_t auxA = MIXLevel_Silent;
    int32_t auxB = MIXLevel_Silent;
    int32_t pan = MIXPan_Centre;
    int32_t span = 0;
    int32_t fader = 0;
};

struct MIXState
{
    std::array<Channel, AXVoiceCount> channels{};
    std::array<platform::audio::ChannelGains, AXVoiceCount> gains{};
    uint32_t soundMode = MIXSoundMode_Stereo;
};
constinit MIXState g_mix;

// Twenty decibels are a factor of ten in amplitude, and levels are in tenths, hence the division
// by 200: level 0 gives 1, -60 gives about 0.5 and -200 gives 0.1. At or below the silent level
// the result is exactly 0 and not merely a small number.
float Gain(int32_t level)
{
    if (level <= MIXLevel_Silent)
    {
        return 0.0f;
    }
    return std::pow(10.0f, static_cast<float>(level) / 200.0f);
}

// Null for a null voice or an index outside the table; the callers then do nothing.
Channel* Find(const AXVPB* voice)
{
    return voice != nullptr && voice->index < AXVoiceCount ? &g_mix.channels[voice->index] : nullptr;
}

}  // namespace

const platform::audio::ChannelGains* platform::audio::GetChannelGains(uint32_t voiceIndex)
{
    return voiceIndex < AXVoiceCount && g_mix.channels[voiceIndex].active ? &g_mix.gains[voiceIndex] : nullptr;
}

void MIXInit()
{
    g_mix = MIXState{};
}

void MIXQuit()
{
    g_mix = MIXState{};
}

void MIXInitChannel(AXVPB* voice, uint32_t, int32_t input, int32_t auxA, int32_t auxB, int32_t pan, int32_t span,
                    int32_t fader)
{
    if (Channel* channel = Find(voice))
    {
        *channel = Channel{true, input, auxA, auxB, pan, span, fader};
        // Zero gains keep the voice silent until the next update, so it does not start with those
        // of the channel that used this index before.
        g_mix.gains[voice->index] = platform::audio::ChannelGains{};
    }
}

void MIXReleaseChannel(AXVPB* voice)
{
    if (Channel* channel = Find(voice))
    {
        *channel = Channel{};
    }
}

void MIXSetInput(AXVPB* voice, int32_t level)
{
    // A null voice is logged with AXVoiceCount, an index that no real voice has.
    platform::LogCall("MIXSetInput(%u, %d)", voice != nullptr ? voice->index : AXVoiceCount, level);
    if (Channel* channel = Find(voice))
    {
        channel->input = level;
    }
}

void MIXSetAuxA(AXVPB* voice, int32_t level)
{
    platform::LogCall("MIXSetAuxA(%u, %d)", voice != nullptr ? voice->index : AXVoiceCount, level);
    if (Channel* channel = Find(voice))
    {
        channel->auxA = level;
    }
}

void MIXSetPan(AXVPB* voice, int32_t pan)
{
    platform::LogCall("MIXSetPan(%u, %d)", voice != nullptr ? voice->index : AXVoiceCount, pan);
    if (Channel* channel = Find(voice))
    {
        channel->pan = pan;
    }
}

void MIXSetSoundMode(uint32_t mode)
{
    // Every value other than mono counts as stereo. The gains follow at the next update.
    g_mix.soundMode = mode == MIXSoundMode_Mono ? MIXSoundMode_Mono : MIXSoundMode_Stereo;
}

uint32_t MIXGetSoundMode()
{
    return g_mix.soundMode;
}

void MIXUpdateSettings()
{
    // Keeps code that runs from an interrupt from reading the gains while only some of them are
    // new.
    const bool enabled = OSDisableInterrupts();
    for (uint32_t i = 0; i < AXVoiceCount; ++i)
    {
        const Channel& channel = g_mix.channels[i];
        if (!channel.active)
        {
            continue;
        }
        // Pan becomes an angle whose cosine and sine are the side gains; their squares add up to
        // 1, which keeps the power constant. At MIXPan_Right the angle is a quarter turn, giving
        // left 0 and right 1; at 45 degrees both are about 0.707. Clamping keeps an outlying pan
        // from carrying the angle past that quarter turn.
        const float angle = static_cast<float>(std::clamp(channel.pan, MIXPan_Left, MIXPan_Right)) /
                            static_cast<float>(MIXPan_Right) * (std::numbers::pi_v<float> / 2.0f);
        float left = std::cos(angle);
        float right = std::sin(angle);
        if (g_mix.soundMode == MIXSoundMode_Mono)
        {
            // A voice panned hard right has 0 and 1, so both sides get 0.5.
            left = right = (left + right) / 2.0f;
        }
        const float fader = Gain(channel.fader);
        // The fader scales the input and the send alike, so moving it keeps the balance between
        // dry and auxiliary sound. Multiplying gains is the same as adding their levels in
        // decibels.
        const float input = Gain(channel.input) * fader;
        const float send = Gain(channel.auxA) * fader;
        g_mix.gains[i] = platform::audio::ChannelGains{input * left, input * right, send * left, send * right};
    }
    OSRestoreInterrupts(enabled);
}
