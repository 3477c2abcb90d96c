#include "PL_Physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const mlVector3D c_alongX{1.0f, 0.0f, 0.0f};

void ExpectVector(const mlVector3D& actual, const mlVector3D& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Linear momentum m v of a set of bodies.
mlVector3D Momentum(const plPhysicsKinematicParticle& a, const plPhysicsKinematicParticle& b)
{
    return a.GetVelocity() * a.GetMass() + b.GetVelocity() * b.GetMass();
}
}  // namespace

TEST(CollisionImpulse, HeadOnImpulseStopsTheApproach)
{
    // Particles 1 and 1 closing at 2 along the normal: 1 stops the approach; apart they need nothing.
    plPhysicsKinematicParticle a;
    plPhysicsKinematicParticle b;
    a.SetVelocity({-1.0f, 0.0f, 0.0f});
    b.SetVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(a.GetBaseCollisionImpulse({}, c_alongX, b), 1.0f);
    EXPECT_FLOAT_EQ(b.GetBaseCollisionImpulse({}, -c_alongX, a), 1.0f);
    a.SetVelocity({1.0f, 0.0f, 0.0f});
    b.SetVelocity({-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(a.GetBaseCollisionImpulse({}, c_alongX, b), 0.0f);

    // Against the world only the body's own mass counts.
    plPhysicsKinematicParticle heavy;
    heavy.SetMass(4.0f);
    heavy.SetVelocity({-3.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(heavy.GetBaseCollisionImpulse({}, c_alongX), 12.0f);
}

TEST(CollisionImpulse, AnOffCentreHitAlsoTurnsTheBody)
{
    // Unit mass and moment, hit at lever (0, 1, 0) along x: k.n = 1/m + |r x n|^2 / I = 2.
    plPhysicsKinematicBody body;
    body.SetVelocity({-2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(body.GetBaseCollisionImpulse({0.0f, 1.0f, 0.0f}, c_alongX), 1.0f);
    // Spinning so that the contact point already moves away: nothing to stop.
    body.SetVelocity({});
    body.SetAngularVelocity({0.0f, 0.0f, -1.0f});  // the point (0, 1, 0) moves along +x
    EXPECT_EQ(body.GetBaseCollisionImpulse({0.0f, 1.0f, 0.0f}, c_alongX), 0.0f);
}

TEST(CollisionImpulse, AHeadOnHitConservesMomentum)
{
    // Two bodies of unequal mass meet; each gets the impulse with rebound e, in opposite senses. Momentum stays and
    // the closing speed comes out as e times the approach, for bodies with and without rotation.
    const float rebounds[] = {0.0f, 0.5f, 1.0f};
    for (const float rebound : rebounds)
    {
        plPhysics a;
        plPhysicsDynamicBody b;
        a.SetMass(3.0f);
        b.SetMass(1.0f);
        a.SetPosition({-1.0f, 0.0f, 0.0f});
        b.SetPosition({1.0f, 0.0f, 0.0f});
        a.SetVelocity({2.0f, 0.5f, 0.0f});
        b.SetVelocity({-4.0f, 0.0f, 0.0f});
        const mlVector3D contact{0.0f, 0.0f, 0.0f};
        const mlVector3D normal = -c_alongX;  // from b towards a
        const mlVector3D before = Momentum(a, b);
        const float approach = (a.GetPointVelocityAt(contact) - b.GetPointVelocityAt(contact)) * normal;

        const float impulse = a.GetBaseCollisionImpulse(contact, normal, b) * (1.0f + rebound);
        a.ApplyForceAt(normal * impulse, contact);
        b.ApplyForceAt(normal * -impulse, contact);
        a.Tick(1.0f);
        b.Tick(1.0f);

        ExpectVector(Momentum(a, b), before, 1e-4f);
        const float separation = (a.GetVelocity() - b.GetVelocity()) * normal;
        EXPECT_NEAR(separation, -rebound * approach, 1e-4f) << rebound;
        ExpectVector(a.GetAngularVelocity(), {}, 1e-6f);  // through both centres: no turn
    }
}

TEST(CollisionImpulse, FrictionOpposesSlidingUpToItsLimit)
{
    // Sliding along x at 3 on the ground: stopping it takes 3 m; the limit is impulse x coefficient.
    plPhysicsKinematicParticle body;
    body.SetMass(2.0f);
    body.SetVelocity({3.0f, 0.0f, -1.0f});
    const mlVector3D up{0.0f, 0.0f, 1.0f};
    ExpectVector(body.GetFrictionForce({}, up, 10.0f, 0.5f), {-5.0f, 0.0f, 0.0f});
    ExpectVector(body.GetFrictionForce({}, up, 10.0f, 1.0f), {-6.0f, 0.0f, 0.0f});
    body.SetVelocity({});
    ExpectVector(body.GetFrictionForce({}, up, 10.0f, 1.0f), {});

    plPhysicsKinematicParticle other;
    body.SetVelocity({3.0f, 0.0f, -1.0f});
    other.SetVelocity({1.0f, 0.0f, 0.0f});  // relative sliding 2, both unit mass: 1 stops it
    body.SetMass(1.0f);
    ExpectVector(body.GetFrictionForce({}, up, other, 10.0f, 1.0f), {-1.0f, 0.0f, 0.0f});
}

TEST(CollisionImpulse, HeadOnFrictionBetweenBodiesIsZero)
{
    // Motion along the normal has no tangent to oppose.
    plPhysicsKinematicBody a;
    plPhysicsKinematicBody b;
    a.SetVelocity({-2.0f, 0.0f, 0.0f});
    b.SetVelocity({2.0f, 0.0f, 0.0f});
    const mlVector3D friction = a.GetFrictionForce({}, c_alongX, b, 5.0f, 0.5f);
    EXPECT_EQ(friction, mlVector3D());
}
