/*
 * Draws through the device's primitive batcher and reads single pixels back to see what reached
 * the frame. The tests begin a frame, set up pixel-space transforms, open a strip or sprite set,
 * add vertices and end the set; the pixels are read before EndFrame. The last test also draws a
 * compiled geometry set on both sides of a batch, since the two paths share the processor's
 * material colour.
 */
#include "GameCubeDeviceScope.h"
#include "ML_Matrix4x4.h"
#include "ML_Vector2D.h"
#include "SceneTestSupport.h"
#include "ZL_FaceSet.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_GeometrySet.h"
#include "ZL_Material.h"
#include "ZL_RenderDevicePrimitive_GameCube.h"
#include "ZL_VertexSet.h"

#include <gtest/gtest.h>

namespace
{

/// Model space is pixels: a parallel projection over the whole frame, x right and y down, in front of the camera.
void DrawInPixels(zlRenderDeviceBase& device)
{
    const float width = rmode->fbWidth;
    const float height = rmode->efbHeight;
    // Vectors are rows, so x becomes x * 2 / width - 1: 0 gives -1 and width gives 1. The negative
    // y scale with offset 1 puts row 0 at the top.
    const mlMatrix4x4 pixels({2.0f / width, 0, 0, 0}, {0, -2.0f / height, 0, 0}, {0, 0, 0.01f, 0}, {-1, 1, 0, 1});
    device.SetTransform(zlRenderTransform_Projection, pixels);
    device.SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    // Moves z = 0 to z = 1, which the projection turns into depth 0.01.
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 1}));
    // A null texture selects the device's white one, so vertex colours reach the frame unchanged.
    device.SetTexture(0, nullptr);
}

}  // namespace

using GameCubeBatcher = GameCubeTest;

TEST_F(GameCubeBatcher, ShortStripsAreSkippedAndTheOthersDrawn)
{
    zlRenderDevicePrimitive* batcher = m_device->GetPrimitiveRenderer();
    ASSERT_NE(batcher, nullptr);
    m_device->BeginFrame();
    DrawInPixels(*m_device);
    const mlVector2D uv{0.0f, 0.0f};
    batcher->PrimitiveStartTriStripSet();
    batcher->PrimitiveStartTriStrip();  // two vertices: nothing to draw
    batcher->PrimitiveAddTriStripVertex(0, 0, 0, 0xFFFF0000, 0, 0);
    batcher->PrimitiveAddTriStripVertex(40, 0, 0, 0xFFFF0000, 0, 0);
    batcher->PrimitiveStartTriStrip();  // a green square
    // Z order: the first three corners make one triangle and the fourth completes the square.
    for (const auto& [x, y] : {std::pair{8.0f, 8.0f}, {24.0f, 8.0f}, {8.0f, 24.0f}, {24.0f, 24.0f}})
    {
        const mlVector3D position{x, y, 0.0f};
        batcher->PrimitiveAddTriStripVertex(&position, 0xFF00FF00, &uv);
    }
    batcher->PrimitiveEndTriStripSet();
    EXPECT_EQ(gxTest::ReadPixel(16, 16), gxTest::Rgb(0, 255, 0));
    // If the two red vertices ran on into the next strip, the triangle (0,0), (40,0), (8,8) would
    // cover this pixel: at y = 2 it spans x from 2 to 32.
    EXPECT_EQ(gxTest::ReadPixel(20, 2), gxTest::Rgb(0, 0, 0));
    m_device->EndFrame();
}

