#pragma once

#include "PL_CollisionSceneCache.h"

#include <cstdint>

struct QuadTreeNode;

/// The per-model cache of the version-109 layout; no result depends on it.
class TraversalCache : public plCollisionSceneCache
{
public:
    static constexpr int32_t c_unsetDepth = 0xFFFF;

    QuadTreeNode* m_startNode = nullptr;
    int32_t m_depth = c_unsetDepth;
};
