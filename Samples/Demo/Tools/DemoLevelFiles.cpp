// The level's scene, built in memory with the engine's node classes and saved with its scene writer: a camera, the
// sun, the paved ground and a ring of standing stones, each an instance of one prototype saved beside the scene.

#include "DemoDiscFiles.h"
#include "DemoFiles.h"
#include "DemoMeshBuilder.h"
#include "ML_Quaternion.h"
#include "QL_MemoryStreams.h"
#include "ZL_Camera.h"
#include "ZL_Light.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_Scene.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_Texture.h"

#include <cmath>
#include <memory>

namespace
{
constexpr float c_groundTile = 4.0f;  ///< metres of ground that one copy of the paving covers
constexpr int c_groundQuads = 12;     ///< a side
constexpr float c_stoneTile = 1.0f;   ///< metres of stone that one copy of its texture covers
constexpr float c_cameraNearClip = 0.3f;
constexpr float c_cameraFarClip = 26.0f;      ///< where the fog hides everything
constexpr float c_cameraFieldOfView = 62.0f;  ///< degrees across
const mlVector3D c_cameraStart{-10.0f, -4.0f, 4.0f};
const mlVector3D c_sunPlace{33.0f, -10.0f, 40.0f};
const zlColor c_sunlight{1.0f, 0.86f, 0.8f, 0.7f};  ///< alpha, red, green, blue: late afternoon

/// Squares of paving facing up, c_groundQuads a side.
std::unique_ptr<zlMeshSurface> MakeGround(zlRenderDeviceBase& device, zlTexture& texture)
{
    DemoMeshBuilder builder;
    const float side = 2.0f * demoFiles::c_groundHalfWidth / c_groundQuads;
    for (int row = 0; row < c_groundQuads; ++row)
    {
        for (int column = 0; column < c_groundQuads; ++column)
        {
            const float x0 = -demoFiles::c_groundHalfWidth + side * static_cast<float>(column);
            const float y0 = -demoFiles::c_groundHalfWidth + side * static_cast<float>(row);
            const float x1 = x0 + side;
            const float y1 = y0 + side;
            const mlVector3D corners[] = {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}, {x0, y1, 0.0f}};
            const mlVector2D textureCoords[] = {{x0 / c_groundTile, y0 / c_groundTile},
                                                {x1 / c_groundTile, y0 / c_groundTile},
                                                {x1 / c_groundTile, y1 / c_groundTile},
                                                {x0 / c_groundTile, y1 / c_groundTile}};
            builder.AddQuad(corners, {0.0f, 0.0f, 1.0f}, textureCoords);
        }
    }
    return builder.MakeMesh(device, texture, demoFiles::c_ground);
}

/// A standing stone with its foot at the origin.
std::unique_ptr<zlMeshSurface> MakeStone(zlRenderDeviceBase& device, zlTexture& texture)
{
    DemoMeshBuilder builder;
    builder.AddBox({-c_stoneHalfWidth, -c_stoneHalfWidth, 0.0f}, {c_stoneHalfWidth, c_stoneHalfWidth, c_stoneHeight},
                   c_stoneTile);
    return builder.MakeMesh(device, texture, demoFiles::c_propPrototype);
}

template <typename Node>
Node* AddChild(zlSceneNode& parent, Node* node, const char* name)
{
    node->SetName(name);
    node->SetParent(&parent, zlSceneNode::c_lastPosition);
    return node;
}

std::unique_ptr<zlScene> MakeLevel(zlRenderDeviceBase& device, zlTexture& paving, zlSceneNodePrototype& stone)
{
    auto level = std::make_unique<zlScene>();
    level->SetName(demoFiles::c_levelRoot);

    auto* camera = AddChild(*level, new zlCamera, demoFiles::c_camera);
    camera->SetClipRange(c_cameraNearClip, c_cameraFarClip);
    camera->SetFieldOfView(c_cameraFieldOfView);
    camera->SetPosition(c_cameraStart);

    auto* sun = AddChild(*level, new zlLight, demoFiles::c_sun);
    sun->SetColor(c_sunlight);
    sun->SetPosition(c_sunPlace);

    AddChild(*level, MakeGround(device, paving).release(), demoFiles::c_ground);

    auto* props = AddChild(*level, new zlSceneNode, demoFiles::c_props);
    int number = 0;
    for (const auto& [x, y, turn, scale] : c_stones)
    {
        auto* instance = new zlSceneNodeInstance(&stone, 0);
        const nuxString name = nuxFormatString("%s%d", demoFiles::c_propPrototype, ++number);
        AddChild(*props, instance, name.c_str());
        instance->SetLocalToParentTransform(mlTransform(mlQuaternion(mlAxis_Z, turn), {x, y, 0.0f}, scale));
    }
    zlSceneOptimiser::Optimise(level.get(), c_boundsOptions, nullptr);
    return level;
}

std::string InLevelFolder(const char* name)
{
    const std::string scene = demoFiles::c_levelScene;
    return scene.substr(0, scene.rfind('/') + 1) + name;
}
}  // namespace

std::vector<NamedFile> LevelFiles(zlRenderDeviceBase& device)
{
    // Textures go into the files by name only; the module's texture archive finds them by those names.
    zlTexture paving(demoFiles::c_groundTexture, demoFiles::c_groundTexture);
    zlTexture stoneFace(demoFiles::c_propTexture, demoFiles::c_propTexture);

    zlSceneNodePrototype* stone = new zlSceneNodePrototype(MakeStone(device, stoneFace).release());
    stone->SetName(demoFiles::c_propPrototype);  // the key the instances write
    stone->AddReference();
    zlSceneOptimiser::Optimise(stone->GetSceneNode(), c_boundsOptions, nullptr);

    std::vector<NamedFile> files;
    {
        const std::unique_ptr<zlScene> level = MakeLevel(device, paving, *stone);
        files.emplace_back(std::string(demoFiles::c_levelScene) + ".zbin", SceneFile(*level));
    }
    files.emplace_back(InLevelFolder(demoFiles::c_propPrototype) + ".zbin", SceneFile(*stone->GetSceneNode()));
    stone->RemoveReference();
    return files;
}
