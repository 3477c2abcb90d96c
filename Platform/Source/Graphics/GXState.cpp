// The state calls: start, matrices, viewport, lighting, coordinate generation, stages and pixels.

#include "GXState.h"

#include <algorithm>
#include <cmath>

#include "GXRaster.h"
#include "PlatformControl.h"
#include "PlatformGraphics.h"

namespace gx
{
namespace
{

constinit State g_state;
// Four words more than the picture, so that the last pixels may be read and written four at a time.
constinit uint32_t g_colors[c_efbWidth * c_efbHeight + c_fastLanes] = {};
constinit uint32_t g_depths[c_efbWidth * c_efbHeight + c_fastLanes] = {};
constinit GXFifoObj g_fifo;
// Starts at generation 0 while the state starts at 1, so the first CurrentContext call finds a
// difference and makes its choice.
constinit DrawContext g_context;
constinit bool g_fastPathAllowed = true;

}  // namespace

// Runs on from load: GXInit leaves it as it is, so a caller measuring one stretch of drawing
// compares two readings.
constinit uint64_t g_fastTriangles = 0;

namespace
{

// First of the three identity rows in the matrix memory. The load calls refuse any matrix that
// would reach it, because ids equal to GX_IDENTITY rely on these rows staying as ResetState filled
// them.
constexpr uint32_t c_identityRow = GX_IDENTITY;
// The same limit for the post-transform matrices, whose ids start at GX_PTTEXMTX0 and so need that
// base taken off to become a row of postMatrices.
constexpr uint32_t c_postIdentityRow = GX_PTIDENTITY - GX_PTTEXMTX0;

void SetIdentityRows(float (*rows)[4])
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            rows[row][column] = row == column ? 1.0f : 0.0f;
        }
    }
}

// Has to come before std::clamp, which hands a NaN straight back because every comparison with it
// is false. Infinities take the fallback too, not the nearest limit.
float Finite(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

/// The channels that a channel id names: bit 0 colour, bit 1 alpha, of pair 0 or 1.
struct ChannelSelection
{
    // Points into g_state, so writing through it changes the live state; null marks an id that
    // names no channel.
    ChannelPair* pair = nullptr;
    bool color = false;
    bool alpha = false;
};

// The combined ids set both flags, which lets one call reach colour and alpha alike. Callers test
// the pair for null before using it.
ChannelSelection Select(uint32_t id)
{
    State& state = g_state;
    switch (id)
    {
    case GX_COLOR0:
        return {&state.channels[0], true, false};
    case GX_COLOR1:
        return {&state.channels[1], true, false};
    case GX_ALPHA0:
        return {&state.channels[0], false, true};
    case GX_ALPHA1:
        return {&state.channels[1], false, true};
    case GX_COLOR0A0:
        return {&state.channels[0], true, true};
    case GX_COLOR1A1:
        return {&state.channels[1], true, true};
    default:
        return {};
    }
}

// Colour and alpha of a pair share one GXColor register, so only the selected components are
// written: setting GX_ALPHA0 keeps the red, green and blue that GX_COLOR0 stored.
void SetRegister(GXColor& target, const ChannelSelection& selection, GXColor color)
{
    if (selection.color)
    {
        target.r = color.r;
        target.g = color.g;
        target.b = color.b;
    }
    if (selection.alpha)
    {
        target.a = color.a;
    }
}

// Null for a stage out of range; the setters then change nothing and leave the generation alone.
TevStage* Stage(uint32_t stage)
{
    return stage < GX_MAX_TEVSTAGE ? &g_state.stages[stage] : nullptr;
}

// Expresses the simple modes as combiner inputs, where a stage yields d + (1 - c) a + c b.
// Modulate puts the texture in b and the other colour in c, with a and d zero, which leaves their
// product. Replace and pass use d alone. Assigning a whole CombinerInputs also returns op, bias,
// scale and clamp to their defaults, so an earlier GXSetTevColorOp or GXSetTevAlphaOp on the stage
// is undone. Any other mode leaves the stage as it was.
void SetTevOp(TevStage& stage, bool first, uint32_t mode)
{
    // Later stages pass and modulate the previous stage's result instead of the rasterised colour.
    const uint32_t colorIn = first ? GX_CC_RASC : GX_CC_CPREV;
    const uint32_t alphaIn = first ? GX_CA_RASA : GX_CA_APREV;
    switch (mode)
    {
    case GX_MODULATE:
        stage.color = {GX_CC_ZERO, GX_CC_TEXC, colorIn, GX_CC_ZERO};
        stage.alpha = {GX_CA_ZERO, GX_CA_TEXA, alphaIn, GX_CA_ZERO};
        break;
    case GX_REPLACE:
        stage.color = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC};
        stage.alpha = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA};
        break;
    case GX_PASSCLR:
        stage.color = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, colorIn};
        stage.alpha = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, alphaIn};
        break;
    default:
        return;
    }
}

