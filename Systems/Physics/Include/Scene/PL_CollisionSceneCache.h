#pragma once

/// Base of what a scene database keeps between frames for one moving model.
class plCollisionSceneCache
{
public:
    plCollisionSceneCache() = default;
    plCollisionSceneCache(const plCollisionSceneCache&) = delete;
    plCollisionSceneCache& operator=(const plCollisionSceneCache&) = delete;
    virtual ~plCollisionSceneCache() = default;
};
