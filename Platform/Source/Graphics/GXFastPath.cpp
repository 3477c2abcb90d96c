// The vectorised pixel path: eight pixels at a time in the compiler's portable vector types, for
// the states that most drawing uses (one stage, one texture level). It does the reference path's
// arithmetic in the same order, so the two give the same bytes; a test holds them together.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "GXPixelMath.h"
#include "GXRaster.h"

// The helpers below pass vectors wider than the default processor's registers: they are built into each
// version of the pixel loop, since a call between versions built for different processors would pass them
// differently.
#define NUX_LANE_INLINE [[gnu::always_inline]] inline

namespace gx
{
namespace
{

constexpr float c_coordinateLimit = 1048576.0f;  // as in sampling
/// 8-bit channels and weights in fixed point: a channel's bits, its largest value, one whole (a weight that takes
/// all of b) and the half that rounds a product to nearest.
constexpr int c_channelBits = 8;
constexpr uint32_t c_channelMax = 255;
constexpr uint16_t c_fixedOne = 256;
constexpr uint16_t c_fixedHalf = 128;
constexpr float c_fixedOneFloat = 256.0f;
constexpr float c_fixedHalfFloat = 128.0f;
/// A packed RGBA lane: the alpha byte, the colour bytes, and the low bytes of its two 16-bit halves.
constexpr uint32_t c_alphaByte = 0xFFu;
constexpr uint32_t c_colourBytes = 0xFFFFFF00u;
constexpr uint32_t c_evenBytes = 0x00FF00FFu;
/// Times a byte, puts it in the low bytes of both 16-bit halves.
constexpr uint32_t c_bothHalves = 0x00010001u;
/// Where red and green sit in a frame-buffer word (blue is at bit 0).
constexpr int c_redShift = 2 * c_channelBits;
constexpr int c_greenShift = c_channelBits;
/// Triangles whose spans are this wide on average go along their rows, narrower ones pixel by pixel whatever
/// row each is on: short rows would leave most of the lanes idle.
constexpr int c_wideSpanPixels = 16;

bool IsCombiner(const CombinerInputs& inputs)
{
    return inputs.op == GX_TEV_ADD && inputs.bias == GX_TB_ZERO && inputs.scale == GX_CS_SCALE_1 && inputs.clamp;
}

/// Whether the inputs make the texture, the rasterised value or their product; which of them they use.
bool Classify(const CombinerInputs& inputs, uint32_t zero, uint32_t texture, uint32_t rasterised, bool& usesTexture,
              bool& usesRasterised)
{
    if (!IsCombiner(inputs))
    {
        return false;
    }
    usesTexture = usesRasterised = false;
    if (inputs.a == zero && inputs.d == zero &&
        ((inputs.b == texture && inputs.c == rasterised) || (inputs.b == rasterised && inputs.c == texture)))
    {
        usesTexture = usesRasterised = true;
        return true;
    }
    if (inputs.a == zero && inputs.b == zero && inputs.c == zero && (inputs.d == texture || inputs.d == rasterised))
    {
        usesTexture = inputs.d == texture;
        usesRasterised = inputs.d == rasterised;
        return true;
    }
    return false;
}

/// Whether the texture repeats both ways at a size that is a power of two each way, so that rows and
/// columns wrap by masking.
bool RepeatsPowerOfTwo(const FastPlan& plan, const DecodedLevel& level)
{
    const bool powersOfTwo = (level.width & (level.width - 1)) == 0 && (level.height & (level.height - 1)) == 0;
    return plan.wrapS == GX_REPEAT && plan.wrapT == GX_REPEAT && powersOfTwo;
}

/// Whether the plan is the one that lit, textured and fogged drawing has: a bilinear texture repeated at a
/// power-of-two size, with q at 1, times the rasterised colour, linear fog and every alpha passing. The
/// pixel loop is built once more for it with all of that known, so that no pixel asks.
bool IsUsual(const FastPlan& plan, const Fog& fog)
{
    return plan.texture != nullptr && plan.linear && RepeatsPowerOfTwo(plan, *plan.texture) && plan.qIsInverseW &&
           (plan.colorUsesRasterised || plan.alphaUsesRasterised) && fog.type == GX_FOG_PERSP_LIN &&
           plan.alphaAlwaysPasses;
}

bool IsLinear(uint32_t filter)
{
    return filter == GX_LINEAR || filter == GX_LIN_MIP_NEAR || filter == GX_LIN_MIP_LIN;
}

/// The pixel loop and its arithmetic for one width of vector: the lanes of each type hold one pixel each (two
/// 16-bit halves of a pixel for the shorts). Every lane is worked out alone, so all widths give the same bytes.
template <typename FloatVector, typename IntVector, typename WordVector, typename ShortVector>
struct LaneMath
{
    using Floats = FloatVector;
    using Ints = IntVector;
    using Words = WordVector;
    using Shorts = ShortVector;
    static constexpr int c_lanes = sizeof(Floats) / sizeof(float);