// State{} supplies most defaults but leaves the matrices zero, which would collapse every vertex,
// so the identities are filled in afterwards.
void ResetState()
{
    // The generation goes on counting, so that no decision made before the reset is taken for current.
    const uint32_t generation = g_state.generation;
    g_state = State{};
    g_state.generation = generation + 1;
    State& state = g_state;
    // Steps through the ids 0, 3 and so on up to 60, each a matrix of three rows; the last one is
    // the lasting identity. Row 63 belongs to no whole matrix and stays zero.
    for (uint32_t id = 0; id + 3 <= uint32_t(c_matrixRows); id += 3)
    {
        SetIdentityRows(&state.matrices[id]);
    }
    for (auto& normal : state.normalMatrices)
    {
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                normal[row][column] = row == column ? 1.0f : 0.0f;
            }
        }
    }
    for (uint32_t id = 0; id + 3 <= uint32_t(c_postMatrixRows); id += 3)
    {
        SetIdentityRows(&state.postMatrices[id]);
    }
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            state.projection[i][j] = i == j ? 1.0f : 0.0f;
        }
    }
    for (uint32_t index = 0; index < GX_MAX_TEXCOORD; ++index)
    {
        // Coordinate n is generated from texture input n until GXSetTexCoordGen2 says otherwise.
        state.texGens[index].source = GX_TG_TEX0 + index;
    }
    for (uint32_t index = 0; index < GX_MAX_TEVSTAGE; ++index)
    {
        TevStage& stage = state.stages[index];
        // Stage 0 starts without a texture, so that untextured drawing works with no further
        // calls.
        stage.coord = index == 0 ? uint32_t(GX_TEXCOORD_NULL) : index;
        stage.map = index == 0 ? uint32_t(GX_TEXMAP_NULL) : index;
        // Stage 0 passes the rasterised colour and each later stage passes the result before it,
        // so raising the stage count alone does not alter the picture.
        SetTevOp(stage, index == 0, GX_PASSCLR);
    }
    for (auto& konst : state.konst)
    {
        konst = {255, 255, 255, 255};
    }
}

}  // namespace

State& GetState()
{
    return g_state;
}

uint32_t* Colors()
{
    return g_colors;
}

uint32_t* Depths()
{
    return g_depths;
}

// Rebuilds the cached decisions when the generation has moved on, and otherwise returns them
// unchanged. This relies on the setters: whatever the context is derived from must call Touch when
// it changes, or drawing goes on with the old choice. The reference is to one shared object, which
// a later call may overwrite.
const DrawContext& CurrentContext()
{
    DrawContext& context = g_context;
    if (context.generation == g_state.generation)
    {
        return context;
    }
    context = DrawContext{};
    context.generation = g_state.generation;
    // Comes before the ResolveMap calls, so that the texture pointers collected below are obtained
    // after the trimming.
    TrimDecodedTextures();
    for (uint32_t index = 0; index < g_state.stageCount; ++index)
    {
        const TevStage& stage = g_state.stages[index];
        // A stage needs both a coordinate and a map to sample; otherwise its texture stays null,
        // as do those of stages past the stage count.
        if (stage.coord != GX_TEXCOORD_NULL && stage.map != GX_TEXMAP_NULL)
        {
            context.stageTextures[index] = ResolveMap(stage.map);
        }
    }
    // Has to follow the loop, because the plan is made from a context whose textures are already
    // resolved. With the fast path disallowed the plan keeps its defaults and fast stays false.
    context.fast = g_fastPathAllowed && PlanFastPath(g_state, context);
    return context;
}

