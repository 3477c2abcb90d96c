/*
 * Translates the engine's render states, matrices, lights, materials, textures and fog into GX
 * terms. Setters either write to the hardware at once or store the value in g_GCNDeviceState, and
 * many then mark a shader source as changed so that a later flush can pick it up. Getters read the
 * stored copies, not the hardware. Some calls depend on earlier ones: lights are transformed by
 * the view matrix in force when they are set, and fog settings take effect only when FogSetEnable
 * programs them. Engine matrices have their z row negated on the way in and restored on the way
 * out.
 */
#include "ZL_RenderDevice_GameCube.h"

#include "ML_FloatToInteger.h"
#include "ML_Matrix4x4.h"
#include "MTX.h"
#include "NUX_FatalError.h"
#include "ZL_DeviceLight.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_Material.h"
#include "ZL_RenderDeviceData_GameCube.h"
#include "ZL_TextureNative_GameCube.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint8_t c_alphaReference = 4;
constexpr uint8_t c_alphaTestReference = 128;
constexpr uint8_t c_alphaMaximum = 255;
constexpr int c_frameRateOneRetrace = 60;
// Negative, so that a directional light is placed far back along the direction it shines in.
constexpr float c_directionalDistance = -100000.0f;
constexpr float c_reflectionTiltDegrees = -75.0f;
constexpr float c_radiansPerDegree = 0.0174532924f;
constexpr float c_distanceFalloffBrightness = 0.2f;
constexpr float c_exactDensity = 0.176f;
constexpr float c_squaredDensity = 0.5f;
constexpr float c_thinDensity = 0.13f;
constexpr float c_linearFogStartLimit = 20.0f;
constexpr float c_fogNear = 0.1f;
/// A light whose fall-off is an angle attenuation scaled by its range.
constexpr int32_t c_attenuatedLightType = 4;

/// The one table of device light bits.
constexpr GXLightID c_lightMask[GCNDeviceState::c_lightCount] = {GX_LIGHT0, GX_LIGHT1, GX_LIGHT2, GX_LIGHT3,
                                                                 GX_LIGHT4, GX_LIGHT5, GX_LIGHT6, GX_LIGHT7};

// Passes a pixel when its alpha is at least the reference: with 4, alpha 3 is rejected and 4 is
// drawn. The second comparison holds for any 8-bit alpha and is there because GX takes two, joined
// by an operator.
void SetAlphaAtLeast(uint8_t reference)
{
    GXSetAlphaCompare(GX_GEQUAL, reference, GX_AOP_AND, GX_LEQUAL, c_alphaMaximum);
}

// Sets blending and the alpha test together, so a mode that raises the reference to 128 does not
// leave it behind for the next one.
void SetBlend(GXBlendMode mode, GXBlendFactor source, GXBlendFactor destination, uint8_t alphaReference)
{
    GXSetBlendMode(mode, source, destination, GX_LO_NOOP);
    SetAlphaAtLeast(alphaReference);
}

void ApplyPixelBlend(int value)
{
    switch (value)
    {
    case zlPixelBlend_Alpha:
        SetBlend(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, c_alphaReference);
        break;
    case zlPixelBlend_Multiply:
        // The source is scaled by the destination colour and the old pixel contributes nothing,
        // which leaves the product of the two.
        SetBlend(GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_ZERO, c_alphaReference);
        break;
    case zlPixelBlend_Additive:
        SetBlend(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, c_alphaReference);
        break;
    case zlPixelBlend_AlphaTest:
        SetBlend(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, c_alphaTestReference);
        break;
    case zlPixelBlend_MultiplyAlpha:
        SetBlend(GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_SRCALPHA, c_alphaReference);
        break;
    case zlPixelBlend_Keep:
        // Leaves both the blend mode and the alpha test as the previous call set them.
        break;
    case zlPixelBlend_AlphaAdditive:
        SetBlend(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, c_alphaReference);
        break;
    case zlPixelBlend_AdditiveAlpha:
        SetBlend(GX_BM_BLEND, GX_BL_ONE, GX_BL_SRCALPHA, c_alphaReference);
        break;
    case zlPixelBlend_Subtract:
        // Subtract mode takes the source away from the destination, and the hardware ignores the
        // two factors.
        SetBlend(GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, c_alphaReference);
        break;
    case zlPixelBlend_InverseAlpha:
        SetBlend(GX_BM_BLEND, GX_BL_INVSRCALPHA, GX_BL_SRCALPHA, c_alphaReference);
        break;
    default:
        // Opaque and unknown values turn blending off, but pixels with alpha below 4 are still
        // rejected.
        SetBlend(GX_BM_NONE, GX_BL_ONE, GX_BL_ONE, c_alphaReference);
        break;
    }
}

