#include "PLX_SPTestPairManager.h"

#include "PLX_SPAABB.h"
#include "PLX_SPAABBPair.h"

plxSPTestPairManager::plxSPTestPairManager(int capacity)
    : m_capacity(capacity > 0 ? capacity : 0), m_pairs(std::make_unique<plxSPAABBPair[]>(m_capacity))
{
    for (int slot = 0; slot < m_capacity; ++slot)
    {
        m_pairs[slot].AddToList(m_free);
    }
}

plxSPTestPairManager::~plxSPTestPairManager() = default;

plxSPAABBPair* plxSPTestPairManager::CreatePair(plxSPAABB* owner, plxSPAABB* other)
{
    plxSPAABBPair* const pair = m_free;
    if (pair == nullptr)
    {
        return nullptr;
    }
    pair->RemoveFromList(m_free, nullptr);
    ++m_count;
    pair->m_otherBox = other;
    pair->m_overlap = 0;
    pair->m_collided = 0;
    pair->m_earlyOutCache = 0;
    pair->AddToList(owner->m_pairList);
    return pair;
}

plxSPAABBPair* plxSPTestPairManager::FindPair(const plxSPAABB* a, const plxSPAABB* b) const
{
    for (plxSPAABBPair* pair = a->m_pairList; pair != nullptr; pair = pair->m_next)
    {
        if (pair->m_otherBox == b)
        {
            return pair;
        }
    }
    for (plxSPAABBPair* pair = b->m_pairList; pair != nullptr; pair = pair->m_next)
    {
        if (pair->m_otherBox == a)
        {
            return pair;
        }
    }
    return nullptr;
}

void plxSPTestPairManager::ReleasePair(plxSPAABBPair* pair, plxSPAABB* owner)
{
    plxSPAABBPair* previous = nullptr;
    for (plxSPAABBPair* walk = owner->m_pairList; walk != pair; walk = walk->m_next)
    {
        if (walk == nullptr)
        {
            return;  // not in this owner's list
        }
        previous = walk;
    }
    --m_count;
    pair->RemoveFromList(owner->m_pairList, previous);
    pair->AddToList(m_free);
}
