/*
 * Reads contact events, whose m_otherParty holds either a scene surface type or an entity pointer;
 * the other material's type bits decide which.
 */
#include "PL_CollisionEvent.h"

#include "PL_CollisionMaterial.h"

bool plCollisionEvent::IsSceneSurface() const
{
    return m_otherMaterial != nullptr && (m_otherMaterial->m_type & c_sceneSurfaceTypes) != 0;
}

// Starts after this event, so a caller can continue from each result until null comes back.
plCollisionEvent* plCollisionEvent::GetNext(int typeMask) const
{
    for (plCollisionEvent* event = m_next; event != nullptr; event = event->m_next)
    {
        if (event->m_otherMaterial != nullptr && (event->m_otherMaterial->m_type & typeMask) != 0)
        {
            return event;
        }
    }
    return nullptr;
}

plCollisionEntity* plCollisionEvent::GetOtherEntity() const
{
    if (m_otherMaterial == nullptr || IsSceneSurface())
    {
        return nullptr;
    }
    return reinterpret_cast<plCollisionEntity*>(m_otherParty);
}

uint32_t plCollisionEvent::GetSurfaceType() const
{
    return IsSceneSurface() ? static_cast<uint32_t>(m_otherParty) : 0u;
}
