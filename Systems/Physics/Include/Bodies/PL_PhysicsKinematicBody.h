#pragma once

#include "PL_PhysicsKinematicParticle.h"

/// A particle that turns: an orientation, an angular velocity and a torque accumulator, with principal moments of
/// inertia in the body's frame. It and the dynamic body use only the x moment where they turn momentum into
/// velocity, so they assume an isotropic body; plPhysics uses all three.
class plPhysicsKinematicBody : public plPhysicsKinematicParticle
{
public:
    static constexpr float c_defaultMaximumAngularSpeed = 100.0f;
    /// Water's density in kilograms per cubic metre: SetInertiaAsSphere takes densities relative to it.
    static constexpr float c_densityScale = 1000.0f;

    plPhysicsKinematicBody() { plPhysicsKinematicBody::Initialise(); }
    ~plPhysicsKinematicBody() override = default;

    const mlQuaternion& GetOrientation() const override { return m_orientation; }
    void SetOrientation(const mlQuaternion& orientation) override;
    mlVector3D GetPointVelocityAt(const mlVector3D& point) const override;
    void SetAngularMomentum(const mlVector3D& momentum) override;
    void Initialise() override;
    void Integrate(float timeStep) override;
    void Tick(float timeStep) override;
    void TraceInternals() const override;
    /// One matrix shared by all kinematic bodies, rebuilt by each call.
    const mlMatrix3x4& GetMatrix() const override;
    void ApplyTorque(const mlVector3D& torque) override { m_torque += torque; }
    void ApplyForceAt(const mlVector3D& force, const mlVector3D& point) override;
    void Serialise(qlSerialiser& serialiser) override;
    mlVector3D GetAngularVelocityFromMomentum(const mlVector3D& momentum) const override;
    bool HasRotation() const override { return true; }

    virtual mlVector3D GetAngularMomentum() const;
    /// Holds the angular velocity to the maximum angular speed.
    virtual void ProcessAngularVelocity();
    /// Called after every change of orientation.
    virtual void ProcessOrientation();

    /// The mass and moments of a solid sphere, `density` relative to water's.
    void SetInertiaAsSphere(float density, float radius);
    void SetAngularMass(float moment);
    void SetMaximumAngularVelocity(float maximumAngularSpeed);
    void SetAngularVelocity(const mlVector3D& angularVelocity);

    const mlVector3D& GetAngularVelocity() const { return m_angularVelocity; }
    float GetMaximumAngularVelocity() const { return m_maximumAngularSpeed; }
    const mlVector3D& GetTorque() const { return m_torque; }
    const mlVector3D& GetInertia() const { return m_inertia; }
    const mlVector3D& GetInverseInertia() const { return m_inverseInertia; }

protected:
    static mlMatrix3x4 s_fakeLocalToWorld;

    /// The angular velocity step of Tick and Integrate: torque x dt over the moment, then ProcessAngularVelocity.
    void ApplyTorqueStep(float timeStep);
    /// Turns the orientation by the angular velocity over `timeStep`; false, and nothing done, when it is zero.
    /// The caller calls ProcessOrientation.
    bool TurnOrientation(float timeStep);

    mlQuaternion m_orientation;
    mlVector3D m_angularVelocity;
    float m_maximumAngularSpeed = c_defaultMaximumAngularSpeed;
    mlVector3D m_torque;
    mlVector3D m_inertia{1.0f, 1.0f, 1.0f};
    mlVector3D m_inverseInertia{1.0f, 1.0f, 1.0f};
};