TEST_F(GameCubeBatcher, SpritesOfOneColourShareTheMaterialAndLimitsAreReported)
{
    zlRenderDevicePrimitive* batcher = m_device->GetPrimitiveRenderer();
    m_device->BeginFrame();
    DrawInPixels(*m_device);
    // Size 4 reaches 4 pixels each way from the centre, along the model's axes.
    batcher->PrimitiveStartSpriteSet();
    batcher->PrimitiveAddSpriteVertex(10, 10, 0, 0xFF0000FF, 4.0f);
    batcher->PrimitiveAddSpriteVertex(30, 10, 0, 0xFF0000FF, 2.0f);
    batcher->PrimitiveEndSpriteSet();
    // The first sprite covers 6 to 14 and the second 28 to 32, so 13 and 31 are inside while 15
    // and 33 are outside.
    EXPECT_EQ(gxTest::ReadPixel(10, 10), gxTest::Rgb(0, 0, 255));
    EXPECT_EQ(gxTest::ReadPixel(13, 13), gxTest::Rgb(0, 0, 255));
    EXPECT_EQ(gxTest::ReadPixel(15, 10), gxTest::Rgb(0, 0, 0));
    EXPECT_EQ(gxTest::ReadPixel(31, 11), gxTest::Rgb(0, 0, 255));
    EXPECT_EQ(gxTest::ReadPixel(33, 10), gxTest::Rgb(0, 0, 0));

    // Past 4000 sprites the rest are reported and dropped; the set still draws.
    const FatalErrorLog log;
    batcher->PrimitiveStartSpriteSet();
    // The `<=` adds one sprite more than the limit.
    for (int sprite = 0; sprite <= zlRenderDevicePrimitive_GameCube::c_maxVertices; ++sprite)
    {
        batcher->PrimitiveAddSpriteVertex(50, 50, 0, 0xFFFFFFFF, 1.0f);
    }
    // Checked before the set ends, so the report must come from adding the sprite and not from
    // drawing.
    EXPECT_TRUE(FatalErrorLog::Holds("> MAX SPRITESETS"));
    batcher->PrimitiveEndSpriteSet();
    EXPECT_EQ(gxTest::ReadPixel(50, 50), gxTest::Rgb(255, 255, 255));
    m_device->EndFrame();
}

TEST_F(GameCubeBatcher, AGeometrySetDrawnAfterABatchKeepsItsOwnMaterial)
{
    // An unlit square of 16 pixels, compiled: its shader sets the material colour only when that changes.
    zlVertexSet* set = m_device->CreateVertexSet(4, zlVertexSet::Attribute_Position);
    set->AddReference();
    zlVertexIterator<mlVector3D> positions;
    set->LockPosition(zlVertexSet::AccessMode_Write, 0, 3, positions);
    const float corners[4][2] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        positions[vertex] = {corners[vertex][0], corners[vertex][1], 0.0f};
    }
    set->Unlock();
    const unsigned short triangles[] = {0, 1, 2, 0, 2, 3};
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleList, triangles, 6);
    zlGeometrySet* square = m_device->CreateGeometrySet(*set, faces, zlGeometrySetInfo{});
    const auto placeAt = [this](float x, float y) {
        m_device->SetTransform(zlRenderTransform_Model,
                               mlMatrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, 1, 1}));
    };

    m_device->BeginFrame();
    DrawInPixels(*m_device);
    zlMaterial red;
    red.diffuseGreen = 0.0f;
    red.diffuseBlue = 0.0f;
    m_device->SetMaterial(red);
    placeAt(8, 8);
    m_device->RenderGeometrySet(*square, nullptr);
    zlRenderDevicePrimitive* batcher = m_device->GetPrimitiveRenderer();
    // Back to the origin, so that the sprite's position is again in pixels.
    placeAt(0, 0);
    batcher->PrimitiveStartSpriteSet();
    batcher->PrimitiveAddSpriteVertex(40, 16, 0, 0xFF0000FF, 4.0f);
    batcher->PrimitiveEndSpriteSet();
    placeAt(56, 8);
    // The material is still red and is not set again. If the shader trusted its remembered colour
    // after the blue batch, this square would come out blue.
    m_device->RenderGeometrySet(*square, nullptr);
    EXPECT_EQ(gxTest::ReadPixel(16, 16), gxTest::Rgb(255, 0, 0));
    EXPECT_EQ(gxTest::ReadPixel(40, 16), gxTest::Rgb(0, 0, 255));
    EXPECT_EQ(gxTest::ReadPixel(64, 16), gxTest::Rgb(255, 0, 0)) << "the batch's colour stayed in force";
    m_device->EndFrame();
    // The geometry set goes first, then the reference taken on the vertex set it was built from.
    square->Release();
    set->Release();
}