void SetFastPathAllowed(bool allowed)
{
    g_fastPathAllowed = allowed;
    // Without this a context already chosen would keep its path until some other state call
    // changed the generation.
    Touch(g_state);
}

void CountFastTriangle()
{
    ++g_fastTriangles;
}

}  // namespace gx

void platform::AllowFastPixels(bool allowed)
{
    gx::SetFastPathAllowed(allowed);
}

uint64_t platform::GetFastTriangleCount()
{
    return gx::g_fastTriangles;
}

using namespace gx;

// Returns the one static FIFO object, which a second call sets up afresh. The generation has
// advanced by the end, so the next CurrentContext drops the pointers to textures forgotten here.
// The colour and depth buffers keep their contents.
GXFifoObj* GXInit(void* base, uint32_t size)
{
    ResetState();
    ResetVertexIntake();
    ForgetAllTextures();
    Touch(g_state);
    g_fifo = GXFifoObj{};
    GXInitFifoBase(&g_fifo, base, size);
    return &g_fifo;
}

void GXInitFifoBase(GXFifoObj* fifo, void* base, uint32_t size)
{
    if (fifo != nullptr)
    {
        fifo->base = base;
        fifo->size = size;
        // Equal pointers at the base describe an empty FIFO.
        fifo->readPointer = fifo->writePointer = base;
    }
}

void GXInitFifoPtrs(GXFifoObj* fifo, void* readPointer, void* writePointer)
{
    if (fifo != nullptr)
    {
        fifo->readPointer = readPointer;
        fifo->writePointer = writePointer;
    }
}

void GXInitFifoLimits(GXFifoObj* fifo, uint32_t highWatermark, uint32_t lowWatermark)
{
    if (fifo != nullptr)
    {
        fifo->highWatermark = highWatermark;
        fifo->lowWatermark = lowWatermark;
    }
}

// A FIFO object is only a record of the values given to it here; choosing one for the processor or
// the graphics side has no effect.
void GXSetCPUFifo(GXFifoObj*) {}
void GXSetGPFifo(GXFifoObj*) {}

void GXSaveCPUFifo(GXFifoObj* fifo)
{
    (void)fifo;
}

void GXDisableBreakPt() {}
void GXFlush() {}
void GXSetDrawSync(uint16_t) {}
void GXSetDrawDone() {}
// A reset waits for the drawing or abandons it; the call log shows which.
void GXWaitDrawDone()
{
    platform::LogCall("GXWaitDrawDone()");
}
void GXDrawDone() {}
void GXAbortFrame()
{
    platform::LogCall("GXAbortFrame()");
}
void GXPixModeSync() {}
void GXInvalidateVtxCache() {}

void GXSetGPMetric(GXPerf0, GXPerf1) {}
void GXClearGPMetric() {}

// The metric calls above gather nothing, so both counts read as zero. Either pointer may be null.
void GXReadGPMetric(uint32_t* count0, uint32_t* count1)
{
    if (count0 != nullptr)
    {
        *count0 = 0;
    }
    if (count1 != nullptr)
    {
        *count1 = 0;
    }
}

// ---- Matrices ----

void GXLoadPosMtxImm(const float matrix[3][4], uint32_t id)
{
    // An id of 57 fills rows 57 to 59 and is accepted; 58 would spill into the identity at row 60
    // and is refused.
    if (matrix == nullptr || id + 3 > c_identityRow)
    {
        return;
    }
    // The generation stays the same, since DrawContext holds no matrix; loading one for each
    // object therefore costs no new choice of path.
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            g_state.matrices[id + uint32_t(row)][column] = matrix[row][column];
        }
    }
}

