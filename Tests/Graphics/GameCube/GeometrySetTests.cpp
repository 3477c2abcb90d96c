/*
 * Runs the GameCube device from vertex data to pixels: a vertex set and a face set are compiled
 * into a geometry set, drawn between BeginFrame and EndFrame, and the frame is read back before it
 * ends. Other tests look at the compiled result itself, such as its vertex format, display list
 * size and the conversion of float arrays. Device state set for a draw stays set, so lights,
 * textures and blends are put back afterwards. The tests take their own reference to each vertex
 * set and release it, along with the geometry, when done.
 */
#include "GameCubeDeviceScope.h"
#include "ML_Matrix4x4.h"
#include "ZL_DeviceLight.h"
#include "ZL_FaceSet.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_GeometrySet.h"
#include "ZL_GeometrySet_GameCube.h"
#include "ZL_Material.h"
#include "ZL_TextureNative_GameCube.h"
#include "ZL_VertexSet_GameCube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

/// A square of side 2 in the z = 0 plane facing -z (towards a camera at -z), two triangles.
zlVertexSet* MakeSquare(zlRenderDeviceBase& device, uint32_t attributes, float tilt)
{
    zlVertexSet* set = device.CreateVertexSet(4, attributes);
    set->AddReference();  // the test's own, besides the device's
    zlVertexIterator<mlVector3D> positions;
    // First and last vertex are both included, so 0 to 3 covers all four.
    set->LockPosition(zlVertexSet::AccessMode_Write, 0, 3, positions);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        positions[vertex] = {corners[vertex][0], corners[vertex][1], 0.0f};
    }
    zlVertexIterator<mlVector3D> normals;
    set->LockNormal(zlVertexSet::AccessMode_Write, 0, 3, normals);
    // A set made without normals gives a null iterator, and the loop then writes nothing. This
    // lets one helper serve every attribute mix.
    for (int vertex = 0; !normals.IsNull() && vertex < 4; ++vertex)
    {
        // Only the normal is tilted; the square stays flat, so its outline on screen does not
        // change with the shade. The vector has unit length: tilt 0 gives (0, 0, -1), straight at
        // the camera.
        normals[vertex] = {std::sin(tilt), 0.0f, -std::cos(tilt)};
    }
    // One call ends both locks.
    set->Unlock();
    return set;
}

/// Camera at the origin looking down +z, the square 5 units in front; a parallel view 4 units wide.
void LookAtSquare(zlRenderDeviceBase& device)
{
    // Matrices are written row by row with the translation in the last row, so this moves the
    // square to z = 5.
    const mlMatrix4x4 model({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 5, 1});
    device.SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
    device.SetTransform(zlRenderTransform_Model, model);
    const float near = 1.0f;
    const float far = 10.0f;
    // Halving x and y puts the square's edges at -0.5 and 0.5, the middle half of the view. Depth
    // becomes (z - near) / (far - near), so z = 5 gives 4 / 9, and w stays 1, so distance does not
    // change the size.
    const mlMatrix4x4 parallel({0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 1.0f / (far - near), 0},
                               {0, 0, -near / (far - near), 1});
    device.SetTransform(zlRenderTransform_Projection, parallel);
}

}  // namespace

using GameCubeGeometry = GameCubeTest;

constexpr uint32_t c_litAttributes =
    zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;

TEST_F(GameCubeGeometry, ALitSquareHasTheShadeOfItsNormal)
{
    const unsigned short triangles[] = {0, 2, 1, 0, 3, 2};
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleList, triangles, 6);
    // Ambient 0x20, a white light straight from the camera: shade = 0x20 + 255 cos(tilt), clamped.
    for (const float tilt : {0.0f, 1.0f, 1.4f})
    {
        // Format 2 (no texture coordinates) draws unlit, as files expect; format 6 is lit.
        zlVertexSet* set = MakeSquare(*m_device, c_litAttributes, tilt);
        zlGeometrySet* geometry = m_device->CreateGeometrySet(*set, faces, zlGeometrySetInfo{});
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->GetVertexFormat(), 6);

        m_device->BeginFrame();
        LookAtSquare(*m_device);
        m_device->SetRenderState(zlRenderState_AmbientColor, static_cast<int>(0xFF202020));
        zlDeviceLight light;
        light.type = zlDeviceLight_Directional;
        // The direction is the way the light travels. Its opposite and the normal (sin t, 0, -cos
        // t) have the dot product cos t, which is the factor in the expected shade.
        light.direction = {0.0f, 0.0f, 1.0f};
        light.color = zlColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_device->SetLight(0, light);
        m_device->SetLightEnabled(0, true);
        zlMaterial material;
        m_device->SetMaterial(material);
        m_device->SetTexture(0, nullptr);
        m_device->RenderGeometrySet(*geometry, nullptr);

        const int width = rmode->fbWidth;
        const int height = rmode->efbHeight;
        const uint32_t centre = gxTest::ReadPixel(width / 2, height / 2);
        // Tilt 0 gives 32 + 255, clamped to 255; tilt 1 gives 32 + 137 = 169; tilt 1.4 gives 32 +
        // 43 = 75. The last two would show an error that the clamp hides in the first.
        const int expected = std::min(255, 0x20 + static_cast<int>(255.0f * std::cos(tilt)));
        EXPECT_LE(std::abs(static_cast<int>(centre >> 24) - expected), 2) << tilt;
        // The square covers the middle half of the picture's width and nothing at its edge.
        EXPECT_EQ(gxTest::ReadPixel(width / 8, height / 2) >> 8, 0u);
        // The left edge falls at a quarter of the width, so this samples four pixels inside it.
        // Shifting by 8 drops the alpha and leaves the colour to compare.
        EXPECT_NE(gxTest::ReadPixel(width / 4 + 4, height / 2) >> 8, 0u);
        m_device->EndFrame();
        m_device->SetLightEnabled(0, false);
        geometry->Release();
        set->Release();
    }
}

