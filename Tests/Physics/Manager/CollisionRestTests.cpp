#include "PL_CollisionScene.h"
#include "PL_TestScene.h"
#include "PL_TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr float c_tick = 1.0f / 60.0f;
constexpr float c_gravity = 9.8f;
constexpr float c_floorSize = 16.0f;

/// A flat floor at z = 0 over 16 x 16 metres, as two faces or as two areas of the height map.
std::vector<uint8_t> FloorFile(bool heightMap)
{
    const auSceneTriangle first{{0.0f, 0.0f, 0.0f}, {c_floorSize, 0.0f, 0.0f}, {c_floorSize, c_floorSize, 0.0f}};
    const auSceneTriangle second{{0.0f, 0.0f, 0.0f}, {c_floorSize, c_floorSize, 0.0f}, {0.0f, c_floorSize, 0.0f}};
    auCollisionScene scene;
    scene.grid = {0.0f, 0.0f, 1.0f, 1.0f, 4, 4, 4};
    if (heightMap)
    {
        scene.areas = plTestAreas({first, second});
        scene.snapUpDistance = 1.0f;  // corners up to a metre below the ground still find it
    }
    else
    {
        scene.triangles = {first, second};
    }
    return plTestWrite(scene, plCollisionScene::c_currentVersion);
}

bool Finite(const mlVector3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

TEST(CollisionRest, ADroppedSphereAndBoxComeToRestOnFacesAndOnTheHeightMap)
{
    for (const bool heightMap : {false, true})
    {
        plTestWorld world;
        plCollisionScene::Startup();
        ASSERT_TRUE(plTestScene::Load(FloorFile(heightMap)));
        plCollisionMaterial* const material = plTestWorld::Material("dropped");
        material->m_positionSnapDistance = 0.05f;  // the resting snap holds what only hops on the spot
        material->m_orientationSnapDistance = 0.05f;
        plCollisionEntity* const sphere = world.AddSphere(material, {5.0f, 8.0f, 3.0f}, 0.5f);
        plCollisionEntity* const box = world.AddBox(material, {11.0f, 8.0f, 2.0f}, {0.5f, 0.5f, 0.5f});
        const auto fall = [&] {
            for (plCollisionEntity* entity : {sphere, box})
            {
                plPhysicsKinematicParticle& body = *entity->GetBody();
                body.ApplyForce(mlVector3D(0.0f, 0.0f, -c_gravity * body.GetMass()));
            }
            world.Step(c_tick);
        };
        for (int tick = 0; tick < 300; ++tick)
        {
            fall();
        }
        for (int tick = 0; tick < 1000; ++tick)
        {
            fall();
            for (plCollisionEntity* entity : {sphere, box})
            {
                const plPhysicsKinematicParticle& body = *entity->GetBody();
                ASSERT_TRUE(Finite(body.GetPosition()) && Finite(body.GetVelocity())) << heightMap << " " << tick;
                // Resting on the floor: the centre half a metre up, give or take the push allowance.
                ASSERT_NEAR(body.GetPosition().z, 0.5f, 0.005f) << heightMap << " tick " << tick;
                // What is left of the speed is at most about one tick of gravity, taken back at each contact.
                ASSERT_LT(body.GetVelocity().Magnitude(), 1.5f * c_gravity * c_tick) << heightMap << " tick " << tick;
            }
        }
        plCollisionScene::Shutdown();
    }
}
