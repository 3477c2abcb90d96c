/*
 * Checks how the four kinds of body, from the plain particle to plPhysics, turn forces, torques
 * and momentum into motion, with numbers small enough to work out by hand. Setters fix the mass,
 * inertia and pose; forces and torques then gather until Tick or Integrate spends them and clears
 * them. What the classes share is run in one loop through base-class pointers, while separate
 * tests cover what differs, such as the single moment of the kinematic body and the world tensor
 * of plPhysics.
 */
#include "PL_Physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectVector(const mlVector3D& actual, const mlVector3D& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

// A velocity of (30, 40, 0) has speed 50, so a limit of 10 scales it by 1/5 to (6, 8, 0) and keeps
// its direction. The particle gets its limit before the velocity and the dynamic body after it, so
// both setters have to apply it.
TEST(PhysicsBodies, VelocityIsHeldToTheMaximumSpeed)
{
    plPhysicsKinematicParticle particle;
    particle.SetMaximumVelocity(10.0f);
    particle.SetVelocity({30.0f, 40.0f, 0.0f});
    ExpectVector(particle.GetVelocity(), {6.0f, 8.0f, 0.0f});

    plPhysicsDynamicBody body;
    body.SetVelocity({30.0f, 40.0f, 0.0f});
    body.SetMaximumVelocity(10.0f);
    ExpectVector(body.GetVelocity(), {6.0f, 8.0f, 0.0f});
    EXPECT_FLOAT_EQ(body.GetSpeed(), 10.0f);
    ExpectVector(body.GetVelocityDirection(), {0.6f, 0.8f, 0.0f});

    // A zero velocity has no direction; the result must be the zero vector, not the outcome of
    // dividing by a speed of 0.
    body.SetVelocity({});
    EXPECT_EQ(body.GetSpeed(), 0.0f);
    EXPECT_EQ(body.GetVelocityDirection(), mlVector3D());
}

TEST(PhysicsBodies, SphereInertiaOfADensityRelativeToWater)
{
    plPhysicsKinematicBody body;
    body.SetInertiaAsSphere(1.0f, 0.5f);
    // Density times volume: 1000 kg per cubic metre for water and 0.125 for the radius cubed give
    // about 523.6 kg.
    const double mass = 1000.0 * 4.0 / 3.0 * M_PI * 0.125;
    EXPECT_NEAR(body.GetMass(), mass, 1e-3);
    EXPECT_NEAR(body.GetInverseMass(), 1.0 / mass, 1e-8);
    // A solid sphere has the moment 2/5 m r^2 about each axis, with r^2 = 0.25: about 52.4.
    ExpectVector(body.GetInertia(), mlVector3D(1.0f, 1.0f, 1.0f) * static_cast<float>(0.4 * mass * 0.25), 1e-3f);
}

TEST(PhysicsBodies, ATickMovesByTheForceOverTheMass)
{
    // Each kind of body, pushed by 4 N for 0.5 s with mass 2, gains 1 m/s and moves 0.5 m: the velocity changes
    // before the position moves.
    plPhysicsKinematicParticle particle;
    plPhysicsKinematicBody kinematic;
    plPhysicsDynamicBody dynamic;
    plPhysics physics;
    // The casts give the braced list a single element type; with four different pointer types it
    // could not be deduced.
    for (plPhysicsKinematicParticle* body :
         {&particle, static_cast<plPhysicsKinematicParticle*>(&kinematic),
          static_cast<plPhysicsKinematicParticle*>(&dynamic), static_cast<plPhysicsKinematicParticle*>(&physics)})
    {
        body->SetMass(2.0f);
        body->SetPosition({1.0f, 0.0f, 0.0f});
        body->ApplyForce({0.0f, 4.0f, 0.0f});
        body->Tick(0.5f);
        ExpectVector(body->GetVelocity(), {0.0f, 1.0f, 0.0f});
        ExpectVector(body->GetPosition(), {1.0f, 0.5f, 0.0f});
        // The tick uses the force up, so a push has to be applied again for each step.
        ExpectVector(body->GetForce(), {});

        // Integrate changes the velocity alone.
        body->ApplyForce({0.0f, 4.0f, 0.0f});
        // The second push adds another 1 m/s, yet the position stays at 0.5.
        body->Integrate(0.5f);
        ExpectVector(body->GetVelocity(), {0.0f, 2.0f, 0.0f});
        ExpectVector(body->GetPosition(), {1.0f, 0.5f, 0.0f});
    }
}

