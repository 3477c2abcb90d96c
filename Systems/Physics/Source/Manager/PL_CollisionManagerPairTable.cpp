/*
 * Keeps list mode's pairs, and does nothing in sweep-and-prune mode. AddPairs takes slots from the
 * pool and links each pair into the cell of its two materials, while RemovePairs unlinks an
 * entity's pairs and closes the gaps they leave. The live pairs therefore stay at the front of the
 * pool, and a pair may change slot whenever another entity's pairs are removed, so pointers to
 * pairs must not be kept across that call.
 */
#include "NUX_FatalError.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionManagerData.h"

namespace
{

/// Links `pair` at the head of `head`'s list as it is, collided flag included.
void LinkKeepingFlag(plCollisionPair& pair, plCollisionPair*& head)
{
    pair.m_previous = nullptr;
    pair.m_next = head;
    if (head != nullptr)
    {
        head->m_previous = &pair;
    }
    head = &pair;
}

}  // namespace

void plCollisionManager::AddPairs(plCollisionEntity* entity)
{
    if (g_plUseSweepAndPrune || s_data == nullptr)
    {
        return;
    }
    // Makes a repeated call rebuild the entity's pairs rather than double them.
    RemovePairs(entity);
    const plCollisionMaterial& material = *entity->GetMaterial();
    for (plCollisionMaterial* other = s_data->m_usedMaterials; other != nullptr; other = other->m_next)
    {
        if (!plMaterialsMatch(material, *other))
        {
            continue;
        }
        for (plCollisionEntity* partner = other->m_entityList; partner != nullptr; partner = partner->GetNext())
        {
            // Two entities with the same owner do not pair, but two without an owner may, as null
            // does not count as shared.
            if (partner == entity || (partner->GetFlags() & plCollisionEntity::c_invisibleToEntities) != 0 ||
                (entity->m_owner != nullptr && entity->m_owner == partner->m_owner) ||
                (entity->IsStationary() && partner->IsStationary()))
            {
                continue;
            }
            if (s_data->m_pairCount >= s_data->m_maxPairs)
            {
                nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                    "plCollisonManagerData::GetNewPair() -- collision pairs overallocated");
                continue;  // the pair is not made
            }
            plCollisionPair& pair = s_data->m_pairs[s_data->m_pairCount++];
            // The entity with the lower material index goes first, in step with the table's a <= b
            // cells. An entity of material 3 meeting one of material 1 becomes the second, in cell
            // 1 x m_maxMaterials + 3.
            const bool entityFirst = material.m_index <= other->m_index;
            pair.m_firstEntity = entityFirst ? entity : partner;
            pair.m_secondEntity = entityFirst ? partner : entity;
            pair.m_nextTestTime = 0.0f;
            pair.m_earlyOutCache = 0;
            pair.RefreshMaxVelocities();
            pair.AddToList(s_data->PairCell(material.m_index, other->m_index));
        }
    }
}

void plCollisionManager::RemovePairs(plCollisionEntity* entity)
{
    if (g_plUseSweepAndPrune || s_data == nullptr)
    {
        return;
    }
    // Every cell of the entity's material is searched, whether the materials still match or not: a mask cleared
    // since the pairs were made must not leave them behind.
    const int materialIndex = entity->GetMaterial()->m_index;
    // Pairs are only collected here. Moving slots during the walk could shift the very pair that
    // `next` points to.
    plCollisionPair* released = nullptr;
    for (int index = 0; index <= s_data->m_highestUsedMaterialIndex; ++index)
    {
        plCollisionPair*& cell = s_data->PairCell(index, materialIndex);
        plCollisionPair* pair = cell;
        while (pair != nullptr)
        {
            // Has to be read now, as linking the pair into the private list overwrites m_next.
            plCollisionPair* const next = pair->m_next;
            if (pair->m_firstEntity == entity || pair->m_secondEntity == entity)
            {
                pair->RemoveFromList(cell);
                pair->m_firstEntity = nullptr;  // marks it as waiting in the private list
                LinkKeepingFlag(*pair, released);
            }
            pair = next;
        }
    }

    // Keep the pool packed: the last live pair moves into each freed slot.
    while (released != nullptr)
    {
        plCollisionPair* const pair = released;
        pair->RemoveFromList(released);
        plCollisionPair* const last = &s_data->m_pairs[--s_data->m_pairCount];
        if (pair == last)
        {
            continue;
        }
        // The last slot may itself be waiting for release. Say slots 1 and 4 of five are released
        // and 1 comes up first: slot 4 is copied into 1, null mark included, and goes back on the
        // private list. The next round takes slot 1 again and fills it from slot 3, leaving three
        // live pairs in slots 0 to 2.
        plCollisionPair*& list = last->m_firstEntity == nullptr
                                     ? released
                                     : s_data->PairCell(last->m_firstEntity->GetMaterial()->m_index,
                                                        last->m_secondEntity->GetMaterial()->m_index);
        // Unlinked while its own links still hold; slot `last` is outside the live range from now
        // on.
        last->RemoveFromList(list);
        pair->m_firstEntity = last->m_firstEntity;
        pair->m_secondEntity = last->m_secondEntity;
        pair->m_nextTestTime = last->m_nextTestTime;
        pair->m_inverseClosingSpeed = last->m_inverseClosingSpeed;
        pair->m_earlyOutCache = last->m_earlyOutCache;
        LinkKeepingFlag(*pair, list);
    }
}

// Walks every pair in the cells of the entity's material, so pairs of other entities of that
// material are refreshed as well.
void plCollisionManager::RefreshPairCache(plCollisionEntity* entity)
{
    if (g_plUseSweepAndPrune || s_data == nullptr)
    {
        return;
    }
    const int materialIndex = entity->GetMaterial()->m_index;
    for (int index = 0; index <= s_data->m_highestUsedMaterialIndex; ++index)
    {
        for (plCollisionPair* pair = s_data->PairCell(index, materialIndex); pair != nullptr; pair = pair->m_next)
        {
            pair->RefreshMaxVelocities();
        }
    }
}
