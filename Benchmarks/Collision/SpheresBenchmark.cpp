// Elastic, frictionless spheres of radius 0.5 moving at 2 m/s in a flat square, one per 16 square metres, turned
// back at its sides. An iteration moves every body over 1/60 s, runs one collision tick (sweep and prune, pair
// tests, impulses and pushes) and turns back the spheres that left the square.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "PL_CollisionEntity.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelSphere.h"
#include "PL_PhysicsKinematicParticle.h"

namespace
{

constexpr float c_radius = 0.5f;
constexpr float c_speed = 2.0f;
constexpr float c_areaPerSphere = 16.0f;
constexpr float c_timeStep = 1.0f / 60.0f;
/// Entity types below the collision scene's: the spheres meet one another and no scene.
constexpr int32_t c_sphereType = 0x1;
/// Broad-phase pairs per sphere: a pair lives while two boxes overlap on either axis.
constexpr int c_pairsPerSphere = 48;

void CollisionSpheres(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const float half = std::sqrt(static_cast<float>(count) * c_areaPerSphere) / 2.0f;
    plCollisionManager::Startup(count, count * c_pairsPerSphere, count * 4, 2);
    plCollisionMaterial* const material = plCollisionManager::CreateMaterial("sphere");
    material->m_type = c_sphereType;
    material->m_testMask = c_sphereType;
    material->SetRebound(1.0f);
    material->SetFriction(0.0f);

    plCollisionModelSphere model(mlVector3D(), c_radius);
    std::vector<std::unique_ptr<plPhysicsKinematicParticle>> bodies;
    std::mt19937 random(1);
    std::uniform_real_distribution<float> place(-half, half);
    std::uniform_real_distribution<float> heading(0.0f, 6.2832f);
    while (static_cast<int>(bodies.size()) < count)
    {
        const mlVector3D at(place(random), place(random), 0.0f);
        bool free = true;
        for (const auto& body : bodies)
        {
            free = free && (body->GetPosition() - at).MagnitudeSquared() >= 1.1f;
        }
        if (!free)
        {
            continue;
        }
        auto& body = bodies.emplace_back(std::make_unique<plPhysicsKinematicParticle>());
        body->SetPosition(at);
        const float angle = heading(random);
        body->SetVelocity(mlVector3D(c_speed * std::cos(angle), c_speed * std::sin(angle), 0.0f));
        plCollisionManager::CreateCollisionEntity(body.get(), &model, material);
    }

    for (auto _ : state)
    {
        for (const auto& body : bodies)
        {
            body->Tick(c_timeStep);
        }
        plCollisionManager::Tick(c_timeStep);
        for (const auto& body : bodies)
        {
            mlVector3D velocity = body->GetVelocity();
            const mlVector3D& at = body->GetPosition();
            if (std::abs(at.x) > half && at.x * velocity.x > 0.0f)
            {
                velocity.x = -velocity.x;
            }
            if (std::abs(at.y) > half && at.y * velocity.y > 0.0f)
            {
                velocity.y = -velocity.y;
            }
            velocity.z = 0.0f;
            body->SetVelocity(velocity);
        }
    }
    state.counters["pairs"] = plCollisionManager::GetPairCount();
    plCollisionManager::Shutdown();
}

}  // namespace

BENCHMARK(CollisionSpheres)->Name("Collision/Spheres")->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
