#pragma once

#include "ML_Matrix3x3.h"
#include "PL_PhysicsDynamicBody.h"

/// A dynamic body that integrates angular momentum through a world-space inverse inertia tensor, so all three
/// principal moments count. The tensor follows every change of orientation; Tick renormalises the orientation.
class plPhysics : public plPhysicsDynamicBody
{
public:
    plPhysics() { plPhysics::Initialise(); }
    ~plPhysics() override = default;

    void SetAngularMomentum(const mlVector3D& momentum) override;
    void Initialise() override;
    void Integrate(float timeStep) override;
    void Tick(float timeStep) override;
    void TraceInternals() const override;
    void Serialise(qlSerialiser& serialiser) override;
    mlVector3D GetAngularVelocityFromMomentum(const mlVector3D& momentum) const override;
    mlVector3D GetAngularMomentum() const override { return m_angularMomentum; }
    /// The momentum of the angular velocity that was set, then the velocity back from it, both held to the limit.
    void ProcessAngularVelocity() override;
    void ProcessOrientation() override;

    /// The three principal moments. (The kinematic body's single-moment form is hidden: it would leave the world
    /// tensor stale.)
    void SetAngularMass(const mlVector3D& moments);

    const mlMatrix3x3& GetWorldInverseInertia() const { return m_worldInverseInertia; }

private:
    /// The angular velocity from the momentum, both scaled back when it is above the maximum angular speed.
    void UpdateAngularVelocityFromMomentum();

    mlMatrix3x3 m_worldInverseInertia{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    mlVector3D m_angularMomentum;
};
