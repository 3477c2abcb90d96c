/*
 * Drives the static drawing interfaces zlImmediate and zlWireframe against a RecordingDevice and
 * compares the calls it writes down as text. Coordinates, colours and blend states can thus be
 * checked without a graphics card. The fixture attaches its device before each test and detaches
 * it afterwards, because the interface keeps its device, mapping, pen and texture in static state
 * that outlives a test.
 */
#include "ML_Vector2D.h"
#include "ML_Vector4D.h"
#include "RecordingDevice.h"
#include "ZL_Immediate.h"
#include "ZL_Texture.h"
#include "ZL_Wireframe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Immediate : public ::testing::Test
{
protected:
    void SetUp() override { zlImmediate::SetDevice(&m_device); }
    // The device is a member of the fixture and dies with it, so the static pointer must not be
    // left on it.
    void TearDown() override { zlImmediate::SetDevice(nullptr); }

    RecordingDevice m_device{640, 480};
};

zlScreenVertex At(float x, float y)
{
    return {x, y, 0xFF000000, 0.0f, 0.0f};
}

/// A texture whose texels have `alphaBits` bits of alpha.
class AlphaTexture : public zlTexture
{
public:
    explicit AlphaTexture(int alphaBits) : zlTexture("alpha", "alpha")
    {
        // Only the number of alpha bits is set, as the choice of blend is what the tests look at.
        m_pixelFormat.alpha.bitCount = static_cast<uint8_t>(alphaBits);
    }
};
}  // namespace

