#pragma once

#include <cstdint>

/// Integer device states set with `SetRenderState`. Every device shares these ids; a device ignores those it
/// does not support and reads them back as 0.
enum zlRenderState : int32_t
{
    zlRenderState_Clipping = 0,      ///< Non-zero clips to the view volume; display lists pass each node's clip word.
    zlRenderState_CullMode = 1,      ///< A zlCullMode.
    zlRenderState_FogColor = 2,      ///< Packed ARGB.
    zlRenderState_TextureBlend = 4,  ///< How texture and vertex colour combine; zlTextureBlend_Modulate normally.
    zlRenderState_TextureClamp = 6,  ///< A zlTextureClamp.
    zlRenderState_EffectPass = 7,    ///< 1 while the effect display lists draw.
    zlRenderState_PixelBlend = 8,    ///< A zlPixelBlendMode.
    zlRenderState_AmbientColor = 9,  ///< Packed ARGB ambient light colour.
    zlRenderState_ClearColor = 14,   ///< Packed ARGB colour the frame is cleared to.
    zlRenderState_RecordingStateBlock = 16,  ///< 1 while a mesh element records its state block.
    zlRenderState_ZBias = 24,                ///< Cleared by the effect display lists while they draw, then restored.
    zlRenderState_MultiplyColor = 31,  ///< Packed RGB multiplied into every shader's output; alpha is the global alpha.
    zlRenderState_BlendLock = 32,      ///< Non-zero freezes the pixel-blend mode.
    zlRenderState_FrameRate = 33,      ///< Target frames per second.
};

/// On/off device options set with `SetRenderOption`; unsupported ones read false.
enum zlRenderOption : int32_t
{
    zlRenderOption_Fog = 3,
    zlRenderOption_Lighting = 4,           ///< Handed down from mesh elements; devices only store it.
    zlRenderOption_DepthTest = 6,          ///< Compare against the depth buffer.
    zlRenderOption_DepthWrite = 7,         ///< Write the depth buffer.
    zlRenderOption_Dither = 13,            ///< Accepted without effect.
    zlRenderOption_ScreenScale = 14,       ///< Scale screen coordinates by zlRenderValue_ScreenScaleX and Y.
    zlRenderOption_SoftwareVertices = 15,  ///< Set around a mesh's software-lit drawing.
    zlRenderOption_DepthOnly = 16,         ///< Draw depth only, no colour.
};

/// Float device values set with `SetRenderValue`; unsupported ones read 0.
enum zlRenderValue : int32_t
{
    zlRenderValue_PointSize = 0,  ///< Accepted without effect.
    zlRenderValue_FogStart = 1,
    zlRenderValue_FogEnd = 2,
    zlRenderValue_FogDensity = 4,
    zlRenderValue_AmbientFactor = 5,  ///< Scale of the ambient light.
    zlRenderValue_DiffuseFactor = 6,  ///< Scale of the directional light.
    zlRenderValue_ScreenScaleX = 13,
    zlRenderValue_ScreenScaleY = 14,
    zlRenderValue_GlobalAlpha = 20,  ///< Alpha multiplied into everything drawn, 1 normally.
};

/// Values of zlRenderState_PixelBlend. The ids missing here draw opaque.
enum zlPixelBlendMode : int32_t
{
    zlPixelBlend_Opaque = 0,
    zlPixelBlend_Alpha = 2,           ///< source alpha, inverse source alpha
    zlPixelBlend_Multiply = 3,        ///< destination colour, zero
    zlPixelBlend_Additive = 4,        ///< one, one
    zlPixelBlend_Overwrite = 5,       ///< opaque, as chosen by the immediate mode's overwrite blend
    zlPixelBlend_AlphaTest = 6,       ///< alpha blend that also drops texels below half alpha
    zlPixelBlend_MultiplyAlpha = 8,   ///< destination colour, source alpha
    zlPixelBlend_Keep = 9,            ///< leaves the device's blend as it is
    zlPixelBlend_AlphaAdditive = 10,  ///< source alpha, one
    zlPixelBlend_AdditiveAlpha = 11,  ///< one, source alpha
    zlPixelBlend_Subtract = 12,       ///< destination minus source
    zlPixelBlend_InverseAlpha = 13,   ///< inverse source alpha, source alpha
};

/// Values of zlRenderState_TextureBlend.
enum zlTextureBlendMode : int32_t
{
    zlTextureBlend_Default = 0,      ///< what the device does without a blend; modulates on the console
    zlTextureBlend_Replace = 1,      ///< the texture alone
    zlTextureBlend_Modulate = 2,     ///< texture times vertex colour, the normal mode
    zlTextureBlend_VertexColor = 4,  ///< the vertex colour alone
};

/// Values of zlRenderState_CullMode.
enum zlCullMode : int32_t
{
    zlCullMode_None = 0,
    zlCullMode_Back = 1,
    zlCullMode_Front = 2,
    zlCullMode_BackToo = 3,  ///< older files' spelling of back-face culling
};

/// Values of zlRenderState_TextureClamp.
enum zlTextureClamp : int32_t
{
    zlTextureClamp_Repeat = 0,
    zlTextureClamp_ClampV = 1,
    zlTextureClamp_ClampU = 2,
    zlTextureClamp_ClampBoth = 3,
};