TEST(PhysicsBodies, DampingScalesTheVelocityPerSecond)
{
    // Two damping values and the factors they should leave on the velocities after one tick of 0.1
    // s.
    struct Case
    {
        float linear;
        float angular;
        float velocityScale;
        float angularScale;
    };
    // The factor is 1 - damping x time: 1 - 2 x 0.1 = 0.8, 1 + 1 x 0.1 = 1.1 and 1 - 0.5 x 0.1 =
    // 0.95. The two signs are treated differently: a negative value speeds up linear motion but
    // leaves the spin alone.
    const Case cases[] = {
        {2.0f, -1.0f, 0.8f, 1.0f},   // negative angular damping is off
        {-1.0f, 0.5f, 1.1f, 0.95f},  // negative linear damping amplifies
        {0.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& test : cases)
    {
        plPhysicsDynamicBody body;
        body.SetLinearDamping(test.linear);
        body.SetAngularDamping(test.angular);
        body.SetVelocity({1.0f, 2.0f, 0.0f});
        body.SetAngularVelocity({0.0f, 0.0f, 2.0f});
        body.Tick(0.1f);
        ExpectVector(body.GetVelocity(), mlVector3D(1.0f, 2.0f, 0.0f) * test.velocityScale);
        ExpectVector(body.GetAngularVelocity(), mlVector3D(0.0f, 0.0f, 2.0f) * test.angularScale);
    }
}

TEST(PhysicsBodies, ATickTurnsByTheAngularVelocity)
{
    // A quarter turn a second about z for half a second: an eighth of a turn.
    plPhysicsKinematicBody kinematic;
    plPhysicsDynamicBody dynamic;
    plPhysics physics;
    const float angularSpeed = static_cast<float>(M_PI / 2.0);
    for (plPhysicsKinematicBody* body :
         {&kinematic, static_cast<plPhysicsKinematicBody*>(&dynamic), static_cast<plPhysicsKinematicBody*>(&physics)})
    {
        body->SetAngularVelocity({0.0f, 0.0f, angularSpeed});
        body->Tick(0.5f);
        const mlQuaternion& orientation = body->GetOrientation();
        // The body has turned by pi/4, and a quaternion holds the cosine and sine of half its
        // angle, hence pi/8.
        EXPECT_NEAR(orientation.w, std::cos(M_PI / 8.0), 1e-5);
        EXPECT_NEAR(orientation.z, std::sin(M_PI / 8.0), 1e-5);
        // The body's x axis now points at 45 degrees.
        const mlMatrix3x4 matrix = body->GetMatrix();
        ExpectVector(matrix.row[0], {static_cast<float>(M_SQRT1_2), static_cast<float>(M_SQRT1_2), 0.0f});
    }
}

TEST(PhysicsBodies, AForceOffTheCentreAlsoTurns)
{
    plPhysicsKinematicBody body;
    body.SetPosition({1.0f, 1.0f, 0.0f});
    body.ApplyForceAt({0.0f, 3.0f, 0.0f}, {3.0f, 1.0f, 0.0f});
    ExpectVector(body.GetForce(), {0.0f, 3.0f, 0.0f});
    ExpectVector(body.GetTorque(), {0.0f, 0.0f, 6.0f});  // (2, 0, 0) x (0, 3, 0)

    plPhysicsKinematicParticle particle;
    // A particle cannot turn, so the point of attack is ignored and the whole force counts.
    particle.ApplyForceAt({0.0f, 3.0f, 0.0f}, {3.0f, 1.0f, 0.0f});
    ExpectVector(particle.GetForce(), {0.0f, 3.0f, 0.0f});
    EXPECT_FALSE(particle.HasRotation());
}

TEST(PhysicsBodies, TheCentreOfMassFollowsTheBodyMatrix)
{
    plPhysicsDynamicBody body;
    body.SetCenterOfMassOffset({0.0f, 0.0f, 1.0f});
    body.SetPosition({5.0f, 0.0f, 0.0f});
    ExpectVector(body.GetPosition(), {5.0f, 0.0f, 0.0f});
    // The centre of mass is the position plus the offset along the body's axes: (5, 0, 0) + (0, 0,
    // 1).
    ExpectVector(body.GetCenterOfMass(), {5.0f, 0.0f, 1.0f});

    // Half a turn about x points the body's z axis down. The matrix follows at once but the centre
    // of mass does not; a tick of no length recomputes it without moving the body.
    body.SetOrientation(mlQuaternion(mlAxis_X, static_cast<float>(M_PI)));
    ExpectVector(body.GetMatrix().row[2], {0.0f, 0.0f, -1.0f});
    ExpectVector(body.GetCenterOfMass(), {5.0f, 0.0f, 1.0f});  // until the next recomputation
    body.Tick(0.0f);
    ExpectVector(body.GetCenterOfMass(), {5.0f, 0.0f, -1.0f});
}

TEST(PhysicsBodies, TheWorldTensorTurnsWithTheBody)
{
    // Principal moments (1, 2, 3) turned a quarter turn about z: the body's x axis lies along world y.
    plPhysics body;
    body.SetAngularMass(mlVector3D(1.0f, 2.0f, 3.0f));
    body.SetOrientation(mlQuaternion(mlAxis_Z, static_cast<float>(M_PI / 2.0)));
    const mlMatrix3x3& tensor = body.GetWorldInverseInertia();
    // The inverse moments are 1, 1/2 and 1/3. The quarter turn brings the body's y axis onto the
    // world x axis, so the first two change places.
    ExpectVector(tensor.row[0], {0.5f, 0.0f, 0.0f});
    ExpectVector(tensor.row[1], {0.0f, 1.0f, 0.0f});
    ExpectVector(tensor.row[2], {0.0f, 0.0f, 1.0f / 3.0f});

    body.SetAngularVelocity({1.0f, 1.0f, 1.0f});
    // Seen in world axes the moments are (2, 1, 3), which a spin of 1 on each axis turns directly
    // into the momentum.
    ExpectVector(body.GetAngularMomentum(), {2.0f, 1.0f, 3.0f});
    ExpectVector(body.GetAngularVelocity(), {1.0f, 1.0f, 1.0f});

    // The limit holds the momentum and the velocity alike.
    body.SetMaximumAngularVelocity(0.5f);
    // The spin of length sqrt(3) is cut to 0.5. The momentum has to shrink with it, or the
    // velocity worked back from it would exceed the limit.
    EXPECT_NEAR(body.GetAngularVelocity().Magnitude(), 0.5f, 1e-5f);
    ExpectVector(body.GetAngularVelocityFromMomentum(body.GetAngularMomentum()), body.GetAngularVelocity());
}

TEST(PhysicsBodies, PhysicsTickRenormalisesTheOrientationAtRest)
{
    plPhysics body;
    // A quaternion of length 2 that stands for no turn. The body has no spin either, so the tick
    // must normalise even when there is nothing to rotate.
    body.SetOrientation(mlQuaternion(2.0f, 0.0f, 0.0f, 0.0f));
    body.Tick(0.1f);
    EXPECT_FLOAT_EQ(body.GetOrientation().MagnitudeSquared(), 1.0f);
}

TEST(PhysicsBodies, TorqueTurnsEachBodyThroughItsInertia)
{
    plPhysicsKinematicBody kinematic;
    kinematic.SetAngularMass(2.0f);
    kinematic.ApplyTorque({0.0f, 0.0f, 4.0f});
    kinematic.Integrate(0.5f);
    // 4 x 0.5 s / 2 = 1, and the momentum is the moment times that: 2.
    ExpectVector(kinematic.GetAngularVelocity(), {0.0f, 0.0f, 1.0f});
    ExpectVector(kinematic.GetTorque(), {});
    ExpectVector(kinematic.GetAngularMomentum(), {0.0f, 0.0f, 2.0f});

    plPhysics physics;
    physics.SetAngularMass(mlVector3D(1.0f, 2.0f, 4.0f));
    physics.ApplyTorque({4.0f, 4.0f, 4.0f});
    physics.Integrate(0.5f);
    // The torque first adds 4 x 0.5 = 2 to each part of the momentum; dividing by the moments 1, 2
    // and 4 then gives the velocity.
    ExpectVector(physics.GetAngularMomentum(), {2.0f, 2.0f, 2.0f});
    ExpectVector(physics.GetAngularVelocity(), {2.0f, 1.0f, 0.5f});
}

TEST(PhysicsBodies, AngularMomentumSetsTheAngularVelocityWithinItsLimit)
{
    // The kinematic body divides by its one moment; plPhysics goes through its world tensor and keeps the
    // momentum, both held to the maximum angular speed.
    plPhysicsKinematicBody kinematic;
    kinematic.SetAngularMass(2.0f);
    kinematic.SetAngularMomentum({0.0f, 0.0f, 4.0f});
    ExpectVector(kinematic.GetAngularVelocity(), {0.0f, 0.0f, 2.0f});
    kinematic.SetMaximumAngularVelocity(1.0f);
    // 4 / 2 would again give 2, but the lowered limit holds the speed to 1.
    kinematic.SetAngularMomentum({0.0f, 0.0f, 4.0f});
    ExpectVector(kinematic.GetAngularVelocity(), {0.0f, 0.0f, 1.0f});

    plPhysics physics;
    physics.SetAngularMass(mlVector3D(1.0f, 2.0f, 4.0f));
    physics.SetAngularMomentum({2.0f, 2.0f, 2.0f});
    ExpectVector(physics.GetAngularVelocity(), {2.0f, 1.0f, 0.5f});
    ExpectVector(physics.GetAngularMomentum(), {2.0f, 2.0f, 2.0f});
    physics.SetMaximumAngularVelocity(0.5f);
    physics.SetAngularMomentum({2.0f, 2.0f, 2.0f});
    // The unlimited velocity (2, 1, 0.5) has length sqrt(5.25), about 2.29, so the limit scales it
    // by about 0.218. The stored momentum takes the same factor, which keeps the two consistent.
    const float scale = 0.5f / std::sqrt(4.0f + 1.0f + 0.25f);
    ExpectVector(physics.GetAngularVelocity(), mlVector3D(2.0f, 1.0f, 0.5f) * scale);
    ExpectVector(physics.GetAngularMomentum(), mlVector3D(2.0f, 2.0f, 2.0f) * scale);
}