TEST_F(GameCubeGeometry, IndicesPastByteRangeMakeThePrimitiveWide)
{
    // The same strip of three vertices near index 0 and near index 255 records in different sizes.
    zlVertexSet* set = m_device->CreateVertexSet(300, zlVertexSet::Attribute_Position);
    set->AddReference();
    // The first number is the strip's length and the rest are its indices, so the array holds four
    // entries for three vertices. The 300 vertices of the set keep both 254 and 255 in range.
    const unsigned short narrow[] = {3, 0, 1, 254};
    const unsigned short wide[] = {3, 0, 1, 255};
    zlFaceSet narrowFaces(zlFaceSet::PrimitiveType_TriangleStrip, narrow, 4);
    zlFaceSet wideFaces(zlFaceSet::PrimitiveType_TriangleStrip, wide, 4);
    // A global running total, so the test compares its growth and does not depend on geometry made
    // earlier.
    const int before = total_display_list_size;
    auto* narrowSet = dynamic_cast<zlGeometrySet_GameCube*>(m_device->CreateGeometrySet(*set, narrowFaces, {}));
    auto* wideSet = dynamic_cast<zlGeometrySet_GameCube*>(m_device->CreateGeometrySet(*set, wideFaces, {}));
    ASSERT_NE(narrowSet, nullptr);
    ASSERT_NE(wideSet, nullptr);
    EXPECT_GT(narrowSet->GetDisplayListSize(), 0);
    // Equal sizes are allowed because GX display lists are padded to a multiple of 32 bytes. Three
    // vertices take 3 bytes of narrow indices or 6 of wide ones, a difference the padding can
    // swallow.
    EXPECT_GE(wideSet->GetDisplayListSize(), narrowSet->GetDisplayListSize());
    EXPECT_EQ(total_display_list_size - before, narrowSet->GetDisplayListSize() + wideSet->GetDisplayListSize());
    narrowSet->Release();
    wideSet->Release();
    set->Release();
}

TEST_F(GameCubeGeometry, CompilingConvertsOnceAndACloneGetsFloatsBack)
{
    const uint32_t attributes = zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal |
                                zlVertexSet::Attribute_Color | zlVertexSet::Attribute_TextureCoords;
    zlVertexSet* set = m_device->CreateVertexSet(2, attributes);
    set->AddReference();
    zlVertexIterator<zlVertexSet::TextureCoords> coords;
    set->LockTextureCoords(zlVertexSet::AccessMode_Write, 0, 1, coords);
    (*coords.pointer)[0] = {0.5f, -2.0f};
    zlVertexIterator<zlColor> colours;
    set->LockColor(zlVertexSet::AccessMode_Write, 0, 1, colours);
    // Alpha comes first, then red, green and blue: the checks on the clone expect red 1 and green
    // 0.5 from these arguments.
    colours[0] = zlColor(1.0f, 1.0f, 0.5f, 0.0f);
    zlVertexIterator<mlVector3D> normals;
    set->LockNormal(zlVertexSet::AccessMode_Write, 0, 1, normals);
    normals[0] = {0.0f, 1.0f, 0.0f};
    set->Unlock();

    // Nothing is drawn in this test. The strip just gives the face set something to compile, which
    // is what triggers the conversion.
    const unsigned short strip[] = {2, 0, 1};
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleStrip, strip, 3);
    zlGeometrySet* geometry = m_device->CreateGeometrySet(*set, faces, {});
    EXPECT_EQ(geometry->GetVertexFormat(), 6);  // normals before colours
    EXPECT_TRUE(set->HasConvertedArrays());
    zlVertexIterator<zlVertexSet::TextureCoords> floats;
    set->LockTextureCoords(zlVertexSet::AccessMode_Read, 0, 1, floats);
    // After conversion the float array is gone and a lock hands out a null iterator, so callers
    // have to test for it before reading.
    EXPECT_TRUE(floats.IsNull());
    set->Unlock();

    // Cloning turns the converted arrays back into floats. The original stays converted, so a
    // clone is the way to read the values after compiling.
    zlVertexSet* clone = set->Clone();
    ASSERT_NE(clone, nullptr);
    clone->AddReference();
    clone->LockTextureCoords(zlVertexSet::AccessMode_Read, 0, 1, floats);
    // Exact equality is fair here, as 0.5 and -2 have exact fixed-point forms.
    EXPECT_EQ((*floats.pointer)[0].x, 0.5f);
    EXPECT_EQ((*floats.pointer)[0].y, -2.0f);
    clone->LockColor(zlVertexSet::AccessMode_Read, 0, 1, colours);
    EXPECT_EQ(colours[0].r, 1.0f);
    // Half is not a multiple of 1/255: the nearest bytes are 127 and 128, or about 0.498 and
    // 0.502. Full red has an exact byte and is compared for equality.
    EXPECT_NEAR(colours[0].g, 0.5f, 1.0f / 255.0f);
    clone->LockNormal(zlVertexSet::AccessMode_Read, 0, 1, normals);
    EXPECT_EQ(normals[0].y, 1.0f);
    clone->Unlock();
    clone->Release();
    geometry->Release();
    set->Release();
}

