/*
 * Moves a point mass by accumulated force and works out the impulses that stop it at a contact,
 * alone or against another particle. Force gathers in m_force until a step turns it into velocity
 * and clears it; the force step, SetVelocity and SetMaximumVelocity all end in the clamp to
 * m_maximumSpeed. Questions about rotation are answered with identity or zero and rotational input
 * is dropped, so the rotational term in the impulse code comes out as zero here. The friction
 * methods take the normal impulse as an argument, so that has to be computed first.
 */
#include "PL_PhysicsKinematicParticle.h"

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

#include "PL_BodyMaths.h"

constinit const mlQuaternion plPhysicsKinematicParticle::s_identityQuaternion{};
// The axes stay identity; GetMatrix overwrites the translation on each call.
constinit mlMatrix3x4 plPhysicsKinematicParticle::s_fakeLocalToWorldNoRotation{
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}};

const mlQuaternion& plPhysicsKinematicParticle::GetOrientation() const
{
    return s_identityQuaternion;
}

void plPhysicsKinematicParticle::SetOrientation(const mlQuaternion&) {}

void plPhysicsKinematicParticle::SetPosition(const mlVector3D& position)
{
    m_position = position;
}

const mlVector3D& plPhysicsKinematicParticle::GetPosition() const
{
    return m_position;
}

// Without spin every point moves at the same velocity, so the point is ignored.
mlVector3D plPhysicsKinematicParticle::GetPointVelocityAt(const mlVector3D&) const
{
    return m_velocity;
}

void plPhysicsKinematicParticle::SetAngularMomentum(const mlVector3D&) {}

void plPhysicsKinematicParticle::Initialise()
{
    // Mass and inverse mass are set as a pair, because the force step and the impulses read only
    // the inverse.
    m_mass = 1.0f;
    m_inverseMass = 1.0f;
    m_position.SetZero();
    m_velocity.SetZero();
    m_maximumSpeed = c_noSpeedLimit;
    m_force.SetZero();
}

// Advances the velocity only; unlike Tick, it leaves the position where it was.
void plPhysicsKinematicParticle::Integrate(float timeStep)
{
    ApplyForceStep(timeStep);
}

// The velocity is stepped and clamped first, and the position then moves with the new velocity.
// With mass 2, force 10 and a step of 0.1 from rest, the velocity becomes 0.5 and the position
// moves by 0.05.
void plPhysicsKinematicParticle::Tick(float timeStep)
{
    ApplyForceStep(timeStep);
    m_position += m_velocity * timeStep;
}

void plPhysicsKinematicParticle::ApplyForceStep(float timeStep)
{
    m_velocity += m_force * timeStep * m_inverseMass;
    // A force lasts for one step; left in place it would be applied again by the next.
    m_force.SetZero();
    ProcessVelocity();
}

void plPhysicsKinematicParticle::TraceInternals() const {}

const mlMatrix3x4& plPhysicsKinematicParticle::GetMatrix() const
{
    // All particles share this matrix, so the returned reference shows this particle's position
    // only until GetMatrix is next called on any of them.
    s_fakeLocalToWorldNoRotation.SetTranslation(m_position);
    return s_fakeLocalToWorldNoRotation;
}

void plPhysicsKinematicParticle::ApplyTorque(const mlVector3D&) {}

void plPhysicsKinematicParticle::ApplyForceAt(const mlVector3D& force, const mlVector3D&)
{
    ApplyForce(force);
}

void plPhysicsKinematicParticle::Serialise(qlSerialiser& serialiser)
{
    if (zlSerialiseVersion(serialiser, c_serialiseVersion, zlVersionCompatibility_OlderOrEqual) != c_serialiseVersion)
    {
        nuxInternal::FatalErrorStream::s_instance << "Cannot serialise plPhysics.  Incorrect plSerialiseVersion.";
    }
    // The order of these calls fixes the layout of the data, and the inverse mass is stored rather
    // than recomputed.
    serialiser.Serialise(m_mass);
    serialiser.Serialise(m_inverseMass);
    zlSerialise(serialiser, m_position);
    zlSerialise(serialiser, m_velocity);
    serialiser.Serialise(m_maximumSpeed);
    zlSerialise(serialiser, m_force);
}

mlVector3D plPhysicsKinematicParticle::GetAngularVelocityFromMomentum(const mlVector3D&) const
{
    return {};
}

