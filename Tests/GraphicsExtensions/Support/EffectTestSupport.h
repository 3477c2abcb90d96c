#pragma once

#include "ML_Matrix3x4.h"
#include "ML_Matrix4x4.h"
#include "RecordingBatcher.h"
#include "RecordingDevice.h"
#include "StateKeepingDevice.h"
#include "ZLX_EffectBase.h"
#include "ZLX_EffectManager.h"
#include "ZL_Camera.h"
#include "ZL_RenderDevicePrimitive.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Fixtures for the tests of effects: a device that keeps the quads and sprites it is given, a plain effect that
// records what is done to it, the started effect manager and camera matrices built from a place and a view
// direction.

/// The recording device, also keeping the vertices of every primitive, answering the transforms and render states
/// last set, and batching sprites through a RecordingBatcher.
class EffectDevice : public StateKeepingDevice
{
public:
    void RenderPrimitive(zlRenderPrimitiveType type, const zlPrimitiveVertex* vertices, int count) override
    {
        RecordingDevice::RenderPrimitive(type, vertices, count);
        m_primitives.emplace_back(vertices, vertices + count);
        m_primitiveCalls.push_back("RenderPrimitive(" + std::to_string(type) + ", " + std::to_string(count) + ")");
    }
    void GetTransform(zlRenderTransformState state, mlMatrix4x4* matrix) const override
    {
        *matrix = GetLastTransform(state);
    }
    zlRenderDevicePrimitive* GetPrimitiveRenderer() override { return &m_batcher; }

    /// Every vertex of every primitive, in order.
    std::vector<zlPrimitiveVertex> AllVertices() const
    {
        std::vector<zlPrimitiveVertex> all;
        for (const auto& primitive : m_primitives)
        {
            all.insert(all.end(), primitive.begin(), primitive.end());
        }
        return all;
    }

    void ClearPrimitives()
    {
        m_primitives.clear();
        m_primitiveCalls.clear();
    }

    std::vector<std::vector<zlPrimitiveVertex>> m_primitives;
    /// "RenderPrimitive(type, count)" for each primitive.
    std::vector<std::string> m_primitiveCalls;
    RecordingBatcher m_batcher;
};

/// An effect that draws nothing but notes what it was given.
class NotingEffect : public zlxEffectBase
{
public:
    void Render(const mlMatrix3x4& cameraMatrix) override
    {
        ++m_renders;
        m_lastCamera = cameraMatrix;
        if (m_device != nullptr)
        {
            m_device->Mark(m_name);
        }
    }
    void Update() override
    {
        ++m_updates;
        m_rootLevelSeen = s_isRootLevel;
        if (m_whileUpdating)
        {
            m_whileUpdating();
        }
    }
    void Cull() override { ++m_culls; }
    bool RenderInWorldSpace() override { return m_inWorldSpace; }

    int m_renders = 0;
    int m_updates = 0;
    int m_culls = 0;
    bool m_inWorldSpace = false;
    bool m_rootLevelSeen = false;
    mlMatrix3x4 m_lastCamera;
    RecordingDevice* m_device = nullptr;
    const char* m_name = "";
    std::function<void()> m_whileUpdating;
};

/// A scene with a camera seen through a display; each Render is one frame of that display.
struct CameraView
{
    CameraView()
    {
        camera = new zlCamera;
        camera->SetParent(&scene, 0);
        viewport.SetScreenRect({0.0f, 0.0f, 64.0f, 64.0f});
        display.SetCamera(camera);
        display.SetViewport(&viewport);
    }

    zlScene scene;
    zlCamera* camera = nullptr;
    zlViewport viewport;
    zlSceneDisplay display;
};

/// The effect manager started for one test, and stopped after it with the time step as it was at load.
class EffectManagerScope
{
public:
    EffectManagerScope() { zlxEffectManager::Startup(); }
    ~EffectManagerScope()
    {
        zlxEffectManager::Shutdown();
        zlxEffectManager::Startup();  // the slots and modes as a new program has them
        zlxEffectManager::Shutdown();
        zlxEffectBase::s_timeStep = zlxEffectBase::c_defaultTimeStep;
        zlxEffectBase::s_isRootLevel = true;
    }
    EffectManagerScope(const EffectManagerScope&) = delete;
    EffectManagerScope& operator=(const EffectManagerScope&) = delete;
};

/// A camera matrix for effects at `position` looking along `forward` with `up` (both unit and at right angles).
inline mlMatrix3x4 CameraLookingAlong(const mlVector3D& position, const mlVector3D& forward, const mlVector3D& up)
{
    return {forward, mlVectorCross(up, forward), up, position};
}

inline void ExpectNear(const mlVector3D& actual, const mlVector3D& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline mlVector3D PositionOf(const zlPrimitiveVertex& vertex)
{
    return {vertex.x, vertex.y, vertex.z};
}
