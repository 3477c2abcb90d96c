#pragma once

// The picture side of the control interface: what the television shows, as RGB, and PNG files of it.

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3 bytes, row by row
};

/// The external frame buffer shown now, at the size the video mode shows it; black while the video is
/// blanked or before a frame buffer was given. Empty before the video interface is configured.
Picture GetShownPicture();

/// Writes a PNG file; false, with `error` saying why, when it cannot.
bool SavePicture(const Picture& picture, const std::string& file, std::string* error);

/// An external frame buffer (two bytes a pixel, `width` even) as RGB bytes.
void DecodeFrameBuffer(const void* frameBuffer, int width, int lines, uint8_t* rgb);

}  // namespace platform