void GXLoadNrmMtxImm(const float matrix[3][4], uint32_t id)
{
    // Normal matrices go by the id of their position matrix, a multiple of three: id 27 becomes
    // index 9, the last of the ten.
    if (matrix == nullptr || id % 3 != 0 || id / 3 >= c_normalMatrixCount)
    {
        return;
    }
    for (int row = 0; row < 3; ++row)
    {
        // Only the left 3x3 part is kept, because a translation has no meaning for a direction.
        for (int column = 0; column < 3; ++column)
        {
            g_state.normalMatrices[id / 3][row][column] = matrix[row][column];
        }
    }
}

void GXLoadTexMtxImm(const float matrix[][4], uint32_t id, GXTexMtxType type)
{
    if (matrix == nullptr)
    {
        return;
    }
    // Texture matrices share their rows with the position matrices, so loading one replaces
    // whatever position matrix lies at the same id.
    if (id < c_identityRow)
    {
        // A 2x4 load leaves the third row as it was, and may start at row 58 where a 3x4 load
        // would run into the identity.
        const uint32_t rows = type == GX_MTX2x4 ? 2 : 3;
        if (id + rows > c_identityRow)
        {
            return;
        }
        for (uint32_t row = 0; row < rows; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                g_state.matrices[id + row][column] = matrix[row][column];
            }
        }
    }
    else if (id >= GX_PTTEXMTX0 && id - GX_PTTEXMTX0 + 3 <= c_postIdentityRow)
    {
        for (uint32_t row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                g_state.postMatrices[id - GX_PTTEXMTX0 + row][column] = matrix[row][column];
            }
        }
    }
}

void GXSetCurrentMtx(uint32_t id)
{
    // Limiting the id to the identity at row 60 keeps the three rows read from it within the 64 of
    // the matrix memory.
    g_state.currentMatrix = id <= GX_IDENTITY ? id : uint32_t(GX_IDENTITY);
}

void GXSetProjection(const float matrix[4][4], GXProjectionType)
{
    if (matrix == nullptr)
    {
        return;
    }
    // All sixteen values are kept as given, so the projection type is not needed to tell which of
    // them matter.
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            g_state.projection[row][column] = matrix[row][column];
        }
    }
}

// ---- Viewport, clipping and culling ----

void GXSetViewport(float left, float top, float width, float height, float nearZ, float farZ)
{
    // Bounds the screen coordinates derived from the viewport. Negative sizes are let through; an
    // infinite width becomes 0 through Finite, while a finite one of 10000 becomes 8192.
    constexpr float limit = 8192.0f;
    Viewport& vp = g_state.viewport;
    vp.left = std::clamp(Finite(left, 0.0f), -limit, limit);
    vp.top = std::clamp(Finite(top, 0.0f), -limit, limit);
    vp.width = std::clamp(Finite(width, 0.0f), -limit, limit);
    vp.height = std::clamp(Finite(height, 0.0f), -limit, limit);
    vp.nearZ = std::clamp(Finite(nearZ, 0.0f), 0.0f, 1.0f);
    vp.farZ = std::clamp(Finite(farZ, 1.0f), 0.0f, 1.0f);
}

void GXSetViewportJitter(float left, float top, float width, float height, float nearZ, float farZ, uint32_t)
{
    // The field number has no influence: both fields get the same viewport.
    GXSetViewport(left, top, width, height, nearZ, farZ);
}

void GXSetScissor(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    Scissor& scissor = g_state.scissor;
    scissor.left = int(std::min(left, uint32_t(c_efbWidth)));
    scissor.top = int(std::min(top, uint32_t(c_efbHeight)));
    // The sum is taken in 64 bits because callers may pass huge sizes: 10 + 0xFFFFFFFF would wrap
    // to 9 in 32 bits, but here is cut to 640. A left edge beyond the buffer gives left and right
    // both 640, an empty rectangle.
    scissor.right = int(std::min(uint64_t(left) + width, uint64_t(c_efbWidth)));
    scissor.bottom = int(std::min(uint64_t(top) + height, uint64_t(c_efbHeight)));
}

void GXSetClipMode(GXClipMode) {}