/// Scales r, g and b so that the brightest becomes 255, unless it is 0 or 255 already.
GXColor BrightenFogColour(GXColor colour)
{
    const int largest = std::max({colour.r, colour.g, colour.b});
    // Black is excluded because it would divide by zero. A colour of (85,40,10) gets a scale of
    // 255/85 = 3 and becomes (255,120,30), which keeps the hue; alpha is not changed.
    if (largest > 0 && largest < c_alphaMaximum)
    {
        const float scale = static_cast<float>(c_alphaMaximum) / static_cast<float>(largest);
        colour.r = static_cast<uint8_t>(mlFloatToInteger(colour.r * scale));
        colour.g = static_cast<uint8_t>(mlFloatToInteger(colour.g * scale));
        colour.b = static_cast<uint8_t>(mlFloatToInteger(colour.b * scale));
    }
    return colour;
}

// GX takes the test and write flags in a single call, so a change to either one has to resend both
// from the stored state.
void SetZMode()
{
    const GCNDeviceState& state = g_GCNDeviceState;
    GXSetZMode(state.depthTest, GX_LEQUAL, state.depthWrite);
}

void ToVec(Vec& out, const mlVector3D& v)
{
    out = {v.x, v.y, v.z};
}

}  // namespace

// Unknown ids are ignored. Colours arrive as packed integers and are converted before being
// stored.
void zlRenderDevice_GameCube::SetRenderState(zlRenderState id, int value)
{
    GCNDeviceState& state = g_GCNDeviceState;
    switch (id)
    {
    case zlRenderState_Clipping:
        GXSetClipMode(value != 0 ? GX_CLIP_ENABLE : GX_CLIP_DISABLE);
        break;
    case zlRenderState_CullMode:
        if (value == zlCullMode_None)
        {
            GXSetCullMode(GX_CULL_NONE);
        }
        else if (value == zlCullMode_Back || value == zlCullMode_BackToo)
        {
            GXSetCullMode(GX_CULL_BACK);
        }
        else if (value == zlCullMode_Front)
        {
            GXSetCullMode(GX_CULL_FRONT);
        }
        // A cull value outside the known ones leaves the current mode in place.
        break;
    case zlRenderState_FogColor:
    {
        GXColor colour;
        ConvertColourPackedToNative(colour, static_cast<uint32_t>(value));
        // Only stored here; it reaches the hardware with the next GXSetFog in FogSetEnable.
        state.fogColor = BrightenFogColour(colour);
        break;
    }
    case zlRenderState_TextureBlend:
        state.textureBlend = value;
        state.textureMode = value == zlTextureBlend_Replace       ? GX_REPLACE
                            : value == zlTextureBlend_VertexColor ? static_cast<GXTevMode>(5)
                                                                  : GX_MODULATE;
        g_textureStateSource_textureMode.MarkChanged();
        break;
    case zlRenderState_TextureClamp:
        // Each single-axis value changes its own axis and leaves the other, so ClampV followed by
        // ClampU clamps both. Only the default case returns the axes to repeat.
        switch (value)
        {
        case zlTextureClamp_ClampV:
            state.wrapT = GX_CLAMP;
            break;
        case zlTextureClamp_ClampU:
            state.wrapS = GX_CLAMP;
            break;
        case zlTextureClamp_ClampBoth:
            state.wrapS = GX_CLAMP;
            state.wrapT = GX_CLAMP;
            break;
        default:
            state.wrapS = GX_REPEAT;
            state.wrapT = GX_REPEAT;
            break;
        }
        g_textureStateSource_texWrapS.MarkChanged();
        g_textureStateSource_texWrapT.MarkChanged();
        break;
    case zlRenderState_PixelBlend:
        // While the lock is non-zero the request is dropped entirely, including the remembered
        // mode, so nothing is applied later when the lock is released. The lock is a plain value,
        // not a count, so nested users would release each other's.
        if (state.blendLock == 0)
        {
            // With a global alpha other than 1, opaque drawing has to blend for the fade to show.
            // The substitute is what GetRenderState then reports. It is decided at this moment, so
            // a later change of global alpha does not revisit the mode.
            if (g_globalAlpha != 1.0f && value == zlPixelBlend_Opaque)
            {
                value = zlPixelBlend_Alpha;
            }
            g_PixelBlendMode = value;
            ApplyPixelBlend(value);
        }
        break;
    case zlRenderState_AmbientColor:
        ConvertColourPackedToNative(state.ambient, static_cast<uint32_t>(value));
        g_lightStateSource_ambient.MarkChanged();
        break;
    case zlRenderState_ClearColor:
        ConvertColourPackedToNative(state.clearColor, static_cast<uint32_t>(value));
        // Takes effect at the next copy out of the embedded frame buffer that clears it, not
        // immediately.
        GXSetCopyClear(state.clearColor, c_clearDepth);
        break;
    case zlRenderState_MultiplyColor:
        ConvertColourPackedToNative(g_ConstantColor_Multiply, static_cast<uint32_t>(value));
        // The alpha in the packed value is discarded in favour of the global alpha: 0.2 gives 51.
        g_ConstantColor_Multiply.a = static_cast<uint8_t>(mlFloatToInteger(float{c_alphaMaximum} * g_globalAlpha));
        break;
    case zlRenderState_BlendLock:
        state.blendLock = value;
        break;
    case zlRenderState_FrameRate:
        m_data->minimumRetraces = value == c_frameRateOneRetrace ? 1 : 2;
        // Only a value of 60 allows a frame on every retrace; 30 or any other number requires two.
        break;
    default:
        break;
    }
}

