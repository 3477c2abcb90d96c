/*
 * Each public setter passes its value unchanged to a virtual counterpart that a device's own unit
 * overrides. The defaults are empty, so a setting that the derived class leaves out is dropped
 * without notice.
 */
#pragma once

#include "NUX_String.h"

class olAudioDeviceBase;

/// The effect unit that voices send to through their effects level.
class olDigitalFx
{
public:
    enum class Attribute : unsigned int;

    olDigitalFx(unsigned int attributes, olAudioDeviceBase& device) : m_device(device), m_attributes(attributes) {}
    virtual ~olDigitalFx() = default;
    olDigitalFx(const olDigitalFx&) = delete;
    olDigitalFx& operator=(const olDigitalFx&) = delete;

    void SelectEffect(const nuxString& name) { DoSelectEffect(name); }
    void SetReturnLevel(float level) { DoSetReturnLevel(level); }
    void SetDelay(float delay) { DoSetDelay(delay); }
    void SetFeedback(float feedback) { DoSetFeedback(feedback); }

    olAudioDeviceBase& GetDevice() const { return m_device; }
    unsigned int GetAttributes() const { return m_attributes; }

    // Pure, unlike the settings below, so a derived unit must answer it before it can be made.
    virtual bool DoIsAttributeSupported(Attribute attribute) const = 0;
    virtual void DoSelectEffect(const nuxString&) {}
    virtual void DoSetReturnLevel(float) {}
    virtual void DoSetDelay(float) {}
    virtual void DoSetFeedback(float) {}

protected:
    // Held by reference, so the device must outlive the unit.
    olAudioDeviceBase& m_device;
    unsigned int m_attributes;
};
