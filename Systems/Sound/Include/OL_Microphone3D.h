/*
 * Takes a listener's placement through non-virtual setters and hands it to virtual counterparts
 * that a device's listener overrides. Nothing is stored here but the device and the attributes, so
 * the derived class has to keep the vectors it is given.
 */
#pragma once

class olAudioDeviceBase;
class mlVector3D;

/// A listener: 3-D voices are heard from its position, turned to its orientation, shifted by its speed.
class olMicrophone3D
{
public:
    enum class Attribute : unsigned int;

    olMicrophone3D(unsigned int attributes, olAudioDeviceBase& device) : m_device(device), m_attributes(attributes) {}
    virtual ~olMicrophone3D() = default;
    olMicrophone3D(const olMicrophone3D&) = delete;
    olMicrophone3D& operator=(const olMicrophone3D&) = delete;

    void SetPosition(const mlVector3D& position) { DoSetPosition(position); }
    void SetVelocity(const mlVector3D& velocity) { DoSetVelocity(velocity); }
    // Both vectors go on as given: no length or right angle is checked or corrected here.
    void SetOrientation(const mlVector3D& forward, const mlVector3D& up) { DoSetOrientation(forward, up); }

    olAudioDeviceBase& GetDevice() const { return m_device; }
    unsigned int GetAttributes() const { return m_attributes; }

    virtual bool DoIsAttributeSupported(Attribute attribute) const = 0;
    virtual void DoSetPosition(const mlVector3D&) {}
    virtual void DoSetVelocity(const mlVector3D&) {}
    virtual void DoSetOrientation(const mlVector3D&, const mlVector3D&) {}
    virtual void DoSetMinDistanceCoefficient(float) {}

protected:
    // A reference cannot be reseated, so a listener stays with one device for life.
    olAudioDeviceBase& m_device;
    unsigned int m_attributes;
};
