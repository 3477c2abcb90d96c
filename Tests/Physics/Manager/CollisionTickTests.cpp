/*
 * Checks that a tick makes no allocations in either broad-phase mode. It sends 24 spheres and
 * boxes towards the middle so that they meet, lets one step absorb first-use allocations, then
 * counts over 30 single ticks.
 */
#include "PL_TestWorld.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <random>

TEST(CollisionTick, AllocatesNothingInEitherBroadPhaseMode)
{
    for (const bool sweepAndPrune : {true, false})
    {
        plTestWorld world(sweepAndPrune);
        plCollisionMaterial* const material = plTestWorld::Material("m");
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-4.0f, 4.0f);
        for (int index = 0; index < 24; ++index)
        {
            const mlVector3D position(place(random), place(random), 0.0f);
            const mlVector3D velocity(-position.x, -position.y, 0.0f);  // all towards the middle
            if (index % 2 == 0)
            {
                world.AddSphere(material, position, 0.5f, velocity);
            }
            else
            {
                world.AddBox(material, position, {0.4f, 0.5f, 0.3f}, velocity);
            }
        }
        world.Step(1.0f / 60.0f);  // the narrow phase's shared test case is made on first use

        for (int tick = 0; tick < 30; ++tick)
        {
            world.Step(1.0f / 60.0f);
            const AllocationCounter counter;
            // Only this call is counted; the Step before it runs outside the counter's lifetime.
            plCollisionManager::Tick(1.0f / 60.0f);
            EXPECT_EQ(AllocationCounter::Count(), 0) << sweepAndPrune << " tick " << tick;
        }
        // Without pairs the zero counts above would prove little.
        EXPECT_GT(plCollisionManager::GetPairCount(), 0);
    }
}
