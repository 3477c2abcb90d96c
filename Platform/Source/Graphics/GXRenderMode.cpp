/*
 * Builds the two 640 by 480 interlaced display modes at compile time, alike but for their TV mode,
 * and narrows a mode to leave room for overscan. The narrowing takes the margin off both sides, so
 * sizes lose twice the margin while the origins move by it once. A size smaller than what it would
 * lose becomes zero instead of wrapping round.
 */
#include "GX.h"

namespace
{

constexpr uint16_t c_width = 640;
constexpr uint16_t c_lines = 480;
constexpr uint16_t c_ntscOriginX = 40;
constexpr uint16_t c_ntscOriginY = 0;

/// Interlaced, double field, drawn and shown 480 lines high, no anti-aliasing.
constexpr GXRenderModeObj Interlaced480(GXTvMode mode)
{
    GXRenderModeObj result;
    result.viTVmode = mode;
    result.fbWidth = c_width;
    result.efbHeight = c_lines;
    result.xfbHeight = c_lines;
    result.viXOrigin = c_ntscOriginX;
    result.viYOrigin = c_ntscOriginY;
    result.viWidth = c_width;
    result.viHeight = c_lines;
    result.xFBmode = VI_XFBMODE_DF;
    for (auto& sample : result.sample_pattern)
    {
        sample[0] = 6;
        sample[1] = 6;
    }
    const uint8_t filter[7] = {8, 8, 10, 12, 10, 8, 8};
    for (int i = 0; i < 7; ++i)
    {
        result.vfilter[i] = filter[i];
    }
    return result;
}

}  // namespace

constinit GXRenderModeObj GXNtsc480IntDf = Interlaced480(VI_TVMODE_NTSC_INT);
constinit GXRenderModeObj GXMpal480IntDf = Interlaced480(VI_TVMODE_MPAL_INT);

void GXAdjustForOverscan(const GXRenderModeObj* in, GXRenderModeObj* out, uint16_t horizontal, uint16_t vertical)
{
    if (in == nullptr || out == nullptr)
    {
        return;
    }
    // Working on a copy lets in and out be the same object.
    GXRenderModeObj result = *in;
    const uint32_t shownLines = in->xfbHeight;
    const uint32_t lostLines = 2u * vertical;
    // Drawn lines shrink in proportion to shown ones: with 528 drawn, 480 shown and a margin of
    // 24, 48 * 528 / 480 gives 52, rounded down. The test avoids dividing by a zero height.
    const uint32_t lostDrawn = shownLines > 0 ? lostLines * in->efbHeight / shownLines : 0;
    result.fbWidth = uint16_t(in->fbWidth > 2 * horizontal ? in->fbWidth - 2 * horizontal : 0);
    result.efbHeight = uint16_t(in->efbHeight > lostDrawn ? in->efbHeight - lostDrawn : 0);
    result.xfbHeight = uint16_t(shownLines > lostLines ? shownLines - lostLines : 0);
    result.viWidth = uint16_t(in->viWidth > 2 * horizontal ? in->viWidth - 2 * horizontal : 0);
    result.viHeight = uint16_t(in->viHeight > lostLines ? in->viHeight - lostLines : 0);
    result.viXOrigin = uint16_t(in->viXOrigin + horizontal);
    result.viYOrigin = uint16_t(in->viYOrigin + vertical);
    *out = result;
}
