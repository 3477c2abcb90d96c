/*
 * Puts sphere entities into a small test world and checks the velocities, positions, events and
 * handler calls that collisions leave behind. Some tests hand an entity a prepared scene result,
 * force or event, to try one rule alone; others call Step on the world, so that entities find each
 * other. Within a tick TickUpdate comes before TickCallbacks: the first turns gathered forces into
 * motion, the second tells the handler about the events. Materials decide by bit masks which rules
 * apply to a contact.
 */
#include "PL_CollisionEvent.h"
#include "PL_CollisionModelPath.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr float c_tick = 1.0f / 60.0f;
// Serves both as the type of the floor material and as the mask that picks its events out of an
// entity's list.
constexpr int32_t c_faceType = 0x1000000;

/// Counts the handler's calls; optionally abandons its entity at the first object call, as a collision node
/// deleted from its handler does.
class plCountingHandler final : public plCollisionEntity::CollisionHandler
{
public:
    // Keeps the other entities in the order of the calls, repeats included, without owning them.
    std::vector<const plCollisionEntity*> m_objects;
    int m_sceneCalls = 0;
    int m_normalisationCalls = 0;
    plCollisionEntity* m_abandonOnObject = nullptr;

    void NormalisationHandler() override { ++m_normalisationCalls; }
    void SceneCollisionHandler(const plCollisionEvent& /*event*/) override { ++m_sceneCalls; }
    void ObjectCollisionHandler(const plCollisionEvent& event) override
    {
        // Noted before the entity is abandoned, so the call that abandons it is itself counted.
        m_objects.push_back(event.GetOtherEntity());
        if (m_abandonOnObject != nullptr)
        {
            m_abandonOnObject->Abandon();
        }
    }
};

// Gives the receiver an event by hand, with no collision behind it. A null other entity makes it a
// scene event, which carries surface flags instead.
void AddEvent(plCollisionEntity& receiver, plCollisionMaterial* material, plCollisionEntity* other)
{
    plCollisionEvent* const event = receiver.GetNextFreeEvent();
    ASSERT_NE(event, nullptr);
    event->m_otherMaterial = material;
    if (other != nullptr)
    {
        event->SetOtherEntity(other);
    }
    else
    {
        event->SetSurfaceFlags(0x5);
    }
}

}  // namespace

TEST(CollisionEntity, ALandingKeepsTheFallingEnergyLeftAfterClimbingThePush)
{
    plTestWorld world;
    plCollisionMaterial* const floor = plTestWorld::Material("floor");
    floor->m_type = c_faceType;
    plCollisionMaterial* const material = plTestWorld::Material("ball");
    material->m_reactMask = 0;  // the landing rule alone

    const struct
    {
        float m_pushZ;
        float m_fall;
    } cases[] = {
        {0.1f, -std::sqrt(25.0f - 19.6f * 0.1f)}, {2.0f, 0.0f},  // the push climbs more than the fall had
    };
    for (const auto& test : cases)
    {
        // Each case gets its own ball. The world is never stepped here, so the two balls at one
        // place do not meet.
        plCollisionEntity* const ball = world.AddSphere(material, {}, 1.0f, {1.0f, 0.0f, -5.0f});
        plSceneIntersectionResult result;
        result.m_material = floor;
        result.m_normal = {0.0f, 0.0f, 1.0f};
        result.m_push = {0.0f, 0.0f, test.m_pushZ};
        result.m_position = {0.0f, 0.0f, -1.0f};
        result.m_flags = 0xFF000123;
        ball->SceneProcessCollision(result);

        const mlVector3D& velocity = ball->GetBody()->GetVelocity();
        EXPECT_NEAR(velocity.z, test.m_fall, 1e-5f) << test.m_pushZ;
        // The landing rule changes the fall alone; speed along the floor stays, and the body is
        // moved by the whole push.
        EXPECT_EQ(velocity.x, 1.0f);
        EXPECT_EQ(ball->GetBody()->GetPosition().z, test.m_pushZ);
        EXPECT_TRUE(ball->IsTouched());
        const plCollisionEvent* const event = ball->GetFirstEvent(c_faceType);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetOtherEntity(), nullptr);
        EXPECT_EQ(event->GetSurfaceType(), 0x80000123u);  // bits 24 to 30 go
        EXPECT_EQ(event->GetImpulse(), 0.0f);
    }
}

