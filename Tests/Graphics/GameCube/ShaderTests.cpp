#include "GameCubeDeviceScope.h"
#include "ML_Matrix4x4.h"
#include "ZL_DeviceLight.h"
#include "ZL_FaceSet.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_GeometrySet.h"
#include "ZL_Material.h"
#include "ZL_Shader_GameCube.h"
#include "ZL_TextureNative_GameCube.h"
#include "ZL_VertexIteratorGroup.h"
#include "ZL_VertexSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The shaders that no vertex format selects, drawn in pixels: the texture transform, the attenuation map and the
// spherical reflection, each in a block before the display-list shader, as games build them.

namespace
{

/// A texture whose left half is `left` and right half `right` (0xRRGGBBAA texels).
std::vector<uint8_t> SplitTextureFile(uint32_t left, uint32_t right)
{
    constexpr int size = 8;
    auTextureImage image;
    image.width = size;
    image.height = size;
    image.format = GX_TF_RGBA8;
    for (int texel = 0; texel < size * size; ++texel)
    {
        image.texels.push_back(texel % size < size / 2 ? left : right);
    }
    auTextureFile file;
    std::string error;
    EXPECT_TRUE(file.Add(image, &error)) << error;
    return file.Bytes();
}

/// A square of side 2 facing the camera, its texture running from u = 0 on the left to 1 on the right; `tilt`
/// leans its normals to the right.
struct Square
{
    Square(zlRenderDeviceBase& device, float tiltX)
        : set(device.CreateVertexSet(4, zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal |
                                            zlVertexSet::Attribute_TextureCoords)),
          faces(zlFaceSet::PrimitiveType_TriangleList, c_triangles, 6)
    {
        set->AddReference();
        {
            zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int vertex = 0; vertex < 4; ++vertex)
            {
                group.m_position[vertex] = {corners[vertex][0], corners[vertex][1], 0.0f};
                group.m_normal[vertex] = {tiltX, 0.0f, -1.0f};
                group.m_normal[vertex].Normalise();
                group.m_textureCoords[vertex][0] = {0.5f * (corners[vertex][0] + 1.0f),
                                                    0.5f * (1.0f - corners[vertex][1])};
            }
        }
        set->Unlock();
        geometry = device.CreateGeometrySet(*set, faces, zlGeometrySetInfo{});
    }
    ~Square()
    {
        geometry->Release();
        set->Release();
    }
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;

    static constexpr unsigned short c_triangles[6] = {0, 2, 1, 0, 3, 2};
    zlVertexSet* set;
    zlFaceSet faces;
    zlGeometrySet* geometry = nullptr;
};

/// The camera at the origin looking down +z, a parallel view 4 units wide; the model 5 units in front, moved
/// `x` to the side.
void LookAt(zlRenderDeviceBase& device, float x)
{
    const float near = 1.0f;
    const float far = 10.0f;
    const float aspect = static_cast<float>(rmode->fbWidth) / static_cast<float>(rmode->efbHeight);
    device.SetTransform(zlRenderTransform_Projection,
                        mlMatrix4x4({0.5f, 0, 0, 0}, {0, 0.5f * aspect, 0, 0}, {0, 0, 1.0f / (far - near), 0},
                                    {0, 0, -near / (far - near), 1}));
    device.SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, 5, 1}));
}

/// The pixel at `x` units across the view (-2 to 2), on its middle row.
uint32_t PixelAt(float x)
{
    const float column = (x / 4.0f + 0.5f) * static_cast<float>(rmode->fbWidth);
    return gxTest::ReadPixel(static_cast<int>(column), rmode->efbHeight / 2);
}

unsigned Block(zlRenderDeviceBase& device, std::initializer_list<zlShader*> shaders)
{
    int slot = 0;
    for (zlShader* shader : shaders)
    {
        device.SetShader(slot++, shader);
    }
    device.SetShader(slot, nullptr);
    return device.GetShaderBlock();
}

