/*
 * Ties a physics body to a collision model path and a material, and keeps the path, the bounds and
 * the manager's pairs in step as the body is moved. Initialise binds the three, and Deinitialise
 * or Abandon lets go of path and body, after which the null checks turn movement and forces into
 * no-ops. Bounds are kept in one of two ways, a sweep and prune box or a cached centre and radius,
 * and whether m_box exists decides which. Contacts gather as a force, a torque and a list of
 * events taken from the manager.
 */
#include "PL_CollisionEntity.h"

#include "NUX_IntrusiveList.h"
#include "PLX_SPAABB.h"
#include "PL_CollisionEvent.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelPath.h"
#include "PL_PhysicsKinematicParticle.h"

void plCollisionEntity::CollisionHandler::SceneCollisionHandler(const plCollisionEvent& /*event*/) {}

void plCollisionEntity::CollisionHandler::ObjectCollisionHandler(const plCollisionEvent& /*event*/) {}

plCollisionEntity::plCollisionEntity()
{
    // The setting is read only here, so an entity keeps its kind of bounds for life even if the
    // setting changes later.
    if (g_plUseSweepAndPrune)
    {
        m_box = std::make_unique<plxSPAABB>(this);
    }
}

plCollisionEntity::~plCollisionEntity()
{
    m_box.reset();
    m_owner = nullptr;
    if ((m_flags & c_ownsPath) != 0)
    {
        delete m_path;
    }
}

int plCollisionEntity::GetType() const
{
    // Read through the material, so the entity must have been initialised.
    return m_material->m_type;
}

void plCollisionEntity::Initialise(plPhysicsKinematicParticle* body, plCollisionModelPath* path,
                                   plCollisionMaterial* material)
{
    m_body = body;
    m_path = path;
    m_material = material;
    const mlMatrix3x4 matrix = body->GetMatrix();  // a copy: the next body's GetMatrix overwrites it
    path->SetCurrentTransform(matrix);
    path->SetCurrentTransform(matrix);
    m_contactForce.SetZero();
    m_contactTorque.SetZero();
    m_contactCount = 0;
    m_eventList = nullptr;
    m_callback = nullptr;
    m_userData = nullptr;
    m_owner = nullptr;
    m_handler = nullptr;
    m_torqueAttenuation = 1.0f;
    // This clears c_ownsPath too, so a path the entity is to delete must be marked as owned after
    // this call.
    m_flags = 0;
    m_pushVector.SetZero();
    m_cachedMaxSpeed = body->GetMaximumVelocity();
    m_smoothedPosition = body->GetPosition();
    m_smoothedOrientation = body->GetOrientation();
    if (m_box != nullptr)
    {
        m_box->Enable();
    }
    else
    {
        CacheCentreAndRadius();
    }
}

void plCollisionEntity::Deinitialise()
{
    if (m_box != nullptr)
    {
        m_box->Disable();
    }
    if ((m_flags & c_ownsPath) != 0)
    {
        delete m_path;
        // With the flag cleared, the destructor does not delete the path a second time.
        m_flags &= ~c_ownsPath;
    }
    m_path = nullptr;
    m_body = nullptr;
}

// Drops the handler, callback, user data and owner as well, which Deinitialise leaves set, but
// does not disable the box.
void plCollisionEntity::Abandon()
{
    m_handler = nullptr;
    m_callback = nullptr;
    m_userData = nullptr;
    m_owner = nullptr;
    if ((m_flags & c_ownsPath) != 0)
    {
        delete m_path;
        m_flags &= ~c_ownsPath;
    }
    m_path = nullptr;
    m_body = nullptr;
}

void plCollisionEntity::AddToList(plCollisionEntity*& head)
{
    nuxIntrusiveList<plCollisionEntity>::PushFront<&plCollisionEntity::m_next, &plCollisionEntity::m_previous>(head,
                                                                                                               *this);
}

void plCollisionEntity::RemoveFromList(plCollisionEntity*& head)
{
    nuxIntrusiveList<plCollisionEntity>::Remove<&plCollisionEntity::m_next, &plCollisionEntity::m_previous>(head,
                                                                                                            *this);
}

void plCollisionEntity::CacheCentreAndRadius()
{
    if (m_path == nullptr)
    {
        return;
    }
    // The centre follows the path's current model, while the radius is read from the source model.
    m_cachedCentre = m_path->GetCurrentModel()->GetCenter();
    m_cachedRadius = m_path->GetSourceModel()->GetRadius();
}

void plCollisionEntity::RefreshBounds()
{
    if (m_box != nullptr)
    {
        m_box->Update();
    }
    else
    {
        CacheCentreAndRadius();
    }
}

void plCollisionEntity::StopBeingStationary()
{
    if (!IsStationary())
    {
        return;
    }
    m_flags &= ~c_stationary;
    plCollisionManager::RefreshPairCache(this);
}