TEST(CollisionEntity, ASceneImpulseUsesTheGeometricMeansOfTheMaterials)
{
    plTestWorld world;
    plCollisionMaterial* const floor = plTestWorld::Material("floor");
    floor->m_type = c_faceType;
    floor->SetRebound(0.25f);
    floor->SetFriction(0.0f);
    plCollisionMaterial* const material = plTestWorld::Material("ball");
    // The reverse of the landing test: with this mask at 0 the landing rule is off and the impulse
    // acts alone.
    material->m_normaliseMask = 0;
    material->SetRebound(1.0f);
    // The last argument is the mass. Mass 2 at speed 4 has momentum 8, times 1.5 makes 12, and 12
    // / 2 = 6 is the change that takes -4 to 2.
    plCollisionEntity* const ball = world.AddSphere(material, {}, 1.0f, {0.0f, 0.0f, -4.0f}, 2.0f);

    plSceneIntersectionResult result;
    result.m_material = floor;
    result.m_normal = {0.0f, 0.0f, 1.0f};
    result.m_position = {0.0f, 0.0f, -1.0f};
    ball->SceneProcessCollision(result);
    // Rebound sqrt(0.25 x 1) = 0.5: the impulse 8 x 1.5 turns -4 into +2 at once.
    EXPECT_NEAR(ball->GetBody()->GetVelocity().z, 2.0f, 1e-5f);
    // A mask of -1 has every bit set, so the event is found whatever its type.
    EXPECT_NEAR(ball->GetFirstEvent(-1)->GetImpulse(), 12.0f, 1e-4f);
}

