#pragma once

#include "ZL_RenderStatePackedGroup.h"
#include "ZL_RenderStates.h"

class zlTexture;
struct zlMaterial;

/// Render-state decisions that surfaces share.
class zlRenderStateManager
{
public:
    /// The pixel blend a surface with this texture and material draws with: alpha blending for a texture with
    /// alpha (an alpha test too for one-bit alpha) or for a material that is not opaque, else opaque.
    static zlPixelBlendMode GetDefaultPixelBlend(const zlTexture* texture, const zlMaterial* material);

    /// Sets PixelBlend, TextureBlend and TextureClamp of the group on the device, in that order; the other three
    /// fields are not applied. Nothing without a device.
    static void ApplyStateGroup(const zlRenderStatePackedGroup& group);

    /// All six fields 0.
    static const zlRenderStatePackedGroup s_defaultRenderState;
};