    template <typename Vector, typename Value>
    NUX_LANE_INLINE static Vector Broadcast(Value value)
    {
        // One initialiser an element, as the compiler turns into a single broadcast.
        return [value]<size_t... Element>(std::index_sequence<Element...>) __attribute__((always_inline))
        {
            return Vector{((void)Element, value)...};
        }
        (std::make_index_sequence<sizeof(Vector) / sizeof(Value)>{});
    }

    NUX_LANE_INLINE static Floats Splat(float value) { return Broadcast<Floats>(value); }

    NUX_LANE_INLINE static Ints Splat(int32_t value) { return Broadcast<Ints>(value); }

    NUX_LANE_INLINE static Ints ToInts(Floats value) { return __builtin_convertvector(value, Ints); }

    NUX_LANE_INLINE static Floats ToFloats(Ints value) { return __builtin_convertvector(value, Floats); }

    NUX_LANE_INLINE static Floats Min(Floats a, Floats b) { return a < b ? a : b; }

    /// As SaturatingRound: NaN and values below low give low, values from high on give high.
    NUX_LANE_INLINE static Ints SaturatingRound(Floats value, float low, float high)
    {
        const Ints inRange = value >= Splat(low);
        const Floats limited = inRange ? Min(value, Splat(high)) : Splat(low);
        const Ints rounded = value >= Splat(high) ? Splat(int32_t(high)) : ToInts(limited + Splat(0.5f));
        return inRange ? rounded : Splat(int32_t(low));
    }

    /// SaturatingRound from 0 to a `high` small enough that high + 0.5 is exact: the clamps then do it.
    NUX_LANE_INLINE static Ints RoundSmall(Floats value, float high)
    {
        const Floats positive = value > Splat(0.0f) ? value : Splat(0.0f);  // NaN too gives 0
        return ToInts(Min(positive, Splat(high)) + Splat(0.5f));
    }

    /// floor for |value| < 2^31.
    NUX_LANE_INLINE static Ints Floor(Floats value)
    {
        const Ints truncated = ToInts(value);
        return truncated + (ToFloats(truncated) > value ? Splat(-1) : Splat(0));
    }

    NUX_LANE_INLINE static Floats Clamp(Floats value, float low, float high)
    {
        // std::clamp's order: below low gives low, above high gives high, NaN stays NaN.
        return value < Splat(low) ? Splat(low) : (Splat(high) < value ? Splat(high) : value);
    }

    NUX_LANE_INLINE static Ints Finite(Floats value) { return (value - value) == Splat(0.0f); }

    NUX_LANE_INLINE static bool Any(Ints mask)
    {
        int32_t any = 0;
        for (int i = 0; i < c_lanes; ++i)
        {
            any |= mask[i];
        }
        return any != 0;
    }

    /// A comparison of depths or alphas, as Compare does it.
    NUX_LANE_INLINE static Ints DepthCompare(uint32_t function, Ints value, Ints reference)
    {
        return CompareBy(function, value, reference, Splat(0), Splat(-1));
    }

    NUX_LANE_INLINE static Ints Divide255(Ints x)
    {
        x += c_fixedHalf;
        return (x + (x >> c_channelBits)) >> c_channelBits;
    }

    NUX_LANE_INLINE static Words SplatWords(uint32_t value) { return Broadcast<Words>(value); }

    NUX_LANE_INLINE static Shorts SplatShorts(uint16_t value) { return Broadcast<Shorts>(value); }

    // Two 8-bit channels ride in the low bytes of the two 16-bit halves of each lane, so one 16-bit
    // multiply serves both. Every product and sum below stays within 16 bits.

    NUX_LANE_INLINE static Words Even(Words packed) { return packed & SplatWords(c_evenBytes); }

    NUX_LANE_INLINE static Words Odd(Words packed) { return (packed >> c_channelBits) & SplatWords(c_evenBytes); }

