#pragma once

#include "ZL_SceneNode.h"

/// The base of the nodes that split a scene into parts drawn their own way.
class zlScenePartition : public zlSceneNode
{
public:
    zlScenePartition() = default;
    ~zlScenePartition() override;

    void Optimise(zlSceneOptimiserInfo& info) override;
};
