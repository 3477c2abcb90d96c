/*
 * Exercises the collision manager's fixed pools of entities, pairs, events and materials, and its
 * ray query, through the manager's static functions. Each test builds a plTestWorld, often with
 * very small pools, so that running out, freeing and reusing slots happen within a few calls.
 * Entities are placed so that they plainly overlap or plainly do not, and a step then delivers
 * events to a plTestHandler hung on an entity. The destruction tests that use such a handler
 * repeat in both broad-phase modes, since entity and pair counts have to come out alike.
 */
#include "PL_CollisionEvent.h"
#include "PL_CollisionModelPath.h"
#include "PL_TestWorld.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

constexpr float c_tick = 1.0f / 60.0f;

/// Runs a function from every handler call that reaches it.
class plTestHandler final : public plCollisionEntity::CollisionHandler
{
public:
    // May be left empty: the handler then only counts, and the check before the call matters
    // because calling an empty std::function throws.
    std::function<void(const plCollisionEvent&)> m_onObject;
    int m_objectCalls = 0;
    int m_sceneCalls = 0;
    int m_normalisationCalls = 0;

    void NormalisationHandler() override { ++m_normalisationCalls; }
    void SceneCollisionHandler(const plCollisionEvent& /*event*/) override { ++m_sceneCalls; }
    void ObjectCollisionHandler(const plCollisionEvent& event) override
    {
        ++m_objectCalls;
        if (m_onObject)
        {
            m_onObject(event);
        }
    }
};

}  // namespace

TEST(CollisionManager, MaterialsReportOneEarlyAndDuplicatesYieldANewerMaterial)
{
    const FatalErrorLog log;
    // Of the three slots "rock" and its duplicate take two. "ice" takes the last one and draws the
    // count message although it is still handed out, and "mud" gets null.
    plTestWorld world(true, {.m_entities = 4, .m_pairs = 4, .m_events = 4, .m_materials = 3});
    plCollisionMaterial* const first = plTestWorld::Material("rock");
    EXPECT_EQ(first->m_index, 0);
    EXPECT_TRUE(FatalErrorLog::Messages().empty());

    plCollisionMaterial* const second = plTestWorld::Material("rock");
    EXPECT_TRUE(FatalErrorLog::Holds("plCollisionManager::CreateMaterial(materialName), material already exists"));
    EXPECT_EQ(plCollisionManager::GetMaterial("rock"), second);

    FatalErrorLog::Messages().clear();
    plCollisionMaterial* const third = plTestWorld::Material("ice");
    EXPECT_NE(third, nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds("plCollisionManager::CreateMaterial(materialName), material count exceded"));
    EXPECT_EQ(plTestWorld::Material("mud"), nullptr);  // the pool is empty
    EXPECT_EQ(plCollisionManager::GetMaterial("sand"), nullptr);
}

TEST(CollisionManager, EntitiesComeFromTheLastSlotsAndAnEmptyPoolGivesNull)
{
    const FatalErrorLog log;
    plTestWorld world(true, {.m_entities = 2, .m_pairs = 4, .m_events = 4, .m_materials = 2});
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const first = world.AddSphere(material, {}, 1.0f);
    plCollisionEntity* const second = world.AddSphere(material, {5.0f, 0.0f, 0.0f}, 1.0f);
    // Pointer subtraction counts whole entities: in a pool of two, the first sphere sits in slot 1
    // and the second in slot 0.
    EXPECT_EQ(first - second, 1);  // the last slot first
    EXPECT_EQ(world.AddSphere(material, {}, 1.0f), nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds("plCollisionManager::CreateCollisionEntity()  Ran out of entities"));
    EXPECT_EQ(plCollisionManager::GetEntityCount(), 2);

    plCollisionManager::DestroyCollisionEntity(first);
    EXPECT_EQ(plCollisionManager::GetEntityCount(), 1);
    // The slot comes straight back, so a pointer kept after destruction can later name a
    // different, live entity.
    EXPECT_EQ(world.AddSphere(material, {}, 1.0f), first);  // the last freed first
}

