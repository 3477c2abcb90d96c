/*
 * Owns the collision pools and drives the tick. Startup sizes the pools once for one of two modes:
 * sweep-and-prune, where the broad phase keeps the pairs, or list mode, where the manager does.
 * Tick then runs set-up, scene tests, pair tests, update and callbacks, finishing each phase for
 * the listed entities before the next begins. Destructions asked for meanwhile wait in a queue
 * that is emptied after the callbacks. The state sits behind s_data, which is null before Startup
 * and after Shutdown.
 */
#include "PL_CollisionManager.h"

#include "PLX_SPManager.h"
#include "PL_CollisionManagerData.h"
#include "PL_CollisionProfiler.h"

#include <algorithm>

constinit bool g_plUseSweepAndPrune = true;
constinit float plCollisionManager_timeStep = 0.0f;
constinit plCollisionManager::Data* plCollisionManager::s_data = nullptr;

namespace
{

/// The ring of the profiler that the manager starts.
constexpr int c_profilerEventCount = 8;

// A negative count would turn into a huge size when cast to size_t for the allocations; -1 becomes
// 0 instead.
int AtLeastZero(int count)
{
    return std::max(count, 0);
}

}  // namespace

void plCollisionManager::Startup(int maxEntities, int maxPairs, int maxEvents, int maxMaterials)
{
    if (s_data != nullptr)
    {
        return;
    }
    maxEntities = AtLeastZero(maxEntities);
    maxPairs = AtLeastZero(maxPairs);
    maxEvents = AtLeastZero(maxEvents);
    maxMaterials = AtLeastZero(maxMaterials);
    s_data = new Data;
    if (g_plUseSweepAndPrune)
    {
        // The broad phase takes the real pair limit, and the overlap array matches it. The count
        // is then zeroed, so the manager's own pair pool below gets no slots.
        plxSPManager::Startup(maxPairs, maxEntities);
        s_data->m_overlaps = std::make_unique<Data::OverlapEntry[]>(static_cast<size_t>(maxPairs));
        maxPairs = 0;
    }
    s_data->m_maxEntities = maxEntities;
    s_data->m_entities = std::make_unique<plCollisionEntity[]>(static_cast<size_t>(maxEntities));
    // Pushed in pool order, so that the last slot is handed out first.
    for (int slot = 0; slot < maxEntities; ++slot)
    {
        s_data->m_entities[slot].AddToList(s_data->m_freeEntities);
    }
    // make_unique clears the array, so every slot starts as free.
    s_data->m_entityInUse = std::make_unique<bool[]>(static_cast<size_t>(maxEntities));
    s_data->m_pendingDestruction = std::make_unique<plCollisionEntity*[]>(static_cast<size_t>(maxEntities));

    s_data->m_maxMaterials = maxMaterials;
    s_data->m_materials = std::make_unique<plCollisionMaterial[]>(static_cast<size_t>(maxMaterials));
    // Pushed from the last slot down, so that slot 0 is handed out first.
    for (int slot = maxMaterials - 1; slot >= 0; --slot)
    {
        plCollisionMaterial& material = s_data->m_materials[slot];
        // The slot number places the material in the pair table, so it has to stay the same for as
        // long as the pool lives.
        material.m_index = slot;
        material.AddToList(s_data->m_freeMaterials);
    }

    s_data->m_maxPairs = maxPairs;
    s_data->m_pairs = std::make_unique<plCollisionPair[]>(static_cast<size_t>(maxPairs));
    s_data->m_maxEvents = maxEvents;
    s_data->m_events = std::make_unique<plCollisionEvent[]>(static_cast<size_t>(maxEvents));
    // One cell for each ordered couple of material slots, all null at first: 10 materials take 100
    // cells.
    s_data->m_pairTable =
        std::make_unique<plCollisionPair*[]>(static_cast<size_t>(maxMaterials) * static_cast<size_t>(maxMaterials));

    plCollisionProfiler::Startup(c_profilerEventCount);
}

void plCollisionManager::Shutdown()
{
    if (s_data == nullptr)
    {
        return;
    }
    plCollisionProfiler::Shutdown();
    if (g_plUseSweepAndPrune)
    {
        plxSPManager::Shutdown();
    }
    delete s_data;  // each entity deletes its box and the path it owns
    s_data = nullptr;
}

void plCollisionManager::ForEachEntity(void (plCollisionEntity::*phase)())
{
    for (plCollisionMaterial* material = s_data->m_usedMaterials; material != nullptr; material = material->m_next)
    {
        plCollisionEntity* entity = material->m_entityList;
        while (entity != nullptr)
        {
            // Read before the call, so the walk does not depend on the entity's links afterwards.
            plCollisionEntity* const next = entity->GetNext();
            (entity->*phase)();
            entity = next;
        }
    }
}

void plCollisionManager::Tick(float timeStep)
{
    if (s_data == nullptr)
    {
        return;
    }
    plCollisionManager_timeStep = timeStep;
    plCollisionProfiler::StartOfTick();
    s_data->m_eventCount = 0;  // the entities drop their lists in their set-up
    // From here until the callbacks end, DestroyCollisionEntity only queues, which keeps the lists
    // being walked and the pairs under test intact.
    s_data->m_inTick = true;

    ForEachEntity(&plCollisionEntity::TickSetup);
    ForEachEntity(&plCollisionEntity::SceneTest);
    DoEntityPairTests(timeStep);
    ForEachEntity(&plCollisionEntity::TickUpdate);
    ForEachEntity(&plCollisionEntity::TickCallbacks);

    s_data->m_inTick = false;
    // Entities that handlers destroyed go only now, in the order asked.
    for (int request = 0; request < s_data->m_pendingCount; ++request)
    {
        ReleaseEntity(s_data->m_pendingDestruction[request]);
    }
    s_data->m_pendingCount = 0;
    plCollisionProfiler::EndOfTick();
}

int plCollisionManager::GetEntityCount()
{
    return s_data != nullptr ? s_data->m_entityCount : 0;
}

// In sweep-and-prune mode the manager's own m_pairCount stays at zero, so the broad phase is
// asked.
int plCollisionManager::GetPairCount()
{
    if (g_plUseSweepAndPrune)
    {
        return plxSPManager::GetPairCount();
    }
    return s_data != nullptr ? s_data->m_pairCount : 0;
}

void plCollisionManager::SetPairPassCount(int count)
{
    if (s_data != nullptr)
    {
        s_data->m_pairPassCount = count;
    }
}

void plCollisionManager::SetMaxSceneFacesPassCount(int count)
{
    if (s_data != nullptr)
    {
        s_data->m_scenePassCount = count;
    }
}

int plCollisionManager::GetMaxSceneFacesPassCount()
{
    return s_data != nullptr ? s_data->m_scenePassCount : 0;
}

// Slots are handed out in order and taken back all together by the next tick. Once the pool is
// used up the answer is null: with room for 4 events, the fifth request in a tick gets nothing.
plCollisionEvent* plCollisionManager::GetNextFreeEvent()
{
    if (s_data == nullptr || s_data->m_eventCount >= s_data->m_maxEvents)
    {
        return nullptr;
    }
    return &s_data->m_events[s_data->m_eventCount++];
}