    /// (a (256 - w) + b w + 128) >> 8 for each channel pair, w from 0 to 256 per lane.
    NUX_LANE_INLINE static Words Mix(Words a, Words b, Words weight)
    {
        const Shorts w = Shorts(weight * 0x00010001u);
        const Shorts keep = SplatShorts(c_fixedOne) - w;
        return Words((Shorts(a) * keep + Shorts(b) * w + SplatShorts(c_fixedHalf)) >> c_channelBits);
    }

    /// round(x y / 255) for each channel pair.
    NUX_LANE_INLINE static Words Multiply255(Words x, Words y)
    {
        Shorts product = Shorts(x) * Shorts(y) + SplatShorts(c_fixedHalf);
        product = (product + (product >> c_channelBits)) >> c_channelBits;
        return Words(product);
    }

    /// Both halves of a pair at once: the four channels of packed words.
    template <typename Operation>
    NUX_LANE_INLINE static Words PerChannel(Words a, Words b, Operation operation)
    {
        return operation(Even(a), Even(b)) | (operation(Odd(a), Odd(b)) << 8);
    }

    NUX_LANE_INLINE static Words Gather(const uint32_t* texels, const size_t (&index)[c_lanes])
    {
        Words gathered;
        for (int i = 0; i < c_lanes; ++i)
        {
            gathered[i] = texels[index[i]];
        }
        return gathered;
    }

    /// The texels at the coordinates (0xRRGGBBAA), filtered as Sample does with a single level.
    template <bool Usual>
    NUX_LANE_INLINE static Words SampleLevel(const FastPlan& plan, const DecodedLevel& level, Floats s, Floats t)
    {
        const Ints finite = Finite(s) & Finite(t);
        s = finite ? s : Splat(0.0f);
        t = finite ? t : Splat(0.0f);
        const float width = float(level.width);
        const float height = float(level.height);
        const size_t stride = size_t(level.width);
        if (!Usual && !plan.linear)
        {
            // Clamping before the floor gives what clamping after it does, as the limits are whole.
            const Ints x = Floor(Clamp(s * Splat(width), -c_coordinateLimit, c_coordinateLimit));
            const Ints y = Floor(Clamp(t * Splat(height), -c_coordinateLimit, c_coordinateLimit));
            size_t index[c_lanes];
            for (int i = 0; i < c_lanes; ++i)
            {
                index[i] =
                    size_t(Wrap(y[i], level.height, plan.wrapT)) * stride + size_t(Wrap(x[i], level.width, plan.wrapS));
            }
            return Gather(level.texels, index);
        }
        // Texel coordinates in fixed point, less half a texel, so that a texel's centre weighs it alone.
        constexpr float limit = c_coordinateLimit * c_fixedOneFloat;
        const Floats fx = Clamp(s * Splat(width) * Splat(c_fixedOneFloat) - Splat(c_fixedHalfFloat), -limit, limit);
        const Floats fy = Clamp(t * Splat(height) * Splat(c_fixedOneFloat) - Splat(c_fixedHalfFloat), -limit, limit);
        const Ints fixedX = Floor(fx);
        const Ints fixedY = Floor(fy);
        const Ints x0 = fixedX >> c_channelBits;
        const Ints y0 = fixedY >> c_channelBits;
        const Words wx = Words(fixedX & int(c_channelMax));
        const Words wy = Words(fixedY & int(c_channelMax));
        size_t i00[c_lanes];
        size_t i01[c_lanes];
        size_t i10[c_lanes];
        size_t i11[c_lanes];
        if (Usual || RepeatsPowerOfTwo(plan, level))
        {
            // Rows by shifting: the vector multiply of 32-bit lanes is slow where the processor has none.
            const int rowShift = __builtin_ctz(unsigned(level.width));
            const Ints maskX = Splat(level.width - 1);
            const Ints maskY = Splat(level.height - 1);
            const Ints c0 = x0 & maskX;
            const Ints c1 = (x0 + 1) & maskX;
            const Ints r0 = (y0 & maskY) << rowShift;
            const Ints r1 = ((y0 + 1) & maskY) << rowShift;
            for (int i = 0; i < c_lanes; ++i)
            {
                i00[i] = size_t(r0[i] + c0[i]);
                i01[i] = size_t(r0[i] + c1[i]);
                i10[i] = size_t(r1[i] + c0[i]);
                i11[i] = size_t(r1[i] + c1[i]);
            }
        }
        else
        {
            for (int i = 0; i < c_lanes; ++i)
            {
                const size_t c0 = size_t(Wrap(x0[i], level.width, plan.wrapS));
                const size_t c1 = size_t(Wrap(x0[i] + 1, level.width, plan.wrapS));
                const size_t r0 = size_t(Wrap(y0[i], level.height, plan.wrapT)) * stride;
                const size_t r1 = size_t(Wrap(y0[i] + 1, level.height, plan.wrapT)) * stride;
                i00[i] = r0 + c0;
                i01[i] = r0 + c1;
                i10[i] = r1 + c0;
                i11[i] = r1 + c1;
            }
        }
        const auto mixX = [&wx](Words a, Words b) { return Mix(a, b, wx); };
        const auto mixY = [&wy](Words a, Words b) { return Mix(a, b, wy); };
        const Words top = PerChannel(Gather(level.texels, i00), Gather(level.texels, i01), mixX);
        const Words bottom = PerChannel(Gather(level.texels, i10), Gather(level.texels, i11), mixX);
        return PerChannel(top, bottom, mixY);
    }

