#include "GameCubeDeviceScope.h"
#include "LitCube.h"
#include "ML_Quaternion.h"
#include "PlatformOptions.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneFileText.h"
#include "SceneTestSupport.h"
#include "VI.h"
#include "ZL_Camera.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneEnvironment.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

// A lit cube read from a text scene file, drawn through a scene display and the console's device, against the
// ray caster. The caster follows the display's own rules: the camera looks along its x axis with z up and y to
// its left, the aspect is the viewport's height over its width times the pixel aspect, the field of view is the
// camera's horizontal one, and a parallel view is the camera's frustum width across.

namespace
{
constexpr int c_width = 64;
constexpr int c_height = 48;
constexpr float c_pixelAspect = 1.0f;  ///< the console's device reports square pixels
constexpr float c_fieldOfViewDegrees = 40.0f;
constexpr float c_degreesToRadians = 0.017453292f;
constexpr float c_parallelWidth = 6.0f;
constexpr int c_shadeTolerance = 3;

// Placements as the file holds them: a camera 7 units back from the cube, looking at it from above and a side.
const mlVector3D c_cameraPosition{-7.0f, 1.0f, 2.0f};
const mlQuaternion c_cameraRotation{0.988026f, 0.009739f, 0.137040f, -0.070217f};  // w, x, y, z
const mlVector3D c_cubePosition{0.3f, -0.2f, 0.1f};
const mlQuaternion c_cubeRotation{0.900447f, 0.131814f, 0.219691f, 0.351505f};

// The scene's lighting: a grey light, a quarter of its colour as ambient, and an orange material.
const mlVector3D c_lightDirection{0.4f, 0.7f, -0.6f};
constexpr float c_lightLevel = 0.6f;
constexpr float c_ambientFactor = 0.25f;
constexpr float c_diffuse[3] = {1.0f, 0.75f, 0.5f};

frameModel::Affine CubePlacement()
{
    return frameModel::Of(mlTransform(c_cubeRotation, c_cubePosition, 1.0f));
}

int OpenFace()
{
    const frameModel::Point toCamera{c_cameraPosition.x - c_cubePosition.x, c_cameraPosition.y - c_cubePosition.y,
                                     c_cameraPosition.z - c_cubePosition.z};
    return litCube::FaceTowards(CubePlacement(), toCamera);
}

std::string SceneText()
{
    TextMeshContent cube;
    for (const litCube::Vertex& vertex : litCube::Vertices())
    {
        const auto single = [](double value) { return static_cast<float>(value); };
        cube.positions.push_back({single(vertex.position.x), single(vertex.position.y), single(vertex.position.z)});
        cube.normals.push_back({single(vertex.normal.x), single(vertex.normal.y), single(vertex.normal.z)});
        cube.textureCoords.push_back({0.0f, 0.0f});
    }
    cube.indices = litCube::MakeIndices(OpenFace(), litCube::Turn_Clockwise);
    cube.diffuse = {c_diffuse[0], c_diffuse[1], c_diffuse[2], 1.0f};

    const std::string eye = TextCamera(
        "\t", "eye", "1 20 " + std::to_string(static_cast<int>(c_fieldOfViewDegrees)),
        TextPlacedNodePart("\t\t", {c_cameraPosition.x, c_cameraPosition.y, c_cameraPosition.z},
                           {c_cameraRotation.x, c_cameraRotation.y, c_cameraRotation.z, c_cameraRotation.w}, "-1"));
    const std::string box =
        TextMesh("\t", "box", cube,
                 TextPlacedNodePart("\t\t", {c_cubePosition.x, c_cubePosition.y, c_cubePosition.z},
                                    {c_cubeRotation.x, c_cubeRotation.y, c_cubeRotation.z, c_cubeRotation.w}, "1.8"));
    return "~Scene \"cube\" \n{\n\tfogColor        ( 0.2000 0.3000 0.4000  1.000 )\n\t" + TextPlainNodePart("\t") +
           "\n\t" + eye + "\n\t" + box + "\n} // Scene \"cube\"\n";
}

std::string WriteText(zlSceneNode& node)
{
    qlTestOutput output(false);
    qlSerialiser serialiser(&output.Stream());
    node.Serialise(serialiser);
    return output.Text();
}

/// The node classes of a scene file of a camera and a mesh.
class CubeSceneFactoryScope : public SceneNodeFactoryScope
{
public:
    CubeSceneFactoryScope()
    {
        zlSceneNodeFactory::RegisterClass("Camera", typeid(zlCamera),
                                          zlSceneNodeMakerTemplate<zlCamera>::CreateInstance);
        zlSceneNodeFactory::RegisterClass("Mesh", typeid(zlMeshSurface),
                                          zlSceneNodeMakerTemplate<zlMeshSurface>::CreateInstance);
    }
};

/// The ray through the centre of viewport pixel (x, y), in the world.
void PixelRay(int x, int y, bool perspective, frameModel::Point& origin, frameModel::Point& direction)
{
    const frameModel::Affine camera = frameModel::Of(mlTransform(c_cameraRotation, c_cameraPosition, 1.0f));
    const double aspect = static_cast<double>(c_height) / c_width * c_pixelAspect;
    const double right = (x + 0.5) / c_width * 2.0 - 1.0;
    const double up = 1.0 - (y + 0.5) / c_height * 2.0;
    // In the camera's frame: forward is +x, left +y, up +z.
    frameModel::Point localOrigin{0.0, 0.0, 0.0};
    frameModel::Point localDirection{1.0, 0.0, 0.0};
    if (perspective)
    {
        const double tanHalf = std::tan(0.5 * c_fieldOfViewDegrees * c_degreesToRadians);
        localDirection = {1.0, -right * tanHalf, up * tanHalf * aspect};
    }
    else
    {
        const double half = c_parallelWidth / 2.0;
        localOrigin = {0.0, -right * half, up * half * aspect};
    }
    origin = frameModel::Apply(camera, localOrigin);
    direction = frameModel::Apply(camera, localDirection, false);
}

litCube::Comparison Compare(const std::vector<uint32_t>& picture, bool perspective, bool cullBack)
{
    const frameModel::Affine placement = CubePlacement();
    const int openFace = OpenFace();
    const frameModel::Point towards = frameModel::Of(c_lightDirection);
    const double length = std::sqrt(towards.x * towards.x + towards.y * towards.y + towards.z * towards.z);
    litCube::Shading shading;
    shading.toLight = {-towards.x / length, -towards.y / length, -towards.z / length};
    shading.light = 255.0 * c_lightLevel;
    shading.ambient = shading.light * c_ambientFactor;
    for (int channel = 0; channel < 3; ++channel)
    {
        shading.material[channel] = c_diffuse[channel];
    }
    return litCube::Compare(picture, c_width, c_height, c_shadeTolerance, [&](int x, int y) {
        frameModel::Point origin;
        frameModel::Point direction;
        PixelRay(x, y, perspective, origin, direction);
        return litCube::Cast(origin, direction, placement, openFace, cullBack, shading);
    });
}

void DrawAndCompare(zlRenderDevice_GameCube& device, zlSceneDisplay& display, zlCamera& camera, const char* what)
{
    // The viewport sits in the frame's bottom right corner, which depends on the television.
    const int left = static_cast<int>(g_fbWidth) - c_width;
    const int top = static_cast<int>(g_efbHeight) - c_height;
    zlViewport viewport;
    viewport.SetScreenRect({static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + c_width),
                            static_cast<float>(top + c_height)});
    display.SetViewport(&viewport);
    for (const bool perspective : {true, false})
    {
        camera.SetProjectionType(perspective ? zlCamera::ProjectionType_Perspective
                                             : zlCamera::ProjectionType_Parallel);
        for (const bool cullBack : {true, false})
        {
            device.BeginFrame();
            device.SetRenderState(zlRenderState_CullMode, cullBack ? zlCullMode_Back : zlCullMode_None);
            display.Render();
            const std::vector<uint32_t> picture = gxTest::Read(left, top, c_width, c_height);
            device.EndFrame();
            const litCube::Comparison result = Compare(picture, perspective, cullBack);
            const std::string where = std::string(what) + (perspective ? " perspective" : " parallel") +
                                      (cullBack ? " culled" : " both sides");
            EXPECT_GT(result.covered, c_width * c_height / 8) << where;
            // Coverage and shade may differ only along edges, where a pixel centre lies within rounding of one.
            EXPECT_LE(result.disagreeing, result.covered / 20) << where;
            EXPECT_LE(result.wrongShade, result.covered / 50) << where;
            const litCube::Comparison crossed = Compare(picture, perspective, !cullBack);
            EXPECT_GT(crossed.disagreeing + crossed.wrongShade, result.covered / 10) << where;
        }
    }
    device.SetRenderState(zlRenderState_CullMode, zlCullMode_None);
}
}  // namespace

