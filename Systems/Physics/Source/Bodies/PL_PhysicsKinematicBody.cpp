/*
 * Advances a body's rotation and velocity from accumulated torque and force, treating its inertia
 * as equal about every axis: the arithmetic uses just the x component of the moments. Forces add
 * up in m_torque and m_force until the next Integrate or Tick, and Tick also turns and moves the
 * body. The setters of angular velocity and orientation end in ProcessAngularVelocity and
 * ProcessOrientation, where a derived class refreshes what depends on them.
 */
#include "PL_PhysicsKinematicBody.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

#include "PL_BodyMaths.h"

namespace
{
/// 4/3 pi: a sphere's volume over its radius cubed.
constexpr float c_sphereVolumeFactor = 4.1887903f;
/// A solid sphere's moment of inertia over its mass and radius squared.
constexpr float c_sphereInertiaFactor = 0.4f;
}  // namespace

constinit mlMatrix3x4 plPhysicsKinematicBody::s_fakeLocalToWorld{
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}};

// The quaternion is stored as given, without normalising.
void plPhysicsKinematicBody::SetOrientation(const mlQuaternion& orientation)
{
    m_orientation = orientation;
    ProcessOrientation();
}

// Adds the spin's share to the linear velocity: turning at 2 about z, a point 3 along x from
// m_position gains (0, 6, 0).
mlVector3D plPhysicsKinematicBody::GetPointVelocityAt(const mlVector3D& point) const
{
    return m_velocity + mlVectorCross(m_angularVelocity, point - m_position);
}

// The speed limit applies, so GetAngularMomentum may return less than was set here.
void plPhysicsKinematicBody::SetAngularMomentum(const mlVector3D& momentum)
{
    m_angularVelocity = GetAngularVelocityFromMomentum(momentum);
    ProcessAngularVelocity();
}

void plPhysicsKinematicBody::Initialise()
{
    plPhysicsKinematicParticle::Initialise();
    m_orientation.SetIdentity();
    m_angularVelocity.SetZero();
    m_maximumAngularSpeed = c_defaultMaximumAngularSpeed;
    m_torque.SetZero();
    m_inertia = {1.0f, 1.0f, 1.0f};
    m_inverseInertia = {1.0f, 1.0f, 1.0f};
}

void plPhysicsKinematicBody::Integrate(float timeStep)
{
    ApplyTorqueStep(timeStep);
    ApplyForceStep(timeStep);
}

void plPhysicsKinematicBody::Tick(float timeStep)
{
    ApplyTorqueStep(timeStep);
    if (TurnOrientation(timeStep))
    {
        ProcessOrientation();
    }
    ApplyForceStep(timeStep);
    m_position += m_velocity * timeStep;
}

void plPhysicsKinematicBody::ApplyTorqueStep(float timeStep)
{
    m_angularVelocity += m_torque * timeStep * m_inverseInertia.x;
    ProcessAngularVelocity();
    m_torque.SetZero();
}

bool plPhysicsKinematicBody::TurnOrientation(float timeStep)
{
    const float angularSpeed = m_angularVelocity.Magnitude();
    // Without a speed there is no axis to normalise; the negated test also stops a NaN. False
    // tells the caller that the orientation is unchanged.
    if (!(angularSpeed > 0.0f))
    {
        return false;
    }
    const mlQuaternion step(m_angularVelocity * (1.0f / angularSpeed), angularSpeed * timeStep);
    // Quaternion products do not commute, so the step has to stay on the left.
    m_orientation = step * m_orientation;
    return true;
}

void plPhysicsKinematicBody::TraceInternals() const
{
    plPhysicsKinematicParticle::TraceInternals();
}

// The matrix is one static shared between bodies: the next call overwrites it, so copy the result
// to keep it.
const mlMatrix3x4& plPhysicsKinematicBody::GetMatrix() const
{
    s_fakeLocalToWorld.SetRotation(m_orientation);
    s_fakeLocalToWorld.SetTranslation(m_position);
    return s_fakeLocalToWorld;
}

// The lever arm runs from m_position: a force of (0, 0, 10) applied 2 along x adds a torque of (0,
// -20, 0).
void plPhysicsKinematicBody::ApplyForceAt(const mlVector3D& force, const mlVector3D& point)
{
    m_torque += mlVectorCross(point - m_position, force);
    m_force += force;
}

void plPhysicsKinematicBody::Serialise(qlSerialiser& serialiser)
{
    plPhysicsKinematicParticle::Serialise(serialiser);
    zlSerialise(serialiser, m_orientation, nullptr);
    zlSerialise(serialiser, m_angularVelocity);
    serialiser.Serialise(m_maximumAngularSpeed);
    zlSerialise(serialiser, m_torque);
    zlSerialise(serialiser, m_inertia);
    zlSerialise(serialiser, m_inverseInertia);
}

mlVector3D plPhysicsKinematicBody::GetAngularVelocityFromMomentum(const mlVector3D& momentum) const
{
    return momentum * m_inverseInertia.x;
}

mlVector3D plPhysicsKinematicBody::GetAngularMomentum() const
{
    return m_angularVelocity * m_inertia.x;
}

void plPhysicsKinematicBody::ProcessAngularVelocity()
{
    plClampMagnitude(m_angularVelocity, m_maximumAngularSpeed);
}

// Nothing to refresh here, since GetMatrix builds its rotation on demand.
void plPhysicsKinematicBody::ProcessOrientation() {}

void plPhysicsKinematicBody::SetInertiaAsSphere(float density, float radius)
{
    // The mass must be set first because the moment is computed from it. A mass of 10 and a radius
    // of 2 give a moment of 16 and an inverse of 0.0625; a zero mass or radius would divide by
    // zero.
    SetMass(density * (c_sphereVolumeFactor * radius * radius * radius) * c_densityScale);
    const float moment = c_sphereInertiaFactor * m_mass * radius * radius;
    m_inertia = {moment, moment, moment};
    m_inverseInertia = {1.0f / moment, 1.0f / moment, 1.0f / moment};
}

void plPhysicsKinematicBody::SetAngularMass(float moment)
{
    m_inertia = {moment, moment, moment};
    m_inverseInertia = {1.0f / moment, 1.0f / moment, 1.0f / moment};
}

void plPhysicsKinematicBody::SetMaximumAngularVelocity(float maximumAngularSpeed)
{
    m_maximumAngularSpeed = maximumAngularSpeed;
    // Applies a lowered limit to the present spin at once, not at the next step.
    ProcessAngularVelocity();
}

void plPhysicsKinematicBody::SetAngularVelocity(const mlVector3D& angularVelocity)
{
    m_angularVelocity = angularVelocity;
    ProcessAngularVelocity();
}
