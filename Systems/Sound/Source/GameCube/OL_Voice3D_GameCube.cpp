/*
 * Plays a tone on a hardware voice, either flat or placed in the world. DoPlay takes a voice and
 * starts it silent; Update hands back a stopped voice and otherwise lets UpdateVolume work out
 * level, pan and pitch and send them when they have changed. Most setters only store a value for
 * that step. AX can take the voice away through callbackDropVoice, which clears m_hardwareVoice,
 * so the pointer is tested and used with interrupts off.
 */
#include "OL_Voice3D_GameCube.h"

#include <algorithm>

#include "AX.h"
#include "MIX.h"
#include "ML_FloatToInteger.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Microphone3D_GameCube.h"
#include "OL_System.h"
#include "OL_ToneLibrary_GameCube.h"
#include "OL_Tone_GameCube.h"
#include "OS.h"
#include "SP.h"

namespace
{

constexpr uint32_t c_priorityBase = 21;
constexpr uint32_t c_channelMode = 0;
constexpr int32_t c_panSpan = 127;
constexpr int32_t c_fader = 0;
constexpr int32_t c_auxSilent = -960;
constexpr float c_audible = 0.001f;
constexpr float c_shortestAttack = 0.0001f;
constexpr float c_panHalfRange = 63.5f;
constexpr float c_sampleRateBase = 32000.0f;

/// Interrupts off for the scope's life.
class InterruptsOff
{
public:
    InterruptsOff() : m_enabled(OSDisableInterrupts()) {}
    ~InterruptsOff() { OSRestoreInterrupts(m_enabled); }
    InterruptsOff(const InterruptsOff&) = delete;
    InterruptsOff& operator=(const InterruptsOff&) = delete;

private:
    // The state found on entry, so a scope opened with interrupts already off leaves them off.
    bool m_enabled;
};

}  // namespace

olVoice3D_GameCube::olVoice3D_GameCube(unsigned int attributes, olAudioDevice_GameCube& device)
    : olVoice3D(attributes, device)
{
    olPerformanceManagerWarning("olVoice3D_GameCube::olVoice3D_GameCube(unsigned int, olAudioDevice_GameCube &)");
}

olVoice3D_GameCube::~olVoice3D_GameCube()
{
    olPerformanceManagerWarning("olVoice3D_GameCube::~olVoice3D_GameCube()");
    InterruptsOff off;
    if (m_hardwareVoice != nullptr)
    {
        AXSetVoiceState(m_hardwareVoice, AXVoiceState_Stopped);
        ReleaseHardwareVoice();
    }
}

// Needs a held voice and interrupts off. The mixer channel goes first, while the voice it belongs
// to is still held.
void olVoice3D_GameCube::ReleaseHardwareVoice()
{
    MIXReleaseChannel(m_hardwareVoice);
    AXFreeVoice(m_hardwareVoice);
    m_hardwareVoice = nullptr;
}

// A higher group gives a lower AX priority: group 5 gives 16. A group above 21 would wrap round to
// a huge unsigned value.
uint32_t olVoice3D_GameCube::HardwarePriority() const
{
    return static_cast<uint32_t>(static_cast<int32_t>(c_priorityBase) - m_priorityGroup);
}

bool olVoice3D_GameCube::DoIsAttributeSupported(Attribute attribute) const
{
    return (m_attributes & static_cast<unsigned int>(attribute)) != 0;
}

void olVoice3D_GameCube::DoSetPosition(const mlVector3D& position)
{
    m_position = position;
    m_boxMode = false;
}

void olVoice3D_GameCube::DoSetBoxPosition(const mlTransform& box, const mlVector3D& halfExtents)
{
    m_box = box;
    m_halfExtents = halfExtents;
    m_boxMode = true;
}

void olVoice3D_GameCube::DoSetPitchBend(float bend)
{
    if (bend == m_pitchBend)
    {
        return;
    }
    m_pitchBend = bend;
    // UpdateVolume sends no ratio for a flat voice, so the bend goes out here; an audible 3-D
    // voice picks it up at its next update.
    if (Is2D())
    {
        InterruptsOff off;
        if (m_hardwareVoice != nullptr)
        {
            AXSetVoiceSrcRatio(m_hardwareVoice, m_baseRatio * m_pitchBend);
        }
    }
}

void olVoice3D_GameCube::DoSetLoudness(float loudness)
{
    m_loudness = loudness;
}

void olVoice3D_GameCube::DoSetMinDistance(float distance)
{
    m_minDistance = distance;
}

void olVoice3D_GameCube::DoSetTone(const nuxString& name)
{
    m_tone = static_cast<olAudioDevice_GameCube&>(m_device).LookupTone(name);
    if (m_tone != nullptr)
    {
        m_baseRatio = static_cast<float>(m_tone->GetEntry()->sampleRate) / c_sampleRateBase;
        m_envelope = m_tone->GetEnvelope();
    }
}

