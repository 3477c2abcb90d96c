/*
 * Checks blending, the alpha test, the colour mask, vertex lighting and fog against values worked
 * out by hand. Each case resets GX, clears a small area, sets the state under test, draws one 8 x
 * 8 quad and reads back a pixel inside it. The order matters: Reset would undo state set before
 * it, and the clear supplies the destination colour and depth that the quad meets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "GXDrawing.h"

using gxTest::Rgb;

namespace
{

/// Within one step of the expected channels (lighting is in float, then rounded).
void ExpectNear(uint32_t actual, uint32_t expected, const char* what)
{
    // Starting at 8 skips the lowest byte, which holds no colour channel; red is in the highest.
    for (int shift = 8; shift < 32; shift += 8)
    {
        const int a = int((actual >> shift) & 255);
        const int e = int((expected >> shift) & 255);
        EXPECT_LE(std::abs(a - e), 1) << what << std::hex << ": " << actual << " for " << expected;
    }
}

}  // namespace

TEST(GXPixel, BlendModesAgainstClosedForms)
{
    // Source (200, 100, 0) with alpha 64 over destination (0, 100, 200); a x b means round(a b / 255).
    const struct
    {
        const char* name;
        GXBlendMode mode;
        GXBlendFactor source;
        GXBlendFactor destination;
        // Each product is rounded before the sum. For "alpha", green is 100 x 64 / 255 = 25 plus
        // 100 x 191 / 255 = 75, giving 100. For "subtract" the source is taken from the
        // destination and clamped at 0: 0 - 200 gives 0, and blue stays 200.
        uint32_t expected;
    } cases[] = {
        {"none", GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, Rgb(200, 100, 0)},
        {"alpha", GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, Rgb(50, 100, 150)},
        {"inverse alpha", GX_BM_BLEND, GX_BL_INVSRCALPHA, GX_BL_SRCALPHA, Rgb(150, 100, 50)},
        {"multiply", GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_ZERO, Rgb(0, 39, 0)},
        {"multiply and alpha", GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_SRCALPHA, Rgb(0, 64, 50)},
        {"add", GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, Rgb(200, 200, 200)},
        {"add with alpha", GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, Rgb(50, 125, 200)},
        {"add the source colour", GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCCLR, Rgb(0, 39, 0)},
        {"destination alpha is one", GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_INVDSTALPHA, Rgb(200, 100, 0)},
        {"subtract", GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, Rgb(0, 0, 200)},
    };
    for (const auto& c : cases)
    {
        gxTest::Reset();
        gxTest::Clear({0, 100, 200, 255}, 8, 8);
        GXSetBlendMode(c.mode, c.source, c.destination, GX_LO_NOOP);
        gxTest::Rectangle(0, 0, 8, 8, {200, 100, 0, 64});
        EXPECT_EQ(gxTest::ReadPixel(3, 3), c.expected) << c.name;
    }
}

TEST(GXPixel, AlphaTestAndColorMask)
{
    const struct
    {
        GXCompare compare0;
        uint8_t reference0;
        GXAlphaOp op;
        GXCompare compare1;
        uint8_t reference1;
        // The quad's alpha is 100 throughout. In the third case 100 > 150 fails but 100 = 100
        // holds, so OR draws it. In the two after that 100 < 50 fails and 100 > 50 holds: XOR
        // passes because the results differ, and XNOR rejects for the same reason.
        bool drawn;
    } cases[] = {
        {GX_GEQUAL, 4, GX_AOP_AND, GX_LEQUAL, 255, true},  // alpha 100
        {GX_GEQUAL, 128, GX_AOP_AND, GX_LEQUAL, 255, false}, {GX_GREATER, 150, GX_AOP_OR, GX_EQUAL, 100, true},
        {GX_LESS, 50, GX_AOP_XOR, GX_GREATER, 50, true},     {GX_LESS, 50, GX_AOP_XNOR, GX_GREATER, 50, false},
        {GX_NEVER, 0, GX_AOP_OR, GX_NEQUAL, 100, false},
    };
    for (const auto& c : cases)
    {
        gxTest::Reset();
        gxTest::Clear({0, 0, 0, 255}, 8, 8);
        GXSetAlphaCompare(c.compare0, c.reference0, c.op, c.compare1, c.reference1);
        gxTest::Rectangle(0, 0, 8, 8, {255, 255, 255, 100});
        EXPECT_EQ(gxTest::ReadPixel(3, 3) == Rgb(255, 255, 255), c.drawn) << c.compare0 << " " << c.op;
    }
    // Without colour updates only depth is written.
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255}, 8, 8);
    GXSetZMode(GX_TRUE, GX_LESS, GX_TRUE);
    GXSetColorUpdate(GX_FALSE);
    gxTest::Rectangle(0, 0, 8, 8, {255, 0, 0, 255}, -10.0f);
    // Colour writes must be on again here, or the green quad would leave the pixel black whatever
    // the depth test did.
    GXSetColorUpdate(GX_TRUE);
    gxTest::Rectangle(0, 0, 8, 8, {0, 255, 0, 255}, -20.0f);  // behind the invisible one
    // Black proves both halves: red would mean that the mask was ignored, green that the first
    // quad left no depth behind.
    EXPECT_EQ(gxTest::ReadPixel(3, 3), Rgb(0, 0, 0));
}

TEST(GXPixel, ChannelsAgainstClosedForms)
{
    const GXColor ambient{64, 128, 255, 255};
    const GXColor material{200, 200, 200, 255};
    const GXColor lightColor{100, 200, 250, 255};
    const struct
    {
        const char* name;
        bool lit;
        GXColorSrc materialSource;
        uint32_t lights;
        float normalY;  // normal (0, y, sqrt(1 - y^2)); the light shines along -z from far away
        float lightZ;   // the light's eye position on the z axis
        GXDistAttnFn fallOff;
        uint32_t expected;
    } cases[] = {
        {"unlit register", false, GX_SRC_REG, 0, 0.0f, 1e5f, GX_DA_OFF, Rgb(200, 200, 200)},
        {"unlit vertex", false, GX_SRC_VTX, 0, 0.0f, 1e5f, GX_DA_OFF, Rgb(10, 20, 30)},
        // material x clamp(ambient): 200 x (64, 128, 255) / 255.
        {"lit, no lights", true, GX_SRC_REG, 0, 0.0f, 1e5f, GX_DA_OFF, Rgb(50, 100, 200)},
        // ambient + 0.8 x light, clamped, times 200 / 255.
        {"one light", true, GX_SRC_REG, GX_LIGHT0, 0.6f, 1e5f, GX_DA_OFF, Rgb(113, 200, 200)},
        // Every corner lies d = sqrt(132) from the light, at a cosine of 10 / d to the normal; the
        // medium fall-off for 10 with brightness 0.5 is 1 / (1 + 0.05 d + 0.005 d^2): 0.3895 in all.
        {"fall-off", true, GX_SRC_REG, GX_LIGHT0, 0.0f, 10.0f, GX_DA_MEDIUM, Rgb(81, 161, 200)},
    };
    for (const auto& c : cases)
    {
        gxTest::Reset();
        gxTest::Clear({0, 0, 0, 255}, 8, 8);
        GXLightObj light;
        GXInitLightColor(&light, lightColor);
        // The light stands over the middle of the quad, so the four corners are equally far from
        // it and get the same colour. With lightZ at 1e5 its direction is practically the z axis
        // at each corner, which makes the cosine simply the normal's z.
        GXInitLightPos(&light, 4.0f, 4.0f, c.lightZ);
        GXInitLightDir(&light, 0.0f, 0.0f, -1.0f);
        // Constant 1 with no linear or quadratic term: the angle to the light's axis changes
        // nothing, and only the distance fall-off remains.
        GXInitLightAttnA(&light, 1.0f, 0.0f, 0.0f);
        GXInitLightDistAttn(&light, 10.0f, 0.5f, c.fallOff);
        // The light is loaded in the cases with an empty light mask too, so they also show that a
        // light outside the mask adds nothing.
        GXLoadLightObjImm(&light, GX_LIGHT0);
        GXSetChanCtrl(GX_COLOR0, c.lit, GX_SRC_REG, c.materialSource, c.lights, GX_DF_CLAMP, GX_AF_SPOT);
        GXSetChanAmbColor(GX_COLOR0A0, ambient);
        GXSetChanMatColor(GX_COLOR0A0, material);
        GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
        // Keeps the normal at unit length: y = 0.6 gives z = 0.8, the factor in the "one light"
        // case, where red is (64 + 80) x 200 / 255 = 113.
        const float z = std::sqrt(1.0f - c.normalY * c.normalY);
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
        for (const auto& corner : corners)
        {
            GXPosition3f32(corner[0], corner[1], 0.0f);
            GXNormal3f32(0.0f, c.normalY, z);
            // This colour shows only where the material source is GX_SRC_VTX; the other cases take
            // the material from the register.
            GXColor4u8(10, 20, 30, 255);
        }
        ExpectNear(gxTest::ReadPixel(4, 4), c.expected, c.name);
    }
}

TEST(GXPixel, FogTypesAgainstClosedForms)
{
    // A black rectangle in white fog from 10 to 110: f = (distance - 10) / 100.
    const struct
    {
        GXFogType type;
        float distance;
        // With black under white fog, each channel is the fog's share of 255: 1/2 gives 127.5,
        // rounded to 128, and 1/16 gives 15.9, rounded to 16.
        uint32_t expected;
    } cases[] = {
        {GX_FOG_NONE, 60.0f, Rgb(0, 0, 0)},
        {GX_FOG_PERSP_LIN, 5.0f, Rgb(0, 0, 0)},
        {GX_FOG_PERSP_LIN, 60.0f, Rgb(128, 128, 128)},   // share 1/2
        {GX_FOG_PERSP_LIN, 200.0f, Rgb(255, 255, 255)},  // beyond the end
        {GX_FOG_PERSP_REVEXP, 5.0f, Rgb(0, 0, 0)},       // 0 at f = 0
        {GX_FOG_PERSP_REVEXP, 60.0f, Rgb(16, 16, 16)},   // 2^(-8 / 2) = 1/16
        {GX_FOG_PERSP_REVEXP, 110.0f, Rgb(255, 255, 255)},
    };
    for (const auto& c : cases)
    {
        gxTest::Reset();
        // Blue is a colour that no case expects, so a quad that failed to draw can't pass for
        // unfogged black or full fog.
        gxTest::Clear({0, 0, 255, 255}, 8, 8);
        GXSetFog(c.type, 10.0f, 110.0f, 0.1f, 1000.0f, {255, 255, 255, 255});
        // The eye looks along -z, hence the sign. Distances have to stay within the 0 to 255 that
        // Reset's projection covers, or the quad would be clipped away.
        gxTest::Rectangle(0, 0, 8, 8, {0, 0, 0, 255}, -c.distance);
        EXPECT_EQ(gxTest::ReadPixel(4, 4), c.expected) << c.type << " at " << c.distance;
    }
}