void GXSetCullMode(GXCullMode mode)
{
    // An unknown mode keeps the previous one.
    if (mode <= GX_CULL_ALL)
    {
        g_state.cullMode = mode;
    }
}

// ---- Lighting ----

void GXInitLightColor(GXLightObj* light, GXColor color)
{
    if (light != nullptr)
    {
        light->color = color;
    }
}

void GXInitLightPos(GXLightObj* light, float x, float y, float z)
{
    if (light != nullptr)
    {
        light->position[0] = x;
        light->position[1] = y;
        light->position[2] = z;
    }
}

void GXInitLightDir(GXLightObj* light, float x, float y, float z)
{
    if (light == nullptr)
    {
        return;
    }
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero vector has no direction and stays zero, which avoids a division by zero.
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    light->direction[0] = x * scale;
    light->direction[1] = y * scale;
    light->direction[2] = z * scale;
}

void GXInitLightAttn(GXLightObj* light, float a0, float a1, float a2, float k0, float k1, float k2)
{
    if (light == nullptr)
    {
        return;
    }
    GXInitLightAttnA(light, a0, a1, a2);
    light->k[0] = k0;
    light->k[1] = k1;
    light->k[2] = k2;
}

void GXInitLightAttnA(GXLightObj* light, float a0, float a1, float a2)
{
    if (light != nullptr)
    {
        light->a[0] = a0;
        light->a[1] = a1;
        light->a[2] = a2;
    }
}

// Chooses k so that 1 / (k0 + k1 d + k2 d d) falls to the given brightness at the given distance.
void GXInitLightDistAttn(GXLightObj* light, float distance, float brightness, GXDistAttnFn function)
{
    if (light == nullptr)
    {
        return;
    }
    // A brightness of 1 or more asks for no fall, and 0 could not be reached at any distance. Such
    // input leaves k at 1, 0, 0, a light that does not weaken; so does a function not listed
    // below.
    const bool usable = distance > 0.0f && brightness > 0.0f && brightness < 1.0f && std::isfinite(distance);
    float k1 = 0.0f;
    float k2 = 0.0f;
    if (usable)
    {
        // With brightness 0.5 at distance 100, fall is 0.5 / 50 = 0.01. Gentle gives 1 + 0.01 *
        // 100 = 2 at that distance, medium 1 + 0.5 + 0.5 and steep 1 + 0.0001 * 10000, so all
        // three halve the light there and differ only in the curve.
        const float fall = (1.0f - brightness) / (brightness * distance);
        switch (function)
        {
        case GX_DA_GENTLE:
            k1 = fall;
            break;
        case GX_DA_MEDIUM:
            k1 = 0.5f * fall;
            k2 = k1 / distance;
            break;
        case GX_DA_STEEP:
            k2 = fall / distance;
            break;
        default:
            break;
        }
    }
    light->k[0] = 1.0f;
    light->k[1] = k1;
    light->k[2] = k2;
}

void GXLoadLightObjImm(const GXLightObj* light, GXLightID id)
{
    // Refusing zero matters for the loop below, which would find no set bit to stop at.
    if (light == nullptr || id == 0 || id > GX_LIGHT7)
    {
        return;
    }
    int index = 0;
    // Light ids are single bits, so the position of the lowest set bit is the slot: an id of 4
    // goes to lights[2].
    while ((uint32_t(id) & (1u << index)) == 0)
    {
        ++index;
    }
    // Stored as a copy, so later changes to the caller's object take effect only when it is loaded
    // again.
    g_state.lights[index] = *light;
}

void GXSetNumChans(uint8_t count)
{
    g_state.channelCount = std::min(uint32_t(count), uint32_t(c_channelCount));
    Touch(g_state);
}

void GXSetChanCtrl(GXChannelID channel, GXBool lit, GXColorSrc ambientSource, GXColorSrc materialSource,
                   uint32_t lightMask, GXDiffuseFn diffuse, GXAttnFn attenuation)
{
    const ChannelSelection selection = Select(channel);
    if (selection.pair == nullptr)
    {
        return;
    }
    // The mask keeps one bit for each of the eight lights.
    const Channel control{lit != 0, ambientSource, materialSource, lightMask & 0xFFu, diffuse, attenuation};
    if (selection.color)
    {
        selection.pair->color = control;
    }
    if (selection.alpha)
    {
        selection.pair->alpha = control;
    }
    Touch(g_state);
}

