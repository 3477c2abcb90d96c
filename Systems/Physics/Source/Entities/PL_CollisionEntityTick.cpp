/*
 * Carries one entity through the per-tick steps that plCollisionManager::Tick runs as separate
 * passes over the entities. TickSetup drops last tick's results and brings the path's transform
 * and the bounds up to the body. The scene and pair tests then run, and TickUpdate applies the
 * summed contact force and torque and steadies the body near its smoothed pose. TickCallbacks
 * comes last: it clears the contact sums and then reports touches and events, so handlers run
 * after the bodies have moved.
 */
#include "PLX_SPAABB.h"
#include "PL_CollisionEntity.h"
#include "PL_CollisionEvent.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelPath.h"
#include "PL_PhysicsKinematicParticle.h"

void plCollisionEntity::TickSetup()
{
    // Done before the early return, so that stationary entities drop their list too. The event
    // pool restarts each tick, and an old pointer would lead into slots that now serve other
    // contacts.
    m_eventList = nullptr;
    m_flags &= ~c_touched;
    if (IsStationary() || m_path == nullptr || m_body == nullptr)
    {
        return;
    }
    m_path->SetCurrentTransform(m_body->GetMatrix());
    RefreshBounds();
    // Pairs hold values worked out from maximum speeds, so they are refreshed only when this
    // body's limit has changed since the last look.
    if (m_box == nullptr && m_body->GetMaximumVelocity() != m_cachedMaxSpeed)
    {
        m_cachedMaxSpeed = m_body->GetMaximumVelocity();
        plCollisionManager::RefreshPairCache(this);
    }
}

void plCollisionEntity::TickUpdate()
{
    if (IsStationary() || m_body == nullptr)
    {
        return;
    }
    if (m_contactCount != 0)
    {
        m_body->ApplyForce(m_contactForce);
        // The torque is averaged over the contacts while the force goes in as summed: with three
        // contacts, a third of the summed torque is applied, then attenuated.
        m_body->ApplyTorque(m_contactTorque * (1.0f / static_cast<float>(m_contactCount)) * m_torqueAttenuation);
        m_body->Integrate(1.0f);
    }

    const float positionSnap = m_material->m_positionSnapDistance;
    if (positionSnap > 0.0f)
    {
        const mlVector3D& position = m_body->GetPosition();
        if (IsTouched() && (position - m_smoothedPosition).MagnitudeSquared() < positionSnap * positionSnap)
        {
            m_body->SetPosition(m_smoothedPosition);
        }
        // The position is read from the body again, so a snap made just above is what enters the
        // smoothed value.
        m_smoothedPosition = (m_smoothedPosition + m_body->GetPosition() * c_smoothingWeight) * c_smoothingNormaliser;
    }

    const float orientationSnap = m_material->m_orientationSnapDistance;
    if (orientationSnap != 0.0f)
    {
        const mlQuaternion& orientation = m_body->GetOrientation();
        const mlQuaternion difference(orientation.w - m_smoothedOrientation.w, orientation.x - m_smoothedOrientation.x,
                                      orientation.y - m_smoothedOrientation.y, orientation.z - m_smoothedOrientation.z);
        if (IsTouched() && difference.MagnitudeSquared() < orientationSnap * orientationSnap)
        {
            m_body->SetOrientation(m_smoothedOrientation);
            // Without this, the momentum left over would turn the body away from the orientation
            // just restored.
            m_body->SetAngularMomentum(mlVector3D());
        }
        const mlQuaternion& settled = m_body->GetOrientation();
        m_smoothedOrientation = mlQuaternion(m_smoothedOrientation.w + c_smoothingWeight * settled.w,
                                             m_smoothedOrientation.x + c_smoothingWeight * settled.x,
                                             m_smoothedOrientation.y + c_smoothingWeight * settled.y,
                                             m_smoothedOrientation.z + c_smoothingWeight * settled.z);
        // A weighted sum of unit quaternions is not of unit length, so it is scaled back before
        // the next tick compares against it.
        m_smoothedOrientation.Normalise();
    }
}

// Needs an event whose other entity is not null, which also guarantees the material read here.
// `first` must head the list that holds `event`, or the walk would run off its end.
bool plCollisionEntity::ReceivesEvent(const plCollisionEvent& event, const plCollisionEvent* first) const
{
    const plCollisionEntity* const other = event.GetOtherEntity();
    const int32_t otherType = event.m_otherMaterial->m_type;
    if ((otherType & (m_material->m_reactMask | m_material->m_normaliseMask)) != 0)
    {
        return true;
    }
    // A test-only contact reaches the handler once per other entity, by its newest event.
    for (const plCollisionEvent* earlier = first; earlier != &event; earlier = earlier->m_next)
    {
        if (earlier->GetOtherEntity() == other)
        {
            return false;
        }
    }
    return true;
}

void plCollisionEntity::TickCallbacks()
{
    // Cleared even for entities that TickUpdate passes over, so that no contact is counted again
    // next tick.
    if (m_contactCount != 0)
    {
        m_contactForce.SetZero();
        m_contactTorque.SetZero();
        m_contactCount = 0;
    }
    if (IsTouched())
    {
        if (m_callback != nullptr)
        {
            m_callback(m_userData);
        }
        if (m_handler != nullptr)
        {
            m_handler->NormalisationHandler();
        }
    }
    // A handler may delete its own client, which abandons this entity: the handler is read anew for every call.
    for (const plCollisionEvent* event = m_eventList; event != nullptr && m_handler != nullptr; event = event->m_next)
    {
        if (event->GetOtherEntity() == nullptr)
        {
            m_handler->SceneCollisionHandler(*event);
        }
        else if (ReceivesEvent(*event, m_eventList))
        {
            m_handler->ObjectCollisionHandler(*event);
        }
    }
}
