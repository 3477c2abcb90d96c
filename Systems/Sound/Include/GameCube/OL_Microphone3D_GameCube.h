/*
 * Holds a listener's position, velocity, orientation and distance coefficient, and computes the
 * Doppler factor for a moving source. The inverse distance is passed in by the caller; the
 * device's FindLoudestMicrophone yields such a value.
 */
#pragma once

#include "ML_Vector3D.h"
#include "OL_Microphone3D.h"

/// A listener of the console's device.
class olMicrophone3D_GameCube : public olMicrophone3D
{
public:
    olMicrophone3D_GameCube(unsigned int attributes, olAudioDeviceBase& device) : olMicrophone3D(attributes, device) {}

    bool DoIsAttributeSupported(Attribute attribute) const override;
    void DoSetPosition(const mlVector3D& position) override;
    void DoSetVelocity(const mlVector3D& velocity) override;
    void DoSetOrientation(const mlVector3D& forward, const mlVector3D& up) override;
    void DoSetMinDistanceCoefficient(float coefficient) override;

    /// The Doppler factor of a source heard at `inverseDistance`: 0.25 .. 4.
    float CalculatePitchCoefficient(const mlVector3D& sourcePosition, const mlVector3D& sourceVelocity,
                                    float inverseDistance) const;

    // The vector getters return references to the members, so copy a value that must outlast a
    // later change.
    const mlVector3D& GetPosition() const { return m_position; }
    const mlVector3D& GetVelocity() const { return m_velocity; }
    const mlVector3D& GetForward() const { return m_forward; }
    const mlVector3D& GetUp() const { return m_up; }
    float GetMinDistanceCoefficient() const { return m_minDistanceCoefficient; }

private:
    // The vectors have no initialiser here and start with whatever mlVector3D's default
    // constructor gives.
    mlVector3D m_position;
    mlVector3D m_velocity;
    mlVector3D m_forward;
    mlVector3D m_up;
    float m_minDistanceCoefficient = 1.0f;
};
