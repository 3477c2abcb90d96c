/*
 * Checks how colliding pairs are pushed apart, rebound, raise events and are scheduled, against
 * values worked out by hand. Some tests fill a plTestWorld with bodies, step it tick by tick and
 * read the bodies back; others set both ends of a plCollisionPair themselves and call its steps
 * directly. The pair timer and the pass count are static, so setting them goes through the class
 * and not through one world. Pushed pairs are expected to end 0.01 beyond contact, which is where
 * distances such as 2.01 come from.
 */
#include "PL_CollisionEvent.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionPair.h"
#include "PL_TestWorld.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

constexpr float c_tick = 1.0f / 60.0f;

// Holds copies, so that a result can still be compared after the world it came from has gone out
// of scope.
struct BodyState
{
    mlVector3D m_position;
    mlVector3D m_velocity;
};

/// A sphere and a box meeting off centre, with friction, run for a second in one broad-phase mode.
std::pair<BodyState, BodyState> RunGlancingHit(bool sweepAndPrune)
{
    plTestWorld world(sweepAndPrune);
    plCollisionMaterial* const material = plTestWorld::Material("m");
    // The centres are 0.7 apart in y, so the hit is off centre; along x the two close at 4 + 1 = 5
    // units a second.
    plCollisionEntity* const sphere = world.AddSphere(material, {-3.0f, 0.4f, 0.0f}, 1.0f, {4.0f, 0.0f, 0.0f});
    plCollisionEntity* const box =
        world.AddBox(material, {1.0f, -0.3f, 0.0f}, {1.0f, 0.8f, 0.6f}, {-1.0f, 0.5f, 0.0f}, 2.0f);
    for (int tick = 0; tick < 60; ++tick)
    {
        world.Step(c_tick);
    }
    const auto state = [](const plCollisionEntity* entity) {
        return BodyState{entity->GetBody()->GetPosition(), entity->GetBody()->GetVelocity()};
    };
    return {state(sphere), state(box)};
}

// The tolerance applies to each component by itself, not to the distance between the two points.
void ExpectNear(const mlVector3D& actual, const mlVector3D& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

/// Two entities of their own materials with a pair between them, for calling the pair's steps directly.
class PairFixture : public ::testing::Test
{
protected:
    // The spheres have radius 1 and centres 1.5 apart, so they overlap by 0.5 from the start.
    // Separate materials let a test change the masks of one side alone, and the masses 1 and 3
    // make the shares of a push differ.
    PairFixture()
    {
        m_firstMaterial = plTestWorld::Material("first");
        m_secondMaterial = plTestWorld::Material("second");
        m_pair.m_firstEntity = m_world.AddSphere(m_firstMaterial, {0.0f, 0.0f, 0.0f}, 1.0f, {}, 1.0f);
        m_pair.m_secondEntity = m_world.AddSphere(m_secondMaterial, {1.5f, 0.0f, 0.0f}, 1.0f, {}, 3.0f);
    }

    plTestWorld m_world;
    plCollisionMaterial* m_firstMaterial = nullptr;
    plCollisionMaterial* m_secondMaterial = nullptr;
    // Declared after the world, so it is destroyed first, before the world that made its entities.
    plCollisionPair m_pair;
};

}  // namespace

TEST(PairResponse, AHeadOnHitConservesMomentumAndReboundsByTheMeanOfTheMaterials)
{
    for (const bool sweepAndPrune : {true, false})
    {
        plTestWorld world(sweepAndPrune);
        plCollisionMaterial* const material = plTestWorld::Material("m");
        // The gap of 4 - 2 = 2 closes at 4 units a second, so they meet after about half a second
        // and the other half of the run shows the rebound.
        plCollisionEntity* const light = world.AddSphere(material, {-2.0f, 0.0f, 0.0f}, 1.0f, {3.0f, 0.0f, 0.0f}, 1.0f);
        plCollisionEntity* const heavy = world.AddSphere(material, {2.0f, 0.0f, 0.0f}, 1.0f, {-1.0f, 0.0f, 0.0f}, 3.0f);
        for (int tick = 0; tick < 60; ++tick)
        {
            world.Step(c_tick);
        }
        const mlVector3D& lightVelocity = light->GetBody()->GetVelocity();
        const mlVector3D& heavyVelocity = heavy->GetBody()->GetVelocity();
        // Momentum 0 before; rebound 0.5 (the mean of 0.5 and 0.5) halves and turns the velocities about the
        // centre of mass, which is at rest.
        EXPECT_NEAR(lightVelocity.x + 3.0f * heavyVelocity.x, 0.0f, 1e-4f) << sweepAndPrune;
        EXPECT_NEAR(lightVelocity.x, -1.5f, 1e-4f) << sweepAndPrune;
        EXPECT_NEAR(heavyVelocity.x, 0.5f, 1e-4f) << sweepAndPrune;
        // The radii add up to 2, so a larger distance means that no overlap is left.
        EXPECT_GT(heavy->GetBody()->GetPosition().x - light->GetBody()->GetPosition().x, 2.0f) << sweepAndPrune;
    }
}

