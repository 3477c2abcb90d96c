#pragma once

#include "PL_PhysicsKinematicBody.h"

/// A kinematic body placed by a body matrix whose origin, the reference point, need not be the centre of mass: the
/// centre of mass sits at a fixed offset in body coordinates. Adds linear and angular damping and keeps the speed
/// and direction of the velocity.
///
/// GetPosition and SetPosition work on the reference point; GetCenterOfMass gives the centre of mass, which follows
/// the body matrix after every change of position and every Tick, but not at once after SetOrientation.
class plPhysicsDynamicBody : public plPhysicsKinematicBody
{
public:
    plPhysicsDynamicBody() { plPhysicsDynamicBody::Initialise(); }
    ~plPhysicsDynamicBody() override = default;

    void SetPosition(const mlVector3D& position) override;
    const mlVector3D& GetPosition() const override { return m_bodyMatrix.GetTranslation(); }
    void Initialise() override;
    void Tick(float timeStep) override;
    void TraceInternals() const override;
    const mlMatrix3x4& GetMatrix() const override { return m_bodyMatrix; }
    void Serialise(qlSerialiser& serialiser) override;
    /// Holds the velocity to the maximum speed and keeps the speed and the unit direction (zero at rest).
    void ProcessVelocity() override;
    /// Turns the body matrix to the orientation.
    void ProcessOrientation() override;

    void SetCenterOfMassOffset(const mlVector3D& offset);
    /// The centre of mass from the body matrix and the offset.
    void ProcessPosition();

    /// Any value other than 0 applies, per second: a negative one amplifies.
    void SetLinearDamping(float damping) { m_linearDamping = damping; }
    /// Applies only when above 0.
    void SetAngularDamping(float damping) { m_angularDamping = damping; }

    const mlVector3D& GetVelocityDirection() const { return m_velocityDirection; }
    float GetSpeed() const { return m_speed; }
    float GetLinearDamping() const { return m_linearDamping; }
    float GetAngularDamping() const { return m_angularDamping; }
    const mlVector3D& GetCenterOfMassOffset() const { return m_centerOfMassOffset; }

protected:
    /// The angular step of Tick: torque, damping, then ProcessAngularVelocity.
    void ApplyDampedTorqueStep(float timeStep);
    /// The linear step of Tick: force, damping, ProcessVelocity, then the reference point moves.
    void MoveDamped(float timeStep);
    void SerialiseDynamicFields(qlSerialiser& serialiser);

    mlVector3D m_velocityDirection;
    float m_speed = 0.0f;
    float m_linearDamping = 0.0f;
    mlVector3D m_centerOfMassOffset;
    mlMatrix3x4 m_bodyMatrix{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}};
    float m_angularDamping = 0.0f;
};
