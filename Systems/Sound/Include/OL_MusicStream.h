/*
 * Splits a music stream into the calls that game code makes and the virtual steps that a device's
 * stream overrides. A step without an override does nothing, so a partial implementation still
 * links and runs silently.
 */
#pragma once

#include "NUX_String.h"

class olAudioDeviceBase;

/// Music streamed from the disc, tune by tune from an album.
class olMusicStream
{
public:
    enum class Attribute : unsigned int;

    olMusicStream(unsigned int attributes, olAudioDeviceBase& device) : m_device(device), m_attributes(attributes) {}
    virtual ~olMusicStream() = default;
    olMusicStream(const olMusicStream&) = delete;
    olMusicStream& operator=(const olMusicStream&) = delete;

    // Opening and closing go straight to the device's stream, with no framing check on the way.
    void Open(const nuxString& album) { DoOpen(album); }
    void Close() { DoClose(); }
    void Play();
    void Stop();
    void SetLoudness(float loudness);
    void SwitchTune(const nuxString& tune, bool immediately);
    void SetBufferOptions(int first, int second);

    olAudioDeviceBase& GetDevice() const { return m_device; }
    unsigned int GetAttributes() const { return m_attributes; }

    // The one step without a default, which keeps this class abstract.
    virtual bool DoIsAttributeSupported(Attribute attribute) const = 0;
    virtual void DoOpen(const nuxString&) {}
    virtual void DoClose() {}
    virtual void DoPlay() {}
    virtual void DoStop() {}
    virtual void DoSetPitchBend(float) {}
    virtual void DoSetLoudness(float) {}
    virtual void DoSetLooping(bool) {}
    virtual void DoSwitchTune(const nuxString&, bool) {}
    virtual void DoSetBufferOptions(int, int) {}

protected:
    // The stream does not own its device, which must outlive it.
    olAudioDeviceBase& m_device;
    unsigned int m_attributes;
};
