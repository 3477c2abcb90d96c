#pragma once

#include "GX.h"
#include "ML_Matrix3x4.h"
#include "MTX.h"
#include "ZL_ShaderContextSource_GameCube.h"

#include <cstdint>

class mlMatrix4x4;
struct zlColor;
class zlTextureNative_GameCube;

/// The console device's record of what the graphics processor cannot read back, and of what its shaders load.
/// There is one for the program, shared by every device. Matrices are in the processor's layout (column vectors);
/// view and model have their third row negated, because the engine's camera looks down +z.
struct GCNDeviceState
{
    static constexpr int c_lightCount = 8;

    int32_t viewportX = 0;
    int32_t viewportY = 0;
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    uint32_t viewportClearColor = 0;  ///< carried for `GetViewport`, not used here
    uint32_t viewportDisplayWord = 0;
    float nearDepth = 0.0f;
    float farDepth = 1.0f;

    Mtx44 projection = {};
    Mtx model = {};
    Mtx view = {};
    Mtx reflection = {};  ///< the view's rotation turned for the spherical reflection

    GXColor materialDiffuse{255, 255, 255, 255};
    float materialColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};  ///< a, r, g, b
    GXColor ambient{255, 255, 255, 255};
    GXColor clearColor{};
    float diffuseFactor = 1.0f;
    float ambientFactor = 1.0f;

    GXLightObj lights[c_lightCount] = {};
    Vec lightPositions[c_lightCount] = {};  ///< view space
    int32_t lightOn[c_lightCount] = {};
    float lightRadius[c_lightCount] = {};
    int32_t lightMask = 0;  ///< bit i is light i

    zlTextureNative_GameCube* texture = nullptr;  ///< stage 0
    GXTevMode textureMode = GX_MODULATE;
    GXTexWrapMode wrapS = GX_REPEAT;
    GXTexWrapMode wrapT = GX_REPEAT;

    uint8_t depthWrite = 1;
    uint8_t depthTest = 1;
    uint8_t option4 = 0;  ///< stored for the game; 2-D drawing clears it

    unsigned char* displayListData = nullptr;
    int32_t displayListSize = 0;

    int32_t textureBlend = 0;
    int32_t blendLock = 0;  ///< while non-zero the pixel blend stays as it is

    uint8_t fogEnabled = 0;
    uint8_t fogActive = 0;  ///< programmed in GX now
    int32_t fogType = GX_FOG_NONE;
    GXColor fogColor{255, 255, 255, 255};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float effectiveFogEnd = 0.0f;
    float fogDensity = 1.0f;

    int32_t initialised = 0;  ///< 1 once the attenuation map and the white texture exist
};

extern GCNDeviceState g_GCNDeviceState;

/// The sources through which the shaders see the record; each points at the field of its name.
extern zlShaderContextSource<Mtx> g_transformStateSource_model;
extern zlShaderContextSource<Mtx> g_transformStateSource_view;
extern zlShaderContextSource<Mtx> g_transformStateSource_reflect;
extern zlShaderContextSource<mlMatrix3x4> g_transformStateSource_texture;
extern zlShaderContextSource<GXColor> g_materialStateSource_materialDiffuse;
extern zlShaderContextSource<GXColor> g_lightStateSource_ambient;
extern zlShaderContextSource<float> g_lightStateSource_diffuseFactor;
extern zlShaderContextSource<float> g_lightStateSource_ambientFactor;
extern zlShaderContextSource<GXLightObj[8]> g_lightStateSource_lightArray;
extern zlShaderContextSource<Vec[8]> g_lightStateSource_positionArray;
extern zlShaderContextSource<int[8]> g_lightStateSource_lightOn;
extern zlShaderContextSource<float[8]> g_lightStateSource_lightRadius;
extern zlShaderContextSource<int> g_lightStateSource_lightMask;
extern zlShaderContextSource<zlTextureNative_GameCube*> g_textureStateSource_texture;
extern zlShaderContextSource<GXTevMode> g_textureStateSource_textureMode;
extern zlShaderContextSource<GXTexWrapMode> g_textureStateSource_texWrapS;
extern zlShaderContextSource<GXTexWrapMode> g_textureStateSource_texWrapT;
extern zlShaderContextSource<unsigned char*> g_displayListStateSource_data;
extern zlShaderContextSource<int> g_displayListStateSource_size;
/// Marked changed only when a shader group is loaded; the sprite shader depends on it.
extern zlShaderContextSource<int> g_LoadShaderFlag;

/// Written by the texture-transform animation channel: scale in [0][0] and [1][1], offset in row 3.
extern mlMatrix3x4 g_textureTransform;

/// Multiplied into the output of every shader; its alpha follows `g_globalAlpha`.
extern GXColor g_ConstantColor_Multiply;
extern float g_globalAlpha;
/// The last pixel blend accepted.
extern int32_t g_PixelBlendMode;
/// 1 while only depth is drawn.
extern float g_ZOnlyMode;
extern float g_efbHeight;
extern float g_fbWidth;
/// The projected-texture matrix, in the processor's layout.
extern Mtx g_zlGameCubeTexProjMtx;
extern uint32_t g_displayRefreshCount;
extern uint32_t g_displayRefreshHwCount;
extern int32_t g_zlFifoSize;

inline constexpr GXColor c_White{0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr GXColor c_Blue{0x00, 0x00, 0xFF, 0xFF};
inline constexpr GXColor c_Green{0x00, 0xFF, 0x00, 0xFF};
inline constexpr GXColor c_Magenta{0xFF, 0x00, 0xFF, 0xFF};
inline constexpr GXColor c_Yellow{0xFF, 0xFF, 0x00, 0xFF};
inline constexpr GXColor c_Black{0x00, 0x00, 0x00, 0xFF};
inline constexpr GXColor c_TransparentBlack{0x00, 0x00, 0x00, 0x00};
inline constexpr uint32_t c_clearDepth = 0x00FFFFFF;

/// Texture coordinates of a sprite's four corners, which sprite vertices read by 8-bit index.
extern const uint8_t sprite_tex_coords[4][2];

/// 0xAARRGGBB to the processor's r, g, b, a bytes.
void ConvertColourPackedToNative(GXColor& out, uint32_t packed);
/// Each channel 255 times the float, truncated; not clamped, as games rely on the wrap of slightly high values.
void ConvertColourToNative(GXColor& out, const zlColor& colour);
void ConvertMatrixToNative4x4(Mtx44 out, const mlMatrix4x4& m);
void ConvertNative4x4ToMatrix(mlMatrix4x4& out, const Mtx44 m);
/// out[r][c] = m[c][r].
void ConvertMatrixToNative3x4(Mtx out, const mlMatrix3x4& m);
void ConvertMatrixToNative3x4(Mtx out, const mlMatrix4x4& m);
/// The inverse of ConvertMatrixToNative3x4; column 3 of the result is (0, 0, 0, 1).
void ConvertNative3x4ToMatrix(mlMatrix4x4& out, const Mtx m);

/// Selects an immediate vertex format (1 to 6), clears the descriptor (0), or forgets the last choice (-1) so
/// that the next positive index is set again.
void SetVertexAttrFormat(int index);