    /// Blend factors for the fast path, per channel: the same table as the reference path.
    NUX_LANE_INLINE static Ints Factor(uint32_t factor, bool source, Ints src, Ints dst, Ints sourceAlpha)
    {
        switch (factor)
        {
        case GX_BL_ZERO:
            return Splat(0);
        case GX_BL_ONE:
            return Splat(255);
        case GX_BL_SRCCLR:
            return source ? dst : src;
        case GX_BL_INVSRCCLR:
            return Splat(255) - (source ? dst : src);
        case GX_BL_SRCALPHA:
            return sourceAlpha;
        case GX_BL_INVSRCALPHA:
            return Splat(255) - sourceAlpha;
        case GX_BL_DSTALPHA:
            return Splat(255);
        default:
            return Splat(0);
        }
    }

    NUX_LANE_INLINE static Ints BlendChannel(const Pixel& pixel, Ints src, Ints dst, Ints sourceAlpha)
    {
        switch (pixel.blendMode)
        {
        case GX_BM_BLEND:
        {
            const Ints sum = src * Factor(pixel.blendSource, true, src, dst, sourceAlpha) +
                             dst * Factor(pixel.blendDestination, false, src, dst, sourceAlpha);
            const Ints value = Divide255(sum);
            return value < Splat(255) ? value : Splat(255);
        }
        case GX_BM_SUBTRACT:
        {
            const Ints value = dst - src;
            return value > Splat(0) ? value : Splat(0);
        }
        default:
            return src;
        }
    }

    /// The triangle's planes at the start of a row (floats) or of each lane's row (lanes of them).
    template <typename Value>
    struct Rows
    {
        Value depth{};
        Value inverseW{};
        Value eyeZ{};
        Value colors[4]{};
        Value coords[3]{};
    };

    /// What every pixel of a triangle shares. Copies, not references: the pixels written could otherwise be
    /// taken for the state, which every pixel would then read again.
    struct Invariant
    {
        FastPlan plan{};
        Pixel pixel{};
        Fog fog{};
        bool textured{};
        DecodedLevel level{};
        uint32_t fogType{};
        bool rasterised{};
        int constantColors[4]{};
        const Plane* coord{};
        Floats fogStart{};
        Words fogColor{};
        Words textureUnused{};
        Words rasterisedUnused{};
        bool alphaBlend{};
        Floats fogScale{};
        Ints updateDepth{};
        Floats x0{};         // the first vertex's column
        Rows<Floats> dx{};   // each plane's step from one column to the next
        uint32_t* colors{};  // the frame buffer, asked for once: a call between pixels would spill every lane
        uint32_t* depths{};
    };

