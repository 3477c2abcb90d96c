#pragma once

#include "PL_CollisionEntity.h"
#include "PL_CollisionEvent.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionPair.h"

#include <functional>
#include <memory>

class plxSPAABBPair;

/// The manager's pools, allocated once by Startup. Live pairs always fill the first m_pairCount slots.
struct plCollisionManager::Data
{
    int m_pairPassCount = c_defaultPairPassCount;
    int m_scenePassCount = c_defaultScenePassCount;

    int m_entityCount = 0;
    int m_maxEntities = 0;
    std::unique_ptr<plCollisionEntity[]> m_entities;
    plCollisionEntity* m_freeEntities = nullptr;  ///< the last freed first
    /// Per slot of m_entities: handed out (live, or pending destruction) rather than free.
    std::unique_ptr<bool[]> m_entityInUse;

    int m_pairCount = 0;
    int m_maxPairs = 0;  ///< 0 in sweep-and-prune mode, whose pairs live in the broad phase
    std::unique_ptr<plCollisionPair[]> m_pairs;

    int m_eventCount = 0;
    int m_maxEvents = 0;
    std::unique_ptr<plCollisionEvent[]> m_events;

    int m_materialCount = 0;
    int m_maxMaterials = 0;
    int m_highestUsedMaterialIndex = -1;
    std::unique_ptr<plCollisionMaterial[]> m_materials;
    plCollisionMaterial* m_usedMaterials = nullptr;  ///< newest first
    plCollisionMaterial* m_freeMaterials = nullptr;  ///< lowest slot first

    /// List mode: the pairs of materials a <= b in cell a x m_maxMaterials + b.
    std::unique_ptr<plCollisionPair*[]> m_pairTable;

    /// Sweep-and-prune mode: the pairs that overlap on both axes, with the entity whose box owns each, in the
    /// order of the walk over every entity's pair list; gathered once per pair phase, as no pass changes the lists.
    struct OverlapEntry
    {
        plCollisionEntity* m_owner = nullptr;
        plxSPAABBPair* m_pair = nullptr;
    };
    std::unique_ptr<OverlapEntry[]> m_overlaps;  ///< room for every pair of the broad phase's pool
    int m_overlapCount = 0;

    bool m_inTick = false;
    /// Destructions asked for during a tick, in the order asked.
    std::unique_ptr<plCollisionEntity*[]> m_pendingDestruction;
    int m_pendingCount = 0;

    /// Whether `entity` is a slot of the pool that is handed out; false for null, a free slot or a stranger.
    bool IsInUse(const plCollisionEntity* entity) const
    {
        const plCollisionEntity* const first = m_entities.get();
        const std::less<const plCollisionEntity*> before;
        if (entity == nullptr || before(entity, first) || !before(entity, first + m_maxEntities))
        {
            return false;
        }
        return m_entityInUse[entity - first];
    }
    void SetInUse(const plCollisionEntity* entity, bool inUse) { m_entityInUse[entity - m_entities.get()] = inUse; }

    plCollisionPair*& PairCell(int firstIndex, int secondIndex)
    {
        return firstIndex <= secondIndex ? m_pairTable[firstIndex * m_maxMaterials + secondIndex]
                                         : m_pairTable[secondIndex * m_maxMaterials + firstIndex];
    }
};

/// Two materials meet when either one's test mask shares a bit with the other's type.
inline bool plMaterialsMatch(const plCollisionMaterial& a, const plCollisionMaterial& b)
{
    return ((a.m_testMask & b.m_type) | (b.m_testMask & a.m_type)) != 0;
}
