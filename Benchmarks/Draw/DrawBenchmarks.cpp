// Drawing through the graphics processor: 640 x 448, depth test, a bilinear 256 x 256 RGBA8 texture
// modulated by one directional light, linear fog. An iteration clears the picture (the display
// copy does that) and draws one frame from a display list of indexed vertices, as the render
// device's geometry sets do.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "GX.h"
#include "GXTexelCodec.h"
#include "MTX.h"

namespace
{

constexpr int c_width = 640;
constexpr int c_height = 448;
constexpr int c_textureSize = 256;

// Feeds both the sheets' normals and the texels and is not reseeded between benchmarks, so the
// values a run gets depend on what ran before it.
std::mt19937 g_random(1);

float Uniform(float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(g_random);
}

// Interleaved, as RecordList gives GX the address of the first x, nx and u with this struct's size
// as the stride.
struct Vertex
{
    float u, v, nx, ny, nz, x, y, z;
};

// Sheets added one after another share one vertex and one index array, and are drawn in the order
// they were added.
struct Sheets
{
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    /// A wavy sheet of quads that covers the whole screen once.
    void Add(int columns, int rows, float distance)
    {
        // The new sheet's indices start after the vertices already there. They are stored in 16
        // bits, so all the sheets together may have at most 65,536 vertices; two of 100 x 50 quads
        // have 2 x 101 x 51 = 10,302.
        const int first = int(vertices.size());
        for (int row = 0; row <= rows; ++row)
        {
            for (int column = 0; column <= columns; ++column)
            {
                const float s = float(column) / float(columns);
                const float t = float(row) / float(rows);
                // The wave moves a vertex by at most 0.5, so sheets more than 1 apart cannot
                // cross.
                const float z = distance + 0.5f * std::sin(s * 9) * std::cos(t * 7);
                // With both within 0.4 of zero, the root below is of at least 0.68, so the normal
                // has unit length and leans towards the viewer and the light.
                const float nx = Uniform(-0.4f, 0.4f);
                const float ny = Uniform(-0.4f, 0.4f);
                // Scaling x and y by z cancels the perspective division: x / w is 2s - 1 and y / w
                // is 2t - 1 once the projection has divided by 0.7. The sheet therefore fills the
                // screen exactly, whatever its distance or wave.
                vertices.push_back({s * 2, t * 2, nx, ny, std::sqrt(1 - nx * nx - ny * ny), (2 * s - 1) * z,
                                    (2 * t - 1) * 0.7f * z, -z});
            }
        }
        for (int row = 0; row < rows; ++row)
        {
            for (int column = 0; column < columns; ++column)
            {
                const int a = first + row * (columns + 1) + column;
                const int b = a + columns + 1;
                for (int index : {a, a + 1, b, a + 1, b + 1, b})
                {
                    indices.push_back(uint16_t(index));
                }
            }
        }
    }
};

void SetUpState(bool blend, GXTexObj& texture)
{
    GXInit(nullptr, 0);
    GXSetViewport(0, 0, c_width, c_height, 0, 1);
    GXSetScissor(0, 0, c_width, c_height);
    GXSetDispCopySrc(0, 0, c_width, c_height);
    GXSetDispCopyDst(c_width, c_height);
    // Black and the farthest depth, applied by the copy that ends each frame. Draw's check for
    // holes relies on the black.
    GXSetCopyClear({0, 0, 0, 0}, 0xFFFFFF);

    // glFrustum(-1, 1, -0.7, 0.7, 1, 100) with the near plane at z = -w and the far one at 0.
    const float n = 1.0f;
    const float f = 100.0f;
    // At z = -1 the third row gives 1/99 - 100/99 = -1 with w = 1; at z = -100 it gives 0.
    const float projection[4][4] = {
        {n, 0, 0, 0}, {0, n / 0.7f, 0, 0}, {0, 0, -n / (f - n), -f * n / (f - n)}, {0, 0, -1, 0}};
    GXSetProjection(projection, GX_PERSPECTIVE);
    // Identity matrices, because the sheets' positions and normals are already in view space, as
    // is the light.
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXLoadNrmMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);

    // One white light shining down -z, material 0.9 with alpha 0.5, ambient 0.2 x 0.2.
    GXLightObj light;
    GXInitLightColor(&light, {255, 255, 255, 255});
    GXInitLightPos(&light, 0.0f, 0.0f, 100000.0f);
    GXInitLightDir(&light, 0.0f, 0.0f, -1.0f);
    // Angle attenuation is a constant 1 and distance attenuation is off, so a vertex's brightness
    // varies with its normal alone.
    GXInitLightAttnA(&light, 1.0f, 0.0f, 0.0f);
    GXInitLightDistAttn(&light, 0.0f, 0.0f, GX_DA_OFF);
    GXLoadLightObjImm(&light, GX_LIGHT0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0, GX_DF_CLAMP, GX_AF_SPOT);
    // Alpha is unlit and comes straight from the material's 127. The texels are opaque, so
    // modulating leaves it at about a half for the blend.
    GXSetChanCtrl(GX_ALPHA0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, {10, 10, 10, 255});
    GXSetChanMatColor(GX_COLOR0A0, {229, 229, 229, 127});

    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXLoadTexObj(&texture, GX_TEXMAP0);

    GXSetFog(GX_FOG_PERSP_LIN, 1.0f, 30.0f, 0.1f, 100.0f, {0, 0, 0, 0});
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXSetCullMode(GX_CULL_NONE);
    if (blend)
    {
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_NOOP);
    }
    else
    {
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_NOOP);
    }
}

