// The reference pixel path: every stage, fog mode, test and blend as the state has them.

#include <algorithm>
#include <cmath>

#include "GXPixelMath.h"
#include "GXRaster.h"

namespace gx
{
namespace
{

// Shades the covered pixels of one triangle in software. ShadeSpansGeneral hands each span to
// ShadeSpan, which evaluates the set-up planes at every pixel centre, fetches one texel per stage,
// runs the combiner stages in order, and then applies fog, the alpha test, the depth test and the
// blend into the frame buffer. Channels travel as int because an unclamped combiner stage can
// leave values from -1024 to 1023; RunStages brings them back to bytes before anything later uses
// them. The settings come from the shared State, which has to stay unchanged while spans are
// drawn.
struct Rgba
{
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

// Texels hold red in the top byte and alpha in the lowest, unlike the frame buffer's 0x00RRGGBB:
// 0x11223344 gives r 0x11 and a 0x44.
Rgba Unpack(uint32_t texel)
{
    return {int(texel >> 24), int((texel >> 16) & 255), int((texel >> 8) & 255), int(texel & 255)};
}

// Alpha selectors give the same value for all three components; a selector not listed reads as 0.
int ColorInput(uint32_t argument, const Rgba& previous, const Rgba& texture, const Rgba& rasterised, const Rgba& konst,
               int component)
{
    const auto pick = [component](const Rgba& c) { return component == 0 ? c.r : component == 1 ? c.g : c.b; };
    switch (argument)
    {
    case GX_CC_CPREV:
        return pick(previous);
    case GX_CC_APREV:
        return previous.a;
    case GX_CC_TEXC:
        return pick(texture);
    case GX_CC_TEXA:
        return texture.a;
    case GX_CC_RASC:
        return pick(rasterised);
    case GX_CC_RASA:
        return rasterised.a;
    case GX_CC_ONE:
        return 255;
    case GX_CC_HALF:
        return 128;
    case GX_CC_KONST:
        return pick(konst);
    default:
        return 0;
    }
}

int AlphaInput(uint32_t argument, const Rgba& previous, const Rgba& texture, const Rgba& rasterised, const Rgba& konst)
{
    switch (argument)
    {
    case GX_CA_APREV:
        return previous.a;
    case GX_CA_TEXA:
        return texture.a;
    case GX_CA_RASA:
        return rasterised.a;
    case GX_CA_KONST:
        return konst.a;
    default:
        return 0;
    }
}

Rgba KonstFor(const State& state, const TevStage& stage)
{
    const auto channel = [](const GXColor& c, int which) {
        return which == 0 ? c.r : which == 1 ? c.g : which == 2 ? c.b : c.a;
    };
    Rgba k;
    // The subtraction is unsigned, so a selector below GX_TEV_KCSEL_K0 wraps to a huge number and
    // ends at 3, as one above the range does. The index is thus 0 to 3 whatever the selector.
    const uint32_t colorIndex = std::min(stage.kColorSelect - GX_TEV_KCSEL_K0, 3u);
    const GXColor& color = state.konst[colorIndex];
    k.r = color.r;
    k.g = color.g;
    k.b = color.b;
    const uint32_t alphaIndex = std::min(stage.kAlphaSelect - GX_TEV_KASEL_K0_A, 3u);
    k.a = channel(state.konst[alphaIndex], 3);
    return k;
}

Rgba RunStages(const State& state, const Rgba rasterised[2], const Rgba textures[GX_MAX_TEVSTAGE])
{
    // Starts at zero, so a first stage that reads the previous result gets 0, and a stage count of
    // 0 gives black with alpha 0.
    Rgba previous;
    for (uint32_t index = 0; index < state.stageCount; ++index)
    {
        const TevStage& stage = state.stages[index];
        const Rgba ras = stage.channel == GX_COLOR0A0   ? rasterised[0]
                         : stage.channel == GX_COLOR1A1 ? rasterised[1]
                                                        : Rgba{};
        const Rgba& tex = textures[index];
        const Rgba konst = KonstFor(state, stage);
        Rgba next;
        int* out[3] = {&next.r, &next.g, &next.b};
        const CombinerInputs& ci = stage.color;
        for (int component = 0; component < 3; ++component)
        {
            const int a = ColorInput(ci.a, previous, tex, ras, konst, component);
            const int b = ColorInput(ci.b, previous, tex, ras, konst, component);
            const int c = ColorInput(ci.c, previous, tex, ras, konst, component);
            const int d = ColorInput(ci.d, previous, tex, ras, konst, component);
            *out[component] = Combine(a, b, c, d, ci);
        }
        const CombinerInputs& ai = stage.alpha;
        next.a = Combine(AlphaInput(ai.a, previous, tex, ras, konst), AlphaInput(ai.b, previous, tex, ras, konst),
                         AlphaInput(ai.c, previous, tex, ras, konst), AlphaInput(ai.d, previous, tex, ras, konst), ai);
        previous = next;
    }
    // The last stage may have run without clamping. AlphaPasses casts alpha to unsigned, where -1
    // would compare as the largest value, and Blend shifts the channels together, where a value
    // outside 0 to 255 would spill into its neighbours.
    return {std::clamp(previous.r, 0, 255), std::clamp(previous.g, 0, 255), std::clamp(previous.b, 0, 255),
            std::clamp(previous.a, 0, 255)};
}

Rgba ApplyFog(const State& state, const Rgba& color, float eyeZ)
{
    const int share = FogShare(state.fog, eyeZ);
    if (share == 0)
    {
        return color;
    }
    const Fog& fog = state.fog;
    // The share counts in 256ths, so 256 gives exactly the fog colour. With c 200, f 100 and share
    // 64: (200 x 192 + 100 x 64 + 128) >> 8 = 175.
    const auto mix = [share](int c, int f) { return (c * (256 - share) + f * share + 128) >> 8; };
    return {mix(color.r, fog.color.r), mix(color.g, fog.color.g), mix(color.b, fog.color.b), color.a};
}

// The flag source tells which side the factor multiplies, because the same colour constant means
// the destination's colour for the source and the source's colour for the destination.
int Factor(uint32_t factor, bool source, const Rgba& src, const Rgba& dst, int component)
{
    const auto pick = [component](const Rgba& c) { return component == 0 ? c.r : component == 1 ? c.g : c.b; };
    switch (factor)
    {
    case GX_BL_ZERO:
        return 0;
    case GX_BL_ONE:
        return 255;
    case GX_BL_SRCCLR:  // the other side's colour
        return source ? pick(dst) : pick(src);
    case GX_BL_INVSRCCLR:
        return 255 - (source ? pick(dst) : pick(src));
    case GX_BL_SRCALPHA:
        return src.a;
    case GX_BL_INVSRCALPHA:
        return 255 - src.a;
    case GX_BL_DSTALPHA:
        return 255;  // the frame buffer holds no alpha
    default:
        return 0;
    }
}

// With GX_BL_SRCALPHA and GX_BL_INVSRCALPHA, a source of 200 at alpha 128 over a stored 100 gives
// (200 x 128 + 100 x 127) / 255, rounded to 150.
uint32_t Blend(const Pixel& pixel, const Rgba& src, uint32_t stored)
{
    const Rgba dst{int(stored >> 16) & 255, int(stored >> 8) & 255, int(stored) & 255, 255};
    int result[3];
    for (int component = 0; component < 3; ++component)
    {
        const int s = component == 0 ? src.r : component == 1 ? src.g : src.b;
        const int d = component == 0 ? dst.r : component == 1 ? dst.g : dst.b;
        switch (pixel.blendMode)
        {
        case GX_BM_BLEND:
            result[component] = BlendChannel(s, Factor(pixel.blendSource, true, src, dst, component), d,
                                             Factor(pixel.blendDestination, false, src, dst, component));
            break;
        case GX_BM_SUBTRACT:
            // Subtraction ignores both blend factors and stops at 0.
            result[component] = std::max(0, d - s);
            break;
        default:
            result[component] = s;
            break;
        }
    }
    return uint32_t(result[0] << 16 | result[1] << 8 | result[2]);
}

/// The texture coordinate of a stage at a pixel, in level-0 units, and its level of detail.
uint32_t SampleStage(const State& state, const DrawContext& context, const TriangleSetup& setup, uint32_t index,
                     float x, float y)
{
    const TevStage& stage = state.stages[index];
    const DecodedTexture* decoded = context.stageTextures[index];
    // RasteriseTriangle fills coordinate planes only below texGenCount, so a higher index must not
    // be read. White unpacks to 255 in every channel, which leaves a value multiplied by the
    // texture unchanged.
    if (decoded == nullptr || stage.coord >= state.texGenCount)
    {
        return c_white;
    }
    const Plane* coord = setup.coords[stage.coord];
    // The planes hold s/w, t/w and q/w. Dividing by the interpolated q below cancels w too, so no
    // separate perspective correction is needed.
    const float s = coord[0].At(x, y, setup.x0, setup.y0);
    const float t = coord[1].At(x, y, setup.x0, setup.y0);
    const float q = coord[2].At(x, y, setup.x0, setup.y0);
    const GXTexObj& texture = state.maps[stage.map];
    // Written as a negated comparison so that a NaN q takes this branch along with 0.
    if (!(std::fabs(q) > 0.0f))
    {
        return Sample(*decoded, texture, 0.0f, 0.0f, 0.0f);
    }
    const float inverseQ = 1.0f / q;
    const float u = s * inverseQ;
    const float v = t * inverseQ;
    // Derivatives of s / q by the quotient rule, in texels.
    const float width = float(decoded->levels[0].width);
    const float height = float(decoded->levels[0].height);
    const float dudx = (coord[0].dx - u * coord[2].dx) * inverseQ * width;
    const float dvdx = (coord[1].dx - v * coord[2].dx) * inverseQ * height;
    const float dudy = (coord[0].dy - u * coord[2].dy) * inverseQ * width;
    const float dvdy = (coord[1].dy - v * coord[2].dy) * inverseQ * height;
    // This is the larger squared step, in texels, between neighbouring pixels. Halving its log2
    // therefore gives the log2 of the step itself: 2 texels per pixel make rho 4, log2 2 and level
    // 1.
    const float rho = std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
    return Sample(*decoded, texture, u, v, ApproximateLog2(rho) * 0.5f);
}

// Both ends of the span are inclusive and index the buffers without a bounds check;
// RasteriseTriangle has already cut them to the scissor.
void ShadeSpan(const DrawContext& context, const TriangleSetup& setup, int y, int first, int last)
{
    const State& state = GetState();
    const Pixel& pixel = state.pixel;
    uint32_t* colors = Colors() + size_t(y) * c_efbWidth;
    uint32_t* depths = Depths() + size_t(y) * c_efbWidth;
    const float cy = float(y) + 0.5f;
    for (int column = first; column <= last; ++column)
    {
        const float cx = float(column) + 0.5f;
        const uint32_t depth = ToDepth(setup.depth.At(cx, cy, setup.x0, setup.y0));
        const bool depthPasses = !pixel.depthTest || Compare(pixel.depthFunction, depth, depths[column]);
        // With the early test, depth is written even if the alpha test then discards the pixel.
        // With the late one below, a discarded pixel leaves the stored depth alone.
        if (pixel.depthBeforeTexturing)
        {
            if (!depthPasses)
            {
                continue;
            }
            if (pixel.depthUpdate)
            {
                depths[column] = depth;
            }
        }

        // Colours and eye depth were divided by w at the corners because only then are they linear
        // on screen; multiplying by the w recovered here undoes that for this pixel.
        const float inverseW = setup.inverseW.At(cx, cy, setup.x0, setup.y0);
        const float w = inverseW != 0.0f ? 1.0f / inverseW : 0.0f;
        Rgba rasterised[2];
        for (uint32_t c = 0; c < std::min(state.channelCount, uint32_t(c_channelCount)); ++c)
        {
            const Plane* planes = setup.colors[c];
            int channel[4];
            for (int i = 0; i < 4; ++i)
            {
                // A channel equal at all corners skips the interpolation, whose rounding could
                // otherwise shift it by one from pixel to pixel.
                const int constant = setup.constantColors[c][i];
                channel[i] = constant != TriangleSetup::c_varies ? constant
                                                                 : ToByte(planes[i].At(cx, cy, setup.x0, setup.y0) * w);
            }
            rasterised[c] = {channel[0], channel[1], channel[2], channel[3]};
        }
        Rgba textures[GX_MAX_TEVSTAGE];
        for (uint32_t index = 0; index < state.stageCount; ++index)
        {
            textures[index] = Unpack(SampleStage(state, context, setup, index, cx, cy));
        }
        Rgba color = RunStages(state, rasterised, textures);
        color = ApplyFog(state, color, setup.eyeZ.At(cx, cy, setup.x0, setup.y0) * w);
        if (!AlphaPasses(pixel, color.a))
        {
            continue;
        }
        if (!pixel.depthBeforeTexturing)
        {
            if (!depthPasses)
            {
                continue;
            }
            if (pixel.depthUpdate)
            {
                depths[column] = depth;
            }
        }
        // Turning colour updates off does not undo the depth writes above, so a depth-only pass
        // works.
        if (pixel.colorUpdate)
        {
            colors[column] = Blend(pixel, color, colors[column]);
        }
    }
}

}  // namespace

void ShadeSpansGeneral(const DrawContext& context, const TriangleSetup& setup, const Span* spans, int count)
{
    for (const Span* span = spans; span != spans + count; ++span)
    {
        ShadeSpan(context, setup, span->y, span->first, span->last);
    }
}

}  // namespace gx