class GameCubeShader : public GameCubeTest
{
protected:
    GameCubeShader()
    {
        m_device->SetMaterial(zlMaterialDefault);
        m_device->SetRenderState(zlRenderState_AmbientColor, static_cast<int>(0xFFFFFFFF));
    }
    ~GameCubeShader() override
    {
        m_device->SetTexture(0, nullptr);
        g_textureTransform = mlMatrix3x4Identity;
        for (int light = 0; light < GCNDeviceState::c_lightCount; ++light)
        {
            m_device->SetLightEnabled(light, false);
        }
    }
};

}  // namespace

TEST_F(GameCubeShader, TheTextureTransformHoldsForEveryElementOfAMesh)
{
    m_disc.disc.Write("redblue.tpl", SplitTextureFile(0xFF0000FF, 0x0000FFFF));
    m_disc.disc.Write("greenyellow.tpl", SplitTextureFile(0x00FF00FF, 0xFFFF00FF));
    zlTextureNative_GameCube redBlue("redblue", "redblue");
    zlTextureNative_GameCube greenYellow("greenyellow", "greenyellow");
    const Square first(*m_device, 0.0f);
    const Square second(*m_device, 0.0f);
    const unsigned block = Block(*m_device, {g_textureTransformShader, g_PTShader, g_defaultDisplayListShader});
    first.geometry->SetShaderBlock(block);
    second.geometry->SetShaderBlock(block);

    // u becomes 0.5 + u / 2: every element shows its texture's right half only.
    g_textureTransform = mlMatrix3x4({0.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0, 0});
    g_transformStateSource_texture.MarkChanged();
    m_device->BeginFrame();
    m_device->SetTexture(0, &redBlue);
    LookAt(*m_device, -1.0f);
    m_device->RenderGeometrySet(*first.geometry, nullptr);
    m_device->SetTexture(0, &greenYellow);
    LookAt(*m_device, 1.0f);
    m_device->RenderGeometrySet(*second.geometry, nullptr);
    EXPECT_EQ(PixelAt(-1.5f), gxTest::Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(0.5f), gxTest::Rgb(255, 255, 0)) << "the second element lost the transform";
    m_device->EndFrame();
}

TEST_F(GameCubeShader, ASecondSetOfTheSameBlockKeepsTheStagesOfTheFirst)
{
    m_disc.disc.Write("redblue.tpl", SplitTextureFile(0xFF0000FF, 0x0000FFFF));
    zlTextureNative_GameCube redBlue("redblue", "redblue");
    const Square square(*m_device, 0.0f);
    square.geometry->SetShaderBlock(Block(*m_device, {g_PTShader, g_defaultDisplayListShader}));
    m_device->BeginFrame();
    m_device->SetTexture(0, &redBlue);
    // Only the model changes between the two: the display-list shader alone runs for the second.
    for (const float x : {-1.0f, 1.0f})
    {
        LookAt(*m_device, x);
        m_device->RenderGeometrySet(*square.geometry, nullptr);
    }
    for (const float x : {-1.0f, 1.0f})
    {
        EXPECT_EQ(PixelAt(x - 0.8f), gxTest::Rgb(255, 0, 0)) << x;
        EXPECT_EQ(PixelAt(x + 0.8f), gxTest::Rgb(0, 0, 255)) << x;
    }
    m_device->EndFrame();
}