// Reads back just three states. Others give 0, which cannot be told apart from a stored 0.
int zlRenderDevice_GameCube::GetRenderState(zlRenderState id) const
{
    switch (id)
    {
    case zlRenderState_TextureBlend:
        return g_GCNDeviceState.textureBlend;
    case zlRenderState_PixelBlend:
        return g_PixelBlendMode;
    case zlRenderState_BlendLock:
        return g_GCNDeviceState.blendLock;
    default:
        return 0;
    }
}

void zlRenderDevice_GameCube::SetRenderOption(zlRenderOption option, bool on)
{
    GCNDeviceState& state = g_GCNDeviceState;
    const uint8_t value = on ? 1 : 0;
    switch (option)
    {
    case zlRenderOption_Fog:
        // Permission only: FogSetEnable reads this flag when it decides whether to program the
        // hardware.
        state.fogEnabled = value;
        break;
    case zlRenderOption_Lighting:
        state.option4 = value;
        break;
    case zlRenderOption_DepthTest:
        // Comparing first avoids resending the depth mode when nothing changes.
        if (state.depthTest != value)
        {
            state.depthTest = value;
            SetZMode();
        }
        break;
    case zlRenderOption_DepthWrite:
        if (state.depthWrite != value)
        {
            state.depthWrite = value;
            SetZMode();
        }
        break;
    case zlRenderOption_DepthOnly:
        if (g_ZOnlyMode != (on ? 1.0f : 0.0f))
        {
            g_ZOnlyMode = on ? 1.0f : 0.0f;
            // Turning colour writes off while depth writes carry on lets a pass fill the depth
            // buffer alone.
            GXSetColorUpdate(on ? GX_FALSE : GX_TRUE);
        }
        break;
    default:
        break;
    }
}

