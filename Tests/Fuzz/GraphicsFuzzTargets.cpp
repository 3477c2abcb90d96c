#include "AU_BSPTree.h"
#include "AnimationTestScene.h"
#include "BSPTestSupport.h"
#include "FuzzFiles.h"
#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "GameCubeDeviceScope.h"
#include "LitCube.h"
#include "NUX_FatalError.h"
#include "PLX_CollisionNode.h"
#include "PL_CollisionManager.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationSourceSet.h"
#include "SceneFileText.h"
#include "TestDisc.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_EffectManager.h"
#include "ZLX_ParticleEmitterBase.h"
#include "ZLX_SplineNode.h"
#include "ZLX_WireframeGrid.h"
#include "ZL_Camera.h"
#include "ZL_InformationNode.h"
#include "ZL_Light.h"
#include "ZL_LightSoftImage.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneNodeSerialisationState.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_System.h"
#include "ZL_TextureNative_GameCube.h"
#include "ZL_Viewport.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int c_viewportSize = 32;  // pixels across and down: small, so that a frame is quick
constexpr float c_frameTime = 1.0f / 60.0f;
constexpr int c_collisionMaterials = 8;
constexpr char c_textureName[] = "fuzz";
constexpr int c_largestWritten = 1 << 20;  // bytes of each written form of a scene

/// The console's device, started once for the whole run from the fuzz disc with its white texture, and the graphics
/// library with every node class registered.
zlRenderDevice_GameCube& Device()
{
    static const bool s_started = [] {
        zlPerformanceManager::Startup();  // its switches let a display draw
        nuxStartupPlatformEnvironment();
        __DEMOInitRenderMode(nullptr);
        FuzzDisc().Write("blankwhite_8x8.tpl", PlainTextureFile(0xFFFFFFFF));
        zlSystem::StartupInternal();
        return true;
    }();
    static const GameCubeDeviceScope s_device;
    static_cast<void>(s_started);
    return *s_device;
}

/// One frame of `scene` seen by `camera` through a display, in a small viewport at the frame's corner.
void DrawFrame(zlCamera& camera)
{
    zlRenderDevice_GameCube& device = Device();
    zlViewport viewport;
    viewport.SetScreenRect({0.0f, 0.0f, static_cast<float>(c_viewportSize), static_cast<float>(c_viewportSize)});
    zlSceneDisplay display;
    display.SetViewport(&viewport);
    display.SetCamera(&camera);
    device.BeginFrame();
    display.Render();
    device.EndFrame();
}

}  // namespace

void FuzzTextureFile(const uint8_t* data, size_t size)
{
    // The input is a TPL file. What loaded is sampled across a rectangle by the console's device.
    zlRenderDevice_GameCube& device = Device();
    g_nuxDisplayFatalError = false;
    FuzzDisc().Write(std::string(c_textureName) + ".tpl", std::vector<uint8_t>(data, data + size));
    zlTextureNative_GameCube texture(c_textureName, c_textureName);
    texture.Load();
    device.BeginFrame();
    device.SetTexture(0, &texture);
    device.SetMaterial(zlMaterialDefault);
    device.RenderRect({0.0f, static_cast<float>(c_viewportSize), 0xFFFFFFFF, 0.0f, 1.0f},
                      {static_cast<float>(c_viewportSize), 0.0f, 0xFFFFFFFF, 1.0f, 0.0f});
    device.SetTexture(0, nullptr);
    device.EndFrame();
}

std::vector<std::vector<uint8_t>> TextureFileSeeds()
{
    // A direct and an indexed format, the first with its mip-map levels.
    auTextureImage direct;
    direct.width = 8;
    direct.height = 4;
    direct.format = GX_TF_RGB5A3;
    direct.mipmaps = true;
    for (int texel = 0; texel < direct.width * direct.height; ++texel)
    {
        direct.texels.push_back(0x10305070u * static_cast<uint32_t>(texel) | 0x80u);
    }
    auTextureImage indexed;
    indexed.width = 8;
    indexed.height = 8;
    indexed.format = GX_TF_C8;
    indexed.palette = {0xFF0000FF, 0x00FF00FF, 0x0000FF80};
    indexed.indices.assign(size_t(64), 1);
    indexed.indices[5] = 2;
    std::vector<std::vector<uint8_t>> seeds;
    for (const auTextureImage& image : {direct, indexed})
    {
        auTextureFile file;
        std::string error;
        if (file.Add(image, &error))
        {
            seeds.push_back(file.Bytes());
        }
    }
    seeds.push_back(PlainTextureFile(0xFFFFFFFF));
    return seeds;
}

