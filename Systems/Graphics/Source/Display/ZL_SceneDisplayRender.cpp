/*
 * Renders one scene display: it culls the scene into display lists, clears the viewport, draws the
 * lists in index order and finishes with the border and the frame count. Cull must come first,
 * since it fills the lists and sets the camera and projection state that drawing uses. Displays
 * can nest, so Render saves the global state on entry, and RestoreOuterDisplay gives the globals
 * and the device back to the outer display. The state shared between nested displays is the
 * current display, the current scene, the world-to-camera matrix, the projection globals and the
 * render depth.
 */
#include "ZL_SceneDisplay.h"

#include "ML_FloatToInteger.h"
#include "ML_MatrixOperations.h"
#include "ML_Scalar.h"
#include "ML_Transform.h"
#include "ZL_Camera.h"
#include "ZL_MatrixUtil.h"
#include "ZL_PerformanceManager.h"
#include "ZL_PlatformBackEnd.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceUtility.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplayData.h"
#include "ZL_SceneEnvironment.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_SceneUtil.h"
#include "ZL_Viewport.h"

#include <cmath>

namespace
{
enum ProfilerTask
{
    ProfilerTask_Cull = 0,
    ProfilerTask_Render = 1,
    ProfilerTask_Other = 2,
};

/// The console's timing task of scene-display culling.
constexpr int c_cullTimingTask = 7;
constexpr float c_degreesToRadians = 0.017453292f;
constexpr float c_parallelFieldOfView = mlHalfPi;
// A quarter of pi, whose tangent is 1; a parallel projection publishes this in place of a real
// angle.
constexpr float c_parallelHalfFieldOfView = 0.7853982f;

void SwitchProfilerTask(ProfilerTask task)
{
    zlPerformanceManager::GetProfiler().SwitchToTask(task);
}

// The platform may leave its timing hook null, in which case nothing is timed.
void TimeTask(zlPlatformBackEnd::TimingTask timer, int task)
{
    if (timer != nullptr)
    {
        timer(task);
    }
}
}  // namespace

// Even when the camera, viewport, device or performance switch rules out drawing, the depth and
// the rendering flags are put back at the end, so no early return may be added in between.
void zlSceneDisplay::Render()
{
    Data& data = *m_data;
    zlSceneDisplay* outer = g_currentSceneDisplay;
    const bool wasAnyRendering = InternalData::s_isAnyInstanceRendering;
    // Taken by value, because Cull overwrites the global and the outer display still needs its own
    // matrix for its remaining lists and for EndRenders.
    const mlMatrix3x4 outerWorldToCamera = g_worldToCameraSpace;
    data.isRendering = true;
    InternalData::s_isAnyInstanceRendering = true;

    // A nested display must not clear the shared list that the outer one is drawing: it uses a spare instead.
    const int depth = InternalData::s_renderDepth++;
    for (int index = 0; index < c_displayListCount; ++index)
    {
        zlDisplayList* list = data.displayLists[index];
        // Only the shared default list is replaced. At depth 0 it is used as it is, at depth 1
        // spares[0] stands in for it and at depth 2 spares[1]; lists set by the caller are used at
        // any depth.
        if (depth > 0 && list != nullptr && list == InternalData::s_displayList)
        {
            auto& spares = InternalData::SpareLists();
            // Grows until spares[depth - 1] exists. The vector holds owning pointers, so lists
            // already in use by outer levels keep their address when it reallocates.
            while (static_cast<int>(spares.size()) < depth)
            {
                spares.push_back(std::make_unique<zlDisplayListPerNode>(c_defaultListCapacity));
            }
            list = spares[depth - 1].get();
        }
        data.activeLists[index] = list;
    }

    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (data.camera != nullptr && data.viewport != nullptr && device != nullptr &&
        zlPerformanceManager::IsSwitchOn(zlPerformanceSwitch_SceneDisplayRender))
    {
        zlInternal_SetCurrentScene(data.scene);
        g_currentSceneDisplay = this;
        // The lists still hold the last frame's entries, and Cull adds to them, so they must be
        // emptied before it runs.
        for (zlDisplayList* list : data.activeLists)
        {
            if (list != nullptr)
            {
                list->Clear();
            }
        }
        Cull();
        data.environment = data.scene ? data.scene->GetEnvironment() : nullptr;
        data.fog = data.environment ? data.environment->GetFog() : nullptr;

        SwitchProfilerTask(ProfilerTask_Render);
        // With clearing off, the device viewport is not set here either.
        if (data.isClearEnabled)
        {
            SetDeviceViewport();
            // Colour is part of each clear in this place; the setting only decides whether depth
            // goes with it.
            const unsigned flags = data.clearDepthWithColor ? (zlClear_Color | zlClear_Depth) : zlClear_Color;
            device->ClearViewport(flags, zlColorPack(data.backgroundColor), 1.0f, 0);
        }
        if (data.environment != nullptr)
        {
            data.environment->ApplyRenderState();
        }
        for (int index = 0; index < c_displayListCount; ++index)
        {
            zlDisplayList* list = data.activeLists[index];
            if (list == nullptr)
            {
                continue;
            }
            // Set before the fog and the list run, so that GetCurrentDisplayListIndex answers
            // correctly from inside them.
            data.currentListIndex = index;
            if (data.fog != nullptr)
            {
                data.fog->BeginFogPass(index);
            }
            list->Render();
            if (data.fog != nullptr)
            {
                data.fog->EndFogPass(index);
            }
        }
        EndRenders();
    }

    // Must balance the increment above on each path, or later top-level displays would be taken
    // for nested ones and use spares.
    --InternalData::s_renderDepth;
    // The outer display was captured before this one made itself current, so null here means this
    // was the outermost Render.
    if (outer != nullptr)
    {
        g_worldToCameraSpace = outerWorldToCamera;
        RestoreOuterDisplay(outer);
    }
    else
    {
        zlInternal_SetCurrentScene(nullptr);
        g_currentSceneDisplay = nullptr;
    }
    data.isRendering = false;
    InternalData::s_isAnyInstanceRendering = wasAnyRendering;
}