TEST(GameCubeLitCubeScene, FromATextSceneFileThroughADisplayMatchesARayCaster)
{
    zlPerformanceManager::Startup();  // its switches let a display draw
    const platform::Options saved = platform::GetOptions();
    for (const uint32_t format : {VITvFormat_Ntsc, VITvFormat_Pal})
    {
        platform::Options options = saved;
        options.tvFormat = format;
        platform::SetOptions(options);
        nuxStartupPlatformEnvironment();
        __DEMOInitRenderMode(nullptr);
        WhiteTextureDisc disc;
        const GameCubeDeviceScope device;
        const CubeSceneFactoryScope factory;
        const std::string text = SceneText();
        disc.disc.Write("Scenes/cube.ztxt", text);
        std::unique_ptr<zlSceneNode> root(zlSceneManager::LoadSceneNode("Scenes/cube", zlSceneFileFormat_Text));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(WriteText(*root), text) << "the file is not as the engine writes it";
        auto* camera = dynamic_cast<zlCamera*>(root->FindNode("eye"));
        auto* mesh = dynamic_cast<zlMeshSurface*>(root->FindNode("box"));
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(mesh, nullptr);
        camera->SetParallelFrustumWidth(c_parallelWidth);
        const zlColor grey(1.0f, c_lightLevel, c_lightLevel, c_lightLevel);
        dynamic_cast<zlScene&>(*root).GetEnvironment()->GetLighting()->SetLightState(c_lightDirection, grey,
                                                                                     c_ambientFactor, 0.5f);
        zlSceneDisplay display;
        display.SetCamera(camera);
        const std::string tv = format == VITvFormat_Ntsc ? "NTSC" : "PAL";
        DrawAndCompare(*device, display, *camera, (tv + " as read").c_str());
        zlSceneOptimiserInfo compile(zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks);
        mesh->Optimise(compile);
        DrawAndCompare(*device, display, *camera, (tv + " compiled").c_str());
        {
            // Once drawn, a frame of the compiled scene through the display and the console's device allocates
            // nothing.
            zlViewport viewport;
            viewport.SetScreenRect({0.0f, 0.0f, static_cast<float>(c_width), static_cast<float>(c_height)});
            display.SetViewport(&viewport);
            const AllocationCounter counter;
            for (int frame = 0; frame < 3; ++frame)
            {
                device->BeginFrame();
                display.Render();
                device->EndFrame();
            }
            EXPECT_EQ(AllocationCounter::Count(), 0) << tv;
            display.SetViewport(nullptr);
        }
        root.reset();
        zlSceneManager::Shutdown();
    }
    platform::SetOptions(saved);
    __DEMOInitRenderMode(nullptr);
}