bool plPhysicsKinematicParticle::HasRotation() const
{
    return false;
}

void plPhysicsKinematicParticle::ProcessVelocity()
{
    plClampMagnitude(m_velocity, m_maximumSpeed);
}

void plPhysicsKinematicParticle::SetMass(float mass)
{
    m_mass = mass;
    m_inverseMass = 1.0f / mass;
}

void plPhysicsKinematicParticle::SetVelocity(const mlVector3D& velocity)
{
    m_velocity = velocity;
    ProcessVelocity();
}

void plPhysicsKinematicParticle::SetMaximumVelocity(const float& maximumSpeed)
{
    m_maximumSpeed = maximumSpeed;
    // A lower limit slows the current velocity at once, not at the next force step.
    ProcessVelocity();
}

// The velocity that a unit impulse along `normal` adds at `point` through spin, which is zero
// while HasRotation is false.
mlVector3D plPhysicsKinematicParticle::GetRotationalResponse(const mlVector3D& point, const mlVector3D& normal) const
{
    if (!HasRotation())
    {
        return {};
    }
    const mlVector3D arm = point - m_position;
    return mlVectorCross(GetAngularVelocityFromMomentum(mlVectorCross(arm, normal)), arm);
}

// The impulse along `normal` that brings the approach speed to zero, with no bounce. With an
// inverse mass of 0.5 and a unit normal, an approach of -3 gives 3 / 0.5 = 6.
float plPhysicsKinematicParticle::GetBaseCollisionImpulse(const mlVector3D& point, const mlVector3D& normal) const
{
    const float approach = GetPointVelocityAt(point) * normal;
    // A zero normal also leaves here, since its approach is 0, and so never reaches the division
    // below.
    if (approach >= 0.0f)
    {
        return 0.0f;
    }
    const mlVector3D response = normal * m_inverseMass + GetRotationalResponse(point, normal);
    return -approach / (response * normal);
}

float plPhysicsKinematicParticle::GetBaseCollisionImpulse(const mlVector3D& point, const mlVector3D& normal,
                                                          const plPhysicsKinematicParticle& other) const
{
    const float approach = (GetPointVelocityAt(point) - other.GetPointVelocityAt(point)) * normal;
    if (approach > 0.0f)
    {
        return 0.0f;
    }
    // Both particles give way, so their inverse masses add up: 0.5 each and a closing speed of 3
    // give an impulse of 3.
    const mlVector3D response = normal * (m_inverseMass + other.m_inverseMass) + GetRotationalResponse(point, normal) +
                                other.GetRotationalResponse(point, normal);
    return -approach / (response * normal);
}

mlVector3D plPhysicsKinematicParticle::GetFrictionForce(const mlVector3D& point, const mlVector3D& normal,
                                                        float impulse, float coefficient) const
{
    const mlVector3D velocity = GetPointVelocityAt(point);
    if (velocity.MagnitudeSquared() == 0.0f)
    {
        return {};
    }
    // Against the sliding: n x (n x u) is the tangential part of u reversed. Without a tangent the impulse is 0.
    mlVector3D tangent = mlVectorCross(normal, mlVectorCross(normal, velocity));
    tangent.NormaliseSafe();
    const float stopping = GetBaseCollisionImpulse(point, tangent);
    // Friction stops the sliding if it can, but is capped in proportion to the normal impulse. A
    // stopping impulse of 3 against a limit of 5 * 0.4 = 2 gives 2, and the particle goes on
    // sliding more slowly.
    const float limit = impulse * coefficient;
    return tangent * (stopping < limit ? stopping : limit);
}

mlVector3D plPhysicsKinematicParticle::GetFrictionForce(const mlVector3D& point, const mlVector3D& normal,
                                                        const plPhysicsKinematicParticle& other, float impulse,
                                                        float coefficient) const
{
    const mlVector3D velocity = GetPointVelocityAt(point) - other.GetPointVelocityAt(point);
    if (velocity.MagnitudeSquared() == 0.0f)
    {
        return {};
    }
    mlVector3D tangent = mlVectorCross(normal, mlVectorCross(normal, velocity));
    if (!tangent.NormaliseSafe())
    {
        return {};  // head-on: nothing slides, and the impulse along a zero tangent would be 0/0
    }
    const float stopping = GetBaseCollisionImpulse(point, tangent, other);
    const float limit = impulse * coefficient;
    return tangent * (stopping < limit ? stopping : limit);
}
