/*
 * Moves a damped body whose centre of mass may lie away from its origin. The translation of
 * m_bodyMatrix holds the origin and is what a step moves; m_position is derived from it, so code
 * that changes the translation or the offset must call ProcessPosition afterwards. A tick turns
 * the body before moving it, because the centre of mass depends on the new rotation.
 */
#include "PL_PhysicsDynamicBody.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

void plPhysicsDynamicBody::SetPosition(const mlVector3D& position)
{
    m_bodyMatrix.SetTranslation(position);
    ProcessPosition();
}

void plPhysicsDynamicBody::Initialise()
{
    plPhysicsKinematicBody::Initialise();
    m_velocityDirection.SetZero();
    m_speed = 0.0f;
    m_linearDamping = 0.0f;
    m_centerOfMassOffset.SetZero();
    m_bodyMatrix = mlMatrix3x4Identity;
    m_angularDamping = 0.0f;
}

void plPhysicsDynamicBody::Tick(float timeStep)
{
    ApplyDampedTorqueStep(timeStep);
    if (TurnOrientation(timeStep))
    {
        ProcessOrientation();
    }
    MoveDamped(timeStep);
}

void plPhysicsDynamicBody::ApplyDampedTorqueStep(float timeStep)
{
    m_angularVelocity += m_torque * timeStep * m_inverseInertia.x;
    if (m_angularDamping > 0.0f)
    {
        // This step's torque is damped too: a damping of 0.5 over 0.02 seconds keeps 99 percent.
        m_angularVelocity *= 1.0f - m_angularDamping * timeStep;
    }
    ProcessAngularVelocity();
    m_torque.SetZero();
}

void plPhysicsDynamicBody::MoveDamped(float timeStep)
{
    m_velocity += m_force * m_inverseMass * timeStep;
    if (m_linearDamping != 0.0f)
    {
        m_velocity *= 1.0f - m_linearDamping * timeStep;
    }
    ProcessVelocity();
    m_force.SetZero();
    // Uses the velocity just updated and limited, not the one from before the step.
    m_bodyMatrix.SetTranslation(m_bodyMatrix.GetTranslation() + m_velocity * timeStep);
    ProcessPosition();
}

void plPhysicsDynamicBody::TraceInternals() const
{
    plPhysicsKinematicBody::TraceInternals();
}

void plPhysicsDynamicBody::Serialise(qlSerialiser& serialiser)
{
    plPhysicsKinematicBody::Serialise(serialiser);
    zlSerialise(serialiser, m_velocityDirection);
    serialiser.Serialise(m_speed);
    serialiser.Serialise(m_linearDamping);
    zlSerialise(serialiser, m_centerOfMassOffset);
    for (mlVector3D& row : m_bodyMatrix.row)
    {
        zlSerialise(serialiser, row);
    }
    serialiser.Serialise(m_angularDamping);
}

// Refreshes the cached speed and direction. With a limit of 25, a velocity of (30, 40, 0) becomes
// (15, 20, 0), with speed 25 and direction (0.6, 0.8, 0).
void plPhysicsDynamicBody::ProcessVelocity()
{
    m_speed = m_velocity.Magnitude();
    if (m_speed > m_maximumSpeed)
    {
        m_velocity *= m_maximumSpeed / m_speed;
        m_speed = m_maximumSpeed;
    }
    if (m_speed > 0.0f)
    {
        m_velocityDirection = m_velocity * (1.0f / m_speed);
    }
    else
    {
        m_velocityDirection.SetZero();
    }
}

void plPhysicsDynamicBody::ProcessOrientation()
{
    m_bodyMatrix.SetRotation(m_orientation);
}

void plPhysicsDynamicBody::SetCenterOfMassOffset(const mlVector3D& offset)
{
    m_centerOfMassOffset = offset;
    ProcessPosition();
}

// With no rotation, an origin at (5, 0, 0) and an offset of (0, 0, 1) give (5, 0, 1).
void plPhysicsDynamicBody::ProcessPosition()
{
    m_position = m_bodyMatrix.TransformPoint(m_centerOfMassOffset);
}
