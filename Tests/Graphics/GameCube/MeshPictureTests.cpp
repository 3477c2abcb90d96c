#include "GameCubeDeviceScope.h"
#include "ML_Matrix4x4.h"
#include "ZL_DeviceLight.h"
#include "ZL_FaceSet.h"
#include "ZL_GenTriStrip.h"
#include "ZL_Material.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_VertexIteratorGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace
{
using Indices = std::vector<unsigned short>;

constexpr int c_width = 64;
constexpr int c_height = 48;
constexpr int c_shadeRounding = 1;
constexpr int c_side = 20;  ///< vertices along each side of the grid: indices 0 to 399

/// A lit grid over most of the view, each vertex's normal leaning away from the middle, so that shade varies.
zlVertexSet* MakeGrid()
{
    const uint32_t attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(c_side * c_side, attributes);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    for (int row = 0; row < c_side; ++row)
    {
        for (int column = 0; column < c_side; ++column)
        {
            const float half = 0.5f * (c_side - 1);
            const float x = (static_cast<float>(column) - half) / half * 1.8f;
            const float y = (static_cast<float>(row) - half) / half * 1.3f;
            mlVector3D normal(0.4f * x, 0.4f * y, -1.0f);
            normal.Normalise();
            group.m_position[row * c_side + column] = mlVector3D(x, y, 0.1f * x * y);
            group.m_normal[row * c_side + column] = normal;
        }
    }
    set->Unlock();
    return set;
}

/// The grid as a mesh of three elements: a list of rows 0 to 5, a strip set of rows 6 to 11 (red) and a list of
/// the rest, so that the last two reach indices on both sides of 255.
std::unique_ptr<zlMeshSurface> GridMesh()
{
    Indices parts[3];
    for (int row = 0; row + 1 < c_side; ++row)
    {
        for (int column = 0; column + 1 < c_side; ++column)
        {
            const auto at = [](int r, int c) { return static_cast<unsigned short>(r * c_side + c); };
            Indices& target = parts[row < 6 ? 0 : row < 12 ? 1 : 2];
            target.insert(target.end(), {at(row, column), at(row + 1, column), at(row, column + 1), at(row, column + 1),
                                         at(row + 1, column), at(row + 1, column + 1)});
        }
    }
    zlFaceSet strips(zlFaceSet::PrimitiveType_TriangleStrip);
    strips.Add(zlFaceSet::PrimitiveType_TriangleList, parts[1].data(), static_cast<int>(parts[1].size()), false);
    zlMaterial red;
    red.diffuseGreen = 0.0f;
    red.diffuseBlue = 0.0f;
    auto mesh =
        std::make_unique<zlMeshSurface>(MakeGrid(), new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList,
                                                                  parts[0].data(), static_cast<int>(parts[0].size())));
    mesh->CreateElement(new zlFaceSet(strips), red, nullptr);
    mesh->CreateElement(
        new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, parts[2].data(), static_cast<int>(parts[2].size())),
        zlMaterialDefault, nullptr);
    return mesh;
}

/// Every element's faces made into strips.
void Strip(zlMeshSurface& mesh)
{
    for (int index = 0; index < mesh.GetElementCount(); ++index)
    {
        zlMeshElement& element = mesh.GetElement(index);
        zlFaceSet::PrimitiveType type = element.GetFaceSet()->GetPrimitiveType();
        int count = element.GetFaceSet()->GetIndexCount();
        std::unique_ptr<unsigned short[]> strips(
            GenTriStrip_Optimise(&type, &count, element.GetFaceSet()->GetIndexArray(), true, index == 1, nullptr));
        ASSERT_EQ(type, zlFaceSet::PrimitiveType_TriangleStrip);
        delete element.SetFaceSet(new zlFaceSet(type, strips.get(), count));
    }
}

void Compile(zlMeshSurface& mesh)
{
    zlSceneOptimiserInfo info(zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks |
                              zlMeshOptimise_DropFaceSets | zlMeshOptimise_DropVertexSet);
    mesh.Optimise(info);
    ASSERT_EQ(mesh.GetVertexSet(), nullptr);
}

