/*
 * Draws a cube with one side open straight through the device and checks the picture, pixel by
 * pixel, against a ray caster. Draw sets the device state, submits the geometry and reads the
 * pixels back. Compare rebuilds the same cube, light and projection as numbers and casts one
 * PixelRay for each pixel. Both sides take the cube from CubePlacement and OpenFace and share the
 * constants below, so a change to one reaches both. The test repeats this for two television
 * formats, both projections and culling on and off.
 */
#include "GameCubeDeviceScope.h"
#include "LitCube.h"
#include "ML_Matrix4x4.h"
#include "ML_Quaternion.h"
#include "PlatformOptions.h"
#include "VI.h"
#include "ZL_DeviceLight.h"
#include "ZL_FaceSet.h"
#include "ZL_GeometrySet.h"
#include "ZL_Material.h"
#include "ZL_MatrixUtil.h"
#include "ZL_VertexSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace
{

constexpr int c_width = 64;
constexpr int c_height = 48;
constexpr float c_near = 1.0f;
constexpr float c_far = 20.0f;
// In radians, as PixelRay hands half of it straight to std::tan. tan(0.4) is about 0.42, so at the
// cube's depth of 5 the view reaches about 2.1 to each side, close to the parallel view's 2.
constexpr float c_fieldOfView = 0.8f;
constexpr float c_parallelWidth = 4.0f;
// A channel level from 0 to 255: Draw repeats it in red, green and blue, Compare uses it as it is.
constexpr int c_ambient = 0x30;
constexpr int c_shadeTolerance = 3;
const mlVector3D c_cubeCentre{0.2f, -0.1f, 5.0f};

mlTransform CubePlacement()
{
    // This axis is about 1.12 long; an axis and angle make a pure rotation only from a unit axis.
    mlVector3D axis(0.4f, 1.0f, 0.3f);
    axis.Normalise();
    return mlTransform(mlQuaternion(axis, 0.7f), c_cubeCentre, 1.0f);
}

// The same placement in the form the device takes. The scale of 1 is not carried over, so another
// scale in CubePlacement would have to be added here too.
mlMatrix3x4 PlacementMatrix()
{
    mlMatrix3x4 placement;
    placement.SetRotation(CubePlacement().GetRotation());
    placement.SetTranslation(c_cubeCentre);
    return placement;
}

/// The ray through the centre of pixel (x, y) in the device's view space (x right, y up, looking down +z), for
/// the projections made with the aspect width over height.
void PixelRay(int x, int y, bool perspective, frameModel::Point& origin, frameModel::Point& direction)
{
    const double aspect = static_cast<double>(c_width) / c_height;
    const double ndcX = (x + 0.5) / c_width * 2.0 - 1.0;
    // Rows count downwards while y points up, hence the flip: row 0 gives about 0.979 and row 47
    // about -0.979.
    const double ndcY = 1.0 - (y + 0.5) / c_height * 2.0;
    origin = {0.0, 0.0, 0.0};
    direction = {0.0, 0.0, 1.0};
    if (perspective)
    {
        const double tanHalf = std::tan(0.5 * c_fieldOfView);
        // With z left at 1, the distance along the ray counts in units of view depth. The aspect
        // of 4/3 widens the vertical reach, to about 0.56 against 0.42 across.
        direction = {ndcX * tanHalf, ndcY * tanHalf * aspect, 1.0};
    }
    else
    {
        // Parallel rays share one direction and differ in origin, up to 2 units sideways and about
        // 2.67 up or down.
        origin = {ndcX * c_parallelWidth / 2.0, ndcY * c_parallelWidth / 2.0 * aspect, 0.0};
    }
}

// The way the light travels, not of unit length; Draw and Compare each normalise it.
const mlVector3D c_lightDirection{0.3f, -0.5f, 1.0f};

int OpenFace()
{
    // The camera looks down +z, so the way back to it is -z.
    return litCube::FaceTowards(frameModel::Of(CubePlacement()), {0.0, 0.0, -1.0});
}

/// The cube, open on the side facing the camera, drawn straight through the device.
std::vector<uint32_t> Draw(zlRenderDevice_GameCube& device, bool perspective, bool cullBack)
{
    const int openFace = OpenFace();
    // The deleter gives back the reference added below when Draw returns, after the geometry set
    // has been released.
    std::unique_ptr<zlVertexSet, void (*)(zlVertexSet*)> set(litCube::MakeVertexSet(device),
                                                             [](zlVertexSet* s) { s->Release(); });
    set->AddReference();  // the test's own, beside the device's
    const std::vector<unsigned short> indices = litCube::MakeIndices(openFace, litCube::Turn_Anticlockwise);
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleList, indices.data(), static_cast<int>(indices.size()));
    zlGeometrySet* cube = device.CreateGeometrySet(*set, faces, zlGeometrySetInfo{});

    device.BeginFrame();
    zlDeviceViewport viewport;
    viewport.width = c_width;
    viewport.height = c_height;
    viewport.maxDepth = 1.0f;
    device.SetViewport(viewport);
    mlMatrix4x4 projection;
    const float aspect = static_cast<float>(c_width) / static_cast<float>(c_height);
    if (perspective)
    {
        zlMatrixUtil::SetProjectionMatrixPerspective(projection, c_near, c_far, aspect, c_fieldOfView);
    }
    else
    {
        zlMatrixUtil::SetProjectionMatrixParallel(projection, c_near, c_far, aspect, c_parallelWidth);
    }
    device.SetTransform(zlRenderTransform_Projection, projection);
    // With no view transform, the cube's placement is already in the view space PixelRay works in.
    device.SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4(PlacementMatrix()));
    zlDeviceLight light;
    light.direction = c_lightDirection;
    light.direction.Normalise();
    light.color = zlColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.SetLight(0, light);
    device.SetLightEnabled(0, true);
    // Opaque alpha over the level in each channel: 0x30 * 0x010101 is 0x303030, giving 0xFF303030.
    device.SetRenderState(zlRenderState_AmbientColor, static_cast<int>(0xFF000000 | c_ambient * 0x010101));
    device.SetRenderState(zlRenderState_CullMode, cullBack ? zlCullMode_Back : zlCullMode_None);
    device.SetMaterial(zlMaterial{});
    device.SetTexture(0, nullptr);
    device.RenderGeometrySet(*cube, nullptr);
    const std::vector<uint32_t> pixels = gxTest::Read(0, 0, c_width, c_height);
    device.EndFrame();
    // The device serves several draws in a row, so the light and the culling are put back.
    device.SetLightEnabled(0, false);
    device.SetRenderState(zlRenderState_CullMode, zlCullMode_None);
    cube->Release();
    return pixels;
}

