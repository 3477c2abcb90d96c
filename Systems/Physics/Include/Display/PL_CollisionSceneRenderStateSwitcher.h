#pragma once

#include "ZL_SceneStateSwitcher.h"

/// The root of the collision scene's debug display: its subtree is drawn with the device's depth test and depth
/// write on, whatever the surrounding scene set, and both are put back afterwards.
class qbCollisionSceneRenderStateSwitcher : public zlSceneStateSwitcher
{
public:
    qbCollisionSceneRenderStateSwitcher() = default;
    ~qbCollisionSceneRenderStateSwitcher() override = default;

    /// Saves the depth test and depth write of the device, then turns both on.
    void PreRenderTree() override;
    /// Restores both as saved.
    void PostRenderTree() override;

private:
    bool m_savedDepthTest = false;
    bool m_savedDepthWrite = false;
};
