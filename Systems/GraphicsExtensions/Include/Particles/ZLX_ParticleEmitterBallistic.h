#pragma once

#include "ZLX_ParticleEmitterBase.h"

/// An emitter whose particles leave with a random spread about the release velocity, fall under a constant
/// acceleration and slow down by damping. Drawn as streaks unless told otherwise.
class zlxParticleEmitterBallistic : public zlxParticleEmitterBase
{
public:
    /// No particles, on the update list.
    zlxParticleEmitterBallistic();
    ~zlxParticleEmitterBallistic() override;

    /// Also turns the acceleration.
    void TransformCoordinates(const mlTransform& transform) override;
    const nuxString& GetEffectType() const override;
    void CloneData(zlxEffectBase& target) const override;
    bool SerialiseData(qlSerialiser& serialiser) override;
    zlBoundingVolume GetBoundingVolume() const override;
    /// The straight release, then each velocity component spread by spread x Random().
    void Release(int index) override;
    /// Moves by the old velocity, then accelerates and damps it.
    void Tick(float timeStep, int first, int last) override;

    /// Each velocity component of a released particle gets an addition in [-spread, spread).
    void SetReleaseVelocitySpread(float spread) { m_releaseVelocitySpread = spread; }
    float GetReleaseVelocitySpread() const { return m_releaseVelocitySpread; }
    void SetAcceleration(const mlVector3D& acceleration) { m_acceleration = acceleration; }
    const mlVector3D& GetAcceleration() const { return m_acceleration; }
    /// Per second.
    void SetDamping(float damping) { m_damping = damping; }
    float GetDamping() const { return m_damping; }

private:
    float m_releaseVelocitySpread = 0.0f;
    mlVector3D m_acceleration;
    float m_damping = 0.0f;
};
