#include "GameCubeDeviceScope.h"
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

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{

constexpr int c_width = 64;
constexpr int c_height = 48;
constexpr float c_near = 1.0f;
constexpr float c_far = 20.0f;
constexpr float c_fieldOfView = 0.8f;
constexpr float c_parallelWidth = 4.0f;
constexpr int c_ambient = 0x30;
constexpr int c_shadeTolerance = 3;
const mlVector3D c_cubeCentre{0.2f, -0.1f, 5.0f};

/// A cube of side 2 about its centre, each face with its own normal, wound so that back faces are culled.
zlVertexSet* MakeCube(zlRenderDeviceBase& device, zlFaceSet*& faces)
{
    const uint32_t attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    zlVertexSet* set = device.CreateVertexSet(24, attributes);
    set->AddReference();
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    set->LockPosition(zlVertexSet::AccessMode_Write, 0, 23, positions);
    set->LockNormal(zlVertexSet::AccessMode_Write, 0, 23, normals);
    const mlVector3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float cornerU[4] = {-1, 1, 1, -1};
    const float cornerV[4] = {-1, -1, 1, 1};
    std::vector<unsigned short> indices;
    for (int face = 0; face < 6; ++face)
    {
        const float sign = face % 2 == 0 ? 1.0f : -1.0f;
        const mlVector3D normal = axes[face / 2] * sign;
        const mlVector3D u = axes[(face / 2 + 1) % 3];
        const mlVector3D v = axes[(face / 2 + 2) % 3] * sign;
        for (int corner = 0; corner < 4; ++corner)
        {
            positions[4 * face + corner] = normal + u * cornerU[corner] + v * cornerV[corner];
            normals[4 * face + corner] = normal;
        }
        const auto first = static_cast<unsigned short>(4 * face);
        for (const int offset : {0, 1, 2, 0, 2, 3})
        {
            indices.push_back(static_cast<unsigned short>(first + offset));
        }
    }
    set->Unlock();
    faces = new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, indices.data(), static_cast<int>(indices.size()));
    return set;
}

mlMatrix3x4 CubePlacement()
{
    mlMatrix3x4 placement;
    mlVector3D axis(0.4f, 1.0f, 0.3f);
    axis.Normalise();
    placement.SetRotation(mlQuaternion(axis, 0.7f));
    placement.SetTranslation(c_cubeCentre);
    return placement;
}

/// The shade the ray through the centre of pixel (x, y) meets, or none: an independent ray caster.
std::optional<int> CastRay(int x, int y, bool perspective, const mlMatrix3x4& placement, const mlVector3D& toLight)
{
    const float aspect = static_cast<float>(c_width) / static_cast<float>(c_height);
    const float ndcX = (static_cast<float>(x) + 0.5f) / c_width * 2.0f - 1.0f;
    const float ndcY = 1.0f - (static_cast<float>(y) + 0.5f) / c_height * 2.0f;
    mlVector3D origin{0.0f, 0.0f, 0.0f};
    mlVector3D direction{0.0f, 0.0f, 1.0f};
    if (perspective)
    {
        const float tanHalf = std::tan(0.5f * c_fieldOfView);
        direction = {ndcX * tanHalf, ndcY * tanHalf * aspect, 1.0f};
    }
    else
    {
        origin = {ndcX * c_parallelWidth / 2.0f, ndcY * c_parallelWidth / 2.0f * aspect, 0.0f};
    }
    // Into the cube's frame, where it is the box from -1 to 1.
    const mlVector3D o = placement.TransformPointByTranspose(origin);
    const mlVector3D d = placement.TransformVectorByTranspose(direction);
    const float oc[3] = {o.x, o.y, o.z};
    const float dc[3] = {d.x, d.y, d.z};
    float enter = -1e30f;
    float leave = 1e30f;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (dc[axis] == 0.0f)
        {
            if (std::fabs(oc[axis]) > 1.0f)
            {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-1.0f - oc[axis]) / dc[axis];
        float t1 = (1.0f - oc[axis]) / dc[axis];
        float sign = -1.0f;
        if (t0 > t1)
        {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter)
        {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
    }
    if (enter > leave || enterAxis < 0)
    {
        return std::nullopt;
    }
    const mlVector3D normal = placement.row[enterAxis] * enterSign;
    const float diffuse = std::max(0.0f, normal * toLight);
    return std::min(255, c_ambient + static_cast<int>(255.0f * diffuse));
}

struct Comparison
{
    int disagreeing = 0;  ///< pixels covered by one and not the other
    int covered = 0;
    int wrongShade = 0;  ///< pixels both cover, shaded more than the tolerance apart
};

Comparison DrawAndCompare(zlRenderDevice_GameCube& device, bool perspective, bool cullBack)
{
    zlFaceSet* faces = nullptr;
    zlVertexSet* set = MakeCube(device, faces);
    zlGeometrySet* cube = device.CreateGeometrySet(*set, *faces, zlGeometrySetInfo{});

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
    device.SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    const mlMatrix3x4 placement = CubePlacement();
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4(placement));
    zlDeviceLight light;
    light.direction = {0.3f, -0.5f, 1.0f};
    light.direction.Normalise();
    light.color = zlColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.SetLight(0, light);
    device.SetLightEnabled(0, true);
    device.SetRenderState(zlRenderState_AmbientColor, static_cast<int>(0xFF000000 | c_ambient * 0x010101));
    device.SetRenderState(zlRenderState_CullMode, cullBack ? zlCullMode_Back : zlCullMode_None);
    device.SetMaterial(zlMaterial{});
    device.SetTexture(0, nullptr);
    device.RenderGeometrySet(*cube, nullptr);

    const std::vector<uint32_t> pixels = gxTest::Read(0, 0, c_width, c_height);
    Comparison result;
    const mlVector3D toLight = light.direction * -1.0f;
    for (int y = 0; y < c_height; ++y)
    {
        for (int x = 0; x < c_width; ++x)
        {
            const uint32_t pixel = pixels[size_t(y) * c_width + size_t(x)];
            const int shade = static_cast<int>(pixel >> 24);
            const bool drawn = (pixel >> 8) != 0;
            const std::optional<int> expected = CastRay(x, y, perspective, placement, toLight);
            result.covered += expected ? 1 : 0;
            if (drawn != expected.has_value())
            {
                ++result.disagreeing;
            }
            else if (expected)
            {
                result.wrongShade += std::abs(shade - *expected) > c_shadeTolerance ? 1 : 0;
            }
        }
    }
    device.EndFrame();
    device.SetLightEnabled(0, false);
    device.SetRenderState(zlRenderState_CullMode, zlCullMode_None);
    cube->Release();
    set->Release();
    delete faces;
    return result;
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
        nuxStartupPlatformEnvironment();
        __DEMOInitRenderMode(nullptr);
        const WhiteTextureDisc disc;
        const GameCubeDeviceScope device;
        for (const bool perspective : {true, false})
        {
            for (const bool cullBack : {true, false})
            {
                const Comparison result = DrawAndCompare(*device, perspective, cullBack);
                const char* what = perspective ? "perspective" : "parallel";
                // Coverage and shade may differ only along edges, where a pixel centre lies within rounding of one.
                EXPECT_GT(result.covered, c_width * c_height / 8) << what;
                EXPECT_LE(result.disagreeing, result.covered / 20) << what << " cull " << cullBack << " tv " << format;
                EXPECT_LE(result.wrongShade, result.covered / 50) << what << " cull " << cullBack << " tv " << format;
            }
        }
    }
    platform::SetOptions(saved);
    __DEMOInitRenderMode(nullptr);
}
