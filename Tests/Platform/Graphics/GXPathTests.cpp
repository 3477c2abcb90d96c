#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "GXDrawing.h"
#include "GXTexelCodec.h"
#include "MTX.h"
#include "PlatformGraphics.h"

namespace
{

constexpr int c_size = 48;

/// The states the vectorised path takes: stage modes, filters, wraps, fog types, blends, depth
/// functions and alpha tests.
struct Variant
{
    GXTevMode mode;
    GXTexFilter filter;
    GXTexWrapMode wrap;
    GXFogType fog;
    GXBlendMode blend;
    GXBlendFactor source;
    GXBlendFactor destination;
    GXCompare depth;
    GXBool depthBeforeTexturing;
    GXCompare alpha;
};

const Variant c_variants[] = {
    {GX_MODULATE, GX_LINEAR, GX_REPEAT, GX_FOG_PERSP_LIN, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LEQUAL, GX_FALSE,
     GX_ALWAYS},
    {GX_MODULATE, GX_LINEAR, GX_MIRROR, GX_FOG_PERSP_REVEXP, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LESS,
     GX_FALSE, GX_GEQUAL},
    {GX_REPLACE, GX_NEAR, GX_CLAMP, GX_FOG_NONE, GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_GREATER, GX_TRUE, GX_GREATER},
    {GX_PASSCLR, GX_NEAR, GX_REPEAT, GX_FOG_PERSP_LIN, GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, GX_ALWAYS, GX_FALSE,
     GX_ALWAYS},
    {GX_MODULATE, GX_LINEAR, GX_CLAMP, GX_FOG_NONE, GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_SRCALPHA, GX_NEQUAL, GX_TRUE,
     GX_LEQUAL},
    // Lit, textured and fogged on the square texture, opaque and then blended: the pixel loop's own build for
    // the most common state.
    {GX_MODULATE, GX_LINEAR, GX_REPEAT, GX_FOG_PERSP_LIN, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LEQUAL, GX_FALSE,
     GX_ALWAYS},
    {GX_REPLACE, GX_NEAR, GX_REPEAT, GX_FOG_PERSP_LIN, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LEQUAL, GX_FALSE,
     GX_ALWAYS},
    {GX_MODULATE, GX_LINEAR, GX_REPEAT, GX_FOG_PERSP_LIN, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LEQUAL,
     GX_FALSE, GX_ALWAYS},
    // That state but for one thing each, which its own build of the loop must not take: on the other texture
    // (no power of two) with depth compared first, with an alpha test, without fog blended and opaque.
    {GX_MODULATE, GX_LINEAR, GX_REPEAT, GX_FOG_PERSP_LIN, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LEQUAL, GX_TRUE,
     GX_ALWAYS},
    {GX_MODULATE, GX_LINEAR, GX_REPEAT, GX_FOG_PERSP_LIN, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LEQUAL, GX_FALSE,
     GX_GEQUAL},
    {GX_MODULATE, GX_LINEAR, GX_REPEAT, GX_FOG_NONE, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LEQUAL,
     GX_FALSE, GX_ALWAYS},
    {GX_MODULATE, GX_LINEAR, GX_REPEAT, GX_FOG_NONE, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LEQUAL, GX_FALSE, GX_ALWAYS},
};

/// Random perspective triangles, lit per vertex, textured by a 12 x 10 (not a power of two) and a
/// 16 x 16 texture, drawn in every variant. Returns the picture.
std::vector<uint32_t> DrawScene()
{
    // Numbers straight from the generator, so that both processors' libraries give the same scene.
    std::mt19937 random(3);
    const auto unit = [](std::mt19937& r) { return float(r() >> 8) / 16777216.0f; };
    std::vector<uint32_t> texels(16 * 16);
    for (uint32_t& texel : texels)
    {
        texel = uint32_t(random());
    }
    std::vector<uint8_t> oddImage(GXGetTexBufferSize(12, 10, GX_TF_RGBA8, GX_FALSE, 1));
    gxTexelCodec::Encode(texels.data(), 12, 10, GX_TF_RGBA8, oddImage.data());
    std::vector<uint8_t> squareImage(GXGetTexBufferSize(16, 16, GX_TF_RGB5A3, GX_FALSE, 1));
    gxTexelCodec::Encode(texels.data(), 16, 16, GX_TF_RGB5A3, squareImage.data());

    gxTest::Reset();
    gxTest::Clear({30, 60, 90, 255}, c_size, c_size);
    const float n = 1.0f;
    const float f = 50.0f;
    const float projection[4][4] = {{n, 0, 0, 0}, {0, n, 0, 0}, {0, 0, -n / (f - n), -f * n / (f - n)}, {0, 0, -1, 0}};
    GXSetProjection(projection, GX_PERSPECTIVE);
    GXSetViewport(0, 0, c_size, c_size, 0, 1);
    GXSetScissor(0, 0, c_size, c_size);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);

