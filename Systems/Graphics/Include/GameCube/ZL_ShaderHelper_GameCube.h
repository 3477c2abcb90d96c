#pragma once

#include "GX.h"

#include <cstdint>

class zlTextureNative_GameCube;

/// Programs the colour channels and texture stages of the console from `GCNDeviceState`. Stages, texture
/// coordinates, maps and palette slots are handed out by running counters, so that operations combine without
/// knowing each other. A drawing sets up in the order `Reset`, one channel operation, one or more stage
/// operations, `SetStages`, then draws and calls `Reset` again. Every output is multiplied by
/// `g_ConstantColor_Multiply` through the ambient or material register.
class zlShaderHelper
{
public:
    static constexpr int c_maxTevStages = 8;
    static constexpr GXChannelID defaultChannel = GX_COLOR0A0;
    static constexpr GXChannelID defaultColorChannel = GX_COLOR0;
    static constexpr GXChannelID defaultAlphaChannel = GX_ALPHA0;

    static void Reset();
    /// The next standard texture reads its coordinates through `g_textureTransform`.
    static void UseTexXform();
    /// Commits the counts of channels, coordinates and stages used since `Reset`.
    static void SetStages();
    /// Nothing for a null texture. With `clamp`, both directions clamp; otherwise the device's wrap modes hold.
    static void LoadTexture(const zlTextureNative_GameCube* texture, int map, int paletteSlot, bool clamp);

    static void NoLighting();
    static void PreLighting();
    static void PreLightingNoMaterial();
    static void AmbientLighting();
    static void DirectionalLighting();
    static void SpecularLighting();
    /// Uses the second channel for the lights of `lightMask`.
    static void AttenuationLighting(int lightMask);

    static void ConstantMaterial();
    static void StandardTexture();
    static void SphericalTexture();
    /// Adds the light's fall-off from `texture` through the second channel. False when no stage is left.
    static bool AttenuationTexture(int light, const zlTextureNative_GameCube* texture);

    static int32_t m_use_tex_xform;
    static int32_t m_currTevStage;
    static int32_t m_currTextureCoord;
    static int32_t m_currTextureMap;
    static int32_t m_currTextureLUT;
    static uint8_t m_numColorChannels;

    /// Eye-space reflection to texture space.
    static const float view_to_tex[3][4];
    /// The post-transform matrix of each stage.
    static const uint32_t gx_pttexmtx[c_maxTevStages];

private:
    static int NextStage();
    /// Orders the next stage with a new coordinate, map and palette slot; false when all stages are taken.
    static bool OrderTexturedStage(GXChannelID channel);
    static void SetTextureStageCombine(bool hasTexture);
};
