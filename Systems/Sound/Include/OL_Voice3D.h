#pragma once

#include "NUX_String.h"

class olAudioDeviceBase;
class mlVector3D;
class mlTransform;

/// A voice: plays one tone of the sound bank, in the centre (a 2-D voice) or placed in the world.
class olVoice3D
{
public:
    enum class Attribute : unsigned int;

    /// Attribute bit of a 2-D voice.
    static constexpr unsigned int c_attribute2D = 1;

    olVoice3D(unsigned int attributes, olAudioDeviceBase& device) : m_device(device), m_attributes(attributes) {}
    virtual ~olVoice3D() = default;
    olVoice3D(const olVoice3D&) = delete;
    olVoice3D& operator=(const olVoice3D&) = delete;

    void SetPosition(const mlVector3D& position);
    /// A source spread over an oriented box: heard from its point nearest to the listener.
    void SetBoxPosition(const mlTransform& box, const mlVector3D& halfExtents);
    void SetPitchBend(float bend);
    /// Clamped to 0 .. 1.
    void SetLoudness(float loudness);
    void SetMinDistance(float distance);
    void SetTone(const nuxString& name);
    void SetEffectsMixLevel(float effects, float dry);
    void SetPriorityGroup(int group);
    void Play();
    void Stop();
    bool IsDevicePlaying() const;

    olAudioDeviceBase& GetDevice() const { return m_device; }
    unsigned int GetAttributes() const { return m_attributes; }

    virtual bool DoIsAttributeSupported(Attribute attribute) const = 0;
    virtual void DoSetPosition(const mlVector3D&) {}
    virtual void DoSetBoxPosition(const mlTransform&, const mlVector3D&) {}
    virtual void DoSetPitchBend(float) {}
    virtual void DoSetLoudness(float) {}
    virtual void DoSetMinDistance(float) {}
    virtual void DoSetTone(const nuxString&) {}
    virtual void DoSetEffectsMixLevel(float, float) {}
    virtual void DoSetPriorityGroup(int) {}
    virtual void DoPlay() {}
    virtual void DoStop() {}
    virtual bool DoIsDevicePlaying() const { return false; }

protected:
    olAudioDeviceBase& m_device;
    unsigned int m_attributes;
};