bool zlRenderDevice_GameCube::GetRenderOption(zlRenderOption option) const
{
    const GCNDeviceState& state = g_GCNDeviceState;
    switch (option)
    {
    case zlRenderOption_Fog:
        return state.fogEnabled != 0;
    case zlRenderOption_Lighting:
        return state.option4 != 0;
    case zlRenderOption_DepthTest:
        return state.depthTest != 0;
    case zlRenderOption_DepthWrite:
        return state.depthWrite != 0;
    case zlRenderOption_DepthOnly:
        return g_ZOnlyMode != 0.0f;
    default:
        return false;
    }
}

void zlRenderDevice_GameCube::SetRenderValue(zlRenderValue value, float amount)
{
    GCNDeviceState& state = g_GCNDeviceState;
    switch (value)
    {
    case zlRenderValue_FogStart:
        state.fogStart = amount;
        break;
    case zlRenderValue_FogEnd:
        state.fogEnd = amount;
        break;
    case zlRenderValue_FogDensity:
        state.fogDensity = amount;
        break;
    case zlRenderValue_AmbientFactor:
        state.ambientFactor = amount;
        break;
    case zlRenderValue_DiffuseFactor:
        state.diffuseFactor = amount;
        break;
    case zlRenderValue_GlobalAlpha:
    {
        g_globalAlpha = amount;
        // The amount is expected to lie between 0 and 1, since the product has to fit in a byte.
        // The same alpha goes to the TEV constant and the multiply colour, so stages reading
        // either one fade alike.
        const auto alpha = static_cast<uint8_t>(mlFloatToInteger(float{c_alphaMaximum} * amount));
        GXSetTevKColor(GX_KCOLOR0, GXColor{c_alphaMaximum, c_alphaMaximum, c_alphaMaximum, alpha});
        g_ConstantColor_Multiply.a = alpha;
        break;
    }
    default:
        break;
    }
}

float zlRenderDevice_GameCube::GetRenderValue(zlRenderValue value) const
{
    const GCNDeviceState& state = g_GCNDeviceState;
    switch (value)
    {
    case zlRenderValue_FogStart:
        return state.fogStart;
    case zlRenderValue_FogEnd:
        return state.fogEnd;
    case zlRenderValue_FogDensity:
        return state.fogDensity;
    case zlRenderValue_AmbientFactor:
        return state.ambientFactor;
    case zlRenderValue_DiffuseFactor:
        return state.diffuseFactor;
    case zlRenderValue_GlobalAlpha:
        return g_globalAlpha;
    default:
        return 0.0f;
    }
}

// Used by SetTransform and again by EndScreenSpace, so the stored matrix must remain the source
// from which the hardware is loaded.
void zlRenderDevice_GameCube::LoadProjection() const
{
    // A parallel projection (no w from z) is loaded as the processor's orthographic type, whose depth runs
    // from -1 at near to 0 at far; the stored matrix stays as the game gave it.
    GCNDeviceState& state = g_GCNDeviceState;
    if (state.projection[3][2] != 0.0f)
    {
        GXSetProjection(state.projection, GX_PERSPECTIVE);
        return;
    }
    Mtx44 orthographic;
    std::copy(&state.projection[0][0], &state.projection[0][0] + 16, &orthographic[0][0]);
    orthographic[2][0] = 0.0f;
    orthographic[2][1] = 0.0f;
    // With stored terms 0.01 and 0, the loaded row holds -0.01 and -1: an eye z of 0 gives -1, and
    // an eye z of -100 gives 1 - 1 = 0.
    orthographic[2][2] = -state.projection[2][2];
    orthographic[2][3] = state.projection[2][3] - 1.0f;
    GXSetProjection(orthographic, GX_ORTHOGRAPHIC);
}

