/*
 * Copies a rectangle of the frame buffer into an RGBA8 texture in memory, then decodes the
 * texture's tiles into plain rows of texels.
 */
#include "GXFrame.h"

#include "GX.h"
#include "GXTexelCodec.h"

namespace gxTest
{

std::vector<uint32_t> Read(int left, int top, int width, int height)
{
    // The size comes from GX because textures are stored in whole tiles: even a 1 x 1 read needs a
    // full one.
    std::vector<uint8_t> copy(GXGetTexBufferSize(uint16_t(width), uint16_t(height), GX_TF_RGBA8, GX_FALSE, 1));
    GXSetTexCopySrc(uint16_t(left), uint16_t(top), uint16_t(width), uint16_t(height));
    GXSetTexCopyDst(uint16_t(width), uint16_t(height), GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(copy.data(), GX_FALSE);
    std::vector<uint32_t> texels(size_t(width) * size_t(height));
    gxTexelCodec::Decode(copy.data(), width, height, GX_TF_RGBA8, nullptr, 0, texels.data());
    return texels;
}

uint32_t ReadPixel(int x, int y)
{
    return Read(x, y, 1, 1)[0];
}

}  // namespace gxTest
