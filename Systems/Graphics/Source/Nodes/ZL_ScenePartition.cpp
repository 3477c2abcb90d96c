/*
 * Leaves optimisation to zlSceneNode and adds no step of its own.
 */
#include "ZL_ScenePartition.h"

zlScenePartition::~zlScenePartition() = default;

void zlScenePartition::Optimise(zlSceneOptimiserInfo& info)
{
    zlSceneNode::Optimise(info);
}