// Brings back what a nested Render replaced: the current scene and display, the projection
// globals, the device's projection and view matrices and the lighting. It relies on the values the
// outer display's Cull stored in its data block, and the caller restores g_worldToCameraSpace
// itself.
void zlSceneDisplay::RestoreOuterDisplay(zlSceneDisplay* outer)
{
    const Data& outerData = *outer->m_data;
    SwitchProfilerTask(ProfilerTask_Render);
    zlInternal_SetCurrentScene(outerData.scene);
    g_currentSceneDisplay = outer;
    outerData.savedProjection.Publish();
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        device->SetTransform(zlRenderTransform_Projection, outerData.projection);
        device->SetTransform(zlRenderTransform_View, outerData.view);
    }
    if (outerData.environment != nullptr)
    {
        outerData.environment->ApplyRenderState();
    }
}

// Works out the view and projection for this frame, publishes them to the globals and the device,
// and then walks the scene with a traversal that fills activeLists. If the scene, camera, viewport
// or device is missing it leaves the lists empty.
void zlSceneDisplay::Cull()
{
    Data& data = *m_data;
    SwitchProfilerTask(ProfilerTask_Cull);
    TimeTask(zlPlatformBackEnd::g_startTimingTask, c_cullTimingTask);

    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (data.scene != nullptr && data.camera != nullptr && data.viewport != nullptr && device != nullptr)
    {
        mlTransform worldToCamera;
        zlSceneUtil::BuildLocalToWorldTransform(worldToCamera, data.camera);
        // What was built is the camera's local-to-world transform; its inverse takes world points
        // into the camera's frame.
        worldToCamera.Invert();
        worldToCamera.UpdateMatrixAlways();

        // The engine's camera looks down its x axis with z up; the device's looks down z with y up.
        const mlMatrix3x4 axes({0.0f, 0.0f, data.axisScales[0]}, {-data.axisScales[1], 0.0f, 0.0f},
                               {0.0f, data.axisScales[2], 0.0f}, {0.0f, 0.0f, 0.0f});
        // With all scales at 1, a point 10 ahead, 2 to the left and 3 up becomes x = -2, y = 3, z
        // = 10.
        mlMatrixMultiply(g_worldToCameraSpace, axes, worldToCamera.GetMatrix());

        const zlDeviceRect rect = data.viewport->GetScreenRect();
        // Height over width, as ZL_MatrixUtil expects: a 640 by 480 viewport gives 0.75, times the
        // pixel aspect.
        const float aspect = (rect.y1 - rect.y0) / (rect.x1 - rect.x0) * device->GetDisplayModeInfo(-1).pixelAspect;
        float nearClip = 0.0f;
        float farClip = 0.0f;
        data.camera->GetClipRange(nearClip, farClip);
        // The camera keeps its angle in degrees, while the matrix code and the globals use
        // radians.
        const float fieldOfView = data.camera->GetFieldOfView() * c_degreesToRadians;

        data.view = mlMatrix4x4(g_worldToCameraSpace);
        zlSceneDisplayProjection& projection = data.savedProjection;
        if (data.camera->GetProjectionType() != zlCamera::ProjectionType_Parallel)
        {
            zlMatrixUtil::SetProjectionMatrixPerspective(data.projection, nearClip, farClip, aspect, fieldOfView);
            // The matrix call has just written g_ps2CurrentTanHalfFOV, so these two lines must
            // stay in this order.
            projection = {g_ps2CurrentTanHalfFOV, fieldOfView, nearClip, farClip, aspect};
        }
        else
        {
            zlMatrixUtil::SetProjectionMatrixParallel(data.projection, nearClip, farClip, aspect,
                                                      data.camera->GetParallelFrustumWidth());
            // There is no real angle here, so a nominal 90 degrees with a half-angle tangent of 1
            // is recorded.
            projection = {std::tan(c_parallelHalfFieldOfView), c_parallelFieldOfView, nearClip, farClip, aspect};
            // Stays set through culling and drawing until EndRenders clears it.
            zlCullTraversalInternal::g_allInView = 1;
        }
        // The same values remain in savedProjection, from which RestoreOuterDisplay publishes them
        // again after a nested Render.
        projection.Publish();

        if (zlSceneEnvironment* environment = data.scene->GetEnvironment())
        {
            environment->ApplyRenderState();
        }
        device->SetTransform(zlRenderTransform_Projection, data.projection);
        device->SetTransform(zlRenderTransform_View, data.view);

        zlSceneTraversalInfo traversal(data.activeLists, c_displayListCount, *data.viewport, data.attributeMask,
                                       data.attributeValue, *data.camera);
        // The camera matrix has to be on the stack before the walk starts, as the nodes are culled
        // relative to it.
        traversal.PushMatrix(g_worldToCameraSpace);
        zlSceneTraversalInfo::SetTraversalInfo(traversal);
        TraverseScene();
    }

    // Outside the test above, so that the timer started at the top is stopped even when nothing
    // was culled.
    TimeTask(zlPlatformBackEnd::g_stopTimingTask, c_cullTimingTask);
    SwitchProfilerTask(ProfilerTask_Other);
}