TEST(CollisionManager, ASharedPathIsReportedAndTheEntityMadeAllTheSame)
{
    const FatalErrorLog log;
    plTestWorld world;
    plCollisionMaterial* const material = plTestWorld::Material("m");
    const plCollisionModelSphere sphere({}, 1.0f);
    plCollisionModelPath path(&sphere);
    plPhysicsKinematicParticle body;
    ASSERT_NE(plCollisionManager::CreateCollisionEntity(&body, &path, material), nullptr);
    // Body and path are both shared with the first entity. The misuse is reported but not refused,
    // so a caller cannot tell it from a null result.
    EXPECT_NE(plCollisionManager::CreateCollisionEntity(&body, &path, material), nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds(
        "plCollisionManager::CreateCollisionEntity()  entity initialised with an already used path"));
}

TEST(CollisionManager, AnEntityDestroyedFromAHandlerLastsTheTickAndIsQueuedOnce)
{
    for (const bool sweepAndPrune : {true, false})
    {
        plTestWorld world(sweepAndPrune);
        plCollisionMaterial* const material = plTestWorld::Material("m");
        // The centres are 1.8 apart and the radii add up to 2, so the spheres overlap by 0.2 and
        // the first step produces events.
        plCollisionEntity* const left = world.AddSphere(material, {-0.9f, 0.0f, 0.0f}, 1.0f);
        plCollisionEntity* const right = world.AddSphere(material, {0.9f, 0.0f, 0.0f}, 1.0f);
        plCollisionEntity* created = nullptr;
        plTestHandler leftHandler;
        plTestHandler rightHandler;
        leftHandler.m_onObject = [&](const plCollisionEvent& event) {
            // During a tick destruction is only queued, which is why the event's entity can still
            // be asked about below. The second call must not queue it again.
            plCollisionManager::DestroyCollisionEntity(event.GetOtherEntity());
            plCollisionManager::DestroyCollisionEntity(event.GetOtherEntity());
            EXPECT_TRUE(plCollisionManager::IsDestructionPending(event.GetOtherEntity()));
            // The handler may run more than once in the step; a second sphere here would spoil the
            // count of 2 expected afterwards.
            if (created == nullptr)
            {
                created = world.AddSphere(material, {0.0f, 20.0f, 0.0f}, 1.0f);
            }
        };
        left->m_handler = &leftHandler;
        right->m_handler = &rightHandler;

        world.Step(c_tick);
        // Both handlers run in whichever order; the destroyed entity still got its events.
        EXPECT_GT(leftHandler.m_objectCalls, 0) << sweepAndPrune;
        EXPECT_GT(rightHandler.m_objectCalls, 0) << sweepAndPrune;
        // Filed at once, the new one counts; the destroyed one is gone after the tick, and only once.
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(plCollisionManager::GetEntityCount(), 2) << sweepAndPrune;
        EXPECT_EQ(plCollisionManager::GetPairCount(), 1) << sweepAndPrune;  // left and the new one
        EXPECT_FALSE(plCollisionManager::IsDestructionPending(right));
        EXPECT_EQ(world.AddSphere(material, {0.0f, -20.0f, 0.0f}, 1.0f), right);
        // Had the slot been put on the free list twice, this call would hand out right a second
        // time.
        EXPECT_NE(world.AddSphere(material, {0.0f, -40.0f, 0.0f}, 1.0f), right);
    }
}

