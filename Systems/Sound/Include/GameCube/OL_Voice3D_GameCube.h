#pragma once

#include <cstdint>

#include "ML_Transform.h"
#include "ML_Vector3D.h"
#include "NUX_TimeMark.h"
#include "OL_Voice3D.h"

struct AXVPB;
class olAudioDevice_GameCube;
class olEnvelope_ADSR;
class olTone_GameCube;
class olToneLibrary_GameCube;

/// A voice of the console's device. While it plays it holds a hardware voice with a mixer channel; a 3-D voice takes
/// its volume, pan and Doppler pitch from the nearest listener at every update.
class olVoice3D_GameCube : public olVoice3D
{
public:
    static constexpr int32_t c_fadeRunning = 0;
    static constexpr int32_t c_fadeOver = 2;

    olVoice3D_GameCube(unsigned int attributes, olAudioDevice_GameCube& device);
    ~olVoice3D_GameCube() override;

    bool DoIsAttributeSupported(Attribute attribute) const override;
    void DoSetPosition(const mlVector3D& position) override;
    void DoSetBoxPosition(const mlTransform& box, const mlVector3D& halfExtents) override;
    void DoSetPitchBend(float bend) override;
    void DoSetLoudness(float loudness) override;
    void DoSetMinDistance(float distance) override;
    void DoSetTone(const nuxString& name) override;
    void DoSetEffectsMixLevel(float effects, float dry) override;
    void DoSetPriorityGroup(int group) override;
    void DoPlay() override;
    void DoStop() override;
    bool DoIsDevicePlaying() const override;

    /// Once a frame: gives back a hardware voice that has stopped, or brings the levels up to date.
    void Update();
    void UpdateVolume();
    /// Holds the hardware voice where it is; UnPause lets a 2-D voice go on.
    void Pause();
    void UnPause();
    /// Forgets its tone and envelope when they are the bank's, which is unloading.
    void ForgetBank(const olToneLibrary_GameCube& library);

    void GetMinMaxDistance(float& minimum, float& maximum) const;
    /// The position, or in box mode the point of the box nearest to `listener`.
    void GetPerceivedPosition(const mlVector3D& listener, mlVector3D& out) const;

    bool Is2D() const { return (m_attributes & c_attribute2D) != 0; }
    const mlVector3D& GetVelocity() const { return m_velocity; }
    const AXVPB* GetHardwareVoice() const { return m_hardwareVoice; }
    const olTone_GameCube* GetTone() const { return m_tone; }
    float GetCurrentLoudness() const { return m_currentLoudness; }
    float GetAppliedVolume() const { return m_appliedVolume; }
    float GetAppliedPitch() const { return m_appliedPitch; }
    float GetAppliedPan() const { return m_appliedPan; }
    float GetBaseRatio() const { return m_baseRatio; }
    int32_t GetFadeState() const { return m_fadeState; }

    /// The mixer's drop callback: the hardware voice is taken for one of higher priority.
    static void callbackDropVoice(void* hardwareVoice);

private:
    uint32_t HardwarePriority() const;
    void ReleaseHardwareVoice();

    olTone_GameCube* m_tone = nullptr;
    AXVPB* m_hardwareVoice = nullptr;
    mlVector3D m_position;
    mlVector3D m_velocity;
    float m_baseRatio = 0.0f;
    float m_pitchBend = 1.0f;
    float m_loudness = 1.0f;
    float m_currentLoudness = 0.0f;
    float m_minDistance = 4.0f;
    float m_maxDistance = 0.0f;
    bool m_boxMode = false;
    mlTransform m_box;
    mlVector3D m_halfExtents;
    float m_appliedVolume = 0.0f;
    float m_appliedPitch = 1.0f;
    float m_appliedPan = 0.0f;
    int32_t m_priorityGroup = 5;
    bool m_doppler = true;
    float m_effectsLevel = 0.0f;
    float m_dryLevel = 1.0f;
    nuxTimeMark m_playTime;
    olEnvelope_ADSR* m_envelope = nullptr;
    int32_t m_fadeState = c_fadeOver;
    bool m_resendLevels = false;  // the levels changed while the voice was audible
};