litCube::Comparison Compare(const std::vector<uint32_t>& pixels, bool perspective, bool cullBack)
{
    const frameModel::Affine placement = frameModel::Of(CubePlacement());
    const int openFace = OpenFace();
    litCube::Shading shading;
    const frameModel::Point lightDirection = frameModel::Of(c_lightDirection);
    const double length = std::sqrt(lightDirection.x * lightDirection.x + lightDirection.y * lightDirection.y +
                                    lightDirection.z * lightDirection.z);
    // The caster wants the direction towards the light, so the travel direction is negated as well
    // as normalised.
    shading.toLight = {-lightDirection.x / length, -lightDirection.y / length, -lightDirection.z / length};
    shading.ambient = c_ambient;
    shading.light = 255;
    // cullBack here is the caster's own setting and need not be the one the picture was drawn
    // with.
    return litCube::Compare(pixels, c_width, c_height, c_shadeTolerance, [&](int x, int y) {
        frameModel::Point origin;
        frameModel::Point direction;
        PixelRay(x, y, perspective, origin, direction);
        return litCube::Cast(origin, direction, placement, openFace, cullBack, shading);
    });
}

}  // namespace

TEST(GameCubeLitCube, MatchesARayCasterInBothProjectionsOnEveryTelevision)
{
    const platform::Options saved = platform::GetOptions();
    for (const uint32_t format : {VITvFormat_Ntsc, VITvFormat_Pal})
    {
        platform::Options options = saved;
        options.tvFormat = format;
        platform::SetOptions(options);
        // The format goes into the options before the platform and render mode start, and the
        // device is made after them.
        nuxStartupPlatformEnvironment();
        __DEMOInitRenderMode(nullptr);
        const WhiteTextureDisc disc;
        const GameCubeDeviceScope device;
        for (const bool perspective : {true, false})
        {
            for (const bool cullBack : {true, false})
            {
                const std::vector<uint32_t> picture = Draw(*device, perspective, cullBack);
                const litCube::Comparison result = Compare(picture, perspective, cullBack);
                const char* what = perspective ? "perspective" : "parallel";
                // Coverage and shade may differ only along edges, where a pixel centre lies within rounding of one.
                EXPECT_GT(result.covered, c_width * c_height / 16) << what;
                // Integer division sets the limits: with 400 covered pixels, 20 may disagree and 8
                // may be wrongly shaded.
                EXPECT_LE(result.disagreeing, result.covered / 20) << what << " cull " << cullBack << " tv " << format;
                EXPECT_LE(result.wrongShade, result.covered / 50) << what << " cull " << cullBack << " tv " << format;
                // Through the open side, culling makes a difference that the comparison sees.
                const litCube::Comparison crossed = Compare(picture, perspective, !cullBack);
                // For the same 400 pixels, more than 40 must differ under the opposite culling,
                // well beyond what a match is allowed.
                EXPECT_GT(crossed.disagreeing + crossed.wrongShade, result.covered / 10) << what;
            }
        }
    }
    // A failed EXPECT does not leave the test, so the saved options come back then too, before the
    // render mode is set up again.
    platform::SetOptions(saved);
    __DEMOInitRenderMode(nullptr);
}
