// The picture side of the control interface: what the video interface shows, and PNG files of it.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GX.h"
#include "PlatformControl.h"
#include "PlatformPicture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform
{
namespace
{

constexpr int c_lineAlignment = 16;

void SaveScreenshot(const char* file)
{
    std::string error;
    if (!SavePicture(GetShownPicture(), file, &error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

// Without a file name in the options, the end of the run writes nothing.
void SaveLastPicture()
{
    const std::string& file = GetOptions().screenshotFile;
    if (!file.empty())
    {
        SaveScreenshot(file.c_str());
    }
}

}  // namespace

Picture GetShownPicture()
{
    HostCodeScope host;
    Picture picture;
    const GXRenderModeObj* mode = GetRenderMode();
    if (mode == nullptr)
    {
        return picture;
    }
    // Lines of the frame buffer are stored whole 16-pixel groups wide.
    const int stride = (mode->fbWidth + c_lineAlignment - 1) / c_lineAlignment * c_lineAlignment;
    // The picture keeps the mode's exact width, while stride includes padding: a width of 630 is
    // read with a stride of 640.
    picture.width = mode->fbWidth;
    picture.height = mode->xfbHeight;
    picture.rgb.assign(size_t(picture.width) * size_t(picture.height) * 3, 0);
    const void* frameBuffer = GetShownFrameBuffer();
    // With no frame buffer, or while the video is black, the picture keeps its full size and stays
    // filled with zeros.
    if (frameBuffer != nullptr && !IsBlack() && picture.width > 0)
    {
        std::vector<uint8_t> lines(size_t(stride) * size_t(picture.height) * 3);
        DecodeFrameBuffer(frameBuffer, stride, picture.height, lines.data());
        for (int y = 0; y < picture.height; ++y)
        {
            // Each row is copied without the padding at its end, so the rows of the result lie
            // directly after one another, as SavePicture's row length of width * 3 expects.
            std::copy_n(lines.begin() + std::ptrdiff_t(size_t(y) * size_t(stride) * 3), size_t(picture.width) * 3,
                        picture.rgb.begin() + std::ptrdiff_t(size_t(y) * size_t(picture.width) * 3));
        }
    }
    return picture;
}

// On failure the reason goes into *error, which must not be null; on success *error is left as it
// was.
bool SavePicture(const Picture& picture, const std::string& file, std::string* error)
{
    HostCodeScope host;
    if (picture.width <= 0 || picture.height <= 0)
    {
        *error = "No picture to save in " + file + ": the video was never configured";
        return false;
    }
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3))
    {
        *error = "Cannot write the picture to " + file;
        return false;
    }
    return true;
}

void StartPicture()
{
    // The hook reads the file name when it runs, while the handler is given one; both save
    // whatever is shown at that moment.
    AddEndOfRunHook(SaveLastPicture);
    SetScreenshotHandler(SaveScreenshot);
}

}  // namespace platform