TEST_F(GameCubeGeometry, CoordinatesTooLargeForFixedPointStayFloats)
{
    zlVertexSet* set =
        m_device->CreateVertexSet(2, zlVertexSet::Attribute_Position | zlVertexSet::Attribute_TextureCoords);
    set->AddReference();
    zlVertexIterator<zlVertexSet::TextureCoords> coords;
    set->LockTextureCoords(zlVertexSet::AccessMode_Write, 0, 1, coords);
    // One coordinate out of range, in one vertex, is enough to keep the array as floats.
    coords[1][0] = {128.0f, 0.0f};
    set->Unlock();
    // Another global counter, read before compiling so that the change can be checked.
    const int before = tcoord_overflow;
    const unsigned short strip[] = {2, 0, 1};
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleStrip, strip, 3);
    zlGeometrySet* geometry = m_device->CreateGeometrySet(*set, faces, {});
    EXPECT_EQ(tcoord_overflow, before + 1);
    set->LockTextureCoords(zlVertexSet::AccessMode_Read, 0, 1, coords);
    // The opposite of the conversion test, where this lock gives null once the set is compiled.
    ASSERT_FALSE(coords.IsNull());
    EXPECT_EQ(coords[1][0].x, 128.0f);
    set->Unlock();
    geometry->Release();
    set->Release();
}

