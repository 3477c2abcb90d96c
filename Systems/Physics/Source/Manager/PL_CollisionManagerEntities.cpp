/*
 * Hands out and takes back entities from the fixed pool, and casts rays against the live ones. An
 * entity is either in the free list or in its material's list, and creation moves it from one to
 * the other before its pairs are made. Destruction reverses this at once outside a tick; inside
 * one it only queues the entity, and Tick releases it later through ReleaseEntity.
 */
#include "NUX_FatalError.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionManagerData.h"
#include "PL_CollisionModelPath.h"

#include <algorithm>

namespace
{

void ReportOutOfEntities()
{
    nuxInternal::FatalErrorStream::s_instance
        << nuxInternal::FormatDebugString("plCollisionManager::CreateCollisionEntity()  Ran out of entities");
}

}  // namespace

bool plCollisionManager::IsDestructionPending(const plCollisionEntity* entity)
{
    if (s_data == nullptr)
    {
        return false;
    }
    const plCollisionEntity* const* const pending = s_data->m_pendingDestruction.get();
    return std::find(pending, pending + s_data->m_pendingCount, entity) != pending + s_data->m_pendingCount;
}

plCollisionEntity* plCollisionManager::CreateCollisionEntity(plPhysicsKinematicParticle* body,
                                                             plCollisionModelPath* path, plCollisionMaterial* material)
{
    if (s_data == nullptr)
    {
        return nullptr;
    }
    for (const plCollisionMaterial* used = s_data->m_usedMaterials; used != nullptr; used = used->m_next)
    {
        for (const plCollisionEntity* live = used->m_entityList; live != nullptr; live = live->GetNext())
        {
            // An entity awaiting destruction does not count, so its path can be given to a
            // replacement within the same tick.
            if (live->GetPath() == path && !IsDestructionPending(live))
            {
                nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                    "plCollisionManager::CreateCollisionEntity()  entity initialised with an already used path");
            }
        }
    }
    plCollisionEntity* const entity = s_data->m_freeEntities;
    if (entity == nullptr)
    {
        ReportOutOfEntities();
        return nullptr;
    }
    entity->RemoveFromList(s_data->m_freeEntities);
    s_data->SetInUse(entity, true);
    ++s_data->m_entityCount;
    // Initialise comes before AddPairs, which reads the entity's material to find partners.
    entity->Initialise(body, path, material);
    entity->AddToList(material->m_entityList);
    AddPairs(entity);
    return entity;
}

plCollisionEntity* plCollisionManager::CreateCollisionEntity(plPhysicsKinematicParticle* body, plCollisionModel* model,
                                                             plCollisionMaterial* material)
{
    if (s_data == nullptr)
    {
        return nullptr;
    }
    if (s_data->m_freeEntities == nullptr)
    {
        ReportOutOfEntities();  // before a path is made for nothing
        return nullptr;
    }
    plCollisionEntity* const entity = CreateCollisionEntity(body, new plCollisionModelPath(model), material);
    // The entity cannot be null here, as the free list was checked above. With this mark the new
    // path is deleted along with the entity.
    entity->SetOwnsPath();
    return entity;
}

// The order matters. The entity must leave its material's list before it joins the free list, as
// both use the same links. RemovePairs still reads the entity's material, so Deinitialise has to
// leave that pointer in place.
void plCollisionManager::ReleaseEntity(plCollisionEntity* entity)
{
    entity->Deinitialise();
    entity->RemoveFromList(entity->GetMaterial()->m_entityList);
    entity->AddToList(s_data->m_freeEntities);
    s_data->SetInUse(entity, false);
    --s_data->m_entityCount;
    RemovePairs(entity);
}

void plCollisionManager::DestroyCollisionEntity(plCollisionEntity* entity)
{
    if (s_data == nullptr || !s_data->IsInUse(entity))
    {
        return;  // null, or already free: a second destruction outside a tick is ignored, as one inside it is
    }
    if (s_data->m_inTick)
    {
        // Kept whole until the tick's callbacks are done.
        if (!IsDestructionPending(entity) && s_data->m_pendingCount < s_data->m_maxEntities)
        {
            s_data->m_pendingDestruction[s_data->m_pendingCount++] = entity;
        }
        return;
    }
    ReleaseEntity(entity);
}

void plCollisionManager::TestRay(plCollisionEntity*& hit, mlVector3D& point, const mlVector3D& from,
                                 const mlVector3D& to, int typeMask, const void* ignoredOwner)
{
    hit = nullptr;
    // Lies beyond the segment's range of 0 to 1, so any real crossing beats it. With no hit,
    // `point` is still worked out from this 2, so callers must look at `hit` first.
    float bestT = 2.0f;
    if (s_data != nullptr)
    {
        for (plCollisionMaterial* material = s_data->m_usedMaterials; material != nullptr; material = material->m_next)
        {
            if ((material->m_type & typeMask) == 0)
            {
                continue;
            }
            for (plCollisionEntity* entity = material->m_entityList; entity != nullptr; entity = entity->GetNext())
            {
                // An entity whose client has gone (its path is cleared) waits only for the end of the tick.
                if (entity->m_owner == ignoredOwner || entity->GetPath() == nullptr)
                {
                    continue;
                }
                plLineIntersectionResult line;
                // Equal distances keep the entity found first. A box around `from` gives a
                // negative entry, which wins over one at 0.3 and puts `point` behind the start.
                if (entity->GetPath()->GetCurrentModel()->GetLineIntersection(line, from, to) && line.m_entryT < bestT)
                {
                    bestT = line.m_entryT;
                    hit = entity;
                }
            }
        }
    }
    point = mlInterpolate(bestT, from, to);
}
