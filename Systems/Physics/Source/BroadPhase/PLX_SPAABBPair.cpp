/*
 * Runs the detailed test for two boxes through a temporary plCollisionPair, carrying the collided
 * state and cache from one test to the next. The same m_next links a pair into its owner's list or
 * the free list, so it can be in only one at a time.
 */
#include "PLX_SPAABBPair.h"

#include "PLX_SPAABB.h"
#include "PL_CollisionPair.h"

namespace
{

/// The part of a pair's early-out cache that a box pair keeps between ticks: its 16 bits.
constexpr int32_t c_keptCacheBits = 0xFFFF;

}  // namespace

bool plxSPAABBPair::Test(plCollisionEntity* ownerEntity)
{
    plCollisionPair pair;
    pair.m_firstEntity = ownerEntity;
    pair.m_secondEntity = m_otherBox->m_entity;
    pair.m_earlyOutCache = m_earlyOutCache;
    pair.SetCollided(m_collided != 0);
    const bool collided = pair.Test();
    // Higher bits are dropped: 0x12345 is kept as 0x2345.
    m_earlyOutCache = static_cast<int16_t>(pair.m_earlyOutCache & c_keptCacheBits);
    m_collided = pair.HasCollided() ? 1 : 0;
    return collided;
}

void plxSPAABBPair::AddToList(plxSPAABBPair*& head)
{
    m_next = head;
    head = this;
}

void plxSPAABBPair::RemoveFromList(plxSPAABBPair*& head, plxSPAABBPair* previous)
{
    // Without a previous pair the head itself is the link to change.
    plxSPAABBPair*& link = previous != nullptr ? previous->m_next : head;
    plxSPAABBPair* const removed = link;
    if (removed == nullptr)
    {
        return;
    }
    link = removed->m_next;
    removed->m_next = nullptr;
}