    /// `Usual`: the plan is known to be one that IsUsual accepts.
    template <bool Usual>
    NUX_LANE_INLINE static Invariant MakeInvariant(const DrawContext& context, const TriangleSetup& setup)
    {
        const State& state = GetState();
        Invariant invariant{.plan = context.plan, .pixel = state.pixel, .fog = state.fog};
        const FastPlan& plan = invariant.plan;
        const Pixel& pixel = invariant.pixel;
        const Fog& fog = invariant.fog;
        invariant.textured = Usual || plan.texture != nullptr;
        invariant.level = invariant.textured ? *plan.texture : DecodedLevel{};
        invariant.fogType = Usual ? uint32_t(GX_FOG_PERSP_LIN) : fog.type;
        invariant.rasterised = Usual || plan.colorUsesRasterised || plan.alphaUsesRasterised;
        std::memcpy(invariant.constantColors, setup.constantColors[0], sizeof invariant.constantColors);
        invariant.coord = setup.coords[plan.coord];
        invariant.fogStart = Splat(fog.start);
        invariant.fogColor =
            SplatWords(uint32_t(fog.color.r) << 24 | uint32_t(fog.color.g) << 16 | uint32_t(fog.color.b) << 8);
        invariant.textureUnused =
            SplatWords((plan.colorUsesTexture ? 0u : c_colourBytes) | (plan.alphaUsesTexture ? 0u : c_alphaByte));
        invariant.rasterisedUnused =
            SplatWords((plan.colorUsesRasterised ? 0u : c_colourBytes) | (plan.alphaUsesRasterised ? 0u : c_alphaByte));
        invariant.alphaBlend = pixel.blendMode == GX_BM_BLEND && pixel.blendSource == GX_BL_SRCALPHA &&
                               pixel.blendDestination == GX_BL_INVSRCALPHA;
        invariant.fogScale = Splat(FogScale(fog));
        invariant.updateDepth = Splat(pixel.depthUpdate ? -1 : 0);
        // Broadcast once here rather than for every lane's worth of pixels.
        invariant.x0 = Splat(setup.x0);
        invariant.dx = {
            .depth = Splat(setup.depth.dx), .inverseW = Splat(setup.inverseW.dx), .eyeZ = Splat(setup.eyeZ.dx)};
        for (int i = 0; i < 4; ++i)
        {
            invariant.dx.colors[i] = Splat(setup.colors[0][i].dx);
        }
        for (int i = 0; i < 3; ++i)
        {
            invariant.dx.coords[i] = Splat(invariant.coord[i].dx);
        }
        invariant.colors = Colors();
        invariant.depths = Depths();
        return invariant;
    }

    /// The planes along the row through the lanes' centres, `cy`.
    template <typename Value>
    NUX_LANE_INLINE static Rows<Value> RowsAt(const Invariant& invariant, const TriangleSetup& setup, Value cy)
    {
        // at0 + dy (y - y0), as Plane::RowStart does it, in each lane.
        const auto at = [&setup, cy](const Plane& plane) { return Value(plane.at0 + plane.dy * (cy - setup.y0)); };
        Rows<Value> rows{.depth = at(setup.depth), .inverseW = at(setup.inverseW), .eyeZ = at(setup.eyeZ)};
        for (int i = 0; i < 4 && invariant.rasterised; ++i)
        {
            rows.colors[i] = at(setup.colors[0][i]);
        }
        for (int i = 0; i < 3 && invariant.textured; ++i)
        {
            rows.coords[i] = at(invariant.coord[i]);
        }
        return rows;
    }

    /// Where the lanes lie in the frame buffer: a run along one row, or each its own pixel.
    struct Run
    {
        size_t first;  // pixel index of the first lane
    };
    struct Scattered
    {
        size_t index[c_lanes];  // pixel index of each lane
        int count;              // the lanes that are pixels; the rest repeat the first and are not written
    };

    template <typename Vector>
    NUX_LANE_INLINE static Vector Load(const uint32_t* buffer, const Run& where)
    {
        // The frame buffer has room past its last row, so a lane's worth of pixels may always be read and
        // written back.
        Vector value;
        std::memcpy(&value, buffer + where.first, sizeof value);
        return value;
    }

    template <typename Vector>
    NUX_LANE_INLINE static void Store(uint32_t* buffer, const Run& where, Vector value)
    {
        std::memcpy(buffer + where.first, &value, sizeof value);
    }

    template <typename Vector>
    NUX_LANE_INLINE static Vector Load(const uint32_t* buffer, const Scattered& where)
    {
        Vector value;
        for (int i = 0; i < c_lanes; ++i)
        {
            value[i] = buffer[where.index[i]];
        }
        return value;
    }

    template <typename Vector>
    NUX_LANE_INLINE static void Store(uint32_t* buffer, const Scattered& where, Vector value)
    {
        for (int i = 0; i < where.count; ++i)
        {
            buffer[where.index[i]] = value[i];
        }
    }

