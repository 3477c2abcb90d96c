#pragma once

#include "PL_CollisionSceneCache.h"
#include "PL_HeightMapArea.h"

#include <cstdint>
#include <memory>

/// The last area found under each query point of one model, the hints of its next overlap test.
class plHeightMapCache : public plCollisionSceneCache
{
public:
    explicit plHeightMapCache(int32_t count) : m_count(count), m_lastAreas(std::make_unique<plHeightMapArea*[]>(count))
    {
    }

    int32_t m_count = 0;
    std::unique_ptr<plHeightMapArea*[]> m_lastAreas;  ///< null until found
};