TEST_F(GameCubeShader, SphericalReflectionLooksTheTextureUpByTheNormal)
{
    m_disc.disc.Write("redblue.tpl", SplitTextureFile(0xFF0000FF, 0x0000FFFF));
    zlTextureNative_GameCube redBlue("redblue", "redblue");
    // Normals leaning left and right reflect into the two halves of the texture, whatever the coordinates.
    const Square left(*m_device, -0.5f);
    const Square right(*m_device, 0.5f);
    left.geometry->SetShaderBlock(g_SphericalReflectionShaderBlock);
    right.geometry->SetShaderBlock(g_SphericalReflectionShaderBlock);
    m_device->BeginFrame();
    m_device->SetTexture(0, &redBlue);
    LookAt(*m_device, -1.0f);
    m_device->RenderGeometrySet(*left.geometry, nullptr);
    LookAt(*m_device, 1.0f);
    m_device->RenderGeometrySet(*right.geometry, nullptr);
    const uint32_t leftColour = PixelAt(-1.0f);
    const uint32_t rightColour = PixelAt(1.0f);
    EXPECT_NE(leftColour, rightColour);
    for (const uint32_t colour : {leftColour, rightColour})
    {
        EXPECT_TRUE(colour == gxTest::Rgb(255, 0, 0) || colour == gxTest::Rgb(0, 0, 255)) << std::hex << colour;
    }
    EXPECT_EQ(PixelAt(-1.0f - 0.8f), leftColour) << "one colour across a flat square";
    m_device->EndFrame();
}

namespace
{
/// A disc with the attenuation map as well, a plain grey, so that the device finds it when it starts.
struct AttenuationDisc
{
    AttenuationDisc() { disc.disc.Write("MULTIPLICATIVEATTENUATIONMAPPASSTWO.tpl", PlainTextureFile(0x808080FF)); }
    WhiteTextureDisc disc;
};

/// Draws a square through the attenuation-map block with the first `lights` lights on, each a faint point light
/// just in front of the square's middle, and gives back the middle pixel. The square is a dark grey material
/// under the white texture; each light adds the grey map times its colour in a stage of its own.
uint32_t DrawAttenuated(zlRenderDevice_GameCube& device, int lights)
{
    const Square square(device, 0.0f);
    square.geometry->SetShaderBlock(g_AttenuationMapShaderBlock);
    device.BeginFrame();
    device.SetTexture(0, nullptr);
    zlMaterial dark = zlMaterialDefault;
    dark.diffuseRed = dark.diffuseGreen = dark.diffuseBlue = 0.25f;
    device.SetMaterial(dark);
    LookAt(device, 0.0f);
    for (int light = 0; light < GCNDeviceState::c_lightCount; ++light)
    {
        zlDeviceLight point;
        point.type = zlDeviceLight_Point;
        point.position = {0.0f, 0.0f, 4.5f};
        point.direction = {0.0f, 0.0f, 1.0f};
        point.color = zlColor(1.0f, 0.04f, 0.04f, 0.04f);
        point.range = 4.0f;
        device.SetLight(light, point);
        device.SetLightEnabled(light, light < lights);
    }
    device.RenderGeometrySet(*square.geometry, nullptr);
    const uint32_t middle = PixelAt(0.0f);
    device.EndFrame();
    for (int light = 0; light < GCNDeviceState::c_lightCount; ++light)
    {
        device.SetLightEnabled(light, false);
    }
    return middle;
}
}  // namespace

TEST(GameCubeAttenuationMap, EachLightAddsTheMapAndOnlySevenFindAStage)
{
    const AttenuationDisc disc;
    const GameCubeDeviceScope device;
    // Channel 1 sums every light of the mask, and each light's stage adds the map times that sum: n lights add
    // about n x n parts, and eight add 7 x 8, as the eighth light has no stage left.
    const int none = static_cast<int>(DrawAttenuated(*device, 0) >> 24);
    const int two = static_cast<int>(DrawAttenuated(*device, 2) >> 24);
    const int seven = static_cast<int>(DrawAttenuated(*device, 7) >> 24);
    const int eight = static_cast<int>(DrawAttenuated(*device, 8) >> 24);
    EXPECT_NEAR(none, 64, 1);  // the material, lit by nothing
    const double part = (seven - none) / 49.0;
    EXPECT_GT(part, 1.0);
    EXPECT_NEAR(two - none, 4 * part, 2);
    EXPECT_NEAR(eight - none, 7 * 8 * part, 6);
    EXPECT_LT(eight, 255);
}