    /// Shades the lanes at columns `cx` (pixel centres) whose rows' planes are `rows`; `live` marks the
    /// lanes that are pixels of the triangle.
    template <bool Usual, typename RowValues, typename Where>
    NUX_LANE_INLINE static void ShadeLanes(const Invariant& invariant, const RowValues& rows, Floats cx, Ints live,
                                           const Where& where)
    {
        const Floats offset = cx - invariant.x0;
        // What the usual plan is known to have, so that its build of the loop asks none of it.
        const bool textured = Usual || invariant.textured;
        const bool rasterised = Usual || invariant.rasterised;
        const uint32_t fogType = Usual ? uint32_t(GX_FOG_PERSP_LIN) : invariant.fogType;
        const FastPlan& plan = invariant.plan;
        const Pixel& pixel = invariant.pixel;
        const Ints depth = SaturatingRound(rows.depth + invariant.dx.depth * offset, 0.0f, float(c_maxDepth));
        Ints storedDepth = Load<Ints>(invariant.depths, where);
        const Ints depthPasses = pixel.depthTest ? DepthCompare(pixel.depthFunction, depth, storedDepth) : Splat(-1);
        if (pixel.depthBeforeTexturing)
        {
            live &= depthPasses;
            const Ints written = (live & invariant.updateDepth) ? depth : storedDepth;
            Store(invariant.depths, where, written);
            storedDepth = written;
            if (!Any(live))
            {
                return;
            }
        }

        const Floats inverseW = rows.inverseW + invariant.dx.inverseW * offset;
        const Floats w = inverseW != Splat(0.0f) ? Splat(1.0f) / inverseW : Splat(0.0f);

        Words ras = SplatWords(c_white);
        if (rasterised)
        {
            Ints channel[4];
            for (int i = 0; i < 4; ++i)
            {
                const int constant = invariant.constantColors[i];
                channel[i] = constant != TriangleSetup::c_varies
                                 ? Splat(constant)
                                 : RoundSmall((rows.colors[i] + invariant.dx.colors[i] * offset) * w, 255.0f);
            }
            ras = Words((channel[0] << 24) | (channel[1] << 16) | (channel[2] << 8) | channel[3]);
        }
        Words tex = SplatWords(c_white);
        if (textured)
        {
            const Floats s = rows.coords[0] + invariant.dx.coords[0] * offset;
            const Floats t = rows.coords[1] + invariant.dx.coords[1] * offset;
            Ints usable;
            Floats inverseQ;
            if (Usual || plan.qIsInverseW)
            {
                usable = inverseW != Splat(0.0f);
                inverseQ = w;
            }
            else
            {
                const Floats q = rows.coords[2] + invariant.dx.coords[2] * offset;
                usable = (q > Splat(0.0f)) | (q < Splat(0.0f));
                inverseQ = usable ? Splat(1.0f) / q : Splat(0.0f);
            }
            tex = SampleLevel<Usual>(plan, invariant.level, usable ? s * inverseQ : Splat(0.0f),
                                     usable ? t * inverseQ : Splat(0.0f));
        }
        // White in the channels that do not use an input: multiplying by 255 changes nothing.
        Words color = PerChannel(tex | invariant.textureUnused, ras | invariant.rasterisedUnused, Multiply255);

        if (fogType == GX_FOG_PERSP_LIN || fogType == GX_FOG_PERSP_REVEXP)
        {
            const Floats eyeZ = (rows.eyeZ + invariant.dx.eyeZ * offset) * w;
            Words share;
            if (fogType == GX_FOG_PERSP_LIN)
            {
                const Floats distance = -eyeZ - invariant.fogStart;
                Floats f = distance * invariant.fogScale;
                f = Finite(f) ? Clamp(f, 0.0f, 1.0f) : Splat(0.0f);
                share = Words(RoundSmall(f * Splat(c_fixedOneFloat), c_fixedOneFloat));
            }
            else
            {
                for (int i = 0; i < c_lanes; ++i)
                {
                    share[i] = uint32_t(FogShare(invariant.fog, eyeZ[i]));
                }
            }
            const auto mix = [&share](Words a, Words b) { return Mix(a, b, share); };
            color = (PerChannel(color, invariant.fogColor, mix) & SplatWords(c_colourBytes)) |
                    (color & SplatWords(c_alphaByte));
        }

        const Words alpha = color & SplatWords(c_alphaByte);
        if (!Usual && !plan.alphaAlwaysPasses)
        {
            const Ints a = Ints(alpha);
            const Ints test0 = DepthCompare(pixel.alphaCompare0, a, Splat(int32_t(pixel.alphaReference0)));
            const Ints test1 = DepthCompare(pixel.alphaCompare1, a, Splat(int32_t(pixel.alphaReference1)));
            switch (pixel.alphaOp)
            {
            case GX_AOP_AND:
                live &= test0 & test1;
                break;
            case GX_AOP_OR:
                live &= test0 | test1;
                break;
            case GX_AOP_XOR:
                live &= test0 ^ test1;
                break;
            default:
                live &= ~(test0 ^ test1);
                break;
            }
        }
        if (!pixel.depthBeforeTexturing)
        {
            live &= depthPasses;
            const Ints written = (live & invariant.updateDepth) ? depth : storedDepth;
            Store(invariant.depths, where, written);
        }
        if (!pixel.colorUpdate || !Any(live))
        {
            return;
        }
        const Words stored = Load<Words>(invariant.colors, where);
        const Words source = color >> c_channelBits;  // 0x00RRGGBB, as the frame buffer holds it
        Words blended = source;
        if (invariant.alphaBlend)
        {
            // s a + d (255 - a) stays within 16 bits.
            const Words a = alpha;
            const auto blend = [&a](Words s, Words d) {
                Shorts sum = Shorts(s) * Shorts(a * c_bothHalves) +
                             Shorts(d) * Shorts((SplatWords(c_channelMax) - a) * c_bothHalves);
                sum += SplatShorts(c_fixedHalf);
                return Words((sum + (sum >> c_channelBits)) >> c_channelBits);
            };
            blended = PerChannel(source, stored, blend);
        }
        else if (pixel.blendMode == GX_BM_BLEND || pixel.blendMode == GX_BM_SUBTRACT)
        {
            // Any other mode writes the source as it is.
            const Ints alphaInts = Ints(alpha);
            const Ints src = Ints(source);
            const Ints dst = Ints(stored);
            constexpr int max = int(c_channelMax);
            const Ints r = BlendChannel(pixel, (src >> c_redShift) & max, (dst >> c_redShift) & max, alphaInts);
            const Ints g = BlendChannel(pixel, (src >> c_greenShift) & max, (dst >> c_greenShift) & max, alphaInts);
            const Ints b = BlendChannel(pixel, src & max, dst & max, alphaInts);
            blended = Words((r << c_redShift) | (g << c_greenShift) | b);
        }
        const Words written = live ? blended : stored;
        Store(invariant.colors, where, written);
    }