TEST(CollisionEntity, StationaryEntitiesMeetOnlyMovingOnesAndStartMovingWhenPushed)
{
    plTestWorld world;
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const wall = world.AddSphere(material, {0.0f, 0.0f, 0.0f}, 1.0f);
    // The centres are 1 apart and the radii add up to 2, so the two overlap; being stationary is
    // all that keeps them from meeting.
    plCollisionEntity* const post = world.AddSphere(material, {1.0f, 0.0f, 0.0f}, 1.0f);
    wall->SetStationary(true);
    post->SetStationary(true);
    world.Step(c_tick);
    EXPECT_EQ(wall->GetFirstEvent(-1), nullptr);
    EXPECT_EQ(post->GetBody()->GetPosition().x, 1.0f);

    // A moving one meets both; the push makes them move again.
    plCollisionEntity* const ball = world.AddSphere(material, {0.5f, 1.2f, 0.0f}, 0.5f);
    world.Step(c_tick);
    EXPECT_NE(wall->GetFirstEvent(-1), nullptr);
    EXPECT_FALSE(wall->IsStationary());
    EXPECT_NE(ball->GetFirstEvent(-1), nullptr);

    post->SetStationary(true);
    // The first argument is the point of contact as an offset, the second the force. Any such push
    // ends the stationary state.
    post->ApplyForce({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(post->IsStationary());
}

TEST(CollisionEntity, ContactForcesKeepTheLargestComponentAndAverageTheTorque)
{
    plTestWorld world;
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const entity = world.AddSphere(material, {}, 1.0f, {}, 2.0f);
    entity->ApplyForce({1.0f, 0.0f, 0.0f}, {0.0f, 4.0f, -1.0f});
    entity->ApplyForce({0.0f, 1.0f, 0.0f}, {-3.0f, 2.0f, 0.5f});
    // Each axis keeps the value of larger size with its sign: -3 over 0, 4 over 2, -1 over 0.5.
    // Several contacts pushing the same way thus do not add up.
    EXPECT_EQ(entity->GetContactForce(), mlVector3D(-3.0f, 4.0f, -1.0f));
    // Torque is offset cross force: (1, 0, 0) x (0, 4, -1) = (0, 1, 4) and (0, 1, 0) x (-3, 2,
    // 0.5) = (0.5, 0, 3). What is stored is their sum, with the contact count beside it for the
    // average.
    EXPECT_EQ(entity->GetContactTorque(), mlVector3D(0.0f, 1.0f, 4.0f) + mlVector3D(0.5f, 0.0f, 3.0f));
    EXPECT_EQ(entity->GetContactCount(), 2);

    entity->TickUpdate();
    // Integrate(1): the velocity gains force / mass at once.
    EXPECT_EQ(entity->GetBody()->GetVelocity(), mlVector3D(-1.5f, 2.0f, -0.5f));
    entity->TickCallbacks();
    // After the callbacks the gathered contacts are gone, so the next tick starts from nothing.
    EXPECT_EQ(entity->GetContactCount(), 0);
    EXPECT_EQ(entity->GetContactForce(), mlVector3D());
}

TEST(CollisionEntity, ATouchedEntitySnapsToItsSmoothedPositionWithinTheSnapDistance)
{
    plTestWorld world;
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const entity = world.AddSphere(material, {1.0f, 0.0f, 0.0f}, 1.0f);
    // Moves the body but not the smoothed position, which is still at 1.0, so they are 0.5 apart.
    entity->GetBody()->SetPosition({1.5f, 0.0f, 0.0f});
    entity->SetTouched();
    entity->TickUpdate();
    EXPECT_EQ(entity->GetBody()->GetPosition().x, 1.5f) << "snap distance 0 is off";

    material->m_positionSnapDistance = 1.0f;
    // The entity still counts as touched from before. Now 0.5 is within the distance of 1, and the
    // body goes back to 1.0.
    entity->TickUpdate();
    EXPECT_EQ(entity->GetBody()->GetPosition().x, 1.0f);
    // The smoothed position adds a tenth of the body's position and divides by 1.1, so with both
    // at 1.0 it stays at 1.0.
    EXPECT_NEAR(entity->GetSmoothedPosition().x, (1.0f + 0.1f) * 0.9090909f, 1e-6f);

    // Beyond the distance, or untouched, it stays.
    entity->GetBody()->SetPosition({3.0f, 0.0f, 0.0f});
    entity->TickUpdate();
    EXPECT_EQ(entity->GetBody()->GetPosition().x, 3.0f);
}

TEST(CollisionEntity, HandlersHearScenesAlwaysAndATestOnlyEntityOncePerTick)
{
    plTestWorld world;
    plCollisionMaterial* const floor = plTestWorld::Material("floor");
    floor->m_type = c_faceType;
    plCollisionMaterial* const ghost = plTestWorld::Material("ghost");
    // This type shares no bit with the react mask 0x1 below, which makes the spirit an entity that
    // is tested but not reacted to.
    ghost->m_type = 0x2;
    plCollisionMaterial* const material = plTestWorld::Material("m");
    material->m_reactMask = 0x1;
    material->m_normaliseMask = 0;
    plCollisionEntity* const entity = world.AddSphere(material, {}, 1.0f);
    plCollisionEntity* const solid = world.AddSphere(material, {10.0f, 0.0f, 0.0f}, 1.0f);
    plCollisionEntity* const spirit = world.AddSphere(ghost, {-10.0f, 0.0f, 0.0f}, 1.0f);
    plCountingHandler handler;
    entity->m_handler = &handler;

    // Added oldest first and reported newest first, so the spirit's first event is the one left
    // out. The entities stand 10 apart and the world is not stepped, so no real contact adds to
    // these.
    for (plCollisionEntity* other : {spirit, solid, spirit, solid})
    {
        AddEvent(*entity, other->GetMaterial(), other);
    }
    AddEvent(*entity, floor, nullptr);
    entity->TickCallbacks();
    EXPECT_EQ(handler.m_sceneCalls, 1);
    // Newest first: the reacting entity both times, the test-only one by its newest event alone.
    EXPECT_EQ(handler.m_objects, (std::vector<const plCollisionEntity*>{solid, spirit, solid}));
    EXPECT_EQ(handler.m_normalisationCalls, 0);

    // A handler whose client goes away in its first call hears nothing more.
    handler.m_objects.clear();
    handler.m_abandonOnObject = entity;
    // The events outlive the first TickCallbacks, so this call goes through the same ones again.
    // Abandoning clears the entity's handler pointer in the middle of the loop, which must
    // therefore look at it again before each call.
    entity->TickCallbacks();
    EXPECT_EQ(handler.m_objects.size(), 1u);
    EXPECT_EQ(entity->m_handler, nullptr);
}

TEST(CollisionEntity, ATickWithoutAStartedSceneSkipsTheSceneTest)
{
    plTestWorld world;
    plCollisionEntity* const entity =
        world.AddSphere(plTestWorld::Material("m"), {}, 1.0f, {0.0f, 0.0f, -1.0f});  // tests every type
    // No scene was loaded, so although the entity is willing to test against every type there is
    // nothing to test, and the tick must simply pass.
    world.Step(c_tick);
    EXPECT_EQ(entity->GetFirstEvent(-1), nullptr);
}

TEST(CollisionEntity, AnEntityInvisibleToEntitiesMeetsNone)
{
    // Runs with both ways of finding pairs, since each has to leave out an invisible entity by
    // itself.
    for (const bool sweepAndPrune : {true, false})
    {
        plTestWorld world(sweepAndPrune);
        plCollisionMaterial* const material = plTestWorld::Material("m");
        plCollisionEntity* const ghost = world.AddSphere(material, {-0.5f, 0.0f, 0.0f}, 1.0f);
        plCollisionEntity* const other = world.AddSphere(material, {0.5f, 0.0f, 0.0f}, 1.0f);
        // Hiding the entity sets both flags, so it also stops meeting others although the spheres
        // overlap by 1.
        ghost->SetVisible(false);
        EXPECT_EQ(ghost->GetFlags() & (plCollisionEntity::c_invisible | plCollisionEntity::c_invisibleToEntities),
                  plCollisionEntity::c_invisible | plCollisionEntity::c_invisibleToEntities);
        if (!sweepAndPrune)
        {
            EXPECT_EQ(plCollisionManager::GetPairCount(), 0);
        }
        world.Step(c_tick);
        EXPECT_EQ(other->GetFirstEvent(-1), nullptr) << sweepAndPrune;
        EXPECT_EQ(other->GetBody()->GetPosition().x, 0.5f) << sweepAndPrune;

        ghost->SetVisibleToEntities(true);
        // The pair exists as soon as the entity can be met again, before any step has run.
        EXPECT_EQ(plCollisionManager::GetPairCount(), 1) << sweepAndPrune;
        world.Step(c_tick);
        EXPECT_NE(other->GetFirstEvent(-1), nullptr) << sweepAndPrune;
    }
}
