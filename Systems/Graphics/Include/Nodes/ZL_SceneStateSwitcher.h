#pragma once

#include "ZL_ScenePartition.h"

#include <cstdint>

/// A node drawn twice a frame, before and after its subtree, so that it can set device state around the
/// subtree (`PreRenderTree`) and put it back (`PostRenderTree`). Both are listed in its own display list.
class zlSceneStateSwitcher : public zlScenePartition
{
public:
    static constexpr int c_displayListCount = 8;

    /// Visible from the start.
    zlSceneStateSwitcher();

    /// Culls like any node, then lists the closing entry when the opening one was listed.
    void Cull() override;
    /// The first entry drawn calls PreRenderTree, the second PostRenderTree.
    void Render() override;
    void ResetRenderCount() { m_renderCount = 0; }

    virtual void PreRenderTree();
    virtual void PostRenderTree();

    /// What culling the subtree added to display list `index`, less the switcher's two entries; derived
    /// classes and the game may read it.
    int32_t GetListedCount(int index) const { return m_listedCounts[index]; }

private:
    int32_t m_listedCounts[c_displayListCount] = {};
    int32_t m_renderCount = -1;
};