/// The mesh drawn lit, 5 units in front of the camera in a parallel view 4 units wide, both faces kept.
std::vector<uint32_t> Draw(zlRenderDevice_GameCube& device, zlMeshSurface& mesh)
{
    device.BeginFrame();
    zlDeviceViewport viewport;
    viewport.width = c_width;
    viewport.height = c_height;
    viewport.maxDepth = 1.0f;
    device.SetViewport(viewport);
    const float near = 1.0f;
    const float far = 10.0f;
    const float aspect = static_cast<float>(c_width) / static_cast<float>(c_height);
    const mlMatrix4x4 parallel({0.5f, 0, 0, 0}, {0, 0.5f * aspect, 0, 0}, {0, 0, 1.0f / (far - near), 0},
                               {0, 0, -near / (far - near), 1});
    device.SetTransform(zlRenderTransform_Projection, parallel);
    device.SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 5, 1}));
    device.SetRenderState(zlRenderState_AmbientColor, static_cast<int>(0xFF202020));
    device.SetRenderState(zlRenderState_CullMode, zlCullMode_None);
    zlDeviceLight light;
    light.type = zlDeviceLight_Directional;
    light.direction = {0.0f, 0.0f, 1.0f};
    light.color = zlColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.SetLight(0, light);
    device.SetLightEnabled(0, true);
    device.SetTexture(0, nullptr);
    mesh.Render();
    std::vector<uint32_t> pixels = gxTest::Read(0, 0, c_width, c_height);
    device.EndFrame();
    device.SetLightEnabled(0, false);
    return pixels;
}

/// How far one picture is from another: pixels covered by one only, and the largest difference of a channel
/// where both cover. Gouraud shading rounds by the order of a triangle's corners, which strips may turn.
struct Difference
{
    Difference() = default;
    Difference(const std::vector<uint32_t>& picture, const std::vector<uint32_t>& expected)
    {
        for (size_t index = 0; index < picture.size(); ++index)
        {
            const bool drawn = (picture[index] >> 8) != 0;
            if (drawn != ((expected[index] >> 8) != 0))
            {
                ++coverage;
                continue;
            }
            for (const int shift : {8, 16, 24})
            {
                const int channel = static_cast<int>(picture[index] >> shift & 0xFF);
                const int wanted = static_cast<int>(expected[index] >> shift & 0xFF);
                shade = std::max(shade, std::abs(channel - wanted) > c_shadeRounding ? std::abs(channel - wanted) : 0);
            }
        }
    }
    bool operator==(const Difference&) const = default;

    int coverage = 0;
    int shade = 0;  ///< 0 while within the rounding
};

std::ostream& operator<<(std::ostream& stream, const Difference& difference)
{
    return stream << difference.coverage << " pixels of coverage, shade off by " << difference.shade;
}

}  // namespace

using GameCubeMeshPicture = GameCubeTest;

TEST_F(GameCubeMeshPicture, DirectCompiledAndStrippedMeshesDrawTheSamePixels)
{
    auto mesh = GridMesh();
    const std::vector<uint32_t> direct = Draw(*m_device, *mesh);
    // The picture is worth comparing: the grid covers most of it, the red element shows, and shade varies.
    int covered = 0;
    int red = 0;
    std::set<uint32_t> shades;
    for (const uint32_t pixel : direct)
    {
        covered += (pixel >> 8) != 0 ? 1 : 0;
        red += (pixel >> 24) != 0 && (pixel >> 8 & 0xFFFF) == 0 ? 1 : 0;
        shades.insert(pixel);
    }
    EXPECT_GT(covered, c_width * c_height / 2);
    EXPECT_GT(red, c_width * c_height / 8);
    EXPECT_GT(shades.size(), 10u);

    auto stripped = GridMesh();
    Strip(*stripped);
    EXPECT_EQ(Difference(Draw(*m_device, *stripped), direct), Difference{}) << "stripped";

    Compile(*mesh);
    EXPECT_EQ(Difference(Draw(*m_device, *mesh), direct), Difference{}) << "compiled";
    Compile(*stripped);
    EXPECT_EQ(Difference(Draw(*m_device, *stripped), direct), Difference{}) << "stripped and compiled";
}
