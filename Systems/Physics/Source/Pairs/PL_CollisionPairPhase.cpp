#include "NUX_FatalError.h"
#include "PLX_SPAABB.h"
#include "PLX_SPAABBPair.h"
#include "PLX_SPManager.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionManagerData.h"

void plCollisionManager::GatherOverlappingPairs()
{
    s_data->m_overlapCount = 0;
    for (plCollisionMaterial* material = s_data->m_usedMaterials; material != nullptr; material = material->m_next)
    {
        for (plCollisionEntity* entity = material->m_entityList; entity != nullptr; entity = entity->GetNext())
        {
            const plxSPAABB* const box = entity->GetSweepAndPruneBox();
            if (box->m_overlappingPairCount == 0)
            {
                continue;
            }
            for (plxSPAABBPair* pair = box->m_pairList; pair != nullptr; pair = pair->m_next)
            {
                if (pair->m_overlap == plxSPAABBPair::c_overlapBoth)
                {
                    s_data->m_overlaps[s_data->m_overlapCount++] = {entity, pair};
                }
            }
        }
    }
}

void plCollisionManager::DoSweepAndPrunePass(bool& collided)
{
    // Pairs of a moving and a stationary entity go first, and their pushes apply before the others are tested;
    // a push may set an entity moving, so each group asks anew.
    const Data::OverlapEntry* const overlaps = s_data->m_overlaps.get();
    for (const bool mixed : {true, false})
    {
        bool pushed = false;
        for (int index = 0; index < s_data->m_overlapCount; ++index)
        {
            plCollisionEntity* const owner = overlaps[index].m_owner;
            plxSPAABBPair* const pair = overlaps[index].m_pair;
            const bool differ = owner->IsStationary() != pair->m_otherBox->m_entity->IsStationary();
            if (differ == mixed && pair->Test(owner))
            {
                pushed = true;
            }
        }
        if (mixed && pushed)
        {
            ApplyPushVectors();
        }
        if (!mixed)
        {
            collided = pushed;
        }
    }
}

void plCollisionManager::DoPairTablePass(bool& collided)
{
    for (int slot = 0; slot < s_data->m_pairCount; ++slot)
    {
        plCollisionPair& pair = s_data->m_pairs[slot];
        if (pair.m_nextTestTime > plCollisionPair::s_endOfFrameTime)
        {
            continue;
        }
        pair.RefreshNextTestTime();
        if (pair.m_nextTestTime > plCollisionPair::s_endOfFrameTime)
        {
            continue;
        }
        if (pair.Test())
        {
            collided = true;
        }
    }
}

void plCollisionManager::ApplyPushVectors()
{
    for (plCollisionMaterial* material = s_data->m_usedMaterials; material != nullptr; material = material->m_next)
    {
        for (plCollisionEntity* entity = material->m_entityList; entity != nullptr; entity = entity->GetNext())
        {
            const mlVector3D& push = entity->GetPushVector();
            if (push == mlVector3D())
            {
                continue;
            }
            const mlVector3D& scale = material->m_normaliseDirectionScale;
            entity->Translate(mlVector3D(push.x * scale.x, push.y * scale.y, push.z * scale.z));
            entity->ClearPushVector();
        }
    }
}

void plCollisionManager::DoEntityPairTests(float timeStep)
{
    if (s_data == nullptr)
    {
        return;
    }
    if (g_plUseSweepAndPrune)
    {
        plxSPManager::Update();
        GatherOverlappingPairs();  // the passes leave the broad phase's lists as they are
    }
    else
    {
        plCollisionPair::s_timeStep = timeStep;
        plCollisionPair::s_timer += timeStep;
        if (s_data->m_pairCount >= s_data->m_maxPairs)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "plCollisionManager::DoEntityPairTests() -- collision pairs overallocated");
        }
        if (plCollisionPair::s_timer > plCollisionPair::c_timerPeriod)
        {
            // Every pair keeps its place in the schedule.
            plCollisionPair::s_timer -= plCollisionPair::c_timerPeriod;
            for (int slot = 0; slot < s_data->m_pairCount; ++slot)
            {
                s_data->m_pairs[slot].m_nextTestTime -= plCollisionPair::c_timerPeriod;
            }
        }
        plCollisionPair::s_endOfFrameTime = plCollisionPair::s_timer + timeStep;
    }

    for (int pass = 0; pass < s_data->m_pairPassCount; ++pass)
    {
        bool collided = false;
        if (g_plUseSweepAndPrune)
        {
            DoSweepAndPrunePass(collided);
        }
        else
        {
            DoPairTablePass(collided);
        }
        if (!collided)
        {
            return;
        }
        ApplyPushVectors();
    }
}