    NUX_LANE_INLINE static Ints LaneIndex()
    {
        Ints laneIndex;
        for (int i = 0; i < c_lanes; ++i)
        {
            laneIndex[i] = i;
        }
        return laneIndex;
    }

    /// The spans one row at a time, a lane's worth of pixels along it at a time: for wide spans.
    template <bool Usual>
    NUX_LANE_INLINE static void ShadeRows(const DrawContext& context, const TriangleSetup& setup, const Span* spans,
                                          int count)
    {
        const Invariant invariant = MakeInvariant<Usual>(context, setup);
        const Ints laneIndex = LaneIndex();
        Floats laneCentre;
        for (int i = 0; i < c_lanes; ++i)
        {
            laneCentre[i] = float(i) + 0.5f;
        }
        for (const Span* span = spans; span != spans + count; ++span)
        {
            const int y = span->y;
            const int last = span->last;
            const Rows<float> rows = RowsAt(invariant, setup, float(y) + 0.5f);
            for (int x = span->first; x <= last; x += c_lanes)
            {
                const Run where{size_t(y) * c_efbWidth + size_t(x)};
                ShadeLanes<Usual>(invariant, rows, Splat(float(x)) + laneCentre, laneIndex < Splat(last - x + 1),
                                  where);
            }
        }
    }