void zlRenderDevice_GameCube::SetTransform(zlRenderTransformState id, const mlMatrix4x4& m)
{
    GCNDeviceState& state = g_GCNDeviceState;
    switch (id)
    {
    case zlRenderTransform_Projection:
        ConvertMatrixToNative4x4(state.projection, m);
        LoadProjection();
        break;
    case zlRenderTransform_View:
    {
        g_transformStateSource_view.MarkChanged();
        ConvertMatrixToNative3x4(state.view, m);
        // GX looks down negative z, so the z row changes sign. GetTransform undoes this, and the
        // two have to stay matched.
        for (float& element : state.view[2])
        {
            element = -element;
        }
        Mtx tilt;
        Mtx turn;
        Mtx rotation;
        PSMTXRotRad(tilt, 'x', c_reflectionTiltDegrees * c_radiansPerDegree);
        // Takes the heading from the z components of the first two rows: (1,0) gives an angle of 0
        // and (0,1) gives a quarter turn.
        PSMTXRotRad(turn, 'y', std::atan2(m.row[1].z, m.row[0].z));
        // The product applies the turn first and the tilt second; exchanging the operands would
        // tilt about a different axis.
        PSMTXConcat(tilt, turn, rotation);
        Mtx viewRotation;
        PSMTXConcat(state.view, rotation, viewRotation);
        // For a pure rotation the transpose is the inverse, which makes it a cheap way to go back
        // from eye space. It also drops the translation, so the reflection matrix depends on
        // orientation alone.
        PSMTXTranspose(viewRotation, state.reflection);
        g_transformStateSource_reflect.MarkChanged();
        break;
    }
    case zlRenderTransform_Model:
        g_transformStateSource_model.MarkChanged();
        // Stored without touching the hardware; BeginModelSpace loads it for the draws that need
        // it.
        ConvertMatrixToNative3x4(state.model, m);
        for (float& element : state.model[2])
        {
            element = -element;
        }
        break;
    default:
        break;
    }
}

void zlRenderDevice_GameCube::GetTransform(zlRenderTransformState id, mlMatrix4x4* m) const
{
    const GCNDeviceState& state = g_GCNDeviceState;
    switch (id)
    {
    case zlRenderTransform_Projection:
        ConvertNative4x4ToMatrix(*m, state.projection);
        break;
    case zlRenderTransform_View:
    case zlRenderTransform_Model:
        ConvertNative3x4ToMatrix(*m, id == zlRenderTransform_View ? state.view : state.model);
        // Negates z in every row because the engine's matrix is the transpose of the native one:
        // the native z row is the engine's z column. Unknown ids leave the output untouched.
        for (mlVector4D& row : m->row)
        {
            row.z = -row.z;
        }
        break;
    default:
        break;
    }
}

void zlRenderDevice_GameCube::SetTexProjMat(const mlMatrix4x4& m)
{
    ConvertMatrixToNative3x4(g_zlGameCubeTexProjMtx, m);
}

void zlRenderDevice_GameCube::SetViewport(const zlDeviceViewport& viewport)
{
    GCNDeviceState& state = g_GCNDeviceState;
    state.viewportX = viewport.x;
    state.viewportY = viewport.y;
    state.viewportWidth = viewport.width;
    state.viewportHeight = viewport.height;
    state.viewportClearColor = viewport.clearColor;
    state.viewportDisplayWord = viewport.displayWord;
    state.nearDepth = viewport.minDepth;
    state.farDepth = viewport.maxDepth;
    // Called last because it takes no arguments and has to find the new values in the device
    // state.
    LoadViewport();
}

void zlRenderDevice_GameCube::GetViewport(zlDeviceViewport& viewport) const
{
    const GCNDeviceState& state = g_GCNDeviceState;
    viewport.x = state.viewportX;
    viewport.y = state.viewportY;
    viewport.width = state.viewportWidth;
    viewport.height = state.viewportHeight;
    viewport.clearColor = state.viewportClearColor;
    viewport.displayWord = state.viewportDisplayWord;
    viewport.minDepth = state.nearDepth;
    viewport.maxDepth = state.farDepth;
}