void olVoice3D_GameCube::DoSetEffectsMixLevel(float effects, float dry)
{
    m_effectsLevel = effects;
    m_dryLevel = dry;
    // Zeroing the stored levels makes the next update see a change. The flag covers a voice whose
    // new volume is 0 as well: 0 equals 0, and the old level would stay in the mixer.
    if (m_appliedVolume > c_audible || m_currentLoudness > 0.0f)
    {
        m_resendLevels = true;
    }
    m_currentLoudness = 0.0f;
    m_appliedVolume = 0.0f;
}

void olVoice3D_GameCube::DoSetPriorityGroup(int group)
{
    if (group == m_priorityGroup)
    {
        return;
    }
    m_priorityGroup = group;
    InterruptsOff off;
    if (m_hardwareVoice != nullptr)
    {
        AXSetVoicePriority(m_hardwareVoice, HardwarePriority());
    }
}

void olVoice3D_GameCube::DoPlay()
{
    if (m_tone == nullptr)
    {
        return;
    }
    SPSoundEntry* entry = m_tone->GetEntry();
    m_fadeState = m_envelope != nullptr && (entry->type & SPType_Looped) != 0 ? c_fadeRunning : c_fadeOver;
    {
        InterruptsOff off;
        if (m_hardwareVoice == nullptr)
        {
            // Passing this as the context lets callbackDropVoice find the owner. If AX has no
            // voice to give, the pointer stays null and the sound is not started.
            m_hardwareVoice = AXAcquireVoice(HardwarePriority(), callbackDropVoice, this);
            if (m_hardwareVoice != nullptr)
            {
                MIXInitChannel(m_hardwareVoice, c_channelMode, MIXLevel_Silent, c_auxSilent, c_auxSilent, MIXPan_Centre,
                               c_panSpan, c_fader);
            }
        }
        else
        {
            AXSetVoicePriority(m_hardwareVoice, HardwarePriority());
            // The flat path in UpdateVolume sends no pan, so one left from 3-D use is undone here.
            if (Is2D())
            {
                MIXSetPan(m_hardwareVoice, MIXPan_Centre);
            }
            MIXSetInput(m_hardwareVoice, MIXLevel_Silent);
            MIXSetAuxA(m_hardwareVoice, c_auxSilent);
        }
        if (m_hardwareVoice != nullptr)
        {
            // These match the silent mixer, so the next update sees an audible level as a change.
            m_currentLoudness = 0.0f;
            m_appliedVolume = 0.0f;
            m_resendLevels = false;
            SPPrepareSound(entry, m_hardwareVoice, entry->sampleRate);
            if (Is2D())
            {
                AXSetVoiceSrcRatio(m_hardwareVoice, m_baseRatio * m_pitchBend);
            }
            AXSetVoiceState(m_hardwareVoice, AXVoiceState_Running);
        }
    }
    m_playTime.Set();
}

void olVoice3D_GameCube::DoStop()
{
    InterruptsOff off;
    if (m_hardwareVoice != nullptr)
    {
        // The voice is kept for now; Update sees the stopped state and releases it, so
        // DoIsDevicePlaying can stay true until then.
        AXSetVoiceState(m_hardwareVoice, AXVoiceState_Stopped);
    }
}

bool olVoice3D_GameCube::DoIsDevicePlaying() const
{
    return m_hardwareVoice != nullptr;
}

void olVoice3D_GameCube::Update()
{
    if (m_hardwareVoice == nullptr)
    {
        return;
    }
    {
        InterruptsOff off;
        // Tested again because the drop callback may have run after the first test, before
        // interrupts went off.
        if (m_hardwareVoice == nullptr)
        {
            return;
        }
        if (m_hardwareVoice->state == AXVoiceState_Stopped)
        {
            ReleaseHardwareVoice();
            return;
        }
    }
    UpdateVolume();
}

