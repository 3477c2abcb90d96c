#pragma once

#include "ZL_RenderDeviceBase.h"

/// The device state that effects are drawn from: no texture, opaque, textures modulated, the effect pass on.
namespace zlxEffectState
{
inline constexpr int c_effectPassOn = 1;

inline void ApplyDefault(zlRenderDeviceBase& device)
{
    device.SetTexture(0, nullptr);
    device.SetRenderState(zlRenderState_PixelBlend, zlPixelBlend_Opaque);
    device.SetRenderState(zlRenderState_TextureBlend, zlTextureBlend_Modulate);
    device.SetRenderState(zlRenderState_EffectPass, c_effectPassOn);
}
}  // namespace zlxEffectState
