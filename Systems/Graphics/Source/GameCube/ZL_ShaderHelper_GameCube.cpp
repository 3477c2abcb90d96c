/*
 * Builds the hardware's fixed colour and texture pipeline for a draw through GX calls. A lighting
 * routine sets which colour a channel produces, and a stage routine claims the next free TEV stage
 * to combine that colour with a texture and the result so far. Static counters shared by the
 * routines remember the last stage, coordinate, map and palette slot claimed, so successive calls
 * form a chain. SetStages must send the counts to GX once the chain is complete, and Reset must
 * run before another chain begins. Colours, matrices and textures come from g_GCNDeviceState and a
 * few other globals.
 */
#include "ZL_ShaderHelper_GameCube.h"

#include "MTX.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_TextureNative_GameCube.h"

#include <algorithm>

constinit int32_t zlShaderHelper::m_use_tex_xform = 0;
// These four hold the last index claimed, so -1 means none and the count is the value plus one.
// ConstantMaterial advances only the stage, so there can be fewer coordinates than stages.
constinit int32_t zlShaderHelper::m_currTevStage = -1;
constinit int32_t zlShaderHelper::m_currTextureCoord = -1;
constinit int32_t zlShaderHelper::m_currTextureMap = -1;
constinit int32_t zlShaderHelper::m_currTextureLUT = -1;
// A count, unlike the indices above; AttenuationLighting raises it to 2 and Reset restores 1.
constinit uint8_t zlShaderHelper::m_numColorChannels = 1;

// Maps a unit vector to texture space as s = 0.5x + 0.5 and t = 0.5 - 0.5z, with 1 as the divisor.
// For example (1, 0, 0) gives s = 1, t = 0.5; y has no influence.
constinit const float zlShaderHelper::view_to_tex[3][4] = {
    {0.5f, 0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, -0.5f, 0.5f}, {0.0f, 0.0f, 0.0f, 1.0f}};
// Post-transform matrix ids indexed by TEV stage. Each light's stage needs its own id, because all
// the matrices must still be loaded when the geometry is drawn.
constinit const uint32_t zlShaderHelper::gx_pttexmtx[c_maxTevStages] = {67, 70, 73, 76, 79, 82, 85, 88};

namespace
{

constexpr int c_colourMaximum = 255;
constexpr GXColor c_attenuationAmbient{0x00, 0x00, 0x00, 0xFF};

// Treats 255 as one: a scale of 255 leaves the value alone, and 128 by 128 gives 16384 / 255 = 64,
// rounded down.
uint8_t ScaleByte(int value, int scale)
{
    return static_cast<uint8_t>(std::clamp(value * scale / c_colourMaximum, 0, c_colourMaximum));
}

/// `colour` times the multiply colour, with the multiply colour's alpha.
GXColor TimesMultiply(GXColor colour)
{
    const GXColor multiply = g_ConstantColor_Multiply;
    return {ScaleByte(colour.r, multiply.r), ScaleByte(colour.g, multiply.g), ScaleByte(colour.b, multiply.b),
            multiply.a};
}

// The channel stays enabled even without lights, because GX then outputs the material colour times
// the ambient register. The unlit routines rely on this to apply their tint through the ambient
// colour.
void SetChannel(GXChannelID channel, GXColorSrc materialSource, uint32_t lights, GXDiffuseFn diffuse,
                GXAttnFn attenuation)
{
    GXSetChanCtrl(channel, GX_TRUE, GX_SRC_REG, materialSource, lights, diffuse, attenuation);
}

void LoadMatrix(const float matrix[3][4], uint32_t id)
{
    GXLoadTexMtxImm(matrix, id, GX_MTX3x4);
}

}  // namespace

// Without this between draws, the next shader's stages would be appended to the old chain until
// NextStage ran out.
void zlShaderHelper::Reset()
{
    m_use_tex_xform = 0;
    m_currTevStage = -1;
    m_currTextureCoord = -1;
    m_currTextureMap = -1;
    m_currTextureLUT = -1;
    m_numColorChannels = 1;
}

void zlShaderHelper::UseTexXform()
{
    m_use_tex_xform = 1;
}

// Turns last indices into counts: after a single StandardTexture call, stage 0 and coordinate 0
// give one of each.
void zlShaderHelper::SetStages()
{
    GXSetNumChans(m_numColorChannels);
    GXSetNumTexGens(static_cast<uint8_t>(m_currTextureCoord + 1));
    GXSetNumTevStages(static_cast<uint8_t>(m_currTevStage + 1));
}