    /// The spans' pixels in order, a lane's worth at a time whatever rows they are on: for narrow spans,
    /// which would leave most lanes of a row idle. No pixel of a triangle is in two lanes, so the order
    /// in which the lanes are written does not matter.
    template <bool Usual>
    NUX_LANE_INLINE static void ShadePixels(const DrawContext& context, const TriangleSetup& setup, const Span* spans,
                                            int count)
    {
        if (count == 0)
        {
            return;
        }
        const Invariant invariant = MakeInvariant<Usual>(context, setup);
        const Ints laneIndex = LaneIndex();
        const Span* span = spans;
        const Span* const end = spans + count;
        int x = span->first;
        while (span != end)
        {
            Scattered where;
            Floats cx;
            Floats cy;
            int lanes = 0;
            for (; lanes < c_lanes && span != end; ++lanes)
            {
                cx[lanes] = float(x) + 0.5f;
                cy[lanes] = float(span->y) + 0.5f;
                where.index[lanes] = size_t(span->y) * c_efbWidth + size_t(x);
                if (++x > span->last && ++span != end)
                {
                    x = span->first;
                }
            }
            where.count = lanes;
            for (int i = lanes; i < c_lanes; ++i)
            {
                cx[i] = cx[0];
                cy[i] = cy[0];
                where.index[i] = where.index[0];
            }
            ShadeLanes<Usual>(invariant, RowsAt(invariant, setup, cy), cx, laneIndex < Splat(lanes), where);
        }
    }
};

using Lanes8 = LaneMath<float __attribute__((vector_size(32))), int32_t __attribute__((vector_size(32))),
                        uint32_t __attribute__((vector_size(32))), uint16_t __attribute__((vector_size(32)))>;
static_assert(Lanes8::c_lanes <= c_fastLanes, "the frame buffer has room for one vector past its end");

}  // namespace

bool PlanFastPath(const State& state, DrawContext& context)
{
    FastPlan& plan = context.plan;
    plan = FastPlan{};
    if (state.stageCount != 1)
    {
        return false;
    }
    const TevStage& stage = state.stages[0];
    if (!Classify(stage.color, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, plan.colorUsesTexture, plan.colorUsesRasterised) ||
        !Classify(stage.alpha, GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, plan.alphaUsesTexture, plan.alphaUsesRasterised))
    {
        return false;
    }
    if ((plan.colorUsesRasterised || plan.alphaUsesRasterised) &&
        (stage.channel != GX_COLOR0A0 || state.channelCount < 1))
    {
        return false;
    }
    const DecodedTexture* decoded = context.stageTextures[0];
    if (decoded != nullptr && stage.coord < state.texGenCount)
    {
        const GXTexObj& texture = state.maps[stage.map];
        const bool oneLevel = decoded->levelCount == 1 || texture.minFilter <= GX_LINEAR;
        if (!oneLevel || IsLinear(texture.minFilter) != IsLinear(texture.magFilter))
        {
            return false;
        }
        plan.texture = &decoded->levels[0];
        plan.linear = IsLinear(texture.magFilter);
        plan.wrapS = texture.wrapS;
        plan.wrapT = texture.wrapT;
        plan.coord = stage.coord;
        plan.qIsInverseW = state.texGens[stage.coord].type == GX_TG_MTX2x4;
    }
    const Fog& fog = state.fog;
    if (fog.type != GX_FOG_NONE && !(fog.end - fog.start > 0.0f))
    {
        return false;
    }
    plan.alphaAlwaysPasses = true;
    for (int alpha = 0; alpha < 256; ++alpha)
    {
        plan.alphaAlwaysPasses = plan.alphaAlwaysPasses && AlphaPasses(state.pixel, alpha);
    }
    plan.usual = IsUsual(plan, fog);
    return true;
}

// x86-64 processors from the last fifteen years have the vector instructions that lane code
// wants most (32-bit multiplies, lane selects and extracts); the same code is built for them too and
// chosen at load time. Both give the same bytes: there is no fused arithmetic in either.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NUX_LANE_CLONES __attribute__((target_clones("avx2", "sse4.2", "default")))
#else
#define NUX_LANE_CLONES
#endif

namespace
{
// Each walk is a function of its own, so that the narrow loop is built as though the wide one were not there.
NUX_LANE_CLONES void ShadeSpansNarrow(const DrawContext& context, const TriangleSetup& setup, const Span* spans,
                                      int count)
{
    if (context.plan.usual)
    {
        Lanes8::ShadePixels<true>(context, setup, spans, count);
    }
    else
    {
        Lanes8::ShadePixels<false>(context, setup, spans, count);
    }
}

NUX_LANE_CLONES void ShadeSpansWide(const DrawContext& context, const TriangleSetup& setup, const Span* spans,
                                    int count)
{
    if (context.plan.usual)
    {
        Lanes8::ShadeRows<true>(context, setup, spans, count);
    }
    else
    {
        Lanes8::ShadeRows<false>(context, setup, spans, count);
    }
}
}  // namespace

void ShadeSpansFast(const DrawContext& context, const TriangleSetup& setup, const Span* spans, int count)
{
    int64_t pixels = 0;
    for (const Span* span = spans; span != spans + count; ++span)
    {
        pixels += span->last - span->first + 1;
    }
    if (pixels >= int64_t{c_wideSpanPixels} * count)
    {
        ShadeSpansWide(context, setup, spans, count);
    }
    else
    {
        ShadeSpansNarrow(context, setup, spans, count);
    }
}

}  // namespace gx
