#pragma once

// Pictures of what tests drew: saved for a person to look at, and the measures that picture tests share.

#include "PlatformPicture.h"

#include <cstdint>
#include <string>
#include <vector>

/// Writes `picture` as `name`.png into the folder that NUX_TEST_PICTURES names; does nothing when it is unset.
void SaveTestPicture(const platform::Picture& picture, const std::string& name);

/// The colours that gxTest::Read gives (0xRRGGBBFF, row by row) as a picture of `width` x `height`.
platform::Picture PictureFromPixels(const std::vector<uint32_t>& pixels, int width, int height);

/// How many pixels of the rectangle are brighter than half in all three channels; the part outside the picture
/// counts nothing.
int CountBrightPixels(const platform::Picture& picture, int left, int top, int width, int height);