void zlRenderDevice_GameCube::SetMaterial(const zlMaterial& material)
{
    GCNDeviceState& state = g_GCNDeviceState;
    const zlColor colour(material.opacity, material.diffuseRed, material.diffuseGreen, material.diffuseBlue);
    // The array is ordered alpha, red, green, blue, unlike the native colour below, so code that
    // indexes it must not assume red comes first.
    state.materialColor[0] = colour.a;
    state.materialColor[1] = colour.r;
    state.materialColor[2] = colour.g;
    state.materialColor[3] = colour.b;
    ConvertColourToNative(state.materialDiffuse, colour);
    g_materialStateSource_materialDiffuse.MarkChanged();
}

// Only stage 0 exists here. Clearing another stage with null is accepted quietly, while a real
// texture there reports an error; either way nothing is bound.
void zlRenderDevice_GameCube::SetTexture(int stage, const zlTexture* texture)
{
    if (stage != 0)
    {
        if (texture != nullptr)
        {
            nuxInternal::FatalErrorStream::s_instance
                << nuxInternal::FormatDebugString("Non NULL stage %d texture", stage);
        }
        return;
    }
    if (texture == nullptr)
    {
        texture = m_data->whiteTexture;
    }
    zlRenderDeviceBase::SetTexture(0, texture);
    if (texture != nullptr)
    {
        // Every texture this device binds is its own kind: the archive makes them through the back-end.
        g_GCNDeviceState.texture =
            const_cast<zlTextureNative_GameCube*>(static_cast<const zlTextureNative_GameCube*>(texture));
        g_textureStateSource_texture.MarkChanged();
    }
}

// Keeps the per-light flag and the bit mask in step. With lights 0 and 2 on, the mask is 5, and
// switching light 0 off leaves 4. An index out of range is ignored. The light's properties are
// loaded by SetLight, not here.
void zlRenderDevice_GameCube::SetLightEnabled(int index, bool on)
{
    if (index < 0 || index >= GCNDeviceState::c_lightCount)
    {
        return;
    }
    GCNDeviceState& state = g_GCNDeviceState;
    state.lightOn[index] = on ? 1 : 0;
    if (on)
    {
        state.lightMask |= c_lightMask[index];
    }
    else
    {
        state.lightMask &= ~static_cast<int32_t>(c_lightMask[index]);
    }
}

// Converts the light to eye space with the view matrix stored at this moment, so the view has to
// be set first and lights set again after it changes. The light is loaded whether or not it is
// enabled.
void zlRenderDevice_GameCube::SetLight(int index, const zlDeviceLight& light)
{
    if (index < 0 || index >= GCNDeviceState::c_lightCount)
    {
        return;
    }
    GCNDeviceState& state = g_GCNDeviceState;
    GXLightObj& object = state.lights[index];
    GXColor colour;
    ConvertColourToNative(colour, light.color);
    Vec eyePosition;
    Vec eyeDirection;
    Vec direction;
    ToVec(direction, light.direction);
    float radius = light.range;
    if (light.type == zlDeviceLight_Directional)
    {
        Vec far;
        // GX lights have positions, so a direction of (0,-1,0) becomes a light at (0,100000,0),
        // far enough for its rays to be nearly parallel. Distance attenuation is turned off below,
        // or the light would fade to nothing.
        ToVec(far, light.direction * c_directionalDistance);
        PSMTXMultVec(state.view, &far, &eyePosition);
        // Applies only the rotation and scale part of the view; adding its translation would bend
        // the direction.
        PSMTXMultVecSR(state.view, &direction, &eyeDirection);
        GXInitLightAttnA(&object, 1.0f, 0.0f, 0.0f);
        GXInitLightDistAttn(&object, 0.0f, 0.0f, GX_DA_OFF);
        radius = 1.0f;
    }
    else
    {
        Vec position;
        ToVec(position, light.position);
        PSMTXMultVec(state.view, &position, &eyePosition);
        PSMTXMultVecSR(state.view, &direction, &eyeDirection);
        if (light.type == c_attenuatedLightType)
        {
            const float range = light.range;
            // The intensity is range * (2 - cosine) / (range + distance). With a range of 10 and a
            // cosine of 1, it is 10/10 = 1 at the light and 10/20 = 0.5 at a distance of 10.
            GXInitLightAttn(&object, 2.0f * range, -range, 0.0f, range, 1.0f, 0.0f);
        }
        else
        {
            GXInitLightAttnA(&object, 1.0f, 0.0f, 0.0f);
            // Brightness falls to a fifth of full at the light's range, so the range is a
            // reference distance and not a hard cut-off.
            GXInitLightDistAttn(&object, light.range, c_distanceFalloffBrightness, GX_DA_MEDIUM);
        }
    }
    state.lightRadius[index] = radius;
    state.lightPositions[index] = eyePosition;
    g_lightStateSource_lightRadius.MarkChanged();
    g_lightStateSource_positionArray.MarkChanged();
    GXInitLightColor(&object, colour);
    GXInitLightPos(&object, eyePosition.x, eyePosition.y, eyePosition.z);
    GXInitLightDir(&object, eyeDirection.x, eyeDirection.y, eyeDirection.z);
    // Has to follow all the GXInit calls, which only fill the object in memory; this is the step
    // that copies it to the hardware.
    GXLoadLightObjImm(&object, c_lightMask[index]);
}