void olVoice3D_GameCube::UpdateVolume()
{
    const float previous = m_currentLoudness;
    m_currentLoudness = m_loudness;
    if (m_fadeState != c_fadeOver)
    {
        const float attack = m_envelope != nullptr ? m_envelope->AttackTime : 0.0f;
        const float elapsed = m_playTime.SecondsPast();
        if (elapsed < attack && attack > c_shortestAttack)
        {
            // A linear rise: with loudness 0.8, 0.5 s into a 2 s attack gives 0.8 * 0.5 / 2 = 0.2.
            m_currentLoudness = m_loudness * elapsed / attack;
        }
        else
        {
            m_fadeState = c_fadeOver;
        }
    }

    if (Is2D())
    {
        if (m_currentLoudness == previous && !m_resendLevels)
        {
            return;
        }
        m_resendLevels = false;
        InterruptsOff off;
        if (m_hardwareVoice != nullptr)
        {
            MIXSetInput(m_hardwareVoice, GetMIXVolume(m_dryLevel * m_currentLoudness));
            MIXSetAuxA(m_hardwareVoice, GetMIXVolume(m_effectsLevel * m_currentLoudness));
        }
        return;
    }

    float pitch = m_pitchBend;
    // Stays 0 with no listener or when heard is below c_audible, which silences the voice instead
    // of leaving its last level.
    float volume = 0.0f;
    float pan = m_appliedPan;
    mlVector3D perceived;
    float inverseDistance = 0.0f;
    float heard = 0.0f;
    float heardPan = 0.0f;
    const auto& device = static_cast<const olAudioDevice_GameCube&>(m_device);
    if (const olMicrophone3D_GameCube* microphone =
            device.FindLoudestMicrophone(*this, perceived, inverseDistance, heard, heardPan))
    {
        pan = heardPan;
        if (heard >= c_audible)
        {
            float coefficient = 1.0f;
            if (m_doppler && g_olEnableDoppler)
            {
                coefficient = microphone->CalculatePitchCoefficient(perceived, m_velocity, inverseDistance);
            }
            pitch = m_pitchBend * coefficient;
            volume = m_currentLoudness * heard;
        }
    }

    // While the volume is unchanged and inaudible, changes of pitch and pan are not worth sending.
    if (volume == m_appliedVolume && !m_resendLevels &&
        (m_appliedVolume <= c_audible || (pitch == m_appliedPitch && pan == m_appliedPan)))
    {
        return;
    }
    m_resendLevels = false;
    m_appliedVolume = volume;
    m_appliedPitch = pitch;
    m_appliedPan = pan;
    InterruptsOff off;
    if (m_hardwareVoice != nullptr)
    {
        // Pan -1, 0 and 1 give 0.5, 64 and 127.5 before conversion; with the fraction dropped that
        // is 0, 64 and 127.
        MIXSetPan(m_hardwareVoice, mlFloatToInteger<int32_t>(c_panHalfRange * (1.0f + pan) + 0.5f));
        MIXSetInput(m_hardwareVoice, GetMIXVolume(m_dryLevel * volume));
        MIXSetAuxA(m_hardwareVoice, GetMIXVolume(m_effectsLevel * volume));
        AXSetVoiceSrcRatio(m_hardwareVoice, m_baseRatio * pitch);
    }
}

void olVoice3D_GameCube::Pause()
{
    {
        InterruptsOff off;
        if (m_hardwareVoice != nullptr)
        {
            // A ratio of 0 holds the voice at its place in the sample without stopping it, so
            // Update has no stopped voice to release.
            AXSetVoiceSrcRatio(m_hardwareVoice, 0.0f);
        }
    }
    // Makes the stored pitch differ from the real one, so UpdateVolume restores the ratio of an
    // audible 3-D voice; UnPause therefore handles flat voices only.
    m_appliedPitch = 0.0f;
}

void olVoice3D_GameCube::UnPause()
{
    if (!Is2D())
    {
        return;
    }
    InterruptsOff off;
    if (m_hardwareVoice != nullptr)
    {
        AXSetVoiceSrcRatio(m_hardwareVoice, m_baseRatio * m_pitchBend);
    }
}

void olVoice3D_GameCube::ForgetBank(const olToneLibrary_GameCube& library)
{
    if (m_tone != nullptr && library.Holds(m_tone))
    {
        m_tone = nullptr;
    }
    // Tested apart from the tone, because DoSetTone clears m_tone for a name it cannot find but
    // keeps the earlier envelope.
    if (m_envelope != nullptr && library.HoldsEnvelope(m_envelope))
    {
        m_envelope = nullptr;
    }
}

void olVoice3D_GameCube::GetMinMaxDistance(float& minimum, float& maximum) const
{
    minimum = m_minDistance;
    maximum = m_maxDistance;
}

void olVoice3D_GameCube::GetPerceivedPosition(const mlVector3D& listener, mlVector3D& out) const
{
    if (!m_boxMode)
    {
        out = m_position;
        return;
    }
    // Clamping in box space finds the point of the box closest to the listener: a local x of 5
    // with a half extent of 2 becomes 2. A listener inside the box is its own closest point. Half
    // extents must not be negative, or the clamp's bounds cross.
    mlVector3D local = m_box.TransformPointInverse(listener);
    local.x = std::clamp(local.x, -m_halfExtents.x, m_halfExtents.x);
    local.y = std::clamp(local.y, -m_halfExtents.y, m_halfExtents.y);
    local.z = std::clamp(local.z, -m_halfExtents.z, m_halfExtents.z);
    out = m_box.TransformPoint(local);
}

// AX calls this when it takes the voice for another use. The voice is already lost, so AXFreeVoice
// is not called and only the mixer channel is left to release.
void olVoice3D_GameCube::callbackDropVoice(void* hardwareVoice)
{
    auto* voice = static_cast<AXVPB*>(hardwareVoice);
    MIXReleaseChannel(voice);
    if (auto* owner = static_cast<olVoice3D_GameCube*>(voice->userContext))
    {
        owner->m_hardwareVoice = nullptr;
    }
}
