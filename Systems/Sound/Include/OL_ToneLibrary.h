#pragma once

#include "NUX_String.h"

class olAudioDeviceBase;

/// A sound bank: the tones that voices play, by name.
class olToneLibrary
{
public:
    enum class Attribute : unsigned int;

    olToneLibrary(unsigned int attributes, olAudioDeviceBase& device) : m_device(device), m_attributes(attributes) {}
    virtual ~olToneLibrary() = default;
    olToneLibrary(const olToneLibrary&) = delete;
    olToneLibrary& operator=(const olToneLibrary&) = delete;

    /// `directory` ends in "/"; `name` is the bank's name within it.
    void Load(const nuxString& directory, const nuxString& name);
    void Unload();

    olAudioDeviceBase& GetDevice() const { return m_device; }
    unsigned int GetAttributes() const { return m_attributes; }

    virtual bool DoIsAttributeSupported(Attribute attribute) const = 0;
    virtual void DoLoad(const nuxString&, const nuxString&) {}
    virtual void DoUnload() {}
    virtual bool DoIsAvailable() const { return true; }

protected:
    olAudioDeviceBase& m_device;
    unsigned int m_attributes;
};