void plCollisionEntity::SetVisibleToEntities(bool visible)
{
    const bool wasVisible = (m_flags & c_invisibleToEntities) == 0;
    if (visible == wasVisible)
    {
        return;
    }
    if (visible)
    {
        // In both branches the manager is called before the flag changes, so it still finds the
        // old state in m_flags during the call.
        plCollisionManager::AddPairs(this);
        m_flags &= ~c_invisibleToEntities;
    }
    else
    {
        plCollisionManager::RemovePairs(this);
        m_flags |= c_invisibleToEntities;
    }
}

void plCollisionEntity::SetVisible(bool visible)
{
    if (visible)
    {
        m_flags &= ~c_invisible;
    }
    else
    {
        m_flags |= c_invisible;
    }
    // This also sets visibility to entities, so SetVisible(true) undoes an earlier
    // SetVisibleToEntities(false).
    SetVisibleToEntities(visible);
}

void plCollisionEntity::SetStationary(bool stationary)
{
    if (stationary == IsStationary())
    {
        return;
    }
    if (stationary)
    {
        m_flags |= c_stationary;
        // Takes the path, smoothed pose and bounds to where the body now is. Teleport leaves the
        // stationary flag alone, whereas Translate and ApplyForce clear it.
        Teleport();
    }
    else
    {
        m_flags &= ~c_stationary;
        plCollisionManager::RefreshPairCache(this);
    }
}

void plCollisionEntity::Teleport()
{
    if (m_path == nullptr || m_body == nullptr)
    {
        return;
    }
    const mlMatrix3x4 matrix = m_body->GetMatrix();
    m_path->SetCurrentTransform(matrix);
    m_path->SetCurrentTransform(matrix);
    m_smoothedPosition = m_body->GetPosition();
    m_smoothedOrientation = m_body->GetOrientation();
    if (m_box != nullptr)
    {
        m_box->UpdateMoreAccurate();
    }
    else
    {
        CacheCentreAndRadius();
        // Only needed without a box; with one, the bounds update above is the whole step.
        plCollisionManager::RefreshPairCache(this);
    }
}

// Moves body and path by the same offset so that they stay aligned, then refreshes the bounds
// before the pairs, which are refreshed only if the entity was stationary. The smoothed position
// is not moved.
void plCollisionEntity::Translate(const mlVector3D& offset)
{
    if (m_path == nullptr || m_body == nullptr)
    {
        return;
    }
    m_body->SetPosition(m_body->GetPosition() + offset);
    m_path->TranslateModelT1(offset);
    RefreshBounds();
    StopBeingStationary();
}

void plCollisionEntity::ApplyForce(const mlVector3D& point, const mlVector3D& force)
{
    if (m_body == nullptr)
    {
        return;
    }
    // Torque is summed over all contacts, with its arm measured from the body's position. Force is
    // not summed: each axis keeps the component of largest size, with its sign, so several
    // contacts pushing the same way do not add up. From (3, 0, -1), a force of (-5, 2, 1) leaves
    // (-5, 2, -1); the tie on z keeps the older value.
    m_contactTorque += mlVectorCross(point - m_body->GetPosition(), force);
    const auto larger = [](float& accumulated, float component) {
        if ((component < 0.0f ? -component : component) > (accumulated < 0.0f ? -accumulated : accumulated))
        {
            accumulated = component;
        }
    };
    larger(m_contactForce.x, force.x);
    larger(m_contactForce.y, force.y);
    larger(m_contactForce.z, force.z);
    ++m_contactCount;
    StopBeingStationary();
}

void plCollisionEntity::SetNormaliseDirectionScale(const mlVector3D& scale)
{
    m_material->SetNormaliseDirectionScale(scale);
}

void plCollisionEntity::ClearNormaliseTypes(int types)
{
    // The masks belong to the material, so this changes them for each entity that uses the same
    // one. The same holds for the other Clear methods and for the direction scale.
    m_material->m_normaliseMask &= ~types;
}

void plCollisionEntity::ClearReactTypes(int types)
{
    m_material->m_reactMask &= ~types;
}

void plCollisionEntity::ClearTestTypes(int types)
{
    m_material->m_testMask &= ~types;
}

plCollisionEvent* plCollisionEntity::GetFirstEvent(int typeMask) const
{
    for (plCollisionEvent* event = m_eventList; event != nullptr; event = event->m_next)
    {
        // One shared type bit is enough, and a mask of 0 matches nothing. GetNextFreeEvent adds at
        // the front, so the newest match is found first.
        if (event->m_otherMaterial != nullptr && (event->m_otherMaterial->m_type & typeMask) != 0)
        {
            return event;
        }
    }
    return nullptr;
}

plCollisionEvent* plCollisionEntity::GetNextFreeEvent()
{
    plCollisionEvent* const event = plCollisionManager::GetNextFreeEvent();
    // The manager can run out of events; the list is then unchanged and the caller gets null,
    // which it has to check.
    if (event != nullptr)
    {
        event->m_next = m_eventList;
        m_eventList = event;
    }
    return event;
}