// No Touch here or in GXSetChanMatColor: DrawContext holds neither register, so a new colour does
// not call for a new choice of path.
void GXSetChanAmbColor(GXChannelID channel, GXColor color)
{
    const ChannelSelection selection = Select(channel);
    if (selection.pair != nullptr)
    {
        SetRegister(selection.pair->ambient, selection, color);
    }
}

void GXSetChanMatColor(GXChannelID channel, GXColor color)
{
    const ChannelSelection selection = Select(channel);
    if (selection.pair != nullptr)
    {
        SetRegister(selection.pair->material, selection, color);
    }
}

// ---- Coordinate generation ----

void GXSetNumTexGens(uint8_t count)
{
    g_state.texGenCount = std::min(uint32_t(count), uint32_t(GX_MAX_TEXCOORD));
    Touch(g_state);
}

void GXSetTexCoordGen2(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t matrix, GXBool normalise,
                       uint32_t postMatrix)
{
    if (coord >= GX_MAX_TEXCOORD)
    {
        return;
    }
    // Every type other than GX_TG_MTX3x4 is stored as GX_TG_MTX2x4, leaving later code two cases
    // to handle.
    g_state.texGens[coord] = {type == GX_TG_MTX3x4 ? uint32_t(GX_TG_MTX3x4) : uint32_t(GX_TG_MTX2x4), source, matrix,
                              normalise != 0, postMatrix};
    Touch(g_state);
}

void GXSetTexCoordGen(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t matrix)
{
    // The short form: no normalising, and an identity post-transform that leaves the coordinate
    // unchanged.
    GXSetTexCoordGen2(coord, type, source, matrix, GX_FALSE, GX_PTIDENTITY);
}

// ---- Stages ----

void GXSetNumTevStages(uint8_t count)
{
    // At least one stage stays active, since a pixel's colour comes out of the stages.
    g_state.stageCount = std::clamp(uint32_t(count), 1u, uint32_t(GX_MAX_TEVSTAGE));
    Touch(g_state);
}

void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, GXTexMapID map, GXChannelID channel)
{
    if (TevStage* s = Stage(stage))
    {
        // Out-of-range ids turn into the null ids that CurrentContext tests for, so the stage
        // counts as untextured and no array is indexed with them.
        s->coord = coord < GX_MAX_TEXCOORD ? uint32_t(coord) : uint32_t(GX_TEXCOORD_NULL);
        s->map = map < GX_MAX_TEXMAP ? uint32_t(map) : uint32_t(GX_TEXMAP_NULL);
        s->channel = channel;
        Touch(g_state);
    }
}

void GXSetTevOp(GXTevStageID stage, GXTevMode mode)
{
    if (TevStage* s = Stage(stage))
    {
        // Stage 0 has no previous result to work on, hence the flag.
        SetTevOp(*s, stage == GX_TEVSTAGE0, mode);
        Touch(g_state);
    }
}

// Replaces the four inputs only and keeps the operation, bias, scale and clamp, unlike GXSetTevOp,
// which resets them. When both are used on a stage, GXSetTevOp has to come first.
void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d)
{
    if (TevStage* s = Stage(stage))
    {
        s->color.a = a;
        s->color.b = b;
        s->color.c = c;
        s->color.d = d;
        Touch(g_state);
    }
}

void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d)
{
    if (TevStage* s = Stage(stage))
    {
        s->alpha.a = a;
        s->alpha.b = b;
        s->alpha.c = c;
        s->alpha.d = d;
        Touch(g_state);
    }
}