void FuzzScene(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is a scene file. What loaded is placed in a scene before a camera,
    // built, played and ticked as a game does, drawn through a display as read and once compiled, written in both
    // forms, and deleted.
    if (size == 0)
    {
        return;
    }
    Device();
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    plCollisionManager::Startup(2, 2, 2, c_collisionMaterials);
    zlxEffectManager::Startup();
    {
        const std::unique_ptr<qlStream> stream =
            qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        qlSerialiser serialiser(stream.get());
        zlScene scene;
        auto* camera = new zlCamera;
        camera->SetParent(&scene, 0);
        camera->SetPosition({-10.0f, 0.0f, 1.0f});
        zlSceneNode* read = serialiser.Good() ? zlInternal_CreateSceneNodeFromSerialiser(serialiser) : nullptr;
        if (read != nullptr)
        {
            read->SetParent(&scene, 1);
        }
        ruAnimationManager::BuildEmbeddedActors();
        for (int index = 0; index < ruAnimationManager::GetActorCount(); ++index)
        {
            ruAnimationManager::GetActor(index)->SetAlwaysApply(true);
        }
        ruAnimationManager::Update(c_frameTime);
        scene.Update();
        plCollisionManager::Tick(c_frameTime);
        zlxEffectManager::Update(c_frameTime);
        DrawFrame(*camera);
        if (read != nullptr)
        {
            zlSceneOptimiserInfo compile(zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks);
            read->Optimise(compile);
        }
        DrawFrame(*camera);
        if (read != nullptr)
        {
            for (const bool written : {false, true})
            {
                qlTestOutput output(written, c_largestWritten);
                qlSerialiser writer(&output.Stream());
                read->Serialise(writer);
            }
        }
    }
    while (ruAnimationPrototype* placeholder = ruAnimationManager::GetFirstPrototype())
    {
        delete placeholder;
    }
    zlxEffectManager::Shutdown();
    plCollisionManager::Shutdown();
}

std::vector<std::vector<uint8_t>> SceneSeeds()
{
    // A scene holding a node of every registered class: a lit cube's mesh as the text form writes it, then a camera,
    // a light, an information node, a wireframe grid, a spline, a BSP tree of two triangles, an effect group with an
    // emitter, a collision node, an animation prototype and an empty node of each other class, written in both forms.
    Device();
    plCollisionManager::Startup(2, 2, 2, c_collisionMaterials);
    zlxEffectManager::Startup();
    std::vector<std::vector<uint8_t>> seeds;
    {
        TextMeshContent cube;
        for (const litCube::Vertex& vertex : litCube::Vertices())
        {
            const auto single = [](double value) { return static_cast<float>(value); };
            cube.positions.push_back({single(vertex.position.x), single(vertex.position.y), single(vertex.position.z)});
            cube.normals.push_back({single(vertex.normal.x), single(vertex.normal.y), single(vertex.normal.z)});
            cube.textureCoords.push_back({0.0f, 0.0f});
        }
        cube.indices = litCube::MakeIndices(-1, litCube::Turn_Clockwise);
        cube.diffuse = {1.0f, 0.75f, 0.5f, 1.0f};
        const std::string text =
            "~Scene \"world\" \n{\n\tfogColor        ( 0.2000 0.3000 0.4000  1.000 )\n\t" + TextPlainNodePart("\t") +
            "\n\t" + TextMesh("\t", "box", cube, TextPlacedNodePart("\t\t", {0, 0, 0}, {0, 0, 0, 1}, "1.8")) +
            "\n} // Scene \"world\"\n";
        const std::unique_ptr<qlStream> stream = qlTestInput(false, text);
        qlSerialiser reader(stream.get());
        std::unique_ptr<zlSceneNode> root(zlInternal_CreateSceneNodeFromSerialiser(reader));
        if (root != nullptr)
        {
            const auto add = [&root](zlSceneNode* node, const char* name) {
                node->SetName(name);
                node->SetParent(root.get(), root->GetChildCount());
            };
            add(new zlCamera, "eye");
            add(new zlLight, "sun");
            add(new zlInformationNode, "info");
            add(new zlxWireframeGrid, "grid");
            add(new zlxSplineNode, "path");
            std::vector<auBSPTriangle> triangles(2);
            triangles[0].corners[1].position = {1, 0, 0};
            triangles[0].corners[2].position = {0, 1, 0};
            triangles[1].corners[0].position = {0, 0, 1};
            triangles[1].corners[1].position = {1, 0, -1};
            triangles[1].corners[2].position = {0, 1, -1};
            triangles[1].element = 1;
            add(MakeTree(auBuildBSPTree(triangles), 2).release(), "walls");
            auto* effects = new zlxEffectGroup;
            auto* emitter = new zlxParticleEmitterBase(8, false);
            emitter->SetReleaseRate(4.0f);
            effects->AddEffect(emitter);
            add(effects, "sparks");
            add(new plxCollisionNode, "body");
            add(ArmPrototype::Build(), "AnimProto_Arm");
            // The classes that a file names but whose content other tools make, empty.
            add(new zlSceneNodeInstance, "copy");
            add(new zlMeshEnvelope, "skin");
            add(new zlMeshVertexBlend, "blend");
            add(new zlMeshVertexTween, "tween");
            add(new zlLightSoftImage, "glow");
            add(new ruAnimationSourceSet, "moves");
            add(new ruAnimationActor, "actor");
            seeds = FuzzRecordSeeds([&root](qlSerialiser& serialiser) { root->Serialise(serialiser); });
        }
    }
    while (ruAnimationPrototype* placeholder = ruAnimationManager::GetFirstPrototype())
    {
        delete placeholder;
    }
    zlxEffectManager::Shutdown();
    plCollisionManager::Shutdown();
    return seeds;
}
