#pragma once

#include "PL_CollisionEntity.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelSphere.h"
#include "PL_PhysicsKinematicBody.h"

#include <memory>
#include <vector>

/// The collision manager started in one broad-phase mode for one test, with the bodies and models of its entities.
/// Bodies are kinematic bodies; the world ticks them before each collision tick, as a game would.
class plTestWorld
{
public:
    struct Sizes
    {
        int m_entities = 64;
        int m_pairs = 1024;
        int m_events = 256;
        int m_materials = 8;
    };

    explicit plTestWorld(bool sweepAndPrune = true) : plTestWorld(sweepAndPrune, Sizes{}) {}
    plTestWorld(bool sweepAndPrune, const Sizes& sizes) : m_savedMode(g_plUseSweepAndPrune)
    {
        g_plUseSweepAndPrune = sweepAndPrune;
        plCollisionManager::Startup(sizes.m_entities, sizes.m_pairs, sizes.m_events, sizes.m_materials);
    }
    ~plTestWorld()
    {
        plCollisionManager::Shutdown();
        g_plUseSweepAndPrune = m_savedMode;
    }
    plTestWorld(const plTestWorld&) = delete;
    plTestWorld& operator=(const plTestWorld&) = delete;

    static plCollisionMaterial* Material(const char* name) { return plCollisionManager::CreateMaterial(name); }

    /// A body at `position`, owned by the world.
    plPhysicsKinematicBody* Body(const mlVector3D& position, const mlVector3D& velocity = {}, float mass = 1.0f)
    {
        auto& body = m_bodies.emplace_back(std::make_unique<plPhysicsKinematicBody>());
        body->SetMass(mass);
        body->SetPosition(position);
        body->SetVelocity(velocity);
        return body.get();
    }

    plCollisionEntity* AddSphere(plCollisionMaterial* material, const mlVector3D& position, float radius,
                                 const mlVector3D& velocity = {}, float mass = 1.0f)
    {
        auto& model = m_models.emplace_back(std::make_unique<plCollisionModelSphere>(mlVector3D(), radius));
        return plCollisionManager::CreateCollisionEntity(Body(position, velocity, mass), model.get(), material);
    }

    /// A box of half extents `radii` around the body's position.
    plCollisionEntity* AddBox(plCollisionMaterial* material, const mlVector3D& position, const mlVector3D& radii,
                              const mlVector3D& velocity = {}, float mass = 1.0f)
    {
        auto& model = m_models.emplace_back(std::make_unique<plCollisionModelBox>(-radii, radii));
        return plCollisionManager::CreateCollisionEntity(Body(position, velocity, mass), model.get(), material);
    }

    /// Moves every body over `timeStep`, then ticks the collision manager.
    void Step(float timeStep)
    {
        for (const auto& body : m_bodies)
        {
            body->Tick(timeStep);
        }
        plCollisionManager::Tick(timeStep);
    }

private:
    bool m_savedMode;
    std::vector<std::unique_ptr<plPhysicsKinematicBody>> m_bodies;
    std::vector<std::unique_ptr<plCollisionModel>> m_models;
};
