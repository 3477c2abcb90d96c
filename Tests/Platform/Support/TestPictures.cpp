/*
 * Converts pixels read from the frame buffer into packed RGB pictures, counts the bright ones in a
 * rectangle, and saves pictures when the environment asks for it.
 */
#include "TestPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr uint8_t c_halfBright = 128;
}  // namespace

void SaveTestPicture(const platform::Picture& picture, const std::string& name)
{
    if (const char* folder = std::getenv("NUX_TEST_PICTURES"))
    {
        // A picture that cannot be written (a folder that is not there) costs the test nothing but this line.
        std::string error;
        if (!platform::SavePicture(picture, std::string(folder) + "/" + name + ".png", &error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
}

platform::Picture PictureFromPixels(const std::vector<uint32_t>& pixels, int width, int height)
{
    // The size is taken as given, so the caller must pass exactly width x height pixels.
    platform::Picture picture{width, height, {}};
    picture.rgb.reserve(pixels.size() * 3);
    for (const uint32_t pixel : pixels)
    {
        // Each cast keeps the low eight bits: 0xFF8000FF gives FF, 80, 00, and the last byte is
        // dropped.
        picture.rgb.insert(picture.rgb.end(), {static_cast<uint8_t>(pixel >> 24), static_cast<uint8_t>(pixel >> 16),
                                               static_cast<uint8_t>(pixel >> 8)});
    }
    return picture;
}

int CountBrightPixels(const platform::Picture& picture, int left, int top, int width, int height)
{
    int count = 0;
    // Both ends are clipped: left -5 with width 10 visits x from 0 to 4.
    for (int y = std::max(0, top); y < top + height && y < picture.height; ++y)
    {
        for (int x = std::max(0, left); x < left + width && x < picture.width; ++x)
        {
            // Rows follow each other without padding: in a picture 640 wide, pixel (2, 1) starts
            // at byte (640 + 2) * 3 = 1926.
            const uint8_t* rgb = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
            // The comparison is strict, so a channel at exactly 128 does not count.
            count += rgb[0] > c_halfBright && rgb[1] > c_halfBright && rgb[2] > c_halfBright ? 1 : 0;
        }
    }
    return count;
}