    int variantIndex = 0;
    for (const Variant& v : c_variants)
    {
        GXTexObj texture;
        if (variantIndex++ % 2 == 0)
        {
            GXInitTexObj(&texture, oddImage.data(), 12, 10, GX_TF_RGBA8, v.wrap, v.wrap, GX_FALSE);
        }
        else
        {
            GXInitTexObj(&texture, squareImage.data(), 16, 16, GX_TF_RGB5A3, v.wrap, v.wrap, GX_FALSE);
        }
        GXInitTexObjLOD(&texture, v.filter, v.filter, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
        GXLoadTexObj(&texture, GX_TEXMAP0);
        GXSetTevOp(GX_TEVSTAGE0, v.mode);
        GXSetFog(v.fog, 2.0f, 12.0f, 0.1f, 50.0f, {200, 180, 160, 255});
        GXSetBlendMode(v.blend, v.source, v.destination, GX_LO_NOOP);
        GXSetZMode(GX_TRUE, v.depth, GX_TRUE);
        GXSetZCompLoc(v.depthBeforeTexturing);
        GXSetAlphaCompare(v.alpha, 90, GX_AOP_AND, GX_ALWAYS, 0);
        for (int triangle = 0; triangle < 12; ++triangle)
        {
            GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
            for (int corner = 0; corner < 3; ++corner)
            {
                // One draw a statement: the order of a call's arguments is the compiler's choice.
                const float depth = 1.5f + 12.0f * unit(random);
                const float x = (unit(random) * 2.4f - 1.2f) * depth;
                const float y = (unit(random) * 2.4f - 1.2f) * depth;
                uint8_t color[4];
                for (uint8_t& channel : color)
                {
                    channel = uint8_t(random());
                }
                const float s = unit(random) * 3.0f - 1.0f;
                const float t = unit(random) * 3.0f - 1.0f;
                GXPosition3f32(x, y, -depth);
                GXColor4u8(color[0], color[1], color[2], color[3]);
                GXTexCoord2f32(s, t);
            }
        }
    }
    return gxTest::Read(0, 0, c_size, c_size);
}

}  // namespace

TEST(GXPixelPaths, FastPathGivesTheReferencePathsPicture)
{
    platform::AllowFastPixels(false);
    const uint64_t before = platform::GetFastTriangleCount();
    const std::vector<uint32_t> reference = DrawScene();
    EXPECT_EQ(platform::GetFastTriangleCount(), before);

    platform::AllowFastPixels(true);
    const std::vector<uint32_t> fast = DrawScene();
    EXPECT_GT(platform::GetFastTriangleCount(), before + 40);  // nearly all were drawn the fast way

    int different = 0;
    for (size_t i = 0; i < reference.size(); ++i)
    {
        if (reference[i] != fast[i] && ++different <= 5)
        {
            ADD_FAILURE() << "pixel " << i % c_size << ", " << i / c_size << std::hex << ": " << fast[i]
                          << " where the reference has " << reference[i];
        }
    }
    EXPECT_EQ(different, 0);
    // The scene is not empty: many pixels differ from the clear colour.
    EXPECT_GT(std::count_if(fast.begin(), fast.end(), [](uint32_t c) { return c != gxTest::Rgb(30, 60, 90); }),
              c_size * c_size / 2);
}

TEST(GXPixelPaths, BothProcessorsDrawTheSamePicture)
{
    // A hash of the scene's bytes, taken on one processor: the other must draw every pixel alike.
    const std::vector<uint32_t> picture = DrawScene();
    uint64_t hash = 14695981039346656037ull;
    for (uint32_t pixel : picture)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            hash = (hash ^ ((pixel >> shift) & 0xFF)) * 1099511628211ull;
        }
    }
    EXPECT_EQ(hash, 13221442589252954313ull);
}
