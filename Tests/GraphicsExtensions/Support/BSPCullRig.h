#pragma once

#include "ML_Matrix3x4.h"
#include "ZL_Camera.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_Viewport.h"

#include <memory>

/// A camera at the origin looking down +z (90-degree field of view, clip range 1 to 200) over a 640 x 480
/// viewport, and one display list for the nodes a cull lists.
struct BSPCullRig
{
    static constexpr float c_near = 1.0f;
    static constexpr float c_far = 200.0f;

    BSPCullRig()
    {
        camera.SetClipRange(c_near, c_far);
        camera.SetFieldOfView(90.0f);
        viewport.SetScreenRect({0.0f, 0.0f, 640.0f, 480.0f});
    }

    /// Culls `root`; answers the frustum's far distance after it.
    float Cull(zlSceneNode& root)
    {
        list.Clear();
        zlDisplayList* lists[] = {&list};
        zlSceneTraversalInfo traversal(lists, 1, viewport, zlSceneNodeAttribute_Displayable,
                                       zlSceneNodeAttribute_Displayable, camera);
        traversal.PushMatrix(mlMatrix3x4Identity);
        zlSceneTraversalInfo::SetTraversalInfo(traversal);
        root.Cull();
        float nearDistance = 0.0f;
        float farDistance = 0.0f;
        traversal.GetFrustum().GetClipRange(nearDistance, farDistance);
        return farDistance;
    }

    zlCamera camera;
    zlViewport viewport;
    zlDisplayListPerNode list{8};
};
