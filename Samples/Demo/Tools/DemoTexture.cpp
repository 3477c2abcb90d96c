// Writes the demo's texture, a checkerboard of four squares a side, as a texture file for its disc.

#include "AU_TextureFile.h"

#include <cstdio>
#include <string>

namespace
{
constexpr int c_textureSize = 64;
constexpr int c_checkerSquares = 4;
// Both colours have full alpha, in keeping with the opaque flag set below and with RGB565, which
// stores none.
constexpr uint32_t c_lightSquare = 0xF0C040FF;  ///< 0xRRGGBBAA
constexpr uint32_t c_darkSquare = 0x3050A0FF;
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FILE.tpl\n", argv[0]);
        return 2;
    }
    auTextureImage image;
    image.width = c_textureSize;
    image.height = c_textureSize;
    image.format = GX_TF_RGB565;
    image.opaque = true;
    const int square = c_textureSize / c_checkerSquares;
    for (int row = 0; row < c_textureSize; ++row)
    {
        for (int column = 0; column < c_textureSize; ++column)
        {
            // Squares are 16 texels a side: row 20, column 5 gives 1 + 0, odd and so dark, while
            // row 20, column 20 gives 1 + 1, even and so light.
            const bool light = (row / square + column / square) % 2 == 0;
            image.texels.push_back(light ? c_lightSquare : c_darkSquare);
        }
    }
    auTextureFile file;
    std::string error;
    // Save runs only once Add has succeeded, and is given no error string to fill.
    if (!file.Add(image, &error) || !file.Save(argv[1]))
    {
        std::fprintf(stderr, "%s: cannot write %s %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    return 0;
}
