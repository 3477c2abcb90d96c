/*
 * Holds the GameCube renderer's shared device state and publishes it to shaders through context
 * sources, each of which is given the address of one value. It also converts colours and matrices
 * between the engine's layout and GX's, and selects the vertex layout for immediate drawing. The
 * layout selection remembers its last choice to avoid repeated GX calls, so code that changes
 * vertex descriptors directly has to reset it through SetVertexAttrFormat().
 */
#include "ZL_GCNDeviceState.h"

#include "ML_FloatToInteger.h"
#include "ML_Matrix4x4.h"
#include "ZL_Color.h"

// The sources below are given addresses inside this object, so a write to a field changes what
// they point to without any further call.
GCNDeviceState g_GCNDeviceState;

// The type is given twice, as template argument and as text; keep the two in step when a field
// changes type.
zlShaderContextSource<Mtx> g_transformStateSource_model(&g_GCNDeviceState.model, "Mtx");
zlShaderContextSource<Mtx> g_transformStateSource_view(&g_GCNDeviceState.view, "Mtx");
zlShaderContextSource<Mtx> g_transformStateSource_reflect(&g_GCNDeviceState.reflection, "Mtx");
mlMatrix3x4 g_textureTransform = mlMatrix3x4Identity;
zlShaderContextSource<mlMatrix3x4> g_transformStateSource_texture(&g_textureTransform, "mlMatrix3x4");
zlShaderContextSource<GXColor> g_materialStateSource_materialDiffuse(&g_GCNDeviceState.materialDiffuse, "GXColor");
zlShaderContextSource<GXColor> g_lightStateSource_ambient(&g_GCNDeviceState.ambient, "GXColor");
zlShaderContextSource<float> g_lightStateSource_diffuseFactor(&g_GCNDeviceState.diffuseFactor, "float");
zlShaderContextSource<float> g_lightStateSource_ambientFactor(&g_GCNDeviceState.ambientFactor, "float");
zlShaderContextSource<GXLightObj[8]> g_lightStateSource_lightArray(&g_GCNDeviceState.lights, "GXLightObj[8]");
zlShaderContextSource<Vec[8]> g_lightStateSource_positionArray(&g_GCNDeviceState.lightPositions, "Vec[8]");
zlShaderContextSource<int[8]> g_lightStateSource_lightOn(&g_GCNDeviceState.lightOn, "int[8]");
zlShaderContextSource<float[8]> g_lightStateSource_lightRadius(&g_GCNDeviceState.lightRadius, "float[8]");
zlShaderContextSource<int> g_lightStateSource_lightMask(&g_GCNDeviceState.lightMask, "int");
zlShaderContextSource<zlTextureNative_GameCube*> g_textureStateSource_texture(&g_GCNDeviceState.texture,
                                                                              "zlTextureNative_GameCube*");
zlShaderContextSource<GXTevMode> g_textureStateSource_textureMode(&g_GCNDeviceState.textureMode, "GXTevMode");
zlShaderContextSource<GXTexWrapMode> g_textureStateSource_texWrapS(&g_GCNDeviceState.wrapS, "GXTexWrapMode");
zlShaderContextSource<GXTexWrapMode> g_textureStateSource_texWrapT(&g_GCNDeviceState.wrapT, "GXTexWrapMode");
zlShaderContextSource<unsigned char*> g_displayListStateSource_data(&g_GCNDeviceState.displayListData,
                                                                    "unsigned char*");
zlShaderContextSource<int> g_displayListStateSource_size(&g_GCNDeviceState.displayListSize, "int");

namespace
{
int s_loadShaderFlagWord = 0;
}  // namespace

zlShaderContextSource<int> g_LoadShaderFlag(&s_loadShaderFlagWord, "int");

constinit GXColor g_ConstantColor_Multiply = c_White;
constinit float g_globalAlpha = 1.0f;
constinit int32_t g_PixelBlendMode = 0;
constinit float g_ZOnlyMode = 0.0f;
constinit float g_efbHeight = 0.0f;
constinit float g_fbWidth = 0.0f;
constinit Mtx g_zlGameCubeTexProjMtx = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
// Whole-number byte coordinates, which fit the GX_U8 type with no fraction bits that the indexed
// texture formats set.
alignas(32) constinit const uint8_t sprite_tex_coords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constinit uint32_t g_displayRefreshCount = 0;
constinit uint32_t g_displayRefreshHwCount = 0;
constinit int32_t g_zlFifoSize = 0;

namespace
{

constexpr int c_colourScale = 255;

// Callers must keep channels within 0 to 1: 1.0 gives 255, but 2.0 gives 510, whose low byte is
// 254.
uint8_t ScaleChannel(float value)
{
    // Truncated to the low byte, not clamped.
    return static_cast<uint8_t>(mlFloatToInteger(static_cast<float>(c_colourScale) * value));
}

}  // namespace

// Alpha is the top byte: 0xFF102030 becomes red 16, green 32, blue 48 and alpha 255.
void ConvertColourPackedToNative(GXColor& out, uint32_t packed)
{
    out.r = static_cast<uint8_t>(packed >> 16);
    out.g = static_cast<uint8_t>(packed >> 8);
    out.b = static_cast<uint8_t>(packed);
    out.a = static_cast<uint8_t>(packed >> 24);
}

