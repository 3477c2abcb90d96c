#include "GameCubeDeviceScope.h"
#include "ML_Matrix4x4.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_RenderSurface.h"
#include "ZL_TextureNative_GameCube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

Rgb Channels(uint32_t rgba)
{
    return {int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
}

void ExpectNear(uint32_t rgba, Rgb expected, const char* what)
{
    const Rgb got = Channels(rgba);
    EXPECT_LE(std::abs(got.r - expected.r), 1) << what << " red " << got.r;
    EXPECT_LE(std::abs(got.g - expected.g), 1) << what << " green " << got.g;
    EXPECT_LE(std::abs(got.b - expected.b), 1) << what << " blue " << got.b;
}

zlScreenVertex Corner(float x, float y, uint32_t colour, float u = 0.0f, float v = 0.0f)
{
    zlScreenVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.color = colour;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

int Clamp(int value)
{
    return std::clamp(value, 0, 255);
}

}  // namespace

using GameCubeImmediate = GameCubeTest;

TEST_F(GameCubeImmediate, EveryPixelBlendShowsInPixels)
{
    // Source 0xC0 40 80 20 at alpha 0x40 (a quarter) over a background of 0x40 80 C0.
    const Rgb background{0x40, 0x80, 0xC0};
    const Rgb source{0x40, 0x80, 0x20};
    const int alpha = 0x40;
    const auto mix = [](int s, int sf, int d, int df) { return Clamp((s * sf + d * df + 127) / 255); };
    struct Case
    {
        int mode;
        Rgb expected;
    };
    const Case cases[] = {
        {zlPixelBlend_Opaque, source},
        {zlPixelBlend_Alpha,
         {mix(source.r, alpha, background.r, 255 - alpha), mix(source.g, alpha, background.g, 255 - alpha),
          mix(source.b, alpha, background.b, 255 - alpha)}},
        {zlPixelBlend_Multiply,
         {mix(source.r, background.r, 0, 0), mix(source.g, background.g, 0, 0), mix(source.b, background.b, 0, 0)}},
        {zlPixelBlend_Additive,
         {Clamp(source.r + background.r), Clamp(source.g + background.g), Clamp(source.b + background.b)}},
        {zlPixelBlend_AlphaTest, background},  // a quarter alpha is below the test's half
        {zlPixelBlend_AlphaAdditive,
         {mix(source.r, alpha, background.r, 255), mix(source.g, alpha, background.g, 255),
          mix(source.b, alpha, background.b, 255)}},
        {zlPixelBlend_AdditiveAlpha,
         {mix(source.r, 255, background.r, alpha), mix(source.g, 255, background.g, alpha),
          mix(source.b, 255, background.b, alpha)}},
        {zlPixelBlend_Subtract,
         {Clamp(background.r - source.r), Clamp(background.g - source.g), Clamp(background.b - source.b)}},
        {zlPixelBlend_InverseAlpha,
         {mix(source.r, 255 - alpha, background.r, alpha), mix(source.g, 255 - alpha, background.g, alpha),
          mix(source.b, 255 - alpha, background.b, alpha)}},
    };
    m_device->SetTexture(0, nullptr);
    m_device->SetRenderOption(zlRenderOption_DepthTest, false);
    for (const Case& check : cases)
    {
        m_device->BeginFrame();
        m_device->SetRenderState(zlRenderState_PixelBlend, zlPixelBlend_Opaque);
        m_device->RenderRect(Corner(0, 0, 0xFF4080C0), Corner(16, 16, 0xFF4080C0));
        m_device->SetRenderState(zlRenderState_PixelBlend, check.mode);
        m_device->RenderRect(Corner(4, 4, 0x40408020), Corner(12, 12, 0x40408020));
        ExpectNear(gxTest::ReadPixel(8, 8), check.expected, std::to_string(check.mode).c_str());
        ExpectNear(gxTest::ReadPixel(1, 1), background, "outside");
        m_device->EndFrame();
    }
    m_device->SetRenderState(zlRenderState_PixelBlend, zlPixelBlend_Opaque);
    m_device->SetRenderOption(zlRenderOption_DepthTest, true);
}

TEST_F(GameCubeImmediate, ARenderSurfaceIsDrawnAsATexture)
{
    zlRenderSurface* surface = m_device->CreateRenderSurface(16, 16, 32, zlRenderSurfaceType_Texture, nullptr);
    ASSERT_NE(surface, nullptr);
    const auto* texture = dynamic_cast<const zlTextureNative_GameCube*>(surface->GetTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetFormat(), static_cast<uint32_t>(GX_TF_RGB565));  // whatever the depth asked for
    EXPECT_TRUE(texture->HasOption(zlTexture::Option_RenderTarget));

    // Left half red, right half blue, into the surface; the copy clears the frame to black.
    m_device->BeginFrame();
    m_device->SetTexture(0, nullptr);
    m_device->RenderRect(Corner(0, 0, 0xFFFF0000), Corner(8, 16, 0xFFFF0000));
    m_device->RenderRect(Corner(8, 0, 0xFF0000FF), Corner(16, 16, 0xFF0000FF));
    surface->EndFrame();
    ExpectNear(gxTest::ReadPixel(4, 4), {0, 0, 0}, "cleared");

    // Drawn back at twice its size, mirrored left to right by its texture coordinates.
    m_device->SetTexture(0, texture);
    m_device->RenderRect(Corner(0, 0, 0xFFFFFFFF, 1, 0), Corner(32, 32, 0xFFFFFFFF, 0, 1));
    ExpectNear(gxTest::ReadPixel(4, 16), {0, 0, 255}, "left");
    ExpectNear(gxTest::ReadPixel(28, 16), {255, 0, 0}, "right");
    m_device->EndFrame();
    m_device->SetTexture(0, nullptr);
    m_device->DeleteRenderSurface(surface);
}

TEST_F(GameCubeImmediate, LinesAreNeverTexturedAndFogComesBack)
{
    m_device->SetRenderOption(zlRenderOption_Fog, true);
    m_device->SetRenderValue(zlRenderValue_FogStart, 1.0f);
    m_device->SetRenderValue(zlRenderValue_FogEnd, 100.0f);
    m_device->BeginFrame();
    EXPECT_EQ(g_GCNDeviceState.fogActive, 1);
    // A black texture on stage 0 does not darken the line.
    m_disc.disc.Write("black.tpl", PlainTextureFile(0x000000FF));
    zlTextureNative_GameCube black("black", "black");
    ASSERT_TRUE(black.IsLoaded());
    m_device->SetTexture(0, &black);
    m_device->RenderRect(Corner(0, 4, 0xFFFFFFFF), Corner(16, 8, 0xFFFFFFFF));
    ExpectNear(gxTest::ReadPixel(8, 6), {0, 0, 0}, "textured rectangle");
    m_device->RenderLine2D(Corner(0, 2.5f, 0xFF00FF00), Corner(16, 2.5f, 0xFF00FF00));
    ExpectNear(gxTest::ReadPixel(8, 2), {0, 255, 0}, "line");
    zlPrimitiveVertex point;
    m_device->RenderPrimitive(static_cast<zlRenderPrimitiveType>(0), &point, 1);
    EXPECT_EQ(g_GCNDeviceState.fogActive, 1);
    m_device->EndFrame();
    m_device->SetTexture(0, nullptr);
    m_device->SetRenderOption(zlRenderOption_Fog, false);
}

TEST_F(GameCubeImmediate, AProjectedTextureIsScaledByTheModelsDistanceInFront)
{
    // A texture red on its left half and blue on its right, from a render surface.
    zlRenderSurface* surface = m_device->CreateRenderSurface(16, 16, 32, zlRenderSurfaceType_Texture, nullptr);
    ASSERT_NE(surface, nullptr);
    auto* texture = const_cast<zlTexture*>(surface->GetTexture());
    m_device->BeginFrame();
    m_device->SetTexture(0, nullptr);
    m_device->RenderRect(Corner(0, 0, 0xFFFF0000), Corner(8, 16, 0xFFFF0000));
    m_device->RenderRect(Corner(8, 0, 0xFF0000FF), Corner(16, 16, 0xFF0000FF));
    surface->EndFrame();

    // A square 4 units in front of a parallel camera, textured through the projector s = 0.5 + x / 2, t = 0.5
    // (q = 1): scaled by 1 / 4, s runs from 0.25 on the left to 0.75 on the right.
    zlDeviceViewport viewport;
    viewport.width = 64;
    viewport.height = 48;
    viewport.maxDepth = 1.0f;
    m_device->SetViewport(viewport);
    const float near = 1.0f;
    const float far = 10.0f;
    m_device->SetTransform(zlRenderTransform_Projection,
                           mlMatrix4x4({0.5f, 0, 0, 0}, {0, 0.5f * 64.0f / 48.0f, 0, 0}, {0, 0, 1.0f / (far - near), 0},
                                       {0, 0, -near / (far - near), 1}));
    m_device->SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    m_device->SetTransform(zlRenderTransform_Model,
                           mlMatrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 4, 1}));
    m_device->SetTexProjMat(mlMatrix4x4({0.5f, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f, 1.0f, 0}));
    texture->SetOption(zlTexture::Option_Projected, true);
    m_device->SetTexture(0, texture);
    zlPrimitiveVertex square[4];
    const float corners[4][2] = {{-2.0f, -1.5f}, {-2.0f, 1.5f}, {2.0f, -1.5f}, {2.0f, 1.5f}};
    for (int corner = 0; corner < 4; ++corner)
    {
        square[corner].x = corners[corner][0];
        square[corner].y = corners[corner][1];
        square[corner].color = 0xFFFFFFFF;
    }
    m_device->RenderPrimitive(zlRenderPrimitive_TriangleStrip, square, 4);
    ExpectNear(gxTest::ReadPixel(12, 24), {255, 0, 0}, "left");
    ExpectNear(gxTest::ReadPixel(52, 24), {0, 0, 255}, "right");
    m_device->EndFrame();
    m_device->SetTexture(0, nullptr);
    m_device->DeleteRenderSurface(surface);
}

