#pragma once

#include "PL_CollisionSceneCache.h"

#include <memory>

class plCollisionModel;

/// The caches of one collision model, one per cache database of the scene, indexed by the database's cache index
/// (entries may be null). Sets are made and released by plCollisionScene and are linked in one list of all sets,
/// so that the scene can remake every cache when a cache database comes or goes. A set belongs to whoever asked
/// for it (a model path); the caches in it belong to the set.
class plCollisionSceneCacheSet
{
public:
    std::unique_ptr<std::unique_ptr<plCollisionSceneCache>[]> m_caches;  ///< s_cacheCount entries
    plCollisionSceneCacheSet* m_next = nullptr;
    const plCollisionModel* m_model = nullptr;  ///< the model the caches were made for

    static plCollisionSceneCacheSet* s_first;  ///< newest first
    static int s_cacheCount;                   ///< the number of cache databases: every m_caches' length
};