TEST(CollisionManager, AFreedEntityIsNotFreedAgainOutsideATickOrInOne)
{
    for (const bool sweepAndPrune : {true, false})
    {
        const FatalErrorLog log;
        plTestWorld world(sweepAndPrune, {.m_entities = 4, .m_pairs = 8, .m_events = 8, .m_materials = 2});
        plCollisionMaterial* const material = plTestWorld::Material("m");
        plCollisionEntity* const gone = world.AddSphere(material, {0.0f, 30.0f, 0.0f}, 1.0f);
        plCollisionEntity* const left = world.AddSphere(material, {-0.9f, 0.0f, 0.0f}, 1.0f);
        plCollisionEntity* const right = world.AddSphere(material, {0.9f, 0.0f, 0.0f}, 1.0f);
        plCollisionManager::DestroyCollisionEntity(gone);
        plCollisionManager::DestroyCollisionEntity(gone);
        // Freed twice, the slot would link the free list into a ring.
        ASSERT_EQ(plCollisionManager::GetEntityCount(), 2) << sweepAndPrune;

        // Asked for again from a handler, it is not queued.
        plTestHandler handler;
        handler.m_onObject = [&](const plCollisionEvent&) {
            plCollisionManager::DestroyCollisionEntity(gone);
            EXPECT_FALSE(plCollisionManager::IsDestructionPending(gone));
        };
        left->m_handler = &handler;
        world.Step(c_tick);
        EXPECT_GT(handler.m_objectCalls, 0) << sweepAndPrune;
        EXPECT_EQ(plCollisionManager::GetEntityCount(), 2) << sweepAndPrune;
        EXPECT_EQ(plCollisionManager::GetPairCount(), 1) << sweepAndPrune;

        // The free list holds the slot once: the pool gives two different entities, then none.
        plCollisionEntity* const again = world.AddSphere(material, {0.0f, 30.0f, 0.0f}, 1.0f);
        // One free slot was gone's and the other has not been used yet. With a ring in the list
        // this call would return gone again.
        plCollisionEntity* const last = world.AddSphere(material, {0.0f, -30.0f, 0.0f}, 1.0f);
        EXPECT_EQ(again, gone);
        EXPECT_NE(last, gone);
        EXPECT_NE(last, nullptr);
        EXPECT_NE(last, left);
        EXPECT_NE(last, right);
        EXPECT_EQ(world.AddSphere(material, {}, 1.0f), nullptr);
        EXPECT_EQ(plCollisionManager::GetEntityCount(), 4) << sweepAndPrune;
    }
}

TEST(CollisionManager, TestRayFindsTheNearestEntityOfTheTypeAndSkipsAnOwner)
{
    plTestWorld world;
    plCollisionMaterial* const solid = plTestWorld::Material("solid");
    plCollisionMaterial* const ghost = plTestWorld::Material("ghost");
    // The solid material keeps its default type, which mask 0x1 selects, so 0x1 leaves this
    // material out and 0x3 takes both.
    ghost->m_type = 0x2;
    // Owners are told apart by address alone: both values are 0, yet &owner and &stranger count as
    // different.
    const int owner = 0;
    const int stranger = 0;
    plCollisionEntity* const loose = world.AddSphere(solid, {1.0f, 0.0f, 0.0f}, 0.25f);  // no owner
    plCollisionEntity* const near = world.AddSphere(solid, {3.0f, 0.0f, 0.0f}, 1.0f);
    plCollisionEntity* const far = world.AddSphere(solid, {6.0f, 0.0f, 0.0f}, 1.0f);
    plCollisionEntity* const nearest = world.AddSphere(ghost, {0.5f, 0.0f, 0.0f}, 0.25f);
    for (plCollisionEntity* entity : {near, far, nearest})
    {
        // loose is not in this list and keeps no owner, which the case with a null ignored owner
        // relies on.
        entity->m_owner = &owner;
    }

    plCollisionEntity* hit = nullptr;
    mlVector3D point;
    const mlVector3D from(0.0f, 0.0f, 0.0f);
    const mlVector3D to(10.0f, 0.0f, 0.0f);
    // No entity has a type in mask 0x8, so this is a miss. The point is written even then, so hit
    // and not point tells whether something was struck.
    plCollisionManager::TestRay(hit, point, from, to, 0x8, &stranger);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(point, mlVector3D(20.0f, 0.0f, 0.0f));  // a miss ends at twice the segment

    const struct
    {
        int m_types;
        const void* m_ignoredOwner;
        plCollisionEntity* m_hit;
        // Where the ray enters the sphere: centre less radius, so 3 - 1 = 2 for near, 1 - 0.25 =
        // 0.75 for loose and 0.5 - 0.25 = 0.25 for nearest.
        float m_x;
    } cases[] = {
        {0x1, &stranger, loose, 0.75f},
        {0x1, nullptr, near, 2.0f},  // a null owner skips the entities without one
        {0x3, &stranger, nearest, 0.25f},
        {0x1, &owner, loose, 0.75f},
    };
    for (const auto& test : cases)
    {
        plCollisionManager::TestRay(hit, point, from, to, test.m_types, test.m_ignoredOwner);
        EXPECT_EQ(hit, test.m_hit) << test.m_types;
        EXPECT_NEAR(point.x, test.m_x, 1e-5f) << test.m_types;
    }

    // An entity whose client has gone is passed by, as it waits for the end of the tick.
    loose->Abandon();
    plCollisionManager::TestRay(hit, point, from, to, 0x1, &stranger);
    EXPECT_EQ(hit, near);
}

