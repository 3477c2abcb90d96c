#pragma once

// The graphics processor's state, shared by the files that implement it. One instance, built at
// load time (engine code draws before main), reset by GXInit.

#include <array>
#include <cstdint>

#include "GX.h"

namespace gx
{

inline constexpr int c_efbWidth = 640;
inline constexpr int c_efbHeight = 528;
/// Pixels the vectorised path shades at once; the frame buffer has as many to spare past its last row.
inline constexpr int c_fastLanes = 8;
inline constexpr uint32_t c_maxDepth = 0xFFFFFF;
inline constexpr int c_attributeCount = 12;  // position, normal, two colours, eight coordinates
inline constexpr int c_matrixRows = 64;      // positions and textures share them; 60 to 62 are the identity
inline constexpr int c_postMatrixRows = 64;  // post-transform matrices, ids 64 to 127
inline constexpr int c_tlutCount = 20;
inline constexpr int c_bigTlutEntries = 16384;
inline constexpr int c_tlutEntries = 256;
inline constexpr int c_channelCount = 2;
inline constexpr uint32_t c_normalMatrixCount = 10;  // one for each position matrix
inline constexpr int c_lightCount = 8;

/// Attribute slot of a GXAttr (position first), or -1.
constexpr int AttributeSlot(uint32_t attribute)
{
    return attribute >= GX_VA_POS && attribute <= GX_VA_TEX7 ? int(attribute - GX_VA_POS) : -1;
}

inline constexpr int c_slotPosition = 0;
inline constexpr int c_slotNormal = 1;
inline constexpr int c_slotColor0 = 2;
inline constexpr int c_slotTexture0 = 4;

struct AttributeFormat
{
    uint32_t count = 0;  // GXCompCnt
    uint32_t type = GX_F32;
    uint8_t fractionBits = 0;
};

/// What a vertex carries and how it is laid out: the part of the state that display lists record.
struct VertexLayout
{
    std::array<uint32_t, c_attributeCount> descriptor{};  // GXAttrType per slot
    std::array<std::array<AttributeFormat, c_attributeCount>, GX_MAX_VTXFMT> formats{};
    std::array<const uint8_t*, c_attributeCount> arrays{};
    std::array<uint8_t, c_attributeCount> strides{};
};

struct Channel
{
    bool lit = false;
    uint32_t ambientSource = GX_SRC_REG;
    uint32_t materialSource = GX_SRC_VTX;
    uint32_t lightMask = 0;
    uint32_t diffuse = GX_DF_NONE;
    uint32_t attenuation = GX_AF_NONE;
};

/// Colour channel c (0 or 1) uses m_channels[2 c], its alpha m_channels[2 c + 1].
struct ChannelPair
{
    Channel color;
    Channel alpha;
    GXColor ambient{0, 0, 0, 0};
    GXColor material{255, 255, 255, 255};
};

struct TexGen
{
    uint32_t type = GX_TG_MTX2x4;
    uint32_t source = GX_TG_TEX0;
    uint32_t matrix = GX_IDENTITY;
    bool normalise = false;
    uint32_t postMatrix = GX_PTIDENTITY;
};

struct CombinerInputs
{
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    uint32_t op = GX_TEV_ADD;
    uint32_t bias = GX_TB_ZERO;
    uint32_t scale = GX_CS_SCALE_1;
    bool clamp = true;
};

struct TevStage
{
    uint32_t coord = GX_TEXCOORD_NULL;
    uint32_t map = GX_TEXMAP_NULL;
    uint32_t channel = GX_COLOR0A0;
    CombinerInputs color{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC};
    CombinerInputs alpha{GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA};
    uint32_t kColorSelect = GX_TEV_KCSEL_K0;
    uint32_t kAlphaSelect = GX_TEV_KASEL_K0_A;
};

struct Fog
{
    uint32_t type = GX_FOG_NONE;
    float start = 0.0f;
    float end = 0.0f;
    GXColor color{};
};

struct Pixel
{
    uint32_t alphaCompare0 = GX_ALWAYS;
    uint8_t alphaReference0 = 0;
    uint32_t alphaOp = GX_AOP_AND;
    uint32_t alphaCompare1 = GX_ALWAYS;
    uint8_t alphaReference1 = 0;
    bool depthTest = true;
    uint32_t depthFunction = GX_LEQUAL;
    bool depthUpdate = true;
    bool depthBeforeTexturing = false;
    uint32_t blendMode = GX_BM_NONE;
    uint32_t blendSource = GX_BL_ONE;
    uint32_t blendDestination = GX_BL_ZERO;
    bool colorUpdate = true;
};

struct Viewport
{
    float left = 0.0f;
    float top = 0.0f;
    float width = 640.0f;
    float height = 480.0f;
    float nearZ = 0.0f;
    float farZ = 1.0f;
};

struct Scissor
{
    int left = 0;
    int top = 0;
    int right = 640;  // exclusive
    int bottom = 480;
};

struct CopyRectangle
{
    int left = 0;
    int top = 0;
    int width = 640;
    int height = 480;
};

/// A palette as loaded: entries decoded to RGBA8.
struct Tlut
{
    uint32_t count = 0;
    uint32_t generation = 0;  // changes with every load, so that decoded textures know their palette
};

struct State
{
    VertexLayout layout;

    // Transform.
    float matrices[c_matrixRows][4] = {};
    float normalMatrices[c_normalMatrixCount][3][3] = {};
    float postMatrices[c_postMatrixRows][4] = {};
    float projection[4][4] = {};
    uint32_t currentMatrix = GX_PNMTX0;

    // Rasterisation.
    Viewport viewport;
    Scissor scissor;
    uint32_t cullMode = GX_CULL_NONE;

    // Lighting.
    uint32_t channelCount = 1;
    ChannelPair channels[c_channelCount];
    GXLightObj lights[c_lightCount];

    // Coordinates and stages.
    uint32_t texGenCount = 0;
    TexGen texGens[GX_MAX_TEXCOORD];
    uint32_t stageCount = 1;
    TevStage stages[GX_MAX_TEVSTAGE];
    GXColor konst[GX_MAX_KCOLOR] = {};
    GXTexObj maps[GX_MAX_TEXMAP];
    bool mapLoaded[GX_MAX_TEXMAP] = {};
    Tlut tluts[c_tlutCount];

    Fog fog;
    Pixel pixel;

    // Copies.
    GXColor clearColor{0, 0, 0, 0};
    uint32_t clearDepth = c_maxDepth;
    CopyRectangle displaySource;
    int displayWidth = 640;
    int displayHeight = 480;
    float displayScale = 1.0f;
    CopyRectangle textureSource;
    int textureWidth = 0;
    int textureHeight = 0;
    uint32_t textureFormat = GX_TF_RGBA8;
    bool textureMipmap = false;

    /// Bumped by every change that the draw path caches a decision on.
    uint32_t generation = 1;
};

State& GetState();

/// The embedded frame buffer: colour as 0x00RRGGBB words, depth as 24-bit words, row by row.
uint32_t* Colors();
uint32_t* Depths();

/// Marks the state changed, so that the draw path chooses its route again.
inline void Touch(State& state)
{
    ++state.generation;
}

/// Decoded palette of table `tlut`, c_bigTlutEntries RGBA8 words (r in the top byte).
const uint32_t* TlutEntries(uint32_t tlut);

/// Resets the vertex intake and display-list recording (GXInit).
void ResetVertexIntake();

/// Forgets decoded textures overlapping [begin, end), or all of them.
void ForgetTextures(const void* begin, const void* end);
void ForgetAllTextures();

}  // namespace gx
