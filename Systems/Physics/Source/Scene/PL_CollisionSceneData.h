#pragma once

#include "PL_CollisionScene.h"

#include <vector>

/// The scene's lists of databases, in registration order. They hold the databases without owning them: Shutdown
/// deletes what is registered.
struct plCollisionScene::InternalData
{
    std::vector<plCollisionSceneDatabase*> m_all;
    std::vector<plCollisionSceneDatabase*> m_ray;
    std::vector<plCollisionSceneDatabase*> m_cylinder;
    std::vector<plCollisionSceneDatabase*> m_collision;
    std::vector<plCollisionSceneDatabase*> m_intersection;
    std::vector<plCollisionSceneDatabase*> m_height;
    std::vector<plCollisionSceneDatabase*> m_cache;
};
