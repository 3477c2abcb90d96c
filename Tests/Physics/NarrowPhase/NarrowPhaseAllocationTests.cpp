/*
 * Takes box and sphere pairs, in each order, through the per-tick collision steps and expects the
 * allocation counter to read zero at the end. The models, pairs and body are built before the
 * counter object, so their set-up comes ahead of the measured ticks.
 */
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelSphere.h"
#include "PL_Physics.h"
#include "PL_TestPaths.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

TEST(NarrowPhaseAllocation, ATickOfBodiesPathsAndTestsAllocatesNothing)
{
    // What a collision tick does per body and pair: move the body, sweep its path, and run every test on it.
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    const plCollisionModelSphere sphere({}, 1.0f);
    plTestSweptPair pairs[] = {{box, box}, {sphere, box}, {box, sphere}, {sphere, sphere}};
    plPhysics body;
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    body.SetAngularVelocity({0.0f, 0.0f, 0.5f});

    const AllocationCounter counter;
    for (int tick = 0; tick < 4; ++tick)
    {
        // Held by value from before the tick, because the sweep needs both ends of the move.
        const mlMatrix3x4 before = body.GetMatrix();
        body.Tick(0.5f);
        for (plTestSweptPair& pair : pairs)
        {
            if (!pair.Sweep(before, body.GetMatrix(), plTestPlacement({2.5f, 0.5f, 0.0f}),
                            plTestPlacement({2.5f, 0.5f, 0.0f})))
            {
                // The answers go unchecked here; the calls matter for what they might allocate.
                pair.Test().GetFirstCollision();
                pair.First().TranslateModelT1({-0.1f, 0.0f, 0.0f});
                if (!pair.Test().IntersectionEarlyOut())
                {
                    pair.Test().GetIntersection({-1.0f, 0.0f, 0.0f});
                }
            }
        }
    }
    EXPECT_EQ(AllocationCounter::Count(), 0);
}
