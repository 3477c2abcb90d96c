#pragma once

#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"

/// A scene node that owns the subtree an actor copies (its first child) and is never drawn itself: display
/// traversals skip it. It is read and written as a plain node with its children, and registers with the
/// animation manager while it lives. Deleting it leaves the actors built from it with the pose it gave them.
class ruAnimationPrototype : public zlSceneNode
{
public:
    ruAnimationPrototype();
    ~ruAnimationPrototype() override;

    /// Never collapses or bakes its transform into the subtree.
    void Optimise(zlSceneOptimiserInfo& info) override;
    /// With clone option 0x4 the copy's name ends in "_copy".
    void CloneData(zlSceneNode& target) const override;
};

using ruAnimationPrototypeMaker = zlSceneNodeMakerTemplate<ruAnimationPrototype>;