namespace
{

// Reduces the operation to plain add or subtract: any other op becomes an add, and a bias or scale
// out of range becomes neutral.
void SetOp(CombinerInputs& inputs, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp)
{
    inputs.op = op == GX_TEV_SUB ? uint32_t(GX_TEV_SUB) : uint32_t(GX_TEV_ADD);
    inputs.bias = bias <= GX_TB_SUBHALF ? uint32_t(bias) : uint32_t(GX_TB_ZERO);
    inputs.scale = scale <= GX_CS_DIVIDE_2 ? uint32_t(scale) : uint32_t(GX_CS_SCALE_1);
    inputs.clamp = clamp != 0;
}

}  // namespace

void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp, GXTevRegID)
{
    if (TevStage* s = Stage(stage))
    {
        SetOp(s->color, op, bias, scale, clamp);
        Touch(g_state);
    }
}

void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp, GXTevRegID)
{
    if (TevStage* s = Stage(stage))
    {
        SetOp(s->alpha, op, bias, scale, clamp);
        Touch(g_state);
    }
}

void GXSetTevKColor(GXTevKColorID id, GXColor color)
{
    if (id < GX_MAX_KCOLOR)
    {
        // Needs no Touch, as DrawContext holds no constant colour.
        g_state.konst[id] = color;
    }
}

void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel select)
{
    // Only the four whole constant colours can be selected; another selector keeps the earlier
    // choice.
    if (TevStage* s = Stage(stage); s != nullptr && select >= GX_TEV_KCSEL_K0 && select <= GX_TEV_KCSEL_K3)
    {
        s->kColorSelect = select;
        Touch(g_state);
    }
}

void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel select)
{
    if (TevStage* s = Stage(stage); s != nullptr && select >= GX_TEV_KASEL_K0_A && select <= GX_TEV_KASEL_K3_A)
    {
        s->kAlphaSelect = select;
        Touch(g_state);
    }
}

// ---- Pixels ----

void GXSetFog(GXFogType type, float start, float end, float, float, GXColor color)
{
    Fog& fog = g_state.fog;
    // The two perspective types listed are kept and every other type turns fog off. The near and
    // far planes are not used.
    fog.type = type == GX_FOG_PERSP_LIN || type == GX_FOG_PERSP_REVEXP ? uint32_t(type) : uint32_t(GX_FOG_NONE);
    fog.start = Finite(start, 0.0f);
    fog.end = Finite(end, 0.0f);
    fog.color = color;
    Touch(g_state);
}

void GXSetAlphaCompare(GXCompare compare0, uint8_t reference0, GXAlphaOp op, GXCompare compare1, uint8_t reference1)
{
    Pixel& pixel = g_state.pixel;
    pixel.alphaCompare0 = compare0;
    pixel.alphaReference0 = reference0;
    pixel.alphaOp = op;
    pixel.alphaCompare1 = compare1;
    pixel.alphaReference1 = reference1;
    Touch(g_state);
}

void GXSetZMode(GXBool compare, GXCompare function, GXBool update)
{
    Pixel& pixel = g_state.pixel;
    pixel.depthTest = compare != 0;
    pixel.depthFunction = function;
    pixel.depthUpdate = update != 0;
    Touch(g_state);
}

void GXSetZCompLoc(GXBool beforeTexturing)
{
    g_state.pixel.depthBeforeTexturing = beforeTexturing != 0;
    Touch(g_state);
}

void GXSetBlendMode(GXBlendMode mode, GXBlendFactor source, GXBlendFactor destination, GXLogicOp)
{
    Pixel& pixel = g_state.pixel;
    // Logic mode is stored as no blending, which is why the logic operation goes unused.
    pixel.blendMode = mode == GX_BM_BLEND || mode == GX_BM_SUBTRACT ? uint32_t(mode) : uint32_t(GX_BM_NONE);
    pixel.blendSource = source;
    pixel.blendDestination = destination;
    Touch(g_state);
}

void GXSetColorUpdate(GXBool update)
{
    g_state.pixel.colorUpdate = update != 0;
    Touch(g_state);
}

// The buffers have one fixed layout, 8 bits a colour component and 24 bits of depth in 32-bit
// words, so the requested format changes nothing.
void GXSetPixelFmt(GXPixelFmt, GXZFmt16) {}
