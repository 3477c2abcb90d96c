#pragma once

#include "ML_Matrix3x4.h"
#include "ML_Quaternion.h"
#include "ML_Scalar.h"
#include "ML_Vector3D.h"

class qlSerialiser;

/// A point mass with a velocity and a force accumulator: the root of the library's bodies.
///
/// Bodies have no gravity and no scheduler: whoever owns one applies forces and calls Tick (seconds). Forces and
/// torques accumulate between steps and every Tick and Integrate clears them. The collision response asks bodies for
/// the impulses that stop an approach (GetBaseCollisionImpulse) and that oppose sliding (GetFrictionForce), and
/// pushes them with SetPosition.
///
/// The stored state ("physics-body state", version 2) is read and written by Serialise inside the caller's block.
/// SetMass(0) gives an infinite inverse mass; nothing checks it.
class plPhysicsKinematicParticle
{
public:
    static constexpr int c_serialiseVersion = 2;
    static constexpr float c_noSpeedLimit = mlFloatMax;

    plPhysicsKinematicParticle() { plPhysicsKinematicParticle::Initialise(); }
    plPhysicsKinematicParticle(const plPhysicsKinematicParticle&) = default;
    plPhysicsKinematicParticle& operator=(const plPhysicsKinematicParticle&) = default;
    virtual ~plPhysicsKinematicParticle() = default;

    /// The particle does not turn: the identity.
    virtual const mlQuaternion& GetOrientation() const;
    virtual void SetOrientation(const mlQuaternion& orientation);
    virtual void SetPosition(const mlVector3D& position);
    /// Where the body is: the centre of mass, or for a dynamic body its reference point.
    virtual const mlVector3D& GetPosition() const;
    virtual mlVector3D GetPointVelocityAt(const mlVector3D& point) const;
    virtual void SetAngularMomentum(const mlVector3D& momentum);
    /// Back to the constructed state.
    virtual void Initialise();
    /// The velocity step of Tick without damping or movement.
    virtual void Integrate(float timeStep);
    /// Applies the accumulated force and moves.
    virtual void Tick(float timeStep);
    virtual void TraceInternals() const;
    /// One matrix shared by all particles (all kinematic bodies), overwritten by the next call: copy it before
    /// asking another body.
    virtual const mlMatrix3x4& GetMatrix() const;
    virtual void ApplyTorque(const mlVector3D& torque);
    /// The force, then the point where it acts.
    virtual void ApplyForceAt(const mlVector3D& force, const mlVector3D& point);
    /// Reads or writes the state; another version is reported as a fatal error and read all the same.
    virtual void Serialise(qlSerialiser& serialiser);
    virtual mlVector3D GetAngularVelocityFromMomentum(const mlVector3D& momentum) const;
    virtual bool HasRotation() const;
    /// Holds the velocity to the maximum speed.
    virtual void ProcessVelocity();

    void ApplyForce(const mlVector3D& force) { m_force += force; }
    void SetMass(float mass);
    void SetVelocity(const mlVector3D& velocity);
    void SetMaximumVelocity(const float& maximumSpeed);

    /// The impulse along unit `normal` that stops the approach at `point` against the static world; 0 when the
    /// point is not approaching. Restitution and friction are the caller's.
    float GetBaseCollisionImpulse(const mlVector3D& point, const mlVector3D& normal) const;
    /// The same between this body and `other`, this body being on the normal's far side.
    float GetBaseCollisionImpulse(const mlVector3D& point, const mlVector3D& normal,
                                  const plPhysicsKinematicParticle& other) const;
    /// A tangential impulse against sliding at `point`, at most impulse x coefficient.
    mlVector3D GetFrictionForce(const mlVector3D& point, const mlVector3D& normal, float impulse,
                                float coefficient) const;
    /// The same between this body and `other`; zero for motion along the normal, which has no tangent.
    mlVector3D GetFrictionForce(const mlVector3D& point, const mlVector3D& normal,
                                const plPhysicsKinematicParticle& other, float impulse, float coefficient) const;

    float GetMass() const { return m_mass; }
    float GetInverseMass() const { return m_inverseMass; }
    /// The centre of mass, for every kind of body.
    const mlVector3D& GetCenterOfMass() const { return m_position; }
    const mlVector3D& GetVelocity() const { return m_velocity; }
    float GetMaximumVelocity() const { return m_maximumSpeed; }
    const mlVector3D& GetForce() const { return m_force; }

protected:
    static const mlQuaternion s_identityQuaternion;
    static mlMatrix3x4 s_fakeLocalToWorldNoRotation;

    /// The velocity step of Tick and Integrate: the force over dt, cleared, then ProcessVelocity.
    void ApplyForceStep(float timeStep);
    /// The world impulse of GetBaseCollisionImpulse and the rotational part that both forms share.
    mlVector3D GetRotationalResponse(const mlVector3D& point, const mlVector3D& normal) const;

    float m_mass = 1.0f;
    float m_inverseMass = 1.0f;
    mlVector3D m_position;  ///< the centre of mass
    mlVector3D m_velocity;
    float m_maximumSpeed = c_noSpeedLimit;
    mlVector3D m_force;
};