TEST_F(GameCubeGeometry, EveryVertexFormatsShaderShowsItsEffect)
{
    // A yellow texture, a material of half red and full green, and vertex colours of full blue and half green.
    m_disc.disc.Write("yellow.tpl", PlainTextureFile(0xFFFF00FF));
    // A local object that the device is given by pointer, so the device must let go of it before
    // the test returns.
    zlTextureNative_GameCube yellow("yellow", "yellow");
    ASSERT_TRUE(yellow.IsLoaded());
    zlMaterial material;
    // Written as a fraction of 255 so that it lands exactly on byte 128, the value in the expected
    // colours.
    material.diffuseRed = 128.0f / 255.0f;
    material.diffuseGreen = 1.0f;
    material.diffuseBlue = 1.0f;
    struct Case
    {
        uint32_t attributes;
        int textureBlend;
        // For these attribute mixes the format is 1 for the position, plus 2 for colours, plus 4
        // for texture coordinates, so all three make 7.
        zlVertexFormat format;
        // Red is in the top byte and alpha in the lowest. Modulating multiplies channel by
        // channel: yellow (255, 255, 0), vertex colour (0, 128, 255) and material (128, 255, 255)
        // leave (0, 128, 0).
        uint32_t expected;
    };
    constexpr uint32_t p = zlVertexSet::Attribute_Position;
    constexpr uint32_t c = zlVertexSet::Attribute_Color;
    constexpr uint32_t t = zlVertexSet::Attribute_TextureCoords;
    const Case cases[] = {
        {p, zlTextureBlend_Modulate, 1, gxTest::Rgb(128, 255, 255)},         // the material
        {p | c, zlTextureBlend_Modulate, 3, gxTest::Rgb(0, 128, 255)},       // vertex colour times material
        {p | t, zlTextureBlend_Modulate, 5, gxTest::Rgb(128, 255, 0)},       // texture times material
        {p | c | t, zlTextureBlend_Modulate, 7, gxTest::Rgb(0, 128, 0)},     // all three
        {p | c | t, zlTextureBlend_Replace, 7, gxTest::Rgb(255, 255, 0)},    // the texture alone
        {p | c | t, zlTextureBlend_VertexColor, 7, gxTest::Rgb(0, 128, 0)},  // modulates on this console
    };
    const unsigned short triangles[] = {0, 2, 1, 0, 3, 2};
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleList, triangles, 6);
    for (const Case& check : cases)
    {
        zlVertexSet* set = MakeSquare(*m_device, check.attributes, 0.0f);
        zlVertexIterator<zlColor> colours;
        set->LockColor(zlVertexSet::AccessMode_Write, 0, 3, colours);
        // Cases without vertex colours get a null iterator and skip the writes.
        for (int vertex = 0; !colours.IsNull() && vertex < 4; ++vertex)
        {
            colours[vertex] = zlColor(1.0f, 0.0f, 128.0f / 255.0f, 1.0f);
        }
        set->Unlock();
        zlGeometrySet* geometry = m_device->CreateGeometrySet(*set, faces, zlGeometrySetInfo{});
        EXPECT_EQ(geometry->GetVertexFormat(), check.format);

        m_device->BeginFrame();
        LookAtSquare(*m_device);
        m_device->SetMaterial(material);
        // Set for every case, including the formats without coordinates. Their expected blue of
        // 255 shows that the yellow texture, which has no blue, was not applied.
        m_device->SetTexture(0, &yellow);
        m_device->SetRenderState(zlRenderState_TextureBlend, check.textureBlend);
        m_device->RenderGeometrySet(*geometry, nullptr);
        const uint32_t centre = gxTest::ReadPixel(rmode->fbWidth / 2, rmode->efbHeight / 2);
        // Red, green and blue in turn; alpha is not compared.
        for (const int shift : {24, 16, 8})
        {
            EXPECT_LE(std::abs(static_cast<int>((centre >> shift) & 0xFF) -
                               static_cast<int>((check.expected >> shift) & 0xFF)),
                      1)
                << "format " << check.format << " blend " << check.textureBlend << " channel " << shift;
        }
        m_device->EndFrame();
        geometry->Release();
        set->Release();
    }
    // The blend mode and the texture outlast the frame, so both are put back.
    m_device->SetRenderState(zlRenderState_TextureBlend, zlTextureBlend_Modulate);
    m_device->SetTexture(0, nullptr);
}

TEST_F(GameCubeGeometry, ClearingTheDepthBufferLetsFartherGeometryThrough)
{
    const unsigned short triangles[] = {0, 2, 1, 0, 3, 2};
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleList, triangles, 6);
    zlVertexSet* set = MakeSquare(*m_device, zlVertexSet::Attribute_Position, 0.0f);
    zlGeometrySet* geometry = m_device->CreateGeometrySet(*set, faces, zlGeometrySetInfo{});
    // LookAtSquare also sets a model matrix at distance 5, so the model transform must come after
    // it or the distance asked for would be lost.
    const auto drawAt = [this, geometry](float distance, float red, float green) {
        LookAtSquare(*m_device);
        m_device->SetTransform(zlRenderTransform_Model,
                               mlMatrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, distance, 1}));
        zlMaterial material;
        material.diffuseRed = red;
        material.diffuseGreen = green;
        material.diffuseBlue = 0.0f;
        m_device->SetMaterial(material);
        m_device->RenderGeometrySet(*geometry, nullptr);
    };
    // The parallel view draws the square at the same place and size for any distance, so one pixel
    // serves for all three draws.
    const int x = rmode->fbWidth / 2;
    const int y = rmode->efbHeight / 2;
    m_device->BeginFrame();
    drawAt(3.0f, 1.0f, 0.0f);
    // Depth is (5 - 1) / 9 = 0.44 against 0.22 for the red square at distance 3, so the depth test
    // rejects it and red stays.
    drawAt(5.0f, 0.0f, 1.0f);
    EXPECT_EQ(gxTest::ReadPixel(x, y), gxTest::Rgb(255, 0, 0));
    zlClearZBuffer_GameCube();
    EXPECT_EQ(gxTest::ReadPixel(x, y), gxTest::Rgb(255, 0, 0));  // colour stays
    // The same draw that was rejected before. It now passes because the nearer depth has been
    // wiped, which shows that the clear reached the depth values and not just that it left the
    // colour alone.
    drawAt(5.0f, 0.0f, 1.0f);
    EXPECT_EQ(gxTest::ReadPixel(x, y), gxTest::Rgb(0, 255, 0));
    m_device->EndFrame();
    geometry->Release();
    set->Release();
}