// A traversal root limits the walk to one subtree; without one the whole scene is culled.
void zlSceneDisplay::TraverseScene()
{
    zlSceneNode* root = m_data->traversalRoot ? m_data->traversalRoot : m_data->scene;
    if (root != nullptr)
    {
        root->Cull();
    }
}

void zlSceneDisplay::SetDeviceViewport() const
{
    const zlDeviceRect rect = m_data->viewport->GetScreenRect();
    zlDeviceViewport viewport;
    viewport.x = mlFloatToInteger(rect.x0);
    viewport.y = mlFloatToInteger(rect.y0);
    // Width and height are differences of converted edges, not converted sizes, so two viewports
    // that share an edge value meet without a gap or overlap.
    viewport.width = mlFloatToInteger(rect.x1) - viewport.x;
    viewport.height = mlFloatToInteger(rect.y1) - viewport.y;
    viewport.clearColor = zlColorPack(m_data->backgroundColor);
    viewport.displayWord = m_data->viewportWord;
    viewport.minDepth = 0.0f;
    viewport.maxDepth = 1.0f;
    zlGetRenderDevice()->SetViewport(viewport);
}

// The four bars lie inside the viewport: with a 640 by 480 rectangle at the origin and width 4,
// the right bar runs from 636 to 640.
void zlSceneDisplay::DrawBorder() const
{
    const int width = m_data->borderWidth;
    const uint32_t color = zlColorPack(m_data->borderColor);
    const zlDeviceRect rect = m_data->viewport->GetScreenRect();
    const float x0 = static_cast<float>(mlFloatToInteger(rect.x0));
    const float y0 = static_cast<float>(mlFloatToInteger(rect.y0));
    const float x1 = static_cast<float>(mlFloatToInteger(rect.x1));
    const float y1 = static_cast<float>(mlFloatToInteger(rect.y1));
    const float w = static_cast<float>(width);
    const zlDeviceRect bars[] = {
        {x0, y0, x1, y0 + w},  // top
        {x1 - w, y0, x1, y1},  // right
        {x0, y0, x0 + w, y1},  // left
        {x0, y1 - w, x1, y1},  // bottom
    };
    zlRenderDeviceBase* device = zlGetRenderDevice();
    for (const zlDeviceRect& bar : bars)
    {
        device->SetTexture(0, nullptr);
        zlRenderDeviceUtility::SetTransparencyEnabled(true);
        zlRenderDeviceUtility::RenderRect(bar, color);
    }
}

// Runs after the last list and while this display is still current. It needs the viewport and
// device that Render has already checked, so it must not be called outside that branch.
void zlSceneDisplay::EndRenders()
{
    m_data->currentListIndex = -1;
    if (m_data->borderWidth > 0)
    {
        DrawBorder();
    }
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (m_data->clearDepthAfterRendering)
    {
        SetDeviceViewport();
        device->ClearViewport(zlClear_Depth, 0, 0.0f, 0);
    }
    device->SetTransform(zlRenderTransform_World, mlMatrix4x4Identity);
    // Read before Render puts the outer matrix back, so this is still the matrix of the display
    // that has just drawn.
    device->SetTransform(zlRenderTransform_Model, mlMatrix4x4(g_worldToCameraSpace));
    // Counts only renders that got as far as drawing; a skipped Render leaves the frame number
    // alone.
    ++m_data->frameCount;
    SwitchProfilerTask(ProfilerTask_Other);
    zlCullTraversalInternal::g_allInView = 0;
}