// Records the vertex layout, the array addresses and the indices, but not the vertices themselves:
// the sheets must stay alive and unchanged for as long as the list is called.
std::vector<uint8_t> RecordList(const Sheets& sheets)
{
    // Each index is sent three times at two bytes, for position, normal and texture coordinate,
    // which makes 6 bytes; the 4096 leave room for the set-up commands and primitive headers.
    std::vector<uint8_t> scratch(sheets.indices.size() * 6 + 4096);
    GXBeginDisplayList(scratch.data(), uint32_t(scratch.size()));
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxDesc(GX_VA_NRM, GX_INDEX16);
    GXSetVtxDesc(GX_VA_TEX0, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetArray(GX_VA_POS, &sheets.vertices[0].x, sizeof(Vertex));
    GXSetArray(GX_VA_NRM, &sheets.vertices[0].nx, sizeof(Vertex));
    GXSetArray(GX_VA_TEX0, &sheets.vertices[0].u, sizeof(Vertex));
    // One primitive holds at most 65535 vertices.
    const size_t perPrimitive = 65535 / 3 * 3;
    // The step is a multiple of three, so no triangle is split between primitives. The 60,000
    // indices of the larger benchmark fit in one.
    for (size_t first = 0; first < sheets.indices.size(); first += perPrimitive)
    {
        const size_t count = std::min(perPrimitive, sheets.indices.size() - first);
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, uint16_t(count));
        for (size_t i = first; i < first + count; ++i)
        {
            // GX takes a vertex's attributes in a fixed order, position, normal, then texture
            // coordinate, whatever their order in Vertex.
            GXPosition1x16(sheets.indices[i]);
            GXNormal1x16(sheets.indices[i]);
            GXTexCoord1x16(sheets.indices[i]);
        }
    }
    scratch.resize(GXEndDisplayList());
    return scratch;
}

void Draw(benchmark::State& state, const Sheets& sheets, bool blend)
{
    // The floor of 0x40 keeps every texel visibly lit, so a black pixel in the final check can
    // only be one that nothing covered.
    std::vector<uint32_t> texels(c_textureSize * c_textureSize);
    for (uint32_t& texel : texels)
    {
        // Opaque, every channel at least 0x40, as 0xRRGGBBAA.
        texel = (uint32_t(g_random()) | 0x404040FFu);
    }
    std::vector<uint8_t> image(GXGetTexBufferSize(c_textureSize, c_textureSize, GX_TF_RGBA8, GX_FALSE, 1));
    // GX reads textures in tiles, so the row-by-row texels are rearranged first. The texture
    // object refers to image, which must outlive the drawing.
    gxTexelCodec::Encode(texels.data(), c_textureSize, c_textureSize, GX_TF_RGBA8, image.data());
    GXTexObj texture;
    GXInitTexObj(&texture, image.data(), c_textureSize, c_textureSize, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXInitTexObjLOD(&texture, GX_LINEAR, GX_LINEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);

    SetUpState(blend, texture);
    const std::vector<uint8_t> list = RecordList(sheets);
    // The display copy writes two bytes a pixel.
    std::vector<uint8_t> frameBuffer(size_t(c_width) * c_height * 2);
    const auto frame = [&] {
        // Drops cached texels, so no frame gains from those an earlier one fetched.
        GXInvalidateTexAll();
        GXLoadTexObj(&texture, GX_TEXMAP0);
        GXCallDisplayList(list.data(), uint32_t(list.size()));
        GXCopyDisp(frameBuffer.data(), GX_TRUE);
    };
    // Clearing happens in the copy at a frame's end, so this untimed frame leaves black and the
    // farthest depth for the first timed one.
    frame();
    for (auto _ : state)
    {
        frame();
    }

    // The last frame again, copied without clearing, must have no black pixel left.
    GXCallDisplayList(list.data(), uint32_t(list.size()));
    std::vector<uint8_t> picture(GXGetTexBufferSize(c_width, c_height, GX_TF_RGBA8, GX_FALSE, 1));
    GXSetTexCopySrc(0, 0, c_width, c_height);
    GXSetTexCopyDst(c_width, c_height, GX_TF_RGBA8, GX_FALSE);
    // The clear requested here follows the copy, so picture still receives what was drawn.
    GXCopyTex(picture.data(), GX_TRUE);
    std::vector<uint32_t> pixels(size_t(c_width) * c_height);
    gxTexelCodec::Decode(picture.data(), c_width, c_height, GX_TF_RGBA8, nullptr, 0, pixels.data());
    for (uint32_t pixel : pixels)
    {
        // Tests red, green and blue only; alpha is the low byte. One hole is enough to turn the
        // result into an error.
        if ((pixel & 0xFFFFFF00u) == 0)
        {
            state.SkipWithError("the picture has holes");
            break;
        }
    }
}

// 20,000 triangles, back to front, so that every pixel is shaded twice.
void Triangles(benchmark::State& state)
{
    Sheets sheets;
    // The farther sheet goes first. With a wave of 0.5 they span 9.5 to 10.5 and 5.5 to 6.5, so
    // the nearer one passes the depth test at every pixel.
    for (float distance : {10.f, 6.f})
    {
        sheets.Add(100, 50, distance);
    }
    Draw(state, sheets, false);
}
BENCHMARK(Triangles)->Name("Draw/Triangles")->Unit(benchmark::kMillisecond);

// Three half-transparent full-screen quads.
void BlendedQuads(benchmark::State& state)
{
    Sheets sheets;
    // Back to front again: blending needs the farther quads in place, and the depth test would
    // reject a farther quad drawn after a nearer one.
    for (float distance : {10.f, 8.f, 6.f})
    {
        sheets.Add(1, 1, distance);
    }
    Draw(state, sheets, true);
}
BENCHMARK(BlendedQuads)->Name("Draw/BlendedQuads")->Unit(benchmark::kMillisecond);

}  // namespace