TEST(PairResponse, TwoBodiesEndAlikeInBothBroadPhaseModes)
{
    const auto [sweptSphere, sweptBox] = RunGlancingHit(true);
    const auto [listedSphere, listedBox] = RunGlancingHit(false);
    ExpectNear(sweptSphere.m_position, listedSphere.m_position, 1e-5f, "sphere position");
    ExpectNear(sweptSphere.m_velocity, listedSphere.m_velocity, 1e-5f, "sphere velocity");
    ExpectNear(sweptBox.m_position, listedBox.m_position, 1e-5f, "box position");
    ExpectNear(sweptBox.m_velocity, listedBox.m_velocity, 1e-5f, "box velocity");
    // They did meet: the box was struck forward.
    EXPECT_GT(sweptBox.m_velocity.x, -1.0f);
}

TEST_F(PairFixture, BothPushedTheLighterMovesMoreAndNoDepthPushesNothing)
{
    plCollisionTestResult result;
    // The normal points from the second entity to the first: the first is pushed along it, the
    // second against it. From 0 and 1.5 they go to -0.375 and 1.5 + 0.125 = 1.625.
    result.SetCollisionResults({0.75f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 0.49f, 0.0f);
    m_pair.ProcessCollision(result);
    // d = 0.49 + 0.01 = 0.5: the first (mass 1) takes 3/4, the second (mass 3) 1/4, apart along the push.
    EXPECT_NEAR(m_pair.m_firstEntity->GetBody()->GetPosition().x, -0.375f, 1e-6f);
    EXPECT_NEAR(m_pair.m_secondEntity->GetBody()->GetPosition().x, 1.625f, 1e-6f);
    EXPECT_TRUE(m_pair.HasCollided());
    EXPECT_TRUE(m_pair.m_firstEntity->IsTouched());

    // With the margin of 0.01 a depth of -0.01 gives a push of exactly zero, the edge case, and
    // -0.5 a negative one, which must not pull the two together. Positions carry over from call to
    // call, so -0.375 means unmoved.
    for (const float depth : {-0.01f, -0.5f})
    {
        result.m_depth = depth;
        m_pair.ProcessCollision(result);
        EXPECT_NEAR(m_pair.m_firstEntity->GetBody()->GetPosition().x, -0.375f, 1e-6f) << depth;
    }

    // Only the first pushed: it takes the whole push.
    m_secondMaterial->m_normaliseMask = 0;
    // The push is 0.09 + 0.01 = 0.1, taking the first from -0.375 to -0.475.
    result.m_depth = 0.09f;
    m_pair.ProcessCollision(result);
    EXPECT_NEAR(m_pair.m_firstEntity->GetBody()->GetPosition().x, -0.475f, 1e-6f);
    EXPECT_NEAR(m_pair.m_secondEntity->GetBody()->GetPosition().x, 1.625f, 1e-6f);
}

TEST_F(PairFixture, ATestOnlyPairRaisesEventsAndNeverRepeatsThePass)
{
    // Both sides must be cleared: with one mask left, that entity would take the whole push.
    for (plCollisionMaterial* material : {m_firstMaterial, m_secondMaterial})
    {
        material->m_normaliseMask = 0;
        material->m_reactMask = 0;
    }
    m_world.Step(c_tick);
    // The spheres overlap and an event exists, yet the result is false, so it must not be read as
    // "they did not touch".
    EXPECT_FALSE(m_pair.Test());
    const plCollisionEvent* const event = m_pair.m_firstEntity->GetFirstEvent(-1);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetOtherEntity(), m_pair.m_secondEntity);
    EXPECT_EQ(event->GetImpulse(), 0.0f);
    // Compared exactly, since a pair that neither pushes nor reacts must not move the body at all.
    EXPECT_EQ(m_pair.m_firstEntity->GetBody()->GetPosition(), mlVector3D(0.0f, 0.0f, 0.0f));
}

