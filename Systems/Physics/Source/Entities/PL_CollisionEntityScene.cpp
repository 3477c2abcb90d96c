/*
 * Tests a moving entity against the static scene and responds to what it hits. SceneTest looks for
 * the first hit along the path, lets SceneProcessCollision push the entity out, and repeats on the
 * moved path up to a set number of passes; one last test checks the model where it ended up. The
 * response runs in a fixed order of push, impulse, landing speed and event, and the two materials'
 * masks decide which of them apply.
 */
#include "PL_CollisionEntity.h"
#include "PL_CollisionEvent.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionProfiler.h"
#include "PL_CollisionScene.h"
#include "PL_PhysicsKinematicParticle.h"
#include "PL_SceneIntersectionResult.h"

#include "ML_Scalar.h"

namespace
{

/// The geometric mean of two materials' constants; a product at or below 0 is used as it is.
float CombinedConstant(float a, float b)
{
    // Constants of 0.25 and 1 give 0.5. The check keeps a negative product away from the square
    // root.
    const float product = a * b;
    return product > 0.0f ? mlSquareRoot(product) : product;
}

/// Restores the scene's geometry ignore mask when the scene test ends.
class plSavedIgnoreMask
{
public:
    explicit plSavedIgnoreMask(uint32_t added) : m_saved(plCollisionScene::s_geometryIgnoreMask)
    {
        if (added != 0)
        {
            // Bits are added to those already set, so areas and faces ignored by the scene as a
            // whole stay ignored during this entity's test.
            plCollisionScene::s_geometryIgnoreMask |= added;
        }
    }
    ~plSavedIgnoreMask() { plCollisionScene::s_geometryIgnoreMask = m_saved; }
    plSavedIgnoreMask(const plSavedIgnoreMask&) = delete;
    plSavedIgnoreMask& operator=(const plSavedIgnoreMask&) = delete;

private:
    uint32_t m_saved;
};

}  // namespace

void plCollisionEntity::SceneTest()
{
    // A scene that was never started has nothing to test against.
    if ((m_flags & (c_invisible | c_stationary)) != 0 || m_path == nullptr || m_body == nullptr ||
        (m_material->m_testMask & plCollisionEvent::c_sceneSurfaceTypes) == 0 || !plCollisionScene::IsStarted())
    {
        return;
    }
    // Must live until the end of the function, since both kinds of scene query below depend on the
    // mask; the destructor restores it on every way out.
    const plSavedIgnoreMask ignoreMask(m_material->m_sceneGeometryIgnoreMask);
    const auto testMask = static_cast<plCollisionScene::plCollisionSceneType>(m_material->m_testMask);

    plSceneIntersectionResult result;
    for (int pass = 0; pass < plCollisionManager::GetMaxSceneFacesPassCount(); ++pass)
    {
        if (!plCollisionScene::GetFirstCollision(result, *m_path, testMask))
        {
            break;
        }
        SceneProcessCollision(result);
        // Another pass makes sense only if this hit pushed the entity. Without a push the path is
        // unchanged, and the same hit would be found again.
        if (m_path == nullptr || result.m_material == nullptr ||
            (m_material->m_normaliseMask & result.m_material->m_type) == 0)
        {
            break;
        }
    }
    // Runs however the loop ended, even when it found no hit.
    if (m_path != nullptr &&
        plCollisionScene::GetIntersection(result, *m_path->GetCurrentModel(), m_path->GetSceneCacheSet(), testMask))
    {
        SceneProcessCollision(result);
    }
}

void plCollisionEntity::SceneProcessCollision(const plSceneIntersectionResult& result)
{
    plCollisionProfiler::NotifyCollisionEvent(nullptr, nullptr);
    plCollisionMaterial* const surface = result.m_material;
    if (surface == nullptr || m_body == nullptr)
    {
        return;
    }

    bool pushed = false;
    float pushZ = 0.0f;
    if ((m_material->m_normaliseMask & surface->m_type) != 0)
    {
        Translate(result.m_push);
        SetTouched();
        pushed = true;
        pushZ = result.m_push.z;
    }

    float impulse = 0.0f;
    if ((m_material->m_reactMask & surface->m_type) != 0)
    {
        impulse = m_body->GetBaseCollisionImpulse(result.m_position, result.m_normal);
        // The factor is 1 plus the rebound: constants of 0.25 and 1 combine to 0.5 and scale the
        // impulse by 1.5. Friction below is worked out from this scaled impulse.
        impulse *= 1.0f + CombinedConstant(surface->m_rebound, m_material->m_rebound);
        mlVector3D impulseVector = result.m_normal * impulse;
        const float friction = CombinedConstant(surface->m_friction, m_material->m_friction);
        if (friction > 0.0f)
        {
            impulseVector += m_body->GetFrictionForce(result.m_position, result.m_normal, impulse, friction);
        }
        m_body->ApplyForceAt(impulseVector, result.m_position);
        m_body->Integrate(1.0f);
        SetTouched();
    }

    const mlVector3D& velocity = m_body->GetVelocity();
    // Only for a push off an upward-facing surface while the body still moves down after the
    // impulse.
    if (pushed && result.m_normal.z > 0.0f && velocity.z < 0.0f)
    {
        // Landing: the vertical energy that is left after climbing the push.
        const float mass = m_body->GetMass();
        const float energy = 0.5f * mass * velocity.z * velocity.z - c_gravity * mass * pushZ;
        // With mass 2, a speed of -5, a push of 0.8 and gravity taken as 10, the energy is 25 - 16
        // = 9 and the new speed is -3. A push that uses up all the energy leaves 0, never an
        // upward speed.
        const float fall = energy > 0.0f ? -mlSquareRoot(2.0f * energy * m_body->GetInverseMass()) : 0.0f;
        m_body->SetVelocity(mlVector3D(velocity.x, velocity.y, fall));
    }

    // An event is recorded even if neither mask matched, with an impulse of 0. When none is free,
    // the response above still stands and only the record is lost.
    plCollisionEvent* const event = GetNextFreeEvent();
    if (event != nullptr)
    {
        event->SetSurfaceFlags(result.m_flags & c_eventSurfaceFlags);
        event->m_otherMaterial = surface;
        event->m_impulse = impulse;
        event->m_position = result.m_position;
        event->m_normal = result.m_normal;
    }
}