// Mode 0 turns fog off, mode 1 programs it from the stored type and effective end, and mode 2
// works those out anew first. Mode 2 must therefore have run before mode 1 can give meaningful
// fog.
void zlRenderDevice_GameCube::FogSetEnable(int mode)
{
    GCNDeviceState& state = g_GCNDeviceState;
    // An end at or before the start gives no usable range, so fog is not programmed. Mode 1 also
    // requires fog to be inactive, as it is after mode 0.
    const bool program =
        mode != 0 && state.fogEnabled != 0 && state.fogEnd > state.fogStart && (mode == 2 || state.fogActive == 0);
    if (!program)
    {
        // The hardware is touched only if fog was on, so repeated calls with mode 0 send nothing.
        if (state.fogActive != 0)
        {
            GXSetFog(GX_FOG_NONE, 0.0f, 0.0f, 0.0f, 1.0f, c_White);
            state.fogActive = 0;
        }
        return;
    }
    state.fogActive = 1;
    if (mode == 2)
    {
        // Density stretches the distance between start and end, and must be above 0 because each
        // formula divides by it.
        const float density = state.fogDensity;
        const float start = state.fogStart;
        GXFogType type = GX_FOG_PERSP_REVEXP;
        float factor = 0.0f;
        // Shares its factor with the last branch but keeps the reverse exponential curve even when
        // the fog starts close by. The comparison is exact, so only this very constant matches.
        if (density == c_exactDensity)
        {
            factor = 1.0f / std::sqrt(density);
        }
        else if (density == c_squaredDensity || density < c_thinDensity)
        {
            // A density of 0.5 gives a factor of 4, so a start of 10 and an end of 60 put the
            // effective end at 10 + 4 * 50 = 210.
            factor = 1.0f / (density * density);
        }
        else
        {
            // A density of 0.25 gives a factor of 2, so the same start and end reach 110; as the
            // start is below 20, the fog becomes linear.
            factor = 1.0f / std::sqrt(density);
            if (start < c_linearFogStartLimit)
            {
                type = GX_FOG_PERSP_LIN;
            }
        }
        state.effectiveFogEnd = start + factor * (state.fogEnd - start);
        state.fogType = type;
    }
    // The effective end also serves as the far plane, while the start and colour are read fresh,
    // so even mode 1 picks up changes to those two.
    GXSetFog(static_cast<GXFogType>(state.fogType), state.fogStart, state.effectiveFogEnd, c_fogNear,
             state.effectiveFogEnd, state.fogColor);
}