TEST_F(PairFixture, NewContactsOnlyRaisesTheFirstEventOfARun)
{
    // Neither pushes, so the two stay in contact tick after tick.
    for (plCollisionMaterial* material : {m_firstMaterial, m_secondMaterial})
    {
        material->m_normaliseMask = 0;
    }
    // Set on the first material alone, so the second entity, which still gets an event each tick,
    // shows that the contact itself goes on.
    m_firstMaterial->m_newContactsOnly = true;
    const auto hasEvent = [](const plCollisionEntity* entity) { return entity->GetFirstEvent(-1) != nullptr; };
    for (int tick = 0; tick < 3; ++tick)
    {
        m_world.Step(c_tick);
        // The first entity having none on ticks 1 and 2 also shows that the event of tick 0 does
        // not linger.
        EXPECT_EQ(hasEvent(m_pair.m_firstEntity), tick == 0) << tick;
        EXPECT_TRUE(hasEvent(m_pair.m_secondEntity)) << tick;
    }
}

TEST(PairResponse, OnePassStillAppliesItsPushes)
{
    plTestWorld world;
    // With a single pass there is no later one to apply a push. The overlap is 2 - 1 = 1, so the
    // push is 1.01 and the centres end 1 + 1.01 = 2.01 apart.
    plCollisionManager::SetPairPassCount(1);
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const left = world.AddSphere(material, {-0.5f, 0.0f, 0.0f}, 1.0f);
    plCollisionEntity* const right = world.AddSphere(material, {0.5f, 0.0f, 0.0f}, 1.0f);
    world.Step(c_tick);
    EXPECT_NEAR(right->GetBody()->GetPosition().x - left->GetBody()->GetPosition().x, 2.01f, 1e-4f);
}

TEST(PairSchedule, StoppedEntitiesGetTheLongestInverseClosingSpeedAndAreTestedWithinReach)
{
    plTestWorld world(false);
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const left = world.AddSphere(material, {0.0f, 0.0f, 0.0f}, 1.0f);
    plCollisionEntity* const right = world.AddSphere(material, {5.0f, 0.0f, 0.0f}, 1.0f);
    for (plCollisionEntity* entity : {left, right})
    {
        entity->GetBody()->SetMaximumVelocity(0.0f);
    }
    world.Step(c_tick);  // the set-up sees the new speeds

    plCollisionPair pair;
    pair.m_firstEntity = left;
    pair.m_secondEntity = right;
    // Both ends must be set first, as the speeds come from them. It is the only step called on
    // this pair, so the inverse speed and the next test time checked below both result from it.
    pair.RefreshMaxVelocities();
    // A closing speed of zero has no finite inverse, so a constant takes its place.
    EXPECT_EQ(pair.GetInverseClosingSpeed(), plCollisionPair::c_stoppedInverseClosingSpeed);
    // 3 apart beyond their radii: 3 x 3600 seconds away.
    EXPECT_NEAR(pair.m_nextTestTime - plCollisionPair::s_timer, 3.0f * 3600.0f, 1e-2f);

    // Within reach they are tested, and pushed apart.
    right->GetBody()->SetPosition({1.5f, 0.0f, 0.0f});
    // At the old distance the next test was three hours off, yet the single step below must
    // already test the two.
    right->Teleport();
    world.Step(c_tick);
    EXPECT_NE(left->GetFirstEvent(-1), nullptr);
    EXPECT_NEAR(right->GetBody()->GetPosition().x - left->GetBody()->GetPosition().x, 2.01f, 1e-4f);
}

TEST(PairSchedule, PairsKeepTheirScheduleWhenTheTimerWraps)
{
    plTestWorld world(false);
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const left = world.AddSphere(material, {-3.0f, 0.0f, 0.0f}, 1.0f, {3.0f, 0.0f, 0.0f});
    plCollisionEntity* const right = world.AddSphere(material, {3.0f, 0.0f, 0.0f}, 1.0f, {-3.0f, 0.0f, 0.0f});
    for (plCollisionEntity* entity : {left, right})
    {
        // The limit lies above the real speed of 3, so a schedule worked out from the limits comes
        // due before the spheres can meet.
        entity->GetBody()->SetMaximumVelocity(4.0f);
    }
    plCollisionPair::s_timer = plCollisionPair::c_timerPeriod - 0.05f;  // wraps within the first ticks
    for (int tick = 0; tick < 60; ++tick)
    {
        world.Step(c_tick);
    }
    // One second of ticks from 0.05 before the end of the period leaves the timer near 0.95. The
    // gap of 4 closes at 6 a second, so they meet at about 0.67 seconds, well after the wrap.
    EXPECT_LT(plCollisionPair::s_timer, 1.0f);
    // They met after the wrap and rebounded.
    EXPECT_LT(left->GetBody()->GetVelocity().x, 0.0f);
    EXPECT_GT(right->GetBody()->GetVelocity().x, 0.0f);
}
