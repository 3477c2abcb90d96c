/*
 * Turns a body whose three moments of inertia may differ, keeping the angular momentum as its
 * state and deriving the angular velocity from it. The link between them is m_worldInverseInertia,
 * which ProcessOrientation rebuilds from the body matrix and the inverse moments. Torque steps and
 * velocity changes alike therefore end in UpdateAngularVelocityFromMomentum, which also enforces
 * the speed limit.
 */
#include "PL_Physics.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

#include "PL_BodyMaths.h"

void plPhysics::SetAngularMomentum(const mlVector3D& momentum)
{
    m_angularMomentum = momentum;
    UpdateAngularVelocityFromMomentum();
}

void plPhysics::Initialise()
{
    plPhysicsDynamicBody::Initialise();
    m_worldInverseInertia = mlMatrix3x3Identity;
    m_angularMomentum.SetZero();
}

void plPhysics::Integrate(float timeStep)
{
    m_angularMomentum += m_torque * timeStep;
    m_torque.SetZero();
    UpdateAngularVelocityFromMomentum();
    ApplyForceStep(timeStep);
}

void plPhysics::Tick(float timeStep)
{
    m_angularMomentum += m_torque * timeStep;
    if (m_angularDamping > 0.0f)
    {
        m_angularMomentum *= 1.0f - m_angularDamping * timeStep;
    }
    UpdateAngularVelocityFromMomentum();
    m_torque.SetZero();
    TurnOrientation(timeStep);
    m_orientation.Normalise();  // also when nothing turned: steps of a long run drift off unit length
    // Must come before MoveDamped, whose ProcessPosition places the centre of mass with the
    // rotation written here.
    ProcessOrientation();
    MoveDamped(timeStep);
}

void plPhysics::UpdateAngularVelocityFromMomentum()
{
    m_angularVelocity = m_worldInverseInertia.Transform(m_angularMomentum);
    const float squared = m_angularVelocity.MagnitudeSquared();
    if (squared > m_maximumAngularSpeed * m_maximumAngularSpeed)
    {
        // The map from momentum to velocity is linear, so one factor on both keeps them matched:
        // with a limit of 10 and a derived speed of 20, both are halved.
        const float scale = m_maximumAngularSpeed / mlSquareRoot(squared);
        m_angularVelocity *= scale;
        m_angularMomentum *= scale;
    }
}

void plPhysics::TraceInternals() const
{
    plPhysicsDynamicBody::TraceInternals();
}

void plPhysics::Serialise(qlSerialiser& serialiser)
{
    plPhysicsDynamicBody::Serialise(serialiser);
    for (mlVector3D& row : m_worldInverseInertia.row)
    {
        zlSerialise(serialiser, row);
    }
    zlSerialise(serialiser, m_angularMomentum);
}

mlVector3D plPhysics::GetAngularVelocityFromMomentum(const mlVector3D& momentum) const
{
    return m_worldInverseInertia.Transform(momentum);
}

void plPhysics::ProcessAngularVelocity()
{
    // The moments hold along the body's own axes, so the velocity is turned into that frame,
    // multiplied axis by axis and turned back.
    const mlVector3D bodyFrame = m_bodyMatrix.TransformVectorByTranspose(m_angularVelocity);
    m_angularMomentum =
        m_bodyMatrix.TransformVector({bodyFrame.x * m_inertia.x, bodyFrame.y * m_inertia.y, bodyFrame.z * m_inertia.z});
    UpdateAngularVelocityFromMomentum();
}

void plPhysics::ProcessOrientation()
{
    plPhysicsDynamicBody::ProcessOrientation();
    m_worldInverseInertia = plRotateDiagonal(m_bodyMatrix, m_inverseInertia);
}

void plPhysics::SetAngularMass(const mlVector3D& moments)
{
    m_inertia = moments;
    // No moment may be zero.
    m_inverseInertia = {1.0f / moments.x, 1.0f / moments.y, 1.0f / moments.z};
    ProcessOrientation();
}
