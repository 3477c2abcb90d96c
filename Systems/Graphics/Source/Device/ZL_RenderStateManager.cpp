/*
 * Picks a pixel blend that suits a texture and material, and sends packed groups of blend and
 * clamp states to the current device, if there is one.
 */
#include "ZL_RenderStateManager.h"

#include "ZL_Material.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_Texture.h"

zlPixelBlendMode zlRenderStateManager::GetDefaultPixelBlend(const zlTexture* texture, const zlMaterial* material)
{
    zlPixelBlendMode blend = zlPixelBlend_Opaque;
    if (texture != nullptr)
    {
        if (texture->HasOption(zlTexture::Option_FromFile))
        {
            // For file textures the option flags decide, and Opaque wins if both flags are set.
            blend = texture->HasOption(zlTexture::Option_Opaque)        ? zlPixelBlend_Opaque
                    : texture->HasOption(zlTexture::Option_OneBitAlpha) ? zlPixelBlend_AlphaTest
                                                                        : zlPixelBlend_Alpha;
        }
        else
        {
            // Other textures go by alpha depth: 0 bits is opaque, 1 bit alpha test, 8 bits alpha.
            const int alphaBits = texture->GetPixelFormat().alpha.bitCount;
            blend = alphaBits <= 0 ? zlPixelBlend_Opaque : alphaBits == 1 ? zlPixelBlend_AlphaTest : zlPixelBlend_Alpha;
        }
    }
    // Opacity can only lift an opaque result: at opacity 0.5 an alpha-tested texture stays alpha
    // tested.
    if (blend == zlPixelBlend_Opaque && material != nullptr && material->opacity < 1.0f)
    {
        blend = zlPixelBlend_Alpha;
    }
    return blend;
}

constinit const zlRenderStatePackedGroup zlRenderStateManager::s_defaultRenderState;

void zlRenderStateManager::ApplyStateGroup(const zlRenderStatePackedGroup& group)
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (device == nullptr)
    {
        return;
    }
    device->SetRenderState(zlRenderState_PixelBlend, group.GetPixelBlend());
    device->SetRenderState(zlRenderState_TextureBlend, group.GetTextureBlend());
    device->SetRenderState(zlRenderState_TextureClamp, group.GetTextureClamp());
}