TEST_F(GameCubeImmediate, AScreenTriangleBlendsItsCornersColoursAndCoversOnlyItsHalf)
{
    m_device->BeginFrame();
    m_device->SetTexture(0, nullptr);
    m_device->RenderRect(Corner(0, 0, 0xFF000000), Corner(16, 16, 0xFF000000));
    m_device->RenderTriangle2D(Corner(0, 0, 0xFFFF0000), Corner(16, 0, 0xFF00FF00), Corner(0, 16, 0xFF0000FF));
    // Near each corner its own colour leads; across the diagonal the black stays.
    EXPECT_GT(Channels(gxTest::ReadPixel(1, 1)).r, 200);
    EXPECT_GT(Channels(gxTest::ReadPixel(13, 1)).g, 150);
    EXPECT_GT(Channels(gxTest::ReadPixel(1, 13)).b, 150);
    const Rgb middle = Channels(gxTest::ReadPixel(5, 5));
    EXPECT_NEAR(middle.r + middle.g + middle.b, 255, 3) << "the weights of the three corners sum to one";
    ExpectNear(gxTest::ReadPixel(12, 12), {0, 0, 0}, "past the diagonal");
    m_device->EndFrame();
}

TEST_F(GameCubeImmediate, SpritesAndScreenStripsAreDrawnWhereTheConsoleDrawsThem)
{
    m_device->BeginFrame();
    m_device->SetTexture(0, nullptr);
    // A screen strip is in pixels of the whole frame, its z ignored.
    m_device->RenderRect(Corner(0, 0, 0xFF000000), Corner(16, 16, 0xFF000000));
    zlPrimitiveVertex strip[4];
    const float corners[4][2] = {{2, 2}, {10, 2}, {2, 10}, {10, 10}};
    for (int corner = 0; corner < 4; ++corner)
    {
        strip[corner].x = corners[corner][0];
        strip[corner].y = corners[corner][1];
        strip[corner].z = 100.0f;
        strip[corner].color = 0xFF00FF00;
    }
    m_device->RenderPrimitive(zlRenderPrimitive_ScreenTriangleStrip, strip, 4);
    ExpectNear(gxTest::ReadPixel(6, 6), {0, 255, 0}, "inside the strip");
    ExpectNear(gxTest::ReadPixel(12, 6), {0, 0, 0}, "beside the strip");

    // A parallel view of half a unit to the viewport's half width, the model 4 in front: a sprite at the origin
    // of size 2 has corners p - a - b, p - b, p, p - a, with a the size along the negated first model row and b
    // along the second, so it spans model x 0 to 2 (the right half) and y -2 to 0.
    zlDeviceViewport viewport;
    viewport.width = 64;
    viewport.height = 48;
    viewport.maxDepth = 1.0f;
    m_device->SetViewport(viewport);
    m_device->SetTransform(zlRenderTransform_Projection, mlMatrix4x4({0.5f, 0, 0, 0}, {0, 0.5f * 64.0f / 48.0f, 0, 0},
                                                                     {0, 0, 1.0f / 9.0f, 0}, {0, 0, -1.0f / 9.0f, 1}));
    m_device->SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    m_device->SetTransform(zlRenderTransform_Model,
                           mlMatrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 4, 1}));
    zlPrimitiveVertex sprite;
    sprite.color = 0xFFFF0000;
    sprite.u = 2.0f;
    m_device->RenderPrimitive(zlRenderPrimitive_SpriteList, &sprite, 1);
    // Model y runs up the screen: the sprite is the lower right quarter.
    ExpectNear(gxTest::ReadPixel(48, 36), {255, 0, 0}, "the sprite");
    ExpectNear(gxTest::ReadPixel(34, 26), {255, 0, 0}, "the sprite near the centre");
    ExpectNear(gxTest::ReadPixel(48, 12), {0, 0, 0}, "above it");
    ExpectNear(gxTest::ReadPixel(24, 12), {0, 0, 0}, "left of it");
    ExpectNear(gxTest::ReadPixel(24, 36), {0, 0, 0}, "left of it");
    m_device->EndFrame();
}
