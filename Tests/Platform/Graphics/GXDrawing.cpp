/*
 * Puts GX into a known state and draws flat-coloured shapes whose coordinates are screen pixels.
 * Reset comes first, since it sets the projection and the vertex format 0 that Triangle and
 * Rectangle draw through; a test that needs other state, such as a depth test, sets it afterwards.
 */
#include "GXDrawing.h"

#include "MTX.h"

#include <cstdint>
#include <vector>

namespace gxTest
{

void Reset()
{
    GXInit(nullptr, 0);
    Mtx44 projection;
    // Top 0 and bottom 480 make y grow downwards, as pixel rows do.
    C_MTXOrtho(projection, 0.0f, 480.0f, 0.0f, 640.0f, 0.0f, 255.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXSetViewport(0.0f, 0.0f, 640.0f, 480.0f, 0.0f, 1.0f);
    GXSetScissor(0, 0, 640, 480);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
}

void Clear(GXColor color, int width, int height)
{
    // The clearing is a side effect of a texture copy: the pixels go to scratch, which is thrown
    // away, and GX_TRUE then resets the source rectangle to this colour and depth.
    GXSetCopyClear(color, 0xFFFFFF);
    std::vector<uint8_t> scratch(GXGetTexBufferSize(uint16_t(width), uint16_t(height), GX_TF_RGBA8, GX_FALSE, 1));
    GXSetTexCopySrc(0, 0, uint16_t(width), uint16_t(height));
    GXSetTexCopyDst(uint16_t(width), uint16_t(height), GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(scratch.data(), GX_TRUE);
}

namespace
{

void Vertex(float x, float y, float z, GXColor color)
{
    GXPosition3f32(x, y, z);
    GXColor4u8(color.r, color.g, color.b, color.a);
}

}  // namespace

void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, GXColor color, float z)
{
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
    Vertex(x0, y0, z, color);
    Vertex(x1, y1, z, color);
    Vertex(x2, y2, z, color);
}

void Rectangle(float left, float top, float right, float bottom, GXColor color, float z)
{
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    // The corners run clockwise on screen, so GX_CULL_BACK keeps the quad.
    Vertex(left, top, z, color);
    Vertex(right, top, z, color);
    Vertex(right, bottom, z, color);
    Vertex(left, bottom, z, color);
}

}  // namespace gxTest