TEST(CollisionManager, AnEmptyEventPoolDropsEventsButStillPushes)
{
    plTestWorld world(true, {.m_entities = 8, .m_pairs = 16, .m_events = 1, .m_materials = 2});
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const left = world.AddSphere(material, {-0.5f, 0.0f, 0.0f}, 1.0f);
    plCollisionEntity* const right = world.AddSphere(material, {0.5f, 0.0f, 0.0f}, 1.0f);
    world.Step(c_tick);

    // The one event slot can serve only one of the two entities. Which of them gets it is left
    // open, so the sum accepts either.
    const int events = (left->GetFirstEvent(-1) != nullptr ? 1 : 0) + (right->GetFirstEvent(-1) != nullptr ? 1 : 0);
    EXPECT_EQ(events, 1);
    // The centres start exactly 1 apart, from -0.5 to 0.5, so a larger gap can only come from the
    // push.
    const float gap = right->GetBody()->GetPosition().x - left->GetBody()->GetPosition().x;
    EXPECT_GT(gap, 1.0f);  // pushed apart all the same
}

TEST(CollisionManager, ListModePairsSkipOneOwnerAndLeaveNoneBehindAnEntity)
{
    const FatalErrorLog log;
    plTestWorld world(false, {.m_entities = 8, .m_pairs = 3, .m_events = 8, .m_materials = 4});
    plCollisionMaterial* const low = plTestWorld::Material("low");
    plCollisionMaterial* const high = plTestWorld::Material("high");
    const int owner = 0;
    plCollisionEntity* const a = world.AddSphere(high, {0.0f, 0.0f, 0.0f}, 1.0f);
    // The spheres are 50 apart and still make a pair: in this mode distance plays no part when
    // pairs are made.
    plCollisionEntity* const b = world.AddSphere(high, {50.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(plCollisionManager::GetPairCount(), 1);

    // Pairs are made at creation, so the owner set later does not count for b; a third of the same owner as a
    // makes no pair with it, and the lower material comes first.
    a->m_owner = &owner;
    plCollisionEntity* const c = world.AddSphere(low, {-50.0f, 0.0f, 0.0f}, 1.0f);
    c->m_owner = &owner;
    // c was created before its owner was set, so its pairs have to be worked out again. The total
    // of 2 shows that c-b is not entered twice.
    plCollisionManager::AddPairs(c);
    EXPECT_EQ(plCollisionManager::GetPairCount(), 2);  // b-a and c-b
    EXPECT_TRUE(FatalErrorLog::Messages().empty());

    // A test mask cleared after the pairs were made must not leave them behind a destroyed entity.
    c->ClearTestTypes(-1);
    high->m_testMask = 0;
    plCollisionManager::DestroyCollisionEntity(b);
    EXPECT_EQ(plCollisionManager::GetPairCount(), 0);
    world.Step(c_tick);  // would test a pair of the freed slot

    // A full pool reports and makes no pair.
    high->m_testMask = -1;
    world.AddSphere(high, {10.0f, 0.0f, 0.0f}, 1.0f);
    world.AddSphere(high, {20.0f, 0.0f, 0.0f}, 1.0f);
    world.AddSphere(high, {30.0f, 0.0f, 0.0f}, 1.0f);
    // a and the three new spheres alone allow 4 * 3 / 2 = 6 pairs, twice what the pool holds, so
    // the count stops at 3.
    EXPECT_EQ(plCollisionManager::GetPairCount(), 3);
    EXPECT_TRUE(FatalErrorLog::Holds("plCollisonManagerData::GetNewPair() -- collision pairs overallocated"));
}
