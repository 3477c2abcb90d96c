#include "DemoLevel.h"

#include "DemoFiles.h"
#include "ML_Quaternion.h"
#include "ML_Scalar.h"
#include "ML_Trigonometry.h"
#include "NUX_Trace.h"
#include "ZL_Camera.h"
#include "ZL_Light.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_Scene.h"
#include "ZL_SceneEnvironment.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneOptimiser.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The meshes are compiled into the device's geometry as they are read, and keep nothing else.
constexpr uint32_t c_compileOnLoad = static_cast<uint32_t>(zlSceneOptimiser::Recurse) |
                                     zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks |
                                     zlMeshOptimise_DropFaceSets | zlMeshOptimise_DropVertexSet;

/// The haze that the fog fades to, the sky's colour: the device brightens a fog colour until a channel is full, and
/// the blue of this one is.
const zlColor c_sky{1.0f, 0.63f, 0.72f, 1.0f};
constexpr float c_fogStart = 6.0f;  ///< metres from the eye
constexpr float c_fogEnd = 26.0f;
constexpr float c_skyLight = 0.45f;  ///< the ambient light, a share of the sun's colour
constexpr float c_sunShare = 1.0f;   ///< the sun's own light, in full

constexpr float c_followDistance = 6.5f;   ///< metres behind the target, with nothing in between
constexpr float c_nearestDistance = 3.0f;  ///< the closest the camera comes in front of a stone
constexpr float c_followHeight = 1.8f;     ///< metres above the ground
constexpr float c_lookHeight = 1.45f;      ///< the camera looks at this height over the target
constexpr float c_followRate = 2.0f;       ///< the share of the way round that the camera swings in a second
}  // namespace

DemoLevel::DemoLevel(zlRenderDeviceBase& device) : m_device(device)
{
    const uint32_t savedOptions = zlSceneManager::GetDefaultOptimisations();
    zlSceneManager::SetDefaultOptimisations(c_compileOnLoad);
    std::unique_ptr<zlSceneNode> root(zlSceneManager::LoadSceneNode(demoFiles::c_levelScene, zlSceneFileFormat_Binary));
    zlSceneManager::SetDefaultOptimisations(savedOptions);
    if (dynamic_cast<zlScene*>(root.get()) == nullptr)
    {
        nuxTraceOutput("Cannot read %s\n", demoFiles::c_levelScene);
        return;
    }
    m_scene.reset(static_cast<zlScene*>(root.release()));
    m_camera = dynamic_cast<zlCamera*>(m_scene->FindNode(demoFiles::c_camera));
    if (m_camera == nullptr)
    {
        nuxTraceOutput("%s has no camera\n", demoFiles::c_levelScene);
        return;
    }

    // The sun shines from where it stands towards the level's centre.
    if (const auto* sun = dynamic_cast<const zlLight*>(m_scene->FindNode(demoFiles::c_sun)))
    {
        mlVector3D direction = -sun->GetLocalToParentTransform().GetTranslation();
        direction.Normalise();
        m_scene->GetEnvironment()->GetLighting()->SetLightState(direction, sun->GetColor(), c_skyLight, c_sunShare);
    }

    const zlDisplayModeInfo mode = device.GetDisplayModeInfo(-1);
    m_viewport.SetScreenRect({0.0f, 0.0f, static_cast<float>(mode.width), static_cast<float>(mode.height)});
    m_display.SetViewport(&m_viewport);
    m_display.SetCamera(m_camera);
    FindStones();
    m_display.SetClearEnabled(false);  // each frame begins cleared to the sky already
    ApplyFog();
}

DemoLevel::~DemoLevel() = default;

void DemoLevel::FindStones()
{
    zlSceneNode* props = m_scene->FindNode(demoFiles::c_props);
    for (zlSceneNode* prop = props != nullptr ? props->GetFirstChild() : nullptr; prop != nullptr;
         prop = prop->GetNextSibling())
    {
        const auto* instance = dynamic_cast<const zlSceneNodeInstance*>(prop);
        const zlSceneNode* stone = instance != nullptr && instance->GetPrototype() != nullptr
                                       ? instance->GetPrototype()->GetSceneNode()
                                       : nullptr;
        if (stone == nullptr || !stone->GetBoundingVolume().IsSphere())
        {
            continue;
        }
        // Its bounding sphere, a little wider than the stone, keeps the camera clear of its corners.
        const mlTransform& placement = prop->GetLocalToParentTransform();
        const float radius = stone->GetBoundingVolume().GetSphereRadius() * placement.GetScale();
        m_stones.emplace_back(placement.GetTranslation().x, placement.GetTranslation().y, radius);
    }
}

zlSceneNode& DemoLevel::Root()
{
    return *m_scene;
}

void DemoLevel::Follow(const mlVector3D& target, float from, float timeStep)
{
    // The camera swings round the target the shorter way. It comes in at once in front of a stone that would stand
    // between the two, and backs away again slowly.
    const float share = std::min(1.0f, c_followRate * timeStep);
    m_from = mlAngleInterpolate(share, m_from, from);
    const mlVector3D away(-std::cos(m_from), -std::sin(m_from), 0.0f);
    const float clear = ClearDistance(target, away);
    m_distance = std::min(clear, m_distance + (clear - m_distance) * share);
    PlaceCamera(target + away * m_distance + mlVector3D(0.0f, 0.0f, c_followHeight),
                target + mlVector3D(0.0f, 0.0f, c_lookHeight));
}

float DemoLevel::ClearDistance(const mlVector3D& target, const mlVector3D& away) const
{
    float distance = c_followDistance;
    for (const mlVector3D& stone : m_stones)
    {
        // In the ground's plane: the stone is a circle of radius stone.z about (stone.x, stone.y).
        const float toX = stone.x - target.x;
        const float toY = stone.y - target.y;
        const float along = toX * away.x + toY * away.y;
        const float apartSquared = toX * toX + toY * toY;
        const float aside = apartSquared - along * along;
        const float radiusSquared = stone.z * stone.z;
        if (along <= 0.0f || apartSquared <= radiusSquared || aside >= radiusSquared)
        {
            continue;  // behind the target, beside it, or clear of the line
        }
        distance = std::min(distance, along - mlSquareRoot(radiusSquared - aside));
    }
    return std::max(distance, c_nearestDistance);
}

void DemoLevel::FollowNow(const mlVector3D& target, float from)
{
    m_from = from;
    m_distance = c_followDistance;
    Follow(target, from, 0.0f);
}

void DemoLevel::PlaceCamera(const mlVector3D& eye, const mlVector3D& target)
{
    // The camera looks along its x axis: turned about z to face the target, then tipped down to it (a turn about
    // its own y axis by a positive angle lowers its x axis).
    const mlVector3D view = target - eye;
    const float across = std::sqrt(view.x * view.x + view.y * view.y);
    const mlQuaternion facing(mlAxis_Z, std::atan2(view.y, view.x));
    const mlQuaternion tipped(mlAxis_Y, std::atan2(-view.z, across));
    m_camera->SetLocalToParentTransform(mlTransform(facing * tipped, eye, 1.0f));
}

void DemoLevel::Render()
{
    ApplyFog();
    m_display.Render();
}

void DemoLevel::ApplyFog()
{
    m_device.SetRenderOption(zlRenderOption_Fog, true);
    m_device.SetRenderState(zlRenderState_FogColor, static_cast<int>(zlColorPack(c_sky)));
    m_device.SetRenderValue(zlRenderValue_FogStart, c_fogStart);
    m_device.SetRenderValue(zlRenderValue_FogEnd, c_fogEnd);
}