void zlShaderHelper::LoadTexture(const zlTextureNative_GameCube* texture, int map, int paletteSlot, bool clamp)
{
    if (texture == nullptr)
    {
        return;
    }
    if ((texture->GetOptions() & zlTexture::Option_Palette) != 0)
    {
        GXTlutObj palette = texture->GetLUTObject();
        GXLoadTlut(&palette, static_cast<uint32_t>(paletteSlot));
    }
    // The wrap mode is set on this local object, so it has to be chosen before GXLoadTexObj hands
    // the object to the hardware.
    GXTexObj object = texture->GetTextureObject();
    if (clamp)
    {
        GXInitTexObjWrapMode(&object, GX_CLAMP, GX_CLAMP);
    }
    else
    {
        GXInitTexObjWrapMode(&object, g_GCNDeviceState.wrapS, g_GCNDeviceState.wrapT);
    }
    GXLoadTexObj(&object, static_cast<GXTexMapID>(map));
}

// ---- Channels ---------------------------------------------------------------------------------------------

void zlShaderHelper::NoLighting()
{
    GXSetChanAmbColor(defaultChannel, g_ConstantColor_Multiply);
    GXSetChanMatColor(defaultChannel, g_GCNDeviceState.materialDiffuse);
    SetChannel(defaultChannel, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
}

void zlShaderHelper::PreLightingNoMaterial()
{
    GXSetChanAmbColor(defaultChannel, g_ConstantColor_Multiply);
    SetChannel(defaultChannel, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
}

// The vertex colour is the material here, so the diffuse colour is folded into the ambient tint
// instead. Its alpha drops out, since TimesMultiply takes alpha from the multiply colour.
void zlShaderHelper::PreLighting()
{
    GXSetChanAmbColor(defaultChannel, TimesMultiply(g_GCNDeviceState.materialDiffuse));
    SetChannel(defaultChannel, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
}

void zlShaderHelper::AmbientLighting()
{
    GXSetChanAmbColor(defaultChannel, TimesMultiply(g_GCNDeviceState.ambient));
    GXSetChanMatColor(defaultChannel, g_GCNDeviceState.materialDiffuse);
    SetChannel(defaultColorChannel, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    SetChannel(defaultAlphaChannel, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
}

void zlShaderHelper::DirectionalLighting()
{
    const GCNDeviceState& state = g_GCNDeviceState;
    GXColor ambient = TimesMultiply(state.ambient);
    const float factor = state.ambientFactor;
    const auto scale = [factor](uint8_t channel) {
        // Clamped as an int before the narrowing cast: a factor of 1.5 on 200 gives 300, which
        // becomes 255 and does not wrap to 44.
        return static_cast<uint8_t>(
            std::clamp(static_cast<int>(factor * static_cast<float>(channel)), 0, c_colourMaximum));
    };
    ambient.r = scale(ambient.r);
    ambient.g = scale(ambient.g);
    ambient.b = scale(ambient.b);
    GXSetChanAmbColor(defaultChannel, ambient);
    GXSetChanMatColor(defaultChannel, state.materialDiffuse);
    SetChannel(defaultColorChannel, GX_SRC_REG, static_cast<uint32_t>(state.lightMask), GX_DF_CLAMP, GX_AF_SPOT);
    // Alpha gets no lights, so it remains the diffuse alpha times the multiply alpha however
    // bright the lighting is.
    SetChannel(defaultAlphaChannel, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
}

void zlShaderHelper::SpecularLighting()
{
    GXColor material = g_GCNDeviceState.materialDiffuse;
    if (g_PixelBlendMode == 0)
    {
        // Full material alpha leaves the multiply colour's alpha as the channel's result.
        material.a = c_colourMaximum;
    }
    GXSetChanAmbColor(defaultChannel, g_ConstantColor_Multiply);
    GXSetChanMatColor(defaultChannel, material);
    SetChannel(defaultChannel, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
}

// Prepares the second channel that AttenuationTexture reads. Ambient is black and the material
// white, so its colour is the sum of the selected lights, attenuated but independent of the
// surface's angle to them.
void zlShaderHelper::AttenuationLighting(int lightMask)
{
    m_numColorChannels = 2;
    GXSetChanAmbColor(GX_COLOR1A1, c_attenuationAmbient);
    GXSetChanMatColor(GX_COLOR1A1, c_White);
    SetChannel(GX_COLOR1A1, GX_SRC_REG, static_cast<uint32_t>(lightMask), GX_DF_NONE, GX_AF_SPOT);
}

// ---- Stages -----------------------------------------------------------------------------------------------

int zlShaderHelper::NextStage()
{
    return m_currTevStage + 1 < c_maxTevStages ? ++m_currTevStage : -1;
}

bool zlShaderHelper::OrderTexturedStage(GXChannelID channel)
{
    const int stage = NextStage();
    if (stage < 0)
    {
        return false;
    }
    ++m_currTextureCoord;
    ++m_currTextureMap;
    ++m_currTextureLUT;
    GXSetTevOrder(static_cast<GXTevStageID>(stage), static_cast<GXTexCoordID>(m_currTextureCoord),
                  static_cast<GXTexMapID>(m_currTextureMap), channel);
    return true;
}

void zlShaderHelper::SetTextureStageCombine(bool hasTexture)
{
    const auto stage = static_cast<GXTevStageID>(m_currTevStage);
    if (m_currTevStage == 0)
    {
        if (!hasTexture)
        {
            GXSetTevOp(stage, GX_PASSCLR);
            return;
        }
        // Mode 5 (vertex colour) has no stage of its own on this console and modulates.
        const GXTevMode mode = g_GCNDeviceState.textureMode;
        GXSetTevOp(stage, mode == GX_REPLACE ? GX_REPLACE : GX_MODULATE);
        // Must follow GXSetTevOp, which also sets the alpha inputs. Alpha is texture times channel
        // alpha in both modes, even when GX_REPLACE takes the colour from the texture alone.
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO);
        return;
    }
    // A TEV stage computes d + (1 - c) * a + c * b, so with a and d zero this is the previous
    // colour times the texture, or times one without a texture. The texture's alpha is not used in
    // later stages.
    GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_CPREV, hasTexture ? GX_CC_TEXC : GX_CC_ONE, GX_CC_ZERO);
    GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_APREV, GX_CA_RASA, GX_CA_ZERO);
    GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

// Claims a stage but no coordinate or map. As the first stage it passes the channel colour
// through; after others it multiplies their result by it.
void zlShaderHelper::ConstantMaterial()
{
    const int stage = NextStage();
    if (stage < 0)
    {
        return;
    }
    const auto id = static_cast<GXTevStageID>(stage);
    GXSetTevOrder(id, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, defaultChannel);
    if (stage == 0)
    {
        GXSetTevOp(id, GX_PASSCLR);
        return;
    }
    GXSetTevColorIn(id, GX_CC_ZERO, GX_CC_CPREV, GX_CC_RASC, GX_CC_ZERO);
    GXSetTevAlphaIn(id, GX_CA_ZERO, GX_CA_APREV, GX_CA_RASA, GX_CA_ZERO);
    GXSetTevColorOp(id, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(id, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

// Chooses where the coordinates come from: projection from the vertex position takes precedence
// over the texture transform, and without either the vertex coordinates pass through unchanged.
void zlShaderHelper::StandardTexture()
{
    const GCNDeviceState& state = g_GCNDeviceState;
    const zlTextureNative_GameCube* texture = state.texture;
    if (!OrderTexturedStage(defaultChannel))
    {
        return;
    }
    SetTextureStageCombine(texture != nullptr);
    if (texture == nullptr)
    {
        return;
    }
    const auto coord = static_cast<GXTexCoordID>(m_currTextureCoord);
    if ((texture->GetOptions() & zlTexture::Option_Projected) != 0)
    {
        // Divided by the model's distance in front of the camera (the processor looks down -z); a model at the
        // camera is not scaled.
        const float distance = -state.model[2][3];
        const float scale = distance != 0.0f ? 1.0f / distance : 1.0f;
        Mtx scaling;
        Mtx projection;
        PSMTXScale(scaling, scale, scale, scale);
        PSMTXConcat(g_zlGameCubeTexProjMtx, scaling, projection);
        PSMTXConcat(projection, state.model, projection);
        LoadMatrix(projection, GX_TEXMTX0);
        GXSetTexCoordGen(coord, GX_TG_MTX3x4, GX_TG_POS, GX_TEXMTX0);
    }
    else if (m_use_tex_xform != 0)
    {
        const mlMatrix3x4& transform = g_textureTransform;
        // Uses only the scale and offset of the transform, with the offset moved to the fourth
        // column. A scale of 2 and an offset of 0.5 take s = 0.25 to 1.0.
        const float matrix[2][4] = {{transform.row[0].x, 0.0f, 0.0f, transform.row[3].x},
                                    {0.0f, transform.row[1].y, 0.0f, transform.row[3].y}};
        GXLoadTexMtxImm(matrix, GX_TEXMTX0, GX_MTX2x4);
        GXSetTexCoordGen(coord, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0);
    }
    else
    {
        GXSetTexCoordGen(coord, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    }
    LoadTexture(texture, m_currTextureMap, m_currTextureLUT, false);
}

void zlShaderHelper::SphericalTexture()
{
    const GCNDeviceState& state = g_GCNDeviceState;
    const zlTextureNative_GameCube* texture = state.texture;
    if (!OrderTexturedStage(defaultChannel))
    {
        return;
    }
    SetTextureStageCombine(texture != nullptr);
    Mtx reflection;
    PSMTXConcat(state.reflection, state.model, reflection);
    // The normal enters the matrix with a fourth component of 1, so any translation left in would
    // bend the reflected direction.
    reflection[0][3] = 0.0f;
    reflection[1][3] = 0.0f;
    reflection[2][3] = 0.0f;
    LoadMatrix(reflection, GX_TEXMTX0);
    LoadMatrix(view_to_tex, GX_PTTEXMTX0);
    // The GX_TRUE normalizes the rotated normal before view_to_tex is applied, which needs
    // components between -1 and 1 to land in the 0 to 1 texture range.
    GXSetTexCoordGen2(static_cast<GXTexCoordID>(m_currTextureCoord), GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX0, GX_TRUE,
                      GX_PTTEXMTX0);
    if (texture != nullptr)
    {
        GXTexObj object = texture->GetTextureObject();
        GXInitTexObjWrapMode(&object, GX_REPEAT, GX_REPEAT);
        if ((texture->GetOptions() & zlTexture::Option_Palette) != 0)
        {
            GXTlutObj palette = texture->GetLUTObject();
            GXLoadTlut(&palette, static_cast<uint32_t>(m_currTextureLUT));
        }
        GXLoadTexObj(&object, static_cast<GXTexMapID>(m_currTextureMap));
    }
}

// Adds one light's texture, multiplied by the second channel, to the colour so far and keeps the
// previous alpha. AttenuationLighting must have set up that channel. Returns false, with nothing
// sent to GX, when no stage is left.
bool zlShaderHelper::AttenuationTexture(int light, const zlTextureNative_GameCube* texture)
{
    if (!OrderTexturedStage(GX_COLOR1A1))
    {
        return false;
    }
    const GCNDeviceState& state = g_GCNDeviceState;
    const int stage = m_currTevStage;
    const auto id = static_cast<GXTevStageID>(stage);
    GXSetTevColorIn(id, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_CPREV);
    GXSetTevAlphaIn(id, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    GXSetTevColorOp(id, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(id, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);

    // The light in model space: the transpose of the model's rotation applied to its offset from the model.
    const Mtx& model = state.model;
    const Vec& lightPosition = state.lightPositions[light];
    const Vec offset{lightPosition.x - model[0][3], lightPosition.y - model[1][3], lightPosition.z - model[2][3]};
    Vec local;
    Mtx transposed;
    PSMTXTranspose(model, transposed);
    PSMTXMultVecSR(transposed, &offset, &local);
    const float radius = state.lightRadius[light];
    // The radius must not be zero. Together the matrices give s = 0.5 + a * (light x - vertex x),
    // and t likewise from y. With radius 10, a is 0.05: a vertex at the light's x gets 0.5, and
    // one 10 units to either side gets 0 or 1.
    const float a = 0.5f / radius;
    Mtx translation;
    Mtx scaling;
    Mtx post;
    PSMTXTrans(translation, 0.5f + a * local.x, 0.5f + a * local.y, 1.0f);
    // The zero z scale and the translation of 1 make the third coordinate 1, so the projective
    // divide leaves s and t alone.
    PSMTXScale(scaling, -a, -a, 0.0f);
    PSMTXConcat(translation, scaling, post);
    LoadMatrix(post, gx_pttexmtx[stage]);
    GXSetTexCoordGen2(static_cast<GXTexCoordID>(m_currTextureCoord), GX_TG_MTX3x4, GX_TG_POS, GX_IDENTITY, GX_FALSE,
                      gx_pttexmtx[stage]);
    LoadTexture(texture, m_currTextureMap, m_currTextureLUT, true);
    return true;
}
