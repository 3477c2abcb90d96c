/*
 * Resets a pooled material and links it into the manager's free and used lists.
 */
#include "PL_CollisionMaterial.h"

#include "NUX_IntrusiveList.h"

// CreateMaterial calls this on a material already in the used list, so the links survive the
// reset, as does the slot index that addresses the pair table.
void plCollisionMaterial::Initialise()
{
    const int32_t index = m_index;
    plCollisionMaterial* const next = m_next;
    plCollisionMaterial* const previous = m_previous;
    *this = plCollisionMaterial();
    m_index = index;
    m_next = next;
    m_previous = previous;
}

void plCollisionMaterial::AddToList(plCollisionMaterial*& head)
{
    nuxIntrusiveList<plCollisionMaterial>::PushFront<&plCollisionMaterial::m_next, &plCollisionMaterial::m_previous>(
        head, *this);
}

void plCollisionMaterial::RemoveFromList(plCollisionMaterial*& head)
{
    nuxIntrusiveList<plCollisionMaterial>::Remove<&plCollisionMaterial::m_next, &plCollisionMaterial::m_previous>(
        head, *this);
}