TEST_F(Immediate, CoordinateRangesMapOntoTheDisplayOrTheViewport)
{
    zlDeviceViewport viewport;
    viewport.width = 640;
    viewport.height = 480;
    m_device.SetViewport(viewport);

    struct Case
    {
        zlImmediate::CoordinateMode coordinates;
        zlImmediate::ViewportMode target;
        mlVector4D mapping;  // scale x, scale y, offset x, offset y
    };
    // A mapped coordinate is the input times the scale plus the offset. Y is flipped so that it
    // grows upwards: in pixels 20 becomes -20 + 480 = 460, and in signed units +1 becomes -240 +
    // 240 = 0, the top row. An unknown mode on either side gives a mapping of zeros.
    const Case cases[] = {
        {zlImmediate::CoordinateMode_Pixels, zlImmediate::ViewportMode_Display, {1.0f, -1.0f, 0.0f, 480.0f}},
        {zlImmediate::CoordinateMode_SignedUnit, zlImmediate::ViewportMode_Viewport, {320.0f, -240.0f, 320.0f, 240.0f}},
        {zlImmediate::CoordinateMode_Unit, zlImmediate::ViewportMode_Display, {640.0f, -480.0f, 0.0f, 480.0f}},
        {static_cast<zlImmediate::CoordinateMode>(9), zlImmediate::ViewportMode_Display, {0.0f, 0.0f, 0.0f, 0.0f}},
        {zlImmediate::CoordinateMode_Pixels, static_cast<zlImmediate::ViewportMode>(9), {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& test : cases)
    {
        zlImmediate::SetCoordinateRange(test.coordinates, test.target);
        const mlVector4D mapping = zlImmediate::GetCoordinateMapping();
        EXPECT_EQ(mapping.x, test.mapping.x) << test.coordinates << " " << test.target;
        EXPECT_EQ(mapping.y, test.mapping.y) << test.coordinates << " " << test.target;
        EXPECT_EQ(mapping.z, test.mapping.z) << test.coordinates << " " << test.target;
        EXPECT_EQ(mapping.w, test.mapping.w) << test.coordinates << " " << test.target;
    }
    mlVector2D scale;
    zlImmediate::GetScale(scale);
    // Depends on the last case of the table, whose unknown target left the scale at 0.
    EXPECT_EQ(scale.x, 0.0f);
}

TEST_F(Immediate, LinesAreMappedAndMoveThePen)
{
    // The components come in the order alpha, red, green, blue, so this is opaque red, #ffff0000.
    // No coordinate range is set here; the expected values rely on the pixel mapping being in
    // force once a device is attached.
    zlImmediate::SetLineColor({1.0f, 1.0f, 0.0f, 0.0f});
    zlImmediate::RenderLine(10.0f, 20.0f, 30.0f, 40.0f);
    EXPECT_EQ(m_device.GetCalls("RenderLine2D"),
              (std::vector<std::string>{"RenderLine2D(10 460 #ffff0000 0 0)(30 440 #ffff0000 1 0)"}));
    // The pen holds the line's end as it was passed in: y is 40, not the mapped 440.
    EXPECT_EQ(zlImmediate::s_penX, 30.0f);
    EXPECT_EQ(zlImmediate::s_penY, 40.0f);
}

TEST_F(Immediate, APolygonIsAFanAroundItsLastVertex)
{
    const zlScreenVertex pentagon[] = {At(0, 0), At(1, 0), At(2, 0), At(3, 0), At(4, 0)};
    zlImmediate::RenderPolygon(pentagon, 5);
    // Two vertices span no triangle, so this call must add nothing to the three below.
    zlImmediate::RenderPolygon(pentagon, 2);
    const auto vertex = [](float x) { return DescribeVertex({x, 480.0f, 0xFF000000, 0.0f, 0.0f}); };
    // Five vertices give 5 - 2 = 3 triangles, each made of two neighbours and vertex 4. The y
    // value 0 maps to 480.
    EXPECT_EQ(m_device.GetCalls("RenderTriangle2D"),
              (std::vector<std::string>{"RenderTriangle2D" + vertex(0) + vertex(1) + vertex(4),
                                        "RenderTriangle2D" + vertex(1) + vertex(2) + vertex(4),
                                        "RenderTriangle2D" + vertex(2) + vertex(3) + vertex(4)}));
}

TEST_F(Immediate, ImagesTakeTheMaterialsDiffuseColour)
{
    // Drawn without a material, so the colour falls back to opaque white.
    zlImmediate::RenderImage(0.0f, 0.0f, 64.0f, 32.0f, 0.0f, 0.0f, 1.0f, 0.5f);
    zlMaterial material;
    // An opacity of 0.5 gives 127.5 of 255, which is cut to 0x7f. Red and blue keep their default
    // of full strength, hence #7fff00ff.
    material.opacity = 0.5f;
    material.diffuseGreen = 0.0f;
    m_device.SetCurrentMaterial(&material);
    zlImmediate::RenderImage(0.0f, 0.0f, 64.0f, 32.0f, 0.0f, 0.0f, 1.0f, 0.5f);
    EXPECT_EQ(m_device.GetCalls("RenderRect"),
              (std::vector<std::string>{"RenderRect(0 480 #ffffffff 0 0)(64 448 #ffffffff 1 0.5)",
                                        "RenderRect(0 480 #7fff00ff 0 0)(64 448 #7fff00ff 1 0.5)"}));
}

TEST_F(Immediate, ATextureBringsTheBlendThatSuitsIt)
{
    // No alpha selects the same state value as BlendMode_Opaque and 8 bits the same as
    // BlendMode_Alpha in the next test. A single bit gets a value of its own, 6, which none of the
    // blend modes there uses.
    const std::pair<int, std::string> cases[] = {
        {0, "SetRenderState(8, 0)"}, {1, "SetRenderState(8, 6)"}, {8, "SetRenderState(8, 2)"}};
    for (const auto& [alphaBits, blend] : cases)
    {
        AlphaTexture texture(alphaBits);
        // Cleared after the texture is made, so that only the calls of SetTexture itself are
        // compared.
        m_device.ClearCalls();
        zlImmediate::SetTexture(&texture);
        EXPECT_EQ(m_device.GetCalls(), (std::vector<std::string>{"SetTexture(0, alpha)", blend})) << alphaBits;
        EXPECT_EQ(zlImmediate::s_texture, &texture);
    }
    // The last texture went out of scope with the loop, and s_texture would otherwise keep
    // pointing at it.
    zlImmediate::SetTexture(nullptr);
}

TEST_F(Immediate, BlendModesSetPixelThenTextureBlend)
{
    // Both states are written for each known mode, so nothing of the previous mode remains. An
    // unknown mode writes neither and leaves the device as it was.
    const std::pair<zlImmediate::BlendMode, std::vector<std::string>> cases[] = {
        {zlImmediate::BlendMode_Opaque, {"SetRenderState(8, 0)", "SetRenderState(4, 0)"}},
        {zlImmediate::BlendMode_Alpha, {"SetRenderState(8, 2)", "SetRenderState(4, 2)"}},
        {zlImmediate::BlendMode_Additive, {"SetRenderState(8, 4)", "SetRenderState(4, 0)"}},
        {zlImmediate::BlendMode_Overwrite, {"SetRenderState(8, 5)", "SetRenderState(4, 0)"}},
        {zlImmediate::BlendMode_Multiply, {"SetRenderState(8, 3)", "SetRenderState(4, 0)"}},
        {static_cast<zlImmediate::BlendMode>(7), {}},
    };
    for (const auto& [mode, calls] : cases)
    {
        m_device.ClearCalls();
        zlImmediate::SetBlendMode(mode);
        EXPECT_EQ(m_device.GetCalls(), calls) << mode;
    }
}

TEST(ImmediateWithoutDevice, DrawsNothingAndKeepsItsMapping)
{
    // With no device attached, the calls below have to return without drawing or touching a null
    // pointer. A new range would need the size of the display, so the old mapping stays.
    zlImmediate::SetDevice(nullptr);
    const mlVector4D before = zlImmediate::GetCoordinateMapping();
    zlImmediate::SetCoordinateRange(zlImmediate::CoordinateMode_Unit, zlImmediate::ViewportMode_Display);
    zlImmediate::SetTexture(nullptr);
    zlImmediate::SetBlendMode(zlImmediate::BlendMode_Alpha);
    zlImmediate::RenderLine(0.0f, 0.0f, 1.0f, 1.0f);
    zlImmediate::RenderImage(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    const zlScreenVertex triangle[3] = {};
    zlImmediate::RenderPolygon(triangle, 3);
    zlImmediate::RenderRect(triangle[0], triangle[1]);
    EXPECT_EQ(zlImmediate::GetCoordinateMapping().x, before.x);
}

TEST(Wireframe, ACircleIsAClosedPolygonThatLeavesThePenOnItsStart)
{
    RecordingDevice device;
    zlWireframe::SetColor({1.0f, 0.0f, 1.0f, 0.0f});
    // Four segments with radius 2 around (1, 2, 3) start at (3, 2, 3) and go on to (1, 4, 3). The
    // fourth line leads back to the start, which is why the pen ends at x = 3, y = 2.
    zlWireframe::RenderCircle({1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2.0f, 4);
    const std::vector<std::string> lines = device.GetCalls("RenderPrimitive");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "RenderPrimitive(1, 2)(3 2 3 #ff00ff00)(1 4 3 #ff00ff00)");
    EXPECT_NEAR(g_wireframePenPosition.x, 3.0f, 1e-6f);
    EXPECT_NEAR(g_wireframePenPosition.y, 2.0f, 1e-6f);
}

TEST(Wireframe, ShapesDrawTheirLineCounts)
{
    RecordingDevice device;
    // The lambdas capture nothing, which lets them convert to plain function pointers. A box has
    // 12 edges, and the cylinder draws three lines for each of its 6 segments, 18 in all.
    const std::pair<void (*)(), size_t> cases[] = {
        {[] {
             zlWireframe::RenderBox({0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f});
         },
         12u},
        {[] {
             zlWireframe::RenderCylinder({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f, 6);
         },
         18u},
        {[] {
             zlWireframe::RenderSphere({0.0f, 0.0f, 0.0f}, 1.0f);
         },
         (12u + 8u) * 30u},
        {[] {
             zlImmediate3D::RenderLine({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
         },
         1u},
    };
    for (const auto& [draw, lineCount] : cases)
    {
        // Cleared before each shape so that the lines of the previous one are not counted again.
        device.ClearCalls();
        draw();
        EXPECT_EQ(device.GetCalls("RenderPrimitive(1, 2)").size(), lineCount);
    }
}