void ConvertColourToNative(GXColor& out, const zlColor& colour)
{
    out.r = ScaleChannel(colour.r);
    out.g = ScaleChannel(colour.g);
    out.b = ScaleChannel(colour.b);
    out.a = ScaleChannel(colour.a);
}

namespace
{

// Gives indexed access to the named fields. The column must be 0 to 3 and is not checked.
float Element(const mlVector4D& row, int column)
{
    const float elements[4] = {row.x, row.y, row.z, row.w};
    return elements[column];
}

void SetElement(mlVector4D& row, int column, float value)
{
    float* elements[4] = {&row.x, &row.y, &row.z, &row.w};
    *elements[column] = value;
}

}  // namespace

// Transposes, because the engine keeps the translation in its fourth row and GX in its fourth
// column. A translation of (5, 6, 7) in row[3] ends up in out[0][3], out[1][3] and out[2][3].
void ConvertMatrixToNative4x4(Mtx44 out, const mlMatrix4x4& m)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            out[r][c] = Element(m.row[c], r);
        }
    }
}

void ConvertNative4x4ToMatrix(mlMatrix4x4& out, const Mtx44 m)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            SetElement(out.row[r], c, m[c][r]);
        }
    }
}

void ConvertMatrixToNative3x4(Mtx out, const mlMatrix3x4& m)
{
    for (int c = 0; c < 4; ++c)
    {
        out[0][c] = m.row[c].x;
        out[1][c] = m.row[c].y;
        out[2][c] = m.row[c].z;
    }
}

// Drops the fourth column of the engine's matrix, so only matrices whose fourth column is 0, 0, 0,
// 1 survive the trip to GX and back.
void ConvertMatrixToNative3x4(Mtx out, const mlMatrix4x4& m)
{
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            out[r][c] = Element(m.row[c], r);
        }
    }
}

void ConvertNative3x4ToMatrix(mlMatrix4x4& out, const Mtx m)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            SetElement(out.row[r], c, m[c][r]);
        }
        // GX's 3x4 form has no such values, so the engine's fourth column is filled in as 0, 0, 0,
        // 1.
        SetElement(out.row[r], 3, r == 3 ? 1.0f : 0.0f);
    }
}

namespace
{

// The values from 0 to 6 also serve as GX vertex format slots through the cast in
// SetVertexAttrFormat(), so renumbering them moves the slots too.
enum ImmediateFormat : int
{
    ImmediateFormat_Forget = -1,
    ImmediateFormat_None = 0,
    ImmediateFormat_ScreenColour = 1,
    ImmediateFormat_Colour = 2,
    ImmediateFormat_ColourTexture = 3,
    ImmediateFormat_Texture = 4,
    ImmediateFormat_ColourIndexedTexture = 5,
    ImmediateFormat_IndexedTexture = 6,
};

constinit int s_previousFormat = ImmediateFormat_Forget;

// Turns attributes on but never off, so the descriptors must have been cleared first. With GX_NONE
// as texture, textureType is ignored.
void SetFormat(GXVtxFmt format, bool twoDimensional, bool colour, GXAttrType texture, GXCompType textureType)
{
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(format, GX_VA_POS, twoDimensional ? GX_POS_XY : GX_POS_XYZ, GX_F32, 0);
    if (colour)
    {
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxAttrFmt(format, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    }
    if (texture != GX_NONE)
    {
        GXSetVtxDesc(GX_VA_TEX0, texture);
        GXSetVtxAttrFmt(format, GX_VA_TEX0, GX_TEX_ST, textureType, 0);
    }
}

}  // namespace

// A positive index equal to the last one returns at once; 0 and negative values always go through.
// The calls 3, 3, 0, 3 set up the layout, skip, clear, and set it up again.
void SetVertexAttrFormat(int index)
{
    if (index > 0 && index == s_previousFormat)
    {
        return;
    }
    // Stored before the range check, so ImmediateFormat_Forget leaves GX alone but makes the next
    // valid call do its full set-up.
    s_previousFormat = index;
    if (index < ImmediateFormat_None || index > ImmediateFormat_IndexedTexture)
    {
        return;
    }
    GXClearVtxDesc();
    const auto format = static_cast<GXVtxFmt>(index);
    switch (index)
    {
    case ImmediateFormat_ScreenColour:
        SetFormat(format, true, true, GX_NONE, GX_F32);
        break;
    case ImmediateFormat_Colour:
        SetFormat(format, false, true, GX_NONE, GX_F32);
        break;
    case ImmediateFormat_ColourTexture:
        SetFormat(format, false, true, GX_DIRECT, GX_F32);
        break;
    case ImmediateFormat_Texture:
        SetFormat(format, false, false, GX_DIRECT, GX_F32);
        break;
    case ImmediateFormat_ColourIndexedTexture:
        SetFormat(format, false, true, GX_INDEX8, GX_U8);
        break;
    case ImmediateFormat_IndexedTexture:
        SetFormat(format, false, false, GX_INDEX8, GX_U8);
        break;
    // Index 0 ends here with every descriptor cleared, leaving the caller to describe its own
    // vertices.
    default:
        break;
    }
}
